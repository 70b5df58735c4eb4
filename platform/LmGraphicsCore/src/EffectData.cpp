/*
 * Keeps effect records for an item, one per action, and for a page, and turns them into XML and
 * back. A record is a free-form hash stored as one compact JSON text, so a new key needs no new
 * element. Items hand out an id per action, the page stores a list of id strings, and getData()
 * leads from an id back to its record. Text that isn't the expected JSON reads as empty, not as an
 * error. The DOM and streamed writers produce the same elements, so a change to one belongs in the
 * other.
 */
#include "ItemEffectData.h"
#include "LmQtConvert.h"
#include "LmXmlReader.h"
#include "LmXmlWriter.h"
#include "SceneEffectData.h"

#include <QDomDocument>
#include <QDomElement>
#include <QGraphicsItem>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QUuid>

namespace {

QString newEffectId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A missing or non-numeric "type" also reads as 0, so an empty record counts as unused. toInt()
// copes with whichever numeric type JSON reading gives back.
bool inUse(const QVariantHash& record)
{
    return record.value(QStringLiteral("type")).toInt() != 0;
}

QString hashToJson(const QVariantHash& hash)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantHash(hash)).toJson(QJsonDocument::Compact));
}

QVariantHash jsonToHash(const QString& text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    return doc.isObject() ? doc.object().toVariantHash() : QVariantHash();
}

} // namespace

class ItemEffectDataPrivate
{
public:
    QVariantHash records[ItemEffectData::ActionCount];
    // Whether each record names an effect type, kept with the record: a
    // lesson's opening asks every item for its effects.
    bool used[ItemEffectData::ActionCount] = {};
    QString ids[ItemEffectData::ActionCount];
    // Records are stored through here alone, so that used stays in step; writing to records
    // directly would leave hasEffects() and getValidID() with an old answer.
    void setRecord(int a, const QVariantHash& record)
    {
        records[a] = record;
        used[a] = inUse(record);
    }
    // Ids are made when first asked for: most items never carry effects.
    const QString& id(int a)
    {
        // This runs from const methods too, as d points to a non-const object: getID(),
        // getValidID() and the XML writers may all fill ids.
        if (ids[a].isEmpty())
            ids[a] = newEffectId();
        return ids[a];
    }
    QGraphicsItem* numberItem = nullptr;
    QGraphicsItem* nameItem = nullptr;
};

ItemEffectData::ItemEffectData() : d(new ItemEffectDataPrivate) {}

ItemEffectData::~ItemEffectData() = default;

QVariantHash ItemEffectData::getEffectData(int action) const
{
    if (action < 0 || action >= ActionCount)
        return QVariantHash();
    return d->records[action];
}

void ItemEffectData::setEffectData(int action, const QVariantHash& record)
{
    if (action < 0 || action >= ActionCount)
        return;
    d->setRecord(action, record);
}

QVariantHash ItemEffectData::getData(const QString& id) const
{
    // An id not made yet is asked for by no one: none is made here.
    for (int a = 0; a < ActionCount; ++a) {
        // An unmade id is an empty string; without the first test an empty argument would match
        // the first action that has no id yet.
        if (!d->ids[a].isEmpty() && d->ids[a] == id)
            return d->records[a];
    }
    return QVariantHash();
}

QList<QVariantHash> ItemEffectData::getAllData() const
{
    QList<QVariantHash> all;
    // Unused actions go in as well, so a position in the list equals the action number.
    for (int a = 0; a < ActionCount; ++a)
        all << d->records[a];
    return all;
}

QString ItemEffectData::getID(int action) const
{
    if (action < 0 || action >= ActionCount)
        return QString();
    return d->id(action);
}

QStringList ItemEffectData::getValidID() const
{
    QStringList ids;
    for (int a = 0; a < ActionCount; ++a) {
        if (d->used[a])
            ids << d->id(a);
    }
    return ids;
}

bool ItemEffectData::hasEffects() const
{
    for (bool used : d->used) {
        if (used)
            return true;
    }
    return false;
}

void ItemEffectData::setNumberItem(QGraphicsItem* item)
{
    d->numberItem = item;
}

QGraphicsItem* ItemEffectData::numberItem() const
{
    return d->numberItem;
}

void ItemEffectData::setNameItem(QGraphicsItem* item)
{
    d->nameItem = item;
}

QGraphicsItem* ItemEffectData::nameItem() const
{
    return d->nameItem;
}

void ItemEffectData::copyFrom(const ItemEffectData& other)
{
    // The ids are not copied: this item keeps its own, or makes them later.
    for (int a = 0; a < ActionCount; ++a)
        d->setRecord(a, other.d->records[a]);
}

void ItemEffectData::renewIds()
{
    // New ids are made at the next request. getData() no longer finds the old ones, so an order
    // list that holds them has to be rebuilt.
    for (int a = 0; a < ActionCount; ++a)
        d->ids[a].clear();
}

void ItemEffectData::exportXml(QDomDocument* doc, QDomElement* parent) const
{
    if (!hasEffects() || !doc || !parent)
        return;
    QDomElement effects;
    LmQtConvert::createDomElement(doc, parent, effects, QStringLiteral("effects"));
    for (int a = 0; a < ActionCount; ++a) {
        // The check at the top looks at "type", this one at emptiness. With {type: 2} for one
        // action and {type: 0, speed: 5} for another, both are written; the second alone writes
        // nothing.
        if (d->records[a].isEmpty())
            continue;
        QDomElement e;
        LmQtConvert::createDomElement(doc, &effects, e, QStringLiteral("effect"));
        e.setAttribute(QStringLiteral("action"), a);
        e.setAttribute(QStringLiteral("id"), d->id(a));
        e.appendChild(doc->createTextNode(hashToJson(d->records[a])));
    }
}

void ItemEffectData::writeXml(LmXmlWriter& writer) const
{
    if (!hasEffects())
        return;
    writer.writeStartElement(QStringLiteral("effects"));
    for (int a = 0; a < ActionCount; ++a) {
        if (d->records[a].isEmpty())
            continue;
        writer.writeStartElement(QStringLiteral("effect"));
        writer.writeAttribute(QStringLiteral("action"), a);
        writer.writeAttribute(QStringLiteral("id"), d->id(a));
        writer.writeCharacters(hashToJson(d->records[a]));
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

// This merges into what is there: an action without an element keeps its record and id. If two
// elements name the same action, the later one wins.
void ItemEffectData::importXml(const QDomElement& element)
{
    const QDomElement effects = element.firstChildElement(QStringLiteral("effects"));
    if (effects.isNull())
        return;
    for (QDomElement e = effects.firstChildElement(QStringLiteral("effect")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("effect"))) {
        bool ok = false;
        // Without ok, a missing or garbled action would read as 0 and overwrite the record of
        // action 0.
        const int a = e.attribute(QStringLiteral("action")).toInt(&ok);
        if (!ok || a < 0 || a >= ActionCount)
            continue;
        d->setRecord(a, jsonToHash(e.text()));
        const QString id = e.attribute(QStringLiteral("id"));
        if (!id.isEmpty())
            d->ids[a] = id;
    }
}

class SceneEffectDataPrivate
{
public:
    QVariantHash record;
    QStringList order;
};

SceneEffectData::SceneEffectData() : d(new SceneEffectDataPrivate) {}

// Defined here, where SceneEffectDataPrivate is complete, because QScopedPointer needs the full
// type to delete it.
SceneEffectData::~SceneEffectData() = default;

QVariantHash SceneEffectData::getEffectData() const
{
    return d->record;
}

void SceneEffectData::setEffectData(const QVariantHash& record)
{
    d->record = record;
}

QStringList SceneEffectData::getItemEffectList() const
{
    return d->order;
}

void SceneEffectData::setItemEffectList(const QStringList& ids)
{
    d->order = ids;
}

namespace {

QString orderToJson(const QStringList& order)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(order)).toJson(QJsonDocument::Compact));
}

// Entries that aren't strings are dropped and the rest close up: ["a",5,"b"] gives a, b.
QStringList jsonToOrder(const QString& text)
{
    QStringList ids;
    const QJsonDocument order = QJsonDocument::fromJson(text.toUtf8());
    if (order.isArray()) {
        for (const QJsonValue& v : order.array()) {
            if (v.isString())
                ids << v.toString();
        }
    }
    return ids;
}

} // namespace

void SceneEffectData::exportXml(QDomDocument* doc, QDomElement* parent) const
{
    // One filled part is enough to write the element, and then both children go in, an empty one
    // as {} or [].
    if (!doc || !parent || (d->record.isEmpty() && d->order.isEmpty()))
        return;
    QDomElement effect;
    LmQtConvert::createDomElement(doc, parent, effect, QStringLiteral("effect"));
    LmQtConvert::insertDomString(doc, &effect, QStringLiteral("record"), hashToJson(d->record));
    LmQtConvert::insertDomString(doc, &effect, QStringLiteral("order"), orderToJson(d->order));
}

void SceneEffectData::importXml(const QDomElement& element)
{
    const QDomElement effect = element.firstChildElement(QStringLiteral("effect"));
    if (effect.isNull())
        return;
    d->record = jsonToHash(LmQtConvert::readDomString(effect, QStringLiteral("record")));
    d->order = jsonToOrder(LmQtConvert::readDomString(effect, QStringLiteral("order")));
}

void SceneEffectData::writeXml(LmXmlWriter& writer) const
{
    if (d->record.isEmpty() && d->order.isEmpty())
        return;
    writer.writeStartElement(QStringLiteral("effect"));
    writer.writeTextElement(QStringLiteral("record"), hashToJson(d->record));
    writer.writeTextElement(QStringLiteral("order"), orderToJson(d->order));
    writer.writeEndElement();
}

void SceneEffectData::readXml(LmXmlReader& reader)
{
    // Both texts are collected in locals and stored only after the loop, so a read error midway
    // leaves the old record and order untouched.
    QString record, order;
    bool seenRecord = false, seenOrder = false;
    while (reader.readNextStartElement()) {
        if (!seenRecord && reader.name() == QLatin1String("record")) {
            seenRecord = true;
            record = reader.readElementText();
        } else if (!seenOrder && reader.name() == QLatin1String("order")) {
            seenOrder = true;
            order = reader.readElementText();
        } else {
            // Unknown and repeated children have to be consumed whole, or the loop would step into
            // them and take their end for the end of "effect".
            reader.skipCurrentElement();
        }
    }
    if (reader.hasError())
        return;
    d->record = jsonToHash(record);
    d->order = jsonToOrder(order);
}
