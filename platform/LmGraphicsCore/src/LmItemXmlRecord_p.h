#ifndef LMITEMXMLRECORD_P_H
#define LMITEMXMLRECORD_P_H

#include "LmItemXmlRecord.h"

#include <QDomDocument>
#include <QDomElement>
#include <QPair>
#include <QPointF>
#include <QTransform>
#include <QVector>

class LmItemXmlRecordPrivate
{
public:
    // From a DOM: the element itself answers for its attributes.
    QDomElement element;
    // From a stream.
    QVector<QPair<QString, QString>> attributes;

    // Children read as the DOM reading applies them in document order: the last
    // valid "pos" and "transform" and the last "size" win (a "size" child over
    // the attribute).
    bool hasPos = false;
    QPointF pos;
    bool hasTransform = false;
    QTransform transform;
    bool hasSize = false;
    QString size;
    // "link", "mask", "effects" and "effect" children in document order (read
    // with the DOM code): the element itself, or a holder of the streamed ones.
    QDomDocument extraDoc;
    QDomElement extra;

    void takePos(const QString& text);
    void takeTransform(const QString& text);
};

#endif // LMITEMXMLRECORD_P_H
