#ifndef LMQTCONVERT_H
#define LMQTCONVERT_H

#include "LmGraphicsCoreGlobal.h"

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <QVariant>

// Text forms of Qt values as the board writes them into XML, and small DOM helpers.
//   point "x,y"   size "w,h"   rect "x,y,w,h"   transform "m11,m12,m13,m21,m22,m23,m31,m32,m33"
//   colour "#aarrggbb" (any QColor name is read)   bool "true"/"false" (also "1"/"0")
//   pen "colour;width;style;cap;join"   polygon "x,y x,y ..."
//   painter path "M x,y L x,y C x1,y1 x2,y2 x,y Z ..." (move, line, cubic)
// Malformed text reads as the default value of the type.
class LMGRAPHICSCORE_EXPORT LmQtConvert
{
public:
    // Appends a new element tag under parent (or as the document element when
    // parent is null) and hands it out in out. False when doc is null.
    static bool createDomElement(QDomDocument* doc, QDomElement* parent, QDomElement& out, const QString& tag);
    // Appends <name>value</name> under parent.
    static void insertDomString(QDomDocument* doc, QDomElement* parent, const QString& name, const QString& value);
    // Appends <name>text of value</name> (variantToString).
    static void insertDomVariant(QDomDocument* doc, QDomElement* parent, const QString& name, const QVariant& value);
    // Text of the first child element name; empty when missing.
    static QString readDomString(const QDomElement* parent, const QString& name);
    static QString readDomString(const QDomElement& parent, const QString& name);
    static QDomElement getChildDomElement(const QDomElement* parent, const QString& name);
    static void setAttributeDomVariant(QDomElement* element, const QString& name, const QVariant& value);
    static void setAttributeDomVariant(QDomElement& element, const QString& name, const QVariant& value);
    static QString readAttributeDom(const QDomElement* element, const QString& name);
    static QString readAttributeDom(const QDomElement& element, const QString& name);

    static QString variantToString(const QVariant& value);

    static QString pointFToString(const QPointF& p);
    static QPointF stringToPointF(const QString& s);
    static QPointF stringToPointF(QStringView s);
    static QString sizeFToString(const QSizeF& s);
    static QSizeF stringToSizeF(const QString& s);
    static QString rectFToString(const QRectF& r);
    static QRectF stringToRectF(const QString& s);
    static QRectF stringToRectF(QStringView s);
    static QString transformToString(const QTransform& t);
    static QTransform stringToTransform(const QString& s);
    static QString colorToString(const QColor& c);
    static QColor stringToColor(const QString& s);
    static QString boolToString(bool b);
    static bool stringToBool(const QString& s);
    static QString penToString(const QPen& pen);
    static QPen stringToPen(const QString& s);
    static QString polygonFToString(const QPolygonF& polygon);
    static QPolygonF stringToPolygonF(const QString& s);
    static QString painterPathToString(const QPainterPath& path);
    static QPainterPath stringToPainterPath(const QString& s);

    // Free text inside XML text: base64 of the UTF-8 bytes, and back.
    static QString stringEncode(const QString& text);
    static QString stringDecode(const QString& text);
    // Escapes and unescapes &, <, >, " and '.
    static QString xmlStringEncode(const QString& text);
    static QString xmlStringDecode(const QString& text);
};

#endif // LMQTCONVERT_H
