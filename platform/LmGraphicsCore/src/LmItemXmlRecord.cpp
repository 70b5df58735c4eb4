/*
 * Collects the position, transform, size and a few nested children of an item's XML element,
 * either from a DOM element in the constructor or from a stream. A stream is read with
 * readAttributes first and then readChild for each child, so that a size child replaces the
 * attribute. Both ways fill the same private record, and the attribute lookups ask the DOM element
 * if there is one, else the streamed list.
 */
#include "LmItemXmlRecord.h"
#include "LmItemXmlRecord_p.h"

#include "LmQtConvert.h"
#include "LmXmlReader.h"

void LmItemXmlRecordPrivate::takePos(const QString& text)
{
    // A position with an infinite or NaN coordinate is ignored, so an earlier valid one stays in
    // force.
    const QPointF p = LmQtConvert::stringToPointF(text);
    if (qIsFinite(p.x()) && qIsFinite(p.y())) {
        hasPos = true;
        pos = p;
    }
}

void LmItemXmlRecordPrivate::takeTransform(const QString& text)
{
    const QTransform t = LmQtConvert::stringToTransform(text);
    // A transform that cannot be inverted, such as a scale of 0 with its determinant of 0, is
    // dropped in the same way.
    if (t.isInvertible()) {
        hasTransform = true;
        transform = t;
    }
}

LmItemXmlRecord::LmItemXmlRecord() : d(new LmItemXmlRecordPrivate) {}

LmItemXmlRecord::LmItemXmlRecord(const QDomElement& element) : d(new LmItemXmlRecordPrivate)
{
    d->element = element;
    d->extra = element;
    if (element.hasAttribute(QStringLiteral("size"))) {
        d->hasSize = true;
        d->size = element.attribute(QStringLiteral("size"));
    }
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const QString tag = c.tagName();
        if (tag == QLatin1String("pos")) {
            d->takePos(c.text());
        } else if (tag == QLatin1String("transform")) {
            d->takeTransform(c.text());
        } else if (tag == QLatin1String("size")) {
            d->hasSize = true;
            d->size = c.text();
        }
    }
}

LmItemXmlRecord::~LmItemXmlRecord() = default;

void LmItemXmlRecord::readAttributes(const LmXmlReader& reader)
{
    // A null element is what switches attribute and hasAttribute over to the streamed list.
    d->element = QDomElement();
    d->attributes.clear();
    const QXmlStreamAttributes attributes = reader.attributes();
    for (const QXmlStreamAttribute& a : attributes) {
        const QString name = a.qualifiedName().toString();
        d->attributes.append(qMakePair(name, a.value().toString()));
        if (name == QLatin1String("size")) {
            d->hasSize = true;
            d->size = d->attributes.last().second;
        }
    }
}

// On false the reader has not moved, so the caller still has to read or skip the child.
bool LmItemXmlRecord::readChild(LmXmlReader& reader)
{
    const QStringRef name = reader.name();
    if (name == QLatin1String("pos")) {
        d->takePos(reader.readElementText());
    } else if (name == QLatin1String("transform")) {
        d->takeTransform(reader.readElementText());
    } else if (name == QLatin1String("size")) {
        d->hasSize = true;
        d->size = reader.readElementText();
    } else if (name == QLatin1String("link") || name == QLatin1String("mask") || name == QLatin1String("effects")
               || name == QLatin1String("effect")) {
        // The holder is made on the first such child, so extra stays null when there are none. It
        // belongs to extraDoc, the document the streamed children are read into.
        if (d->extra.isNull()) {
            d->extra = d->extraDoc.createElement(QStringLiteral("item"));
            d->extraDoc.appendChild(d->extra);
        }
        d->extra.appendChild(reader.readDomElement(d->extraDoc));
    } else {
        return false;
    }
    return true;
}

QString LmItemXmlRecord::attribute(const QString& name) const
{
    if (!d->element.isNull())
        return d->element.attribute(name);
    for (const auto& a : qAsConst(d->attributes)) {
        if (a.first == name)
            return a.second;
    }
    return QString();
}

// Tells an attribute that is present but empty from a missing one; attribute gives an empty string
// for both.
bool LmItemXmlRecord::hasAttribute(const QString& name) const
{
    if (!d->element.isNull())
        return d->element.hasAttribute(name);
    for (const auto& a : qAsConst(d->attributes)) {
        if (a.first == name)
            return true;
    }
    return false;
}
