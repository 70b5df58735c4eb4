#ifndef LMITEMXMLRECORD_H
#define LMITEMXMLRECORD_H

#include "LmGraphicsCoreGlobal.h"

#include <QScopedPointer>
#include <QString>

class QDomElement;
class LmXmlReader;
class LmItemXmlRecordPrivate;

// What the item bases read from an item element (LmGraphicsItem::importBaseXml,
// LmItem::importItemBaseXml): its attributes and the children "pos",
// "transform", "size", "link", "mask", "effects" and "effect". Filled from a DOM
// element, or while the element is streamed, so an item that reads itself from
// a stream applies the bases' part exactly as the DOM reading does.
//
// Streaming an item element:
//     LmItemXmlRecord record;
//     record.readAttributes(reader);
//     while (reader.readNextStartElement()) {
//         if (!record.readChild(reader))
//             ...the item's own child, read or skipped...
//     }
//     ...the item's own values, then importBaseXml(record) and importItemBaseXml(record)
class LMGRAPHICSCORE_EXPORT LmItemXmlRecord
{
public:
    LmItemXmlRecord();
    explicit LmItemXmlRecord(const QDomElement& element);
    ~LmItemXmlRecord();

    // The attributes of the start tag the reader stands on.
    void readAttributes(const LmXmlReader& reader);
    // Reads the child element the reader stands on when it is one of the bases'
    // and answers true; answers false and reads nothing otherwise.
    bool readChild(LmXmlReader& reader);

    QString attribute(const QString& name) const;
    bool hasAttribute(const QString& name) const;

private:
    friend class LmGraphicsItem;
    friend class LmItem;
    Q_DISABLE_COPY(LmItemXmlRecord)
    QScopedPointer<LmItemXmlRecordPrivate> d;
};

#endif // LMITEMXMLRECORD_H
