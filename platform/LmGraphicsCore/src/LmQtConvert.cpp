/*
 * Turns Qt values into compact text and back, and stores that text in DOM elements and attributes.
 * A QVariant is written through variantToString, which picks the writer by the stored type;
 * number-based writers print with num. The readers of points, sizes, rectangles, transforms,
 * polygons and paths check their numbers through parseNumbers and give a default-constructed value
 * when the text does not fit. No state is kept between calls, so the text form is the contract
 * between a writer and its reader.
 */
#include "LmQtConvert.h"

#include <QPointF>
#include <QSizeF>
#include <QStringList>
#include <QUuid>
#include <QLocale>
#include <QVector>

namespace {

// Shortest text that reads back as the same double; integers take the fast path.
QString num(double v)
{
    // Negative zero compares equal to 0.0 as well, so it is written without its sign.
    if (v == 0.0)
        return QStringLiteral("0");
    // The range is tested before the cast, since casting a double that qint64 cannot hold is
    // undefined. NaN and the infinities fail the test and reach the general form below.
    if (v >= -1e9 && v <= 1e9) {
        const qint64 i = qint64(v);
        // 12.0 casts to 12 and compares equal, giving "12"; 12.5 casts to 12, differs, and is
        // printed by the general form.
        if (double(i) == v)
            return QString::number(i);
    }
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// One number of a list: a plain integer (what the board writes for most
// coordinates) is read here, exactly as toDouble reads it; any other text
// goes to toDouble.
template <class View>
bool parseNumber(const View& t, double* out)
{
    const int n = int(t.size());
    int i = 0;
    const bool negative = n > 0 && t[0] == QLatin1Char('-');
    if (n > 0 && (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')))
        i = 1;
    if (n > i && n - i <= 15) {
        qint64 v = 0;
        int j = i;
        for (; j < n; ++j) {
            const ushort c = t[j].unicode();
            if (c < '0' || c > '9')
                break;
            v = v * 10 + (c - '0');
        }
        if (j == n) {
            *out = negative ? -double(v) : double(v);
            return true;
        }
    }
    bool ok = false;
    *out = t.toDouble(&ok);
    return ok;
}

// Reads "a,b,c" as exactly n numbers (white space around each allowed);
// false when the text does not fit. Read in place: a page reads a few of
// these for each of thousands of items, and making a list of the parts took
// most of the time.
template <class View>
bool parseNumbersIn(const View& s, QChar sep, int n, double* out)
{
    int from = 0;
    for (int i = 0; i < n; ++i) {
        const int at = int(s.indexOf(sep, from));
        const bool last = i + 1 == n;
        // Each number but the last needs a separator behind it, and the last must have none. For n
        // = 2, "1" fails at the first number and "1,2,3" at the second.
        if (last ? at >= 0 : at < 0)
            return false;
        const int end = last ? int(s.size()) : at;
        if (!parseNumber(s.mid(from, end - from).trimmed(), &out[i]))
            return false;
        from = end + 1;
    }
    return true;
}

bool parseNumbers(const QString& s, QChar sep, int n, double* out)
{
    return parseNumbersIn(QStringRef(&s), sep, n, out);
}

// A view has no toDouble of its own in this Qt (it makes a string): the
// string is made only for a number that is no plain integer.
bool parseNumbers(QStringView s, QChar sep, int n, double* out)
{
    return parseNumbersIn(s, sep, n, out);
}

} // namespace

bool LmQtConvert::createDomElement(QDomDocument* doc, QDomElement* parent, QDomElement& out, const QString& tag)
{
    if (!doc)
        return false;
    out = doc->createElement(tag);
    if (parent && !parent->isNull())
        parent->appendChild(out);
    else
        doc->appendChild(out);
    return true;
}

void LmQtConvert::insertDomString(QDomDocument* doc, QDomElement* parent, const QString& name, const QString& value)
{
    if (!doc || !parent || parent->isNull())
        return;
    QDomElement e = doc->createElement(name);
    // An empty value leaves the element without a text node. readDomString gives an empty string
    // for that element and for a missing one, so the two read alike.
    if (!value.isEmpty())
        e.appendChild(doc->createTextNode(value));
    parent->appendChild(e);
}

void LmQtConvert::insertDomVariant(QDomDocument* doc, QDomElement* parent, const QString& name, const QVariant& value)
{
    insertDomString(doc, parent, name, variantToString(value));
}

QString LmQtConvert::readDomString(const QDomElement* parent, const QString& name)
{
    if (!parent)
        return QString();
    return readDomString(*parent, name);
}

QString LmQtConvert::readDomString(const QDomElement& parent, const QString& name)
{
    if (parent.isNull())
        return QString();
    // Takes the first direct child with this name; text() also joins in the text of elements
    // nested in it.
    const QDomElement e = parent.firstChildElement(name);
    return e.isNull() ? QString() : e.text();
}

QDomElement LmQtConvert::getChildDomElement(const QDomElement* parent, const QString& name)
{
    if (!parent || parent->isNull())
        return QDomElement();
    return parent->firstChildElement(name);
}

void LmQtConvert::setAttributeDomVariant(QDomElement* element, const QString& name, const QVariant& value)
{
    if (element)
        setAttributeDomVariant(*element, name, value);
}

void LmQtConvert::setAttributeDomVariant(QDomElement& element, const QString& name, const QVariant& value)
{
    if (!element.isNull())
        element.setAttribute(name, variantToString(value));
}

QString LmQtConvert::readAttributeDom(const QDomElement* element, const QString& name)
{
    return element ? readAttributeDom(*element, name) : QString();
}

QString LmQtConvert::readAttributeDom(const QDomElement& element, const QString& name)
{
    return element.attribute(name);
}

QString LmQtConvert::variantToString(const QVariant& value)
{
    // Integer points, sizes and rectangles share the floating-point writers, so QPoint(3, 4) and
    // QPointF(3, 4) both give "3,4".
    switch (static_cast<int>(value.userType())) {
    case QMetaType::Bool: return boolToString(value.toBool());
    // A float is widened to double first: 0.1f is written as 0.10000000149011612, the digits of
    // the widened value.
    case QMetaType::Double:
    case QMetaType::Float: return num(value.toDouble());
    case QMetaType::QPointF:
    case QMetaType::QPoint: return pointFToString(value.toPointF());
    case QMetaType::QSizeF:
    case QMetaType::QSize: return sizeFToString(value.toSizeF());
    case QMetaType::QRectF:
    case QMetaType::QRect: return rectFToString(value.toRectF());
    case QMetaType::QTransform: return transformToString(value.value<QTransform>());
    case QMetaType::QColor: return colorToString(value.value<QColor>());
    case QMetaType::QPen: return penToString(value.value<QPen>());
    case QMetaType::QPolygonF: return polygonFToString(value.value<QPolygonF>());
    case QMetaType::QUuid: return value.toUuid().toString(QUuid::WithoutBraces);
    default:
        break;
    }
    return value.toString();
}

QString LmQtConvert::pointFToString(const QPointF& p)
{
    return num(p.x()) + QLatin1Char(',') + num(p.y());
}

// Unfit text gives (0, 0), the same as the text "0,0". The array needs no initial values, because
// parseNumbers returns true only after filling both.
QPointF LmQtConvert::stringToPointF(const QString& s)
{
    double v[2];
    return parseNumbers(s, QLatin1Char(','), 2, v) ? QPointF(v[0], v[1]) : QPointF();
}

QPointF LmQtConvert::stringToPointF(QStringView s)
{
    double v[2];
    return parseNumbers(s, QLatin1Char(','), 2, v) ? QPointF(v[0], v[1]) : QPointF();
}

QString LmQtConvert::sizeFToString(const QSizeF& s)
{
    return num(s.width()) + QLatin1Char(',') + num(s.height());
}

QSizeF LmQtConvert::stringToSizeF(const QString& s)
{
    double v[2];
    // Unfit text gives the default QSizeF, -1 by -1, which isValid() tells apart from a real size.
    return parseNumbers(s, QLatin1Char(','), 2, v) ? QSizeF(v[0], v[1]) : QSizeF();
}

// Writes corner and extent, not two corners: a rectangle from (10, 20) to (40, 60) becomes
// "10,20,30,40".
QString LmQtConvert::rectFToString(const QRectF& r)
{
    return num(r.x()) + QLatin1Char(',') + num(r.y()) + QLatin1Char(',') + num(r.width())
           + QLatin1Char(',') + num(r.height());
}

QRectF LmQtConvert::stringToRectF(const QString& s)
{
    double v[4];
    return parseNumbers(s, QLatin1Char(','), 4, v) ? QRectF(v[0], v[1], v[2], v[3]) : QRectF();
}

QRectF LmQtConvert::stringToRectF(QStringView s)
{
    double v[4];
    return parseNumbers(s, QLatin1Char(','), 4, v) ? QRectF(v[0], v[1], v[2], v[3]) : QRectF();
}

// Writes the matrix row by row, the order in which stringToTransform hands it to the constructor.
// A move by (10, 20) becomes "1,0,0,0,1,0,10,20,1"; unfit text reads back as the identity.
QString LmQtConvert::transformToString(const QTransform& t)
{
    const double m[9] = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()};
    QString s;
    s.reserve(64);
    for (int i = 0; i < 9; ++i) {
        if (i)
            s += QLatin1Char(',');
        s += num(m[i]);
    }
    return s;
}

QTransform LmQtConvert::stringToTransform(const QString& s)
{
    double m[9];
    if (!parseNumbers(s, QLatin1Char(','), 9, m))
        return QTransform();
    return QTransform(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
}

// Alpha comes first, as in "#ff1e90ff". An invalid colour becomes empty text, which stringToColor
// turns back into an invalid colour.
QString LmQtConvert::colorToString(const QColor& c)
{
    return c.isValid() ? c.name(QColor::HexArgb) : QString();
}

QColor LmQtConvert::stringToColor(const QString& s)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return QColor();
    QColor c(t);
    return c;
}

QString LmQtConvert::boolToString(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

bool LmQtConvert::stringToBool(const QString& s)
{
    const QString t = s.trimmed();
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1");
}

// Five fields in a fixed order, the enums as their integer values; a default pen gives
// "#ff000000;1;1;16;64". Dash pattern, miter limit and the cosmetic flag are not part of the text.
QString LmQtConvert::penToString(const QPen& pen)
{
    return colorToString(pen.color()) + QLatin1Char(';') + num(pen.widthF()) + QLatin1Char(';')
           + QString::number(int(pen.style())) + QLatin1Char(';') + QString::number(int(pen.capStyle()))
           + QLatin1Char(';') + QString::number(int(pen.joinStyle()));
}

QPen LmQtConvert::stringToPen(const QString& s)
{
    const QStringList parts = s.split(QLatin1Char(';'));
    QPen pen;
    if (parts.size() != 5)
        return pen;
    pen.setColor(stringToColor(parts.at(0)));
    bool ok = false;
    // From here on each field stands alone: one that is unreadable or out of range leaves the
    // default pen's setting, and the others are still applied.
    const double w = parts.at(1).toDouble(&ok);
    if (ok && w >= 0)
        pen.setWidthF(w);
    const int style = parts.at(2).toInt(&ok);
    // NoPen to DashDotDotLine are 0 to 5 without gaps, so a range test is enough. CustomDashLine
    // stays outside, as the text holds no dash pattern.
    if (ok && style >= Qt::NoPen && style <= Qt::DashDotDotLine)
        pen.setStyle(Qt::PenStyle(style));
    const int cap = parts.at(3).toInt(&ok);
    if (ok && (cap == Qt::FlatCap || cap == Qt::SquareCap || cap == Qt::RoundCap))
        pen.setCapStyle(Qt::PenCapStyle(cap));
    const int join = parts.at(4).toInt(&ok);
    if (ok && (join == Qt::MiterJoin || join == Qt::BevelJoin || join == Qt::RoundJoin || join == Qt::SvgMiterJoin))
        pen.setJoinStyle(Qt::PenJoinStyle(join));
    return pen;
}

QString LmQtConvert::polygonFToString(const QPolygonF& polygon)
{
    QStringList parts;
    parts.reserve(polygon.size());
    for (const QPointF& p : polygon)
        parts << pointFToString(p);
    return parts.join(QLatin1Char(' '));
}

QPolygonF LmQtConvert::stringToPolygonF(const QString& s)
{
    QPolygonF polygon;
    const QStringList parts = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        double v[2];
        // One bad point discards the whole polygon, so a shape with a missing corner is not
        // returned.
        if (!parseNumbers(part, QLatin1Char(','), 2, v))
            return QPolygonF();
        polygon << QPointF(v[0], v[1]);
    }
    return polygon;
}

QString LmQtConvert::painterPathToString(const QPainterPath& path)
{
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            parts << QStringLiteral("M") << pointFToString(e);
            break;
        case QPainterPath::LineToElement:
            parts << QStringLiteral("L") << pointFToString(e);
            break;
        // A cubic curve takes up three path elements: the first control point here, then the
        // second control point and the end point. They are written together, and i skips the two
        // extra ones.
        case QPainterPath::CurveToElement:
            if (i + 2 < path.elementCount()) {
                parts << QStringLiteral("C") << pointFToString(e) << pointFToString(path.elementAt(i + 1))
                      << pointFToString(path.elementAt(i + 2));
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    // Odd-even is the default fill of a new QPainterPath, so just the winding rule needs a mark.
    if (path.fillRule() == Qt::WindingFill)
        parts << QStringLiteral("W");
    return parts.join(QLatin1Char(' '));
}

QPainterPath LmQtConvert::stringToPainterPath(const QString& s)
{
    QPainterPath path;
    const QStringList parts = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Reads the point at part i. The index is tested first, so text that breaks off after an
    // operator fails like a malformed point; v starts at zero because it is returned even then.
    auto point = [&](int i, bool* ok) {
        double v[2] = {0, 0};
        *ok = i < parts.size() && parseNumbers(parts.at(i), QLatin1Char(','), 2, v);
        return QPointF(v[0], v[1]);
    };
    for (int i = 0; i < parts.size();) {
        const QString& op = parts.at(i);
        bool ok1 = false, ok2 = false, ok3 = false;
        if (op == QLatin1String("M")) {
            const QPointF p = point(i + 1, &ok1);
            if (!ok1)
                return QPainterPath();
            path.moveTo(p);
            i += 2;
        } else if (op == QLatin1String("L")) {
            const QPointF p = point(i + 1, &ok1);
            if (!ok1)
                return QPainterPath();
            path.lineTo(p);
            i += 2;
        } else if (op == QLatin1String("C")) {
            const QPointF a = point(i + 1, &ok1), b = point(i + 2, &ok2), c = point(i + 3, &ok3);
            if (!ok1 || !ok2 || !ok3)
                return QPainterPath();
            path.cubicTo(a, b, c);
            i += 4;
        } else if (op == QLatin1String("W")) {
            path.setFillRule(Qt::WindingFill);
            ++i;
        } else {
            // An unknown operator, which includes one written against its point as in "M0,0",
            // gives an empty path.
            return QPainterPath();
        }
    }
    return path;
}

QString LmQtConvert::stringEncode(const QString& text)
{
    // UTF-8 comes first so that characters outside Latin-1 survive; the Base64 result is plain
    // ASCII.
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString LmQtConvert::stringDecode(const QString& text)
{
    return QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
}

QString LmQtConvert::xmlStringEncode(const QString& text)
{
    QString out = text.toHtmlEscaped();
    // toHtmlEscaped leaves the apostrophe alone. It is replaced afterwards, because the ampersand
    // of an earlier "&apos;" would be escaped again.
    out.replace(QLatin1Char('\''), QLatin1String("&apos;"));
    return out;
}

QString LmQtConvert::xmlStringDecode(const QString& text)
{
    QString out = text;
    out.replace(QLatin1String("&lt;"), QLatin1String("<"));
    out.replace(QLatin1String("&gt;"), QLatin1String(">"));
    out.replace(QLatin1String("&quot;"), QLatin1String("\""));
    out.replace(QLatin1String("&apos;"), QLatin1String("'"));
    out.replace(QLatin1String("&#39;"), QLatin1String("'"));
    // The ampersand comes last: "&amp;lt;" must become "&lt;", and decoding the ampersand first
    // would go on to turn that into "<".
    out.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return out;
}
