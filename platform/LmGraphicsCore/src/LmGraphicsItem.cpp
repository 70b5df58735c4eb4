/*
 * Holds what the page's items have in common beside QGraphicsItem: the delegate, a mask that can
 * be wiped away, and a mirror flag. The class reaches its QGraphicsItem side through
 * toGraphicsItem(), and most work is skipped when there is none. Common state is saved and
 * restored in two forms, as XML through one shared collector and as a variant map. Changes
 * reported to itemChange mark the scene modified. An item's painting has to run between
 * beginDrawMask and endDrawMask, which lays the mask over it.
 */
#include "LmGraphicsItem.h"

#include "ItemEffectData.h"
#include "LmCoreGraphicsScene.h"
#include "LmGraphicsItemDelegate.h"
#include "LmItem.h"
#include "LmItemXmlRecord_p.h"
#include "LmQtConvert.h"
#include "LmXmlWriter.h"
#include "LmResizableGraphicsItem.h"

#include <QDomDocument>
#include <QDomElement>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPointer>

class LmGraphicsItemPrivate
{
public:
    QPointer<LmGraphicsItemDelegate> delegate;
    bool maskShown = false;
    bool maskTip = false;
    bool mirror = false;
    QPainterPath revealed;   // parts of the mask wiped away
    QPainterPath clip;       // area the mask covers; empty: the bounding rectangle
    // Shown or hidden as last told; a new item is shown.
    bool visible = true;
};

namespace {

// An item that is in no scene, or in a scene of another class, marks nothing, so it can be filled
// with data before it is added.
void markModified(QGraphicsItem* item)
{
    if (!item)
        return;
    if (auto* scene = qobject_cast<LmCoreGraphicsScene*>(item->scene()))
        scene->setModified(true);
}

const QString kPos = QStringLiteral("pos");
const QString kTransform = QStringLiteral("transform");

} // namespace

LmGraphicsItem::LmGraphicsItem() : d_lmgraphicsitem(new LmGraphicsItemPrivate) {}

LmGraphicsItem::~LmGraphicsItem()
{
    // The item owns its delegate. If the delegate was destroyed first, the QPointer is null and
    // the delete does nothing.
    delete d_lmgraphicsitem->delegate.data();
}

void LmGraphicsItem::setLmTransform(const QTransform& transform)
{
    if (QGraphicsItem* item = toGraphicsItem())
        item->setTransform(transform);
}

void LmGraphicsItem::startMousePressed() {}
void LmGraphicsItem::stopMousePressed() {}
void LmGraphicsItem::clearSource() {}
void LmGraphicsItem::sceneVisibleChanged(bool visible)
{
    Q_UNUSED(visible)
}

QString LmGraphicsItem::animationTypeName() const
{
    return QString();
}

void LmGraphicsItem::operatorItemFrameBegin(const int& n)
{
    Q_UNUSED(n)
}

void LmGraphicsItem::operatorItemFrameEnd(const int& n)
{
    Q_UNUSED(n)
}

void LmGraphicsItem::animationStateChange(bool first, bool second)
{
    Q_UNUSED(first)
    Q_UNUSED(second)
}

// Without keepPaths the wiped parts are forgotten, on hiding as well as on showing; the clip path
// stays. The state is also put into the item's data, where getItemData can read it from a plain
// QGraphicsItem.
void LmGraphicsItem::showMaskLayer(const bool& show, const bool& keepPaths, const bool& selfOnly)
{
    Q_UNUSED(selfOnly)
    d_lmgraphicsitem->maskShown = show;
    if (!keepPaths)
        d_lmgraphicsitem->revealed = QPainterPath();
    if (QGraphicsItem* item = toGraphicsItem()) {
        item->setData(LmDataMaskShown, show);
        item->update();
    }
}

// The stored path is what has been wiped away, so reveal adds to it and the opposite covers again.
// Revealing x from 0 to 50 and then covering 20 to 50 leaves 0 to 20 wiped.
void LmGraphicsItem::addMaskPath(const QPainterPath& path, const bool& reveal)
{
    if (reveal)
        d_lmgraphicsitem->revealed = d_lmgraphicsitem->revealed.united(path);
    else
        d_lmgraphicsitem->revealed = d_lmgraphicsitem->revealed.subtracted(path);
    if (QGraphicsItem* item = toGraphicsItem())
        item->update();
}

void LmGraphicsItem::setMaskClipPath(const QPainterPath& path)
{
    d_lmgraphicsitem->clip = path;
    if (QGraphicsItem* item = toGraphicsItem())
        item->update();
}

void LmGraphicsItem::showMaskTip(const bool& show)
{
    d_lmgraphicsitem->maskTip = show;
    if (QGraphicsItem* item = toGraphicsItem())
        item->update();
}

// Copies the mask state only; the target keeps its own delegate and mirror flag. The data entry is
// set too, so that it agrees with maskShown.
void LmGraphicsItem::copyMaskLayer(LmGraphicsItem* target) const
{
    if (!target || target == this)
        return;
    target->d_lmgraphicsitem->maskShown = d_lmgraphicsitem->maskShown;
    target->d_lmgraphicsitem->maskTip = d_lmgraphicsitem->maskTip;
    target->d_lmgraphicsitem->revealed = d_lmgraphicsitem->revealed;
    target->d_lmgraphicsitem->clip = d_lmgraphicsitem->clip;
    if (QGraphicsItem* item = target->toGraphicsItem())
        item->setData(LmDataMaskShown, d_lmgraphicsitem->maskShown);
}

LmGraphicsItemDelegate* LmGraphicsItem::delegate() const
{
    return d_lmgraphicsitem->delegate.data();
}

// Takes ownership of the new delegate and deletes the old one; null just removes it. Passing the
// current delegate must return early, or it would be deleted while still in use. The new pointer
// is stored first, so delegate() no longer gives the old one while that is being destroyed.
void LmGraphicsItem::setDelegate(LmGraphicsItemDelegate* delegate)
{
    if (d_lmgraphicsitem->delegate == delegate)
        return;
    LmGraphicsItemDelegate* old = d_lmgraphicsitem->delegate.data();
    d_lmgraphicsitem->delegate = delegate;
    delete old;
}

namespace {

// The bases' part of an item element, once for the DOM and the stream writers.
struct BaseXml
{
    // Lists and not maps, so both writers put the entries out in the order they were collected.
    QVector<QPair<QString, QString>> attributes;
    QVector<QPair<QString, QString>> children; // "link", "pos", "transform"
    bool mask = false;
    QString maskShown, revealed, clip;
};

// Attributes and children are gathered apart because the stream writer needs them in two separate
// calls. An object without a QGraphicsItem side yields just its type and, for an LmItem, its id.
BaseXml baseXml(const LmGraphicsItem* self)
{
    BaseXml x;
    auto attribute = [&x](const QString& name, const QString& value) { x.attributes.append(qMakePair(name, value)); };
    QGraphicsItem* item = self->toGraphicsItem();
    if (const LmItem* lm = dynamic_cast<const LmItem*>(self))
        attribute(QStringLiteral("id"), LmItem::uuidText(lm->uuid()));
    attribute(QStringLiteral("itemType"), QString::number(self->type()));
    if (!item)
        return x;
    attribute(QStringLiteral("z"), LmQtConvert::variantToString(item->zValue()));
    // The item's own state: a child of a hidden item (a collapsed branch,
    // a hidden group) is written as shown so that it shows again with it.
    if (!item->isVisibleTo(item->parentItem()))
        attribute(QStringLiteral("visible"), QStringLiteral("false"));
    // Default values are left out here and below, and the reader treats the gaps in two ways. A
    // missing opacity, rotation, scale or origin leaves the item's current value, so reading
    // expects a freshly made item; a missing visible, mirror or locked resets it to shown, not
    // mirrored or unlocked.
    if (!qFuzzyCompare(item->opacity(), 1.0))
        attribute(QStringLiteral("opacity"), LmQtConvert::variantToString(item->opacity()));
    if (self->mirror())
        attribute(QStringLiteral("mirror"), QStringLiteral("true"));
    if (LmGraphicsItemDelegate* dg = self->delegate()) {
        attribute(QStringLiteral("flags"), QString::number(dg->lmflags()));
        if (dg->isLocked())
            attribute(QStringLiteral("locked"), QStringLiteral("true"));
        const QVariantMap link = dg->getSuperLinkInfo();
        if (!link.isEmpty())
            x.children.append(qMakePair(QStringLiteral("link"),
                QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(link)).toJson(QJsonDocument::Compact))));
    }
    x.children.append(qMakePair(kPos, LmQtConvert::pointFToString(item->pos())));
    x.children.append(qMakePair(kTransform, LmQtConvert::transformToString(item->transform())));
    // A comparison with zero needs qFuzzyIsNull, since qFuzzyCompare is relative and does not work
    // near 0.
    if (!qFuzzyIsNull(item->rotation()))
        attribute(QStringLiteral("rotation"), LmQtConvert::variantToString(item->rotation()));
    if (!qFuzzyCompare(item->scale(), 1.0))
        attribute(QStringLiteral("scale"), LmQtConvert::variantToString(item->scale()));
    if (!item->transformOriginPoint().isNull())
        attribute(QStringLiteral("origin"), LmQtConvert::pointFToString(item->transformOriginPoint()));
    if (const auto* resizable = dynamic_cast<const LmResizableGraphicsItem*>(self))
        attribute(QStringLiteral("size"), LmQtConvert::sizeFToString(resizable->size()));
    // A hidden mask is written too if it has a wiped or clip path, so that its paths are not lost.
    if (self->isMaskShown() || !self->maskPath().isEmpty() || !self->maskClipPath().isEmpty()) {
        x.mask = true;
        x.maskShown = LmQtConvert::boolToString(self->isMaskShown());
        x.revealed = LmQtConvert::painterPathToString(self->maskPath());
        x.clip = LmQtConvert::painterPathToString(self->maskClipPath());
    }
    return x;
}

} // namespace

void LmGraphicsItem::exportBaseXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    Q_UNUSED(resDir)
    if (!doc || !element || element->isNull())
        return;
    const BaseXml x = baseXml(this);
    for (const auto& a : x.attributes)
        element->setAttribute(a.first, a.second);
    for (const auto& c : x.children)
        LmQtConvert::insertDomString(doc, element, c.first, c.second);
    if (x.mask) {
        QDomElement mask;
        LmQtConvert::createDomElement(doc, element, mask, QStringLiteral("mask"));
        mask.setAttribute(QStringLiteral("shown"), x.maskShown);
        LmQtConvert::insertDomString(doc, &mask, QStringLiteral("revealed"), x.revealed);
        LmQtConvert::insertDomString(doc, &mask, QStringLiteral("clip"), x.clip);
    }
}

// Must be called while the item's start tag is still open, before writeBaseXmlChildren. Both calls
// collect the state anew, so the item should not change between them.
void LmGraphicsItem::writeBaseXmlAttributes(LmXmlWriter& writer) const
{
    const BaseXml x = baseXml(this);
    for (const auto& a : x.attributes)
        writer.writeAttribute(a.first, a.second);
}

void LmGraphicsItem::writeBaseXmlChildren(LmXmlWriter& writer) const
{
    const BaseXml x = baseXml(this);
    for (const auto& c : x.children)
        writer.writeTextElement(c.first, c.second);
    if (x.mask) {
        writer.writeStartElement(QStringLiteral("mask"));
        writer.writeAttribute(QStringLiteral("shown"), x.maskShown);
        writer.writeTextElement(QStringLiteral("revealed"), x.revealed);
        writer.writeTextElement(QStringLiteral("clip"), x.clip);
        writer.writeEndElement();
    }
}

void LmGraphicsItem::importBaseXml(QDomDocument* doc, QDomElement* element)
{
    Q_UNUSED(doc)
    if (!element || element->isNull())
        return;
    // Wrapped as a record so that both ways of reading share the code below.
    importBaseXml(LmItemXmlRecord(*element));
}

// Restores what baseXml collected. The delegate has to be set before this call: link, flags and
// lock go to it and are skipped without one.
void LmGraphicsItem::importBaseXml(const LmItemXmlRecord& record)
{
    const LmItemXmlRecordPrivate* r = record.d.data();
    QGraphicsItem* item = toGraphicsItem();
    if (LmItem* lm = dynamic_cast<LmItem*>(this)) {
        // A null id leaves the item with the one it has.
        const QUuid id = LmItem::uuidFromText(record.attribute(QStringLiteral("id")));
        if (!id.isNull())
            lm->setUuid(id);
    }
    if (!item)
        return;
    bool ok = false;
    const double z = record.attribute(QStringLiteral("z")).toDouble(&ok);
    if (ok && qIsFinite(z))
        item->setZValue(z);
    item->setVisible(record.attribute(QStringLiteral("visible")) != QLatin1String("false"));
    const double opacity = record.attribute(QStringLiteral("opacity")).toDouble(&ok);
    // The range test also refuses NaN, since comparisons with it are false.
    if (ok && opacity >= 0.0 && opacity <= 1.0)
        item->setOpacity(opacity);
    // Set directly and not through setMirror, so reading does not count as a change of the page
    // here.
    d_lmgraphicsitem->mirror = record.attribute(QStringLiteral("mirror")) == QLatin1String("true");
    if (r->hasPos)
        item->setPos(r->pos);
    if (r->hasTransform)
        item->setTransform(r->transform);
    // Position and transform come ready from the record; of the elements here only link and mask
    // are used, and other tags are passed over.
    for (QDomElement c = r->extra.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const QString tag = c.tagName();
        if (tag == QLatin1String("link")) {
            if (LmGraphicsItemDelegate* dg = delegate()) {
                const QJsonDocument link = QJsonDocument::fromJson(c.text().toUtf8());
                // Text that is not a JSON object leaves the present link alone.
                if (link.isObject())
                    dg->setSuperLinkInfo(link.object().toVariantMap(), false);
            }
        } else if (tag == QLatin1String("mask")) {
            d_lmgraphicsitem->revealed = LmQtConvert::stringToPainterPath(LmQtConvert::readDomString(c, QStringLiteral("revealed")));
            d_lmgraphicsitem->clip = LmQtConvert::stringToPainterPath(LmQtConvert::readDomString(c, QStringLiteral("clip")));
            d_lmgraphicsitem->maskShown = LmQtConvert::stringToBool(c.attribute(QStringLiteral("shown")));
            item->setData(LmDataMaskShown, d_lmgraphicsitem->maskShown);
        }
    }
    const double rotation = record.attribute(QStringLiteral("rotation")).toDouble(&ok);
    if (ok && qIsFinite(rotation))
        item->setRotation(rotation);
    const double scale = record.attribute(QStringLiteral("scale")).toDouble(&ok);
    if (ok && qIsFinite(scale) && scale > 0)
        item->setScale(scale);
    if (record.hasAttribute(QStringLiteral("origin")))
        item->setTransformOriginPoint(LmQtConvert::stringToPointF(record.attribute(QStringLiteral("origin"))));
    if (!r->size.isEmpty()) {
        const QSizeF s = LmQtConvert::stringToSizeF(r->size);
        if (auto* resizable = dynamic_cast<LmResizableGraphicsItem*>(this)) {
            // Keeps negative, infinite and absurdly large sizes from reaching resize: 1e9 by 10 is
            // refused and the item keeps its size. Zero passes this test.
            if (s.isValid() && qIsFinite(s.width()) && qIsFinite(s.height()) && s.width() < 1e7 && s.height() < 1e7)
                resizable->resize(s.width(), s.height());
        }
    }
    if (LmGraphicsItemDelegate* dg = delegate()) {
        // Missing or unreadable flags keep the delegate's own, but a missing lock attribute
        // unlocks.
        const int flags = record.attribute(QStringLiteral("flags")).toInt(&ok);
        if (ok)
            dg->setLmFlags(flags);
        dg->setLocked(record.attribute(QStringLiteral("locked")) == QLatin1String("true"));
    }
}

// The values stay typed variants, not text, and defaults are included. Opacity, mirror, origin and
// mask are not in the map, so importBaseData leaves those of the receiving item as they are.
QVariantMap LmGraphicsItem::getBaseExportData() const
{
    QVariantMap data;
    data.insert(QStringLiteral("itemType"), type());
    if (const LmItem* lm = dynamic_cast<const LmItem*>(this))
        data.insert(QStringLiteral("id"), LmItem::uuidText(lm->uuid()));
    if (QGraphicsItem* item = toGraphicsItem()) {
        data.insert(QStringLiteral("pos"), item->pos());
        data.insert(QStringLiteral("transform"), item->transform());
        data.insert(QStringLiteral("z"), item->zValue());
        data.insert(QStringLiteral("rotation"), item->rotation());
        data.insert(QStringLiteral("scale"), item->scale());
        data.insert(QStringLiteral("visible"), item->isVisibleTo(item->parentItem()));
    }
    if (const auto* resizable = dynamic_cast<const LmResizableGraphicsItem*>(this))
        data.insert(QStringLiteral("size"), resizable->size());
    if (LmGraphicsItemDelegate* dg = delegate()) {
        data.insert(QStringLiteral("flags"), dg->lmflags());
        data.insert(QStringLiteral("locked"), dg->isLocked());
        data.insert(QStringLiteral("link"), dg->getSuperLinkInfo());
    }
    return data;
}

// A partial map changes just the geometry it names, but a missing lock or link is not neutral:
// with a delegate present, the item is unlocked and its link is replaced by an empty map.
void LmGraphicsItem::importBaseData(const QVariantMap& data)
{
    if (LmItem* lm = dynamic_cast<LmItem*>(this)) {
        // The id is taken over as well, so feeding one map to two items gives both the same id
        // unless the key is removed first. A missing or unreadable id keeps the present one.
        const QUuid id(data.value(QStringLiteral("id")).toString());
        if (!id.isNull())
            lm->setUuid(id);
    }
    if (QGraphicsItem* item = toGraphicsItem()) {
        if (data.contains(QStringLiteral("pos")))
            item->setPos(data.value(QStringLiteral("pos")).toPointF());
        if (data.contains(QStringLiteral("transform")))
            item->setTransform(data.value(QStringLiteral("transform")).value<QTransform>());
        if (data.contains(QStringLiteral("z")))
            item->setZValue(data.value(QStringLiteral("z")).toDouble());
        if (data.contains(QStringLiteral("rotation")))
            item->setRotation(data.value(QStringLiteral("rotation")).toDouble());
        if (data.contains(QStringLiteral("scale")) && data.value(QStringLiteral("scale")).toDouble() > 0)
            item->setScale(data.value(QStringLiteral("scale")).toDouble());
        if (data.contains(QStringLiteral("visible")))
            item->setVisible(data.value(QStringLiteral("visible")).toBool());
    }
    if (auto* resizable = dynamic_cast<LmResizableGraphicsItem*>(this)) {
        // A missing size reads as -1 by -1, which is not valid, so the item is not resized.
        const QSizeF s = data.value(QStringLiteral("size")).toSizeF();
        if (s.isValid())
            resizable->resize(s.width(), s.height());
    }
    if (LmGraphicsItemDelegate* dg = delegate()) {
        if (data.contains(QStringLiteral("flags")))
            dg->setLmFlags(data.value(QStringLiteral("flags")).toInt());
        dg->setLocked(data.value(QStringLiteral("locked")).toBool());
        dg->setSuperLinkInfo(data.value(QStringLiteral("link")).toMap(), false);
    }
}

// The item class has to forward its own itemChange to this one. Qt reports position, transform,
// rotation and scale only to items with the ItemSendsGeometryChanges flag; z value, opacity and
// visibility are reported without it.
QVariant LmGraphicsItem::itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value)
{
    switch (change) {
    case QGraphicsItem::ItemPositionHasChanged:
    case QGraphicsItem::ItemTransformHasChanged:
    case QGraphicsItem::ItemRotationHasChanged:
    case QGraphicsItem::ItemScaleHasChanged:
    case QGraphicsItem::ItemZValueHasChanged:
    case QGraphicsItem::ItemOpacityHasChanged:
        markModified(toGraphicsItem());
        break;
    case QGraphicsItem::ItemVisibleHasChanged:
        // The scene also tells an item that was just added, when it first
        // paints it, that it is shown: no change of the page.
        if (value.toBool() != d_lmgraphicsitem->visible) {
            // Remembered even when the item is in no scene, so being shown again in the same state
            // later marks nothing.
            d_lmgraphicsitem->visible = value.toBool();
            markModified(toGraphicsItem());
        }
        break;
    default:
        break;
    }
    return value;
}

// Saves the painter so that pen, clip or transform set by the item's painting do not carry over to
// the mask. Needs a matching endDrawMask with the same painter.
void LmGraphicsItem::beginDrawMask(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    if (painter)
        painter->save();
}

void LmGraphicsItem::endDrawMask(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    if (!painter)
        return;
    // Comes before the test for a shown mask, so the save is balanced when there is no mask to
    // draw.
    painter->restore();
    if (!d_lmgraphicsitem->maskShown)
        return;
    QGraphicsItem* item = toGraphicsItem();
    if (!item)
        return;
    QPainterPath area = d_lmgraphicsitem->clip;
    if (area.isEmpty())
        area.addRect(item->boundingRect());
    // Drawn over the finished content, in item coordinates. With a 100 by 100 area and x from 0 to
    // 30 wiped, the grey covers 30 to 100.
    const QPainterPath covered = area.subtracted(d_lmgraphicsitem->revealed);
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0xC8, 0xC8, 0xC8));
    painter->drawPath(covered);
    if (d_lmgraphicsitem->maskTip) {
        painter->setPen(QColor(0x60, 0x60, 0x60));
        // Centred in the whole mask area, not in the part still covered, so the text does not
        // wander during wiping.
        painter->drawText(area.boundingRect(), Qt::AlignCenter, QObject::tr("Wipe to reveal"));
    }
    painter->restore();
}

bool LmGraphicsItem::isMaskShown() const
{
    return d_lmgraphicsitem->maskShown;
}

bool LmGraphicsItem::mirror() const
{
    return d_lmgraphicsitem->mirror;
}

// Stores the flag and asks for a repaint; the item's transform is not touched. Setting the same
// value again does not mark the page modified.
void LmGraphicsItem::setMirror(bool on)
{
    if (d_lmgraphicsitem->mirror == on)
        return;
    d_lmgraphicsitem->mirror = on;
    if (QGraphicsItem* item = toGraphicsItem()) {
        markModified(item);
        item->update();
    }
}

// The wiped part, not the part still covered.
QPainterPath LmGraphicsItem::maskPath() const
{
    return d_lmgraphicsitem->revealed;
}

QPainterPath LmGraphicsItem::maskClipPath() const
{
    return d_lmgraphicsitem->clip;
}

void LmGraphicsItem::repositionAnimationTip()
{
    QGraphicsItem* item = toGraphicsItem();
    const LmItem* lm = dynamic_cast<const LmItem*>(this);
    if (!item || !lm)
        return;
    // In the item's coordinates (the badges are its children while shown):
    // the number column's top-right corner 6 left of the item's top-left
    // corner, the name tag 6 below its bottom-left corner.
    constexpr qreal gap = 6;
    ItemEffectData* effects = lm->itemEffectData();
    const QRectF r = item->boundingRect();
    // Either badge may be absent. With the item's left edge at 0 and a number column 20 wide, x is
    // 0 - 6 - 20 = -26.
    if (QGraphicsItem* number = effects->numberItem())
        number->setPos(r.left() - gap - number->boundingRect().width(), r.top());
    if (QGraphicsItem* name = effects->nameItem())
        name->setPos(r.left(), r.bottom() + gap);
}

// A cast across to the sibling base, so it gives null for an object that is no QGraphicsItem, and
// also while this class's own constructor or destructor runs. The const_cast lets const methods
// reach the item.
QGraphicsItem* LmGraphicsItem::toGraphicsItem() const
{
    return dynamic_cast<QGraphicsItem*>(const_cast<LmGraphicsItem*>(this));
}

QVariant LmGraphicsItem::getItemData(const QGraphicsItem* item, int key)
{
    return item ? item->data(key) : QVariant();
}

// Marks the scene itself because the item may be a plain QGraphicsItem whose changes never reach
// itemChange above. It does so even if z is unchanged. NaN is refused since it has no place in a
// stacking order.
void LmGraphicsItem::assignZValue(QGraphicsItem* item, qreal z)
{
    if (!item || !qIsFinite(z))
        return;
    item->setZValue(z);
    markModified(item);
}
