/*
 * Keeps the data common to page items and carries it through copying, variant maps, XML and
 * pasting. The state sits in LmItemPrivate; the id and the effect data are made on first request,
 * so asking for them through a const method can change the item. XML goes out by two parallel
 * routes, a QDomElement filled in place and an LmXmlWriter, and comes back through
 * importItemBaseXml. Pasting reads an element in the same way and then replaces its id. A separate
 * part remembers an element that was read incompletely; keepElementRead starts that record, and
 * cuts and a fingerprint are added afterwards.
 */
#include "LmItem.h"

#include "ItemEffectData.h"
#include "LmCoreGraphicsScene.h"
#include "LmItemXmlRecord_p.h"
#include "LmQtConvert.h"
#include "LmTextKit.h"
#include "LmXmlWriter.h"
#include "SceneEffectData.h"

#include <QDomDocument>
#include <QDomElement>
#include <QGraphicsItem>
#include <atomic>
#include <memory>

namespace {
// Raised before it is read, so the first item gets 1 and later ones get larger numbers.
std::atomic<qint64> g_createCounter{0};
std::atomic<quint64> g_partlyShown{0};
}

class LmItemPrivate
{
public:
    // Made when first asked for: items read from a file get theirs from the file.
    QUuid uuid;
    QString sourceUrl;
    QColor color;
    QMap<int, QVariant> properties;
    int propertyPageType = 0;
    int rightMenuType = 0;
    qint64 createIndex = ++g_createCounter;
    qint64 pageEntryOrder = 0;
    // Null means the item has no such effects, and both XML routes then write nothing for them.
    std::unique_ptr<ItemEffectData> itemEffects;
    std::unique_ptr<SceneEffectData> sceneEffects;
    // An element read only in part, in a document of its own.
    QDomDocument keptDoc;
    QDomElement kept;
    QString notShown;
    QString fingerprint;
    QList<QPair<QString, QString>> cuts;
};

LmItem::LmItem() : d_lmitem(new LmItemPrivate) {}

LmItem::~LmItem() = default;

QUuid LmItem::uuid() const
{
    if (d_lmitem->uuid.isNull())
        d_lmitem->uuid = QUuid::createUuid();
    return d_lmitem->uuid;
}

void LmItem::setUuid(const QUuid& uuid)
{
    d_lmitem->uuid = uuid;
    // The graphics item carries its own copy of the id, which writing the private field directly
    // would leave behind.
    if (QGraphicsItem* item = toGraphicsItem())
        item->setData(LmDataUuid, uuid);
}

// The base class makes no copy, so callers must be ready for null.
LmItem* LmItem::deepCopy() const
{
    return nullptr;
}

// The target keeps its own id, creation index, property map, scene effects and kept element. If
// the source has no item effects, those of the target stay as they are.
void LmItem::copyItemParameters(LmItem* target) const
{
    if (!target || target == this)
        return;
    target->setSourceUrl(sourceUrl());
    target->setColor(color());
    target->setSupportPropertyPageType(supportPropertyPageType());
    target->setCommonRightMenuType(commonRightMenuType());
    if (d_lmitem->itemEffects) {
        ItemEffectData* effects = target->itemEffectData();
        effects->copyFrom(*d_lmitem->itemEffects);
        // Must follow copyFrom, so that the copied effects do not go on sharing ids with the
        // source's.
        effects->renewIds();
    }
}

bool LmItem::importItem(const QVariantMap& data)
{
    const QUuid id(data.value(QStringLiteral("id")).toString());
    if (!id.isNull())
        setUuid(id);
    if (data.contains(QStringLiteral("sourceUrl")))
        setSourceUrl(data.value(QStringLiteral("sourceUrl")).toString());
    // A missing entry leaves the colour alone, while text that is no colour sets an invalid one,
    // which the exporters leave out.
    if (data.contains(QStringLiteral("color")))
        setColor(QColor(data.value(QStringLiteral("color")).toString()));
    return true;
}

QVariantMap LmItem::exportItem() const
{
    QVariantMap data;
    data.insert(QStringLiteral("id"), uuidText(uuid()));
    data.insert(QStringLiteral("name"), exportName());
    if (!sourceUrl().isEmpty())
        data.insert(QStringLiteral("sourceUrl"), sourceUrl());
    // HexArgb keeps the transparency: red with alpha 128 is written as #80ff0000.
    if (color().isValid())
        data.insert(QStringLiteral("color"), color().name(QColor::HexArgb));
    return data;
}

void LmItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    Q_UNUSED(resDir)
    if (!doc || !element || element->isNull())
        return;
    // An id already on the element wins; exportPasteItemXml sets it before calling exportItemXml.
    if (!element->hasAttribute(QStringLiteral("id")))
        element->setAttribute(QStringLiteral("id"), uuidText(uuid()));
    if (!d_lmitem->sourceUrl.isEmpty())
        element->setAttribute(QStringLiteral("sourceUrl"), d_lmitem->sourceUrl);
    if (d_lmitem->color.isValid())
        element->setAttribute(QStringLiteral("color"), d_lmitem->color.name(QColor::HexArgb));
    if (d_lmitem->itemEffects)
        d_lmitem->itemEffects->exportXml(doc, element);
    if (d_lmitem->sceneEffects)
        d_lmitem->sceneEffects->exportXml(doc, element);
}

void LmItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    Q_UNUSED(doc)
    Q_UNUSED(resDir)
    if (!element || element->isNull())
        return;
    importItemBaseXml(LmItemXmlRecord(*element));
}

// Writes the same attributes as exportItemXml, so a new one belongs in both. Attributes are part
// of the start tag, so this comes before writeItemXmlChildren.
void LmItem::writeItemXmlAttributes(LmXmlWriter& writer) const
{
    writer.writeAttribute(QStringLiteral("id"), uuidText(uuid()));
    if (!d_lmitem->sourceUrl.isEmpty())
        writer.writeAttribute(QStringLiteral("sourceUrl"), d_lmitem->sourceUrl);
    if (d_lmitem->color.isValid())
        writer.writeAttribute(QStringLiteral("color"), d_lmitem->color.name(QColor::HexArgb));
}

void LmItem::writeItemXmlChildren(LmXmlWriter& writer) const
{
    if (d_lmitem->itemEffects)
        d_lmitem->itemEffects->writeXml(writer);
    if (d_lmitem->sceneEffects)
        d_lmitem->sceneEffects->writeXml(writer);
}

void LmItem::importItemBaseXml(const LmItemXmlRecord& record)
{
    const QUuid id = uuidFromText(record.attribute(QStringLiteral("id")));
    // Compares with the field and not with uuid(), which would first make an id only to have it
    // replaced.
    if (!id.isNull() && id != d_lmitem->uuid)
        setUuid(id);
    if (record.hasAttribute(QStringLiteral("sourceUrl")))
        setSourceUrl(record.attribute(QStringLiteral("sourceUrl")));
    if (record.hasAttribute(QStringLiteral("color")))
        setColor(QColor(record.attribute(QStringLiteral("color"))));
    const QDomElement& children = record.d->extra;
    if (children.isNull())
        return;
    // Looks for the child first because itemEffectData() creates the data, and an item without
    // effects would then hold an empty set. importXml is given the parent, not the child found.
    if (!children.firstChildElement(QStringLiteral("effects")).isNull())
        itemEffectData()->importXml(children);
    if (!children.firstChildElement(QStringLiteral("effect")).isNull())
        sceneEffectData()->importXml(children);
}

// Serves as the element name in exportPasteItemXml, so an override must return a valid XML name.
QString LmItem::exportName() const
{
    return QStringLiteral("LmItem");
}

LmCoreGraphicsScene* LmItem::scene() const
{
    QGraphicsItem* item = toGraphicsItem();
    if (!item)
        return nullptr;
    return qobject_cast<LmCoreGraphicsScene*>(item->scene());
}

QString LmItem::sourceUrl() const
{
    return d_lmitem->sourceUrl;
}

void LmItem::setSourceUrl(const QString& url)
{
    d_lmitem->sourceUrl = url;
}

QColor LmItem::color() const
{
    return d_lmitem->color;
}

void LmItem::setColor(const QColor& color)
{
    d_lmitem->color = color;
}

QMap<int, QVariant> LmItem::getLmPropertys() const
{
    return d_lmitem->properties;
}

QVariant LmItem::getLmProperty(const int& id) const
{
    return d_lmitem->properties.value(id);
}

void LmItem::setLmProperty(const int& id, const QVariant& value)
{
    // An invalid value removes the entry, so getLmProperty gives an invalid QVariant for cleared
    // and never set ids alike.
    if (value.isValid())
        d_lmitem->properties.insert(id, value);
    else
        d_lmitem->properties.remove(id);
}

QMenu* LmItem::getSpecailRightMenu()
{
    return nullptr;
}

bool LmItem::supportItemAnimation() const
{
    return true;
}

QStringList LmItem::getResourceList() const
{
    return QStringList();
}

void LmItem::exportPasteItemXml(QDomDocument* doc, QDomElement* parent, const QString& resDir)
{
    if (!doc || !parent)
        return;
    QDomElement element = doc->createElement(exportName());
    // A QDomElement is a handle to a shared node, so what is set after appending still lands in
    // the tree.
    parent->appendChild(element);
    element.setAttribute(QStringLiteral("id"), uuidText(uuid()));
    if (QGraphicsItem* item = toGraphicsItem()) {
        element.setAttribute(QStringLiteral("itemType"), item->type());
        QDomElement type;
        LmQtConvert::createDomElement(doc, &element, type, QStringLiteral("itemType"));
        type.appendChild(doc->createTextNode(QString::number(item->type())));
    }
    exportItemXml(doc, &element, resDir);
}

void LmItem::importPasteInfo(QDomDocument& doc, QDomElement& element)
{
    importItemXml(&doc, &element, QString());
    // Must follow the import, which takes over the id in the element; otherwise the pasted item
    // would share it with the item it was copied from.
    setUuid(QUuid::createUuid());
    if (d_lmitem->itemEffects)
        d_lmitem->itemEffects->renewIds();
}

void LmItem::setSupportPropertyPageType(int pageType)
{
    d_lmitem->propertyPageType = pageType;
}

int LmItem::supportPropertyPageType() const
{
    return d_lmitem->propertyPageType;
}

void LmItem::setCommonRightMenuType(int type)
{
    d_lmitem->rightMenuType = type;
}

int LmItem::commonRightMenuType() const
{
    return d_lmitem->rightMenuType;
}

qint64 LmItem::getCreateIndex() const
{
    return d_lmitem->createIndex;
}

// Never returns null, but creates the data when there is none; the item keeps ownership, so
// callers must not delete the pointer.
ItemEffectData* LmItem::itemEffectData() const
{
    if (!d_lmitem->itemEffects)
        d_lmitem->itemEffects.reset(new ItemEffectData);
    return d_lmitem->itemEffects.get();
}

SceneEffectData* LmItem::sceneEffectData() const
{
    if (!d_lmitem->sceneEffects)
        d_lmitem->sceneEffects.reset(new SceneEffectData);
    return d_lmitem->sceneEffects.get();
}

// A cross-cast from LmItem to the other base of a subclass: null when the object is no
// QGraphicsItem, and also while LmItem's own constructor runs.
QGraphicsItem* LmItem::toGraphicsItem() const
{
    return dynamic_cast<QGraphicsItem*>(const_cast<LmItem*>(this));
}

qint64 LmItem::pageEntryOrder() const
{
    return d_lmitem->pageEntryOrder;
}

void LmItem::setPageEntryOrder(qint64 order)
{
    d_lmitem->pageEntryOrder = order;
}

QString LmItem::uuidText(const QUuid& uuid)
{
    return uuid.toString(QUuid::WithoutBraces);
}

QUuid LmItem::uuidFromText(QStringView text)
{
    // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", hexadecimal digits of either case.
    if (text.size() == 36) {
        quint8 bytes[16];
        // Counts hexadecimal digits without the dashes: the four dashes leave 32 digits, two for
        // each of the 16 bytes.
        int n = 0;
        bool ok = true;
        for (int i = 0; i < 36 && ok; ++i) {
            const ushort c = text[i].unicode();
            if (i == 8 || i == 13 || i == 18 || i == 23) {
                ok = c == '-';
                continue;
            }
            int v = -1;
            if (c >= '0' && c <= '9')
                v = c - '0';
            else if (c >= 'a' && c <= 'f')
                v = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                v = c - 'A' + 10;
            ok = v >= 0;
            // The even digit fills the high half and clears the low one, the odd digit adds the
            // low half: "a7" gives 160, then 160 | 7 = 167.
            if (n % 2 == 0)
                bytes[n / 2] = quint8(v << 4);
            else
                bytes[n / 2] |= quint8(v);
            ++n;
        }
        if (ok)
            return QUuid(quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | bytes[3],
                         quint16(bytes[4] << 8 | bytes[5]), quint16(bytes[6] << 8 | bytes[7]), bytes[8], bytes[9],
                         bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    }
    // Other lengths, such as the 38 characters of the form in braces, and text that failed above
    // go to Qt's parser, which gives a null id for what it cannot read.
    return QUuid::fromString(text);
}

void LmItem::keepElementRead(const QDomElement& element, const QString& notShown)
{
    d_lmitem->keptDoc = QDomDocument();
    // A deep copy, so later changes to the element passed in do not reach the kept one. A null
    // element clears what was kept.
    d_lmitem->kept = element.isNull() ? QDomElement() : d_lmitem->keptDoc.importNode(element, true).toElement();
    if (!d_lmitem->kept.isNull())
        d_lmitem->keptDoc.appendChild(d_lmitem->kept);
    d_lmitem->notShown = notShown;
    // The fingerprint and cuts belong to the previous element, so any noted before this call are
    // lost.
    d_lmitem->fingerprint.clear();
    d_lmitem->cuts.clear();
    // Counts calls with something not shown, not items: reading the same item twice adds two, and
    // nothing lowers the count.
    if (!notShown.isEmpty())
        ++g_partlyShown;
}

void LmItem::noteCutText(const QString& shown, const QString& full)
{
    // Only a true beginning counts as a cut: "abc" of "abcdef" is noted, while equal or otherwise
    // altered text is not.
    if (shown != full && full.startsWith(shown))
        d_lmitem->cuts.append(qMakePair(shown, full));
}

QString LmItem::cutCharacters(const QString& text, int max)
{
    const QString shown = lmLeftCharacters(text, max);
    noteCutText(shown, text);
    return shown;
}

QList<QPair<QString, QString>> LmItem::cutTexts() const
{
    return d_lmitem->cuts;
}

quint64 LmItem::partlyShownCount()
{
    return g_partlyShown.load();
}

QString LmItem::notShown() const
{
    return d_lmitem->notShown;
}

bool LmItem::hasKeptElement() const
{
    return !d_lmitem->kept.isNull();
}

// The handle returned shares its node with the item, so editing it changes the kept element; use
// cloneNode() for an independent one.
QDomElement LmItem::keptElement() const
{
    return d_lmitem->kept;
}

void LmItem::setKeptFingerprint(const QString& text)
{
    d_lmitem->fingerprint = text;
}

QString LmItem::keptFingerprint() const
{
    return d_lmitem->fingerprint;
}
