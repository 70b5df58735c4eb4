/*
 * Draws, edits, copies and saves the three figures that gauge tools leave on a page: a straight
 * line with end markers, a compass arc with a centre dot, and a turned outline. Each one keeps a
 * few source values and derives its drawn path from them, so a setter that changes a source value
 * has to be followed by the step that rebuilds the path. Painting runs between beginDrawMask and
 * endDrawMask and uses the derived paths. Copying and XML import restore the source values first
 * and rebuild afterwards. The helpers at the top hold the item data, pen parameters and link
 * copying that the figures share.
 */
#include "LmGaugeItems.h"

#include "LmMathSubLog.h"
#include "LmPlaneFigure/LmPlaneFigureItemDelegate.h"

#include "LmGraphicsItemDelegate.h"
#include "LmItemKinds.h"
#include "LmQtConvert.h"

#include <QDomDocument>
#include <QPainter>
#include <QTransform>
#include <QtMath>

#include <cmath>

namespace {

constexpr int kLineDelegateFlags = 0x18A0;
constexpr int kDelegateFlags = 0x14A0;

// Takes a stored QColor as it is and converts other types where QVariant can, so the text
// "#ff0000" gives red. A value with no conversion gives an invalid QColor.
QColor toColor(const QVariant& value)
{
    if (value.userType() == QMetaType::QColor)
        return value.value<QColor>();
    return value.canConvert<QColor>() ? value.value<QColor>() : QColor();
}

// The item data every drawn item starts with.
void setDrawnItemData(QGraphicsItem* item, bool movable)
{
    item->setData(LmDataHasFrame, true);
    item->setData(LmDataKind, 2);
    item->setData(33, false);
    item->setData(LmDataResizable, true);
    // The movable mark is only ever added here, not cleared. The gauge line passes false and gains
    // it later, through "createFinished" or when it is the target of a copy.
    if (movable)
        item->setData(LmDataMovable, true);
    // setFlags replaces the whole flag set, so a flag set on the item before this call is lost.
    // Without ItemSendsGeometryChanges, Qt would not report position changes to itemChange.
    item->setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemSendsGeometryChanges);
    item->setAcceptTouchEvents(true);
}

// One NaN or infinite coordinate is enough to reject the point. Callers test before storing,
// because such a value would spread into every path and rectangle computed from it.
bool finitePoint(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// The parameters the line and the protractor line share after the
// plane-figure base has seen them.
bool setSharedParameter(QGraphicsItem* item, const QString& key, const QVariant& value, QPen* pen, QColor* brush,
                        bool* drawn, int* lineStyle)
{
    if (key == QLatin1String("penWidth")) {
        pen->setWidth(value.toInt());
    } else if (key == QLatin1String("penColor")) {
        // The brush colour follows the pen colour, so markers and line keep one colour.
        pen->setColor(toColor(value));
        *brush = pen->color();
    } else if (key == QLatin1String("penStyle")) {
        bool ok = false;
        const int v = value.toInt(&ok);
        // Only the numbers from Qt::NoPen (0) to Qt::CustomDashLine (6) are cast to a pen style: 2
        // gives a dashed line, while 7, -1 or text that is no number gives NoPen.
        pen->setStyle(ok && v >= Qt::NoPen && v <= Qt::CustomDashLine ? Qt::PenStyle(v) : Qt::NoPen);
    } else if (key == QLatin1String("isDraw")) {
        *drawn = value.toBool();
    } else if (key == QLatin1String("createFinished")) {
        // The value that comes with this key is not looked at; its arrival alone makes the item
        // movable. It returns early because nothing visible has changed.
        item->setData(LmDataMovable, true);
        item->setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemSendsGeometryChanges);
        return true;
    } else if (key == QLatin1String("lineStyle")) {
        *lineStyle = value.toInt();
    } else {
        return false;
    }
    // A null rectangle makes Qt schedule a redraw of the whole item.
    item->update(QRectF());
    return true;
}

// An invalid QVariant means the key is not one of the shared ones; the callers test for that and
// then ask the plane-figure base.
QVariant sharedParameter(const QString& key, const QPen& pen, bool drawn, int lineStyle)
{
    if (key == QLatin1String("lineStyle"))
        return lineStyle;
    if (key == QLatin1String("pen"))
        return QVariant::fromValue(pen);
    if (key == QLatin1String("isDraw"))
        return drawn;
    if (key == QLatin1String("showHandleBySelect"))
        return true;
    return QVariant();
}

// Link information is copied only when both items have a delegate and the source has a link, so an
// empty link never overwrites one in the target. The mask layer is copied in every case.
void copyLinkAndMask(const LmPlaneFigureGraphicsItem* source, LmPlaneFigureGraphicsItem* target)
{
    const LmGraphicsItemDelegate* mine = source->delegate();
    LmGraphicsItemDelegate* theirs = target->delegate();
    if (mine && theirs && !mine->getSuperLinkInfo().isEmpty())
        theirs->setSuperLinkInfo(mine->getSuperLinkInfo(), false);
    source->copyMaskLayer(target);
}

} // namespace

// ------------------------------------------------------------------ gauge line

LmGaugeLineItem::LmGaugeLineItem(QGraphicsItem* parent) : LmPlaneFigureGraphicsItem(parent)
{
}

// The constructor does not call this, unlike those of the other two items, so whoever creates a
// gauge line must call it before use, as deepCopy does.
void LmGaugeLineItem::prepareNew()
{
    setDelegate(new LmPlaneFigureItemDelegate(this, nullptr, kLineDelegateFlags));
    setDrawnItemData(this, false);
    setUuid(QUuid::createUuid());
    m_lineStyle = 9;
    m_pen.setJoinStyle(Qt::SvgMiterJoin);
    m_pen.setColor(Qt::black);
    m_showHandleBySelect = true;
    // Both points must exist from the start: "endPos" replaces point 1 and never appends one.
    m_points = {QPointF(0, 0), QPointF(0, 0)};
    updateGeometry();
}

// The id is kept in the base item and in the item data, so a change has to go through here for the
// two to stay equal.
void LmGaugeLineItem::setUuid(const QUuid& uuid)
{
    LmItem::setUuid(uuid);
    setData(LmDataUuid, QVariant::fromValue(uuid));
}

// Gives 0 while fewer than two points exist, so callers can ask at any time.
double LmGaugeLineItem::length() const
{
    return m_points.size() < 2 ? 0.0 : pointDistance(m_points.at(0), m_points.at(1));
}

void LmGaugeLineItem::setParameter(const QString& key, QVariant value)
{
    LmPlaneFigureGraphicsItem::setParameter(key, value);
    if (key == QLatin1String("endPos")) {
        // The end arrives in scene coordinates and is stored in the item's own. A point that is
        // not finite leaves the previous end in place.
        const QPointF p = mapFromScene(value.toPointF());
        if (m_points.size() >= 2 && finitePoint(p))
            m_points[1] = p;
        updateGeometry();
        return;
    }
    setSharedParameter(this, key, value, &m_pen, &m_brushColor, &m_drawn, &m_lineStyle);
}

QVariant LmGaugeLineItem::parameter(const QString& key) const
{
    const QVariant v = sharedParameter(key, m_pen, m_drawn, m_lineStyle);
    return v.isValid() ? v : LmPlaneFigureGraphicsItem::parameter(key);
}

QList<LmHandleEllipseItem*> LmGaugeLineItem::createHandles()
{
    return {createHandle(0, true), createHandle(1, true)};
}

// Rebuilds the area in which the line can be hit. It depends on both points, so it has to run
// after each change to them.
void LmGaugeLineItem::updateGeometry()
{
    LmPlaneFigureGraphicsItem::updateGeometry();
    if (m_points.size() < 2)
        return;
    const QPointF p0 = m_points.at(0);
    const double a = angleOfPoint(m_points.at(1), p0.x(), p0.y());
    const double l = length();
    QTransform t;
    t.translate(p0.x(), p0.y());
    t.rotate(a);
    // The hit area is a strip 10 units high that reaches 5 units past each end, laid along the x
    // axis and then turned onto the line. A length of 100 gives x from -5 to 105. A line of length
    // 0 still gets a 10 by 10 square and so can be grabbed.
    const QPolygonF hit(t.mapToPolygon(QRect(-5, -5, int(l + 10), 10)));
    m_selectRect = hit.boundingRect();
    m_shapePath = QPainterPath();
    m_shapePath.addPolygon(hit);
    updateBoundingRect();
}

QList<QPainterPath> LmGaugeLineItem::stylePaths() const
{
    const double l = length();
    auto tick = [](double x) {
        QPainterPath p;
        p.moveTo(x, 0);
        p.lineTo(x, -5);
        return p;
    };
    auto square = [](double x) {
        QPainterPath p;
        p.addRect(QRectF(x - 5, -5, 10, 10));
        return p;
    };
    auto circle = [](double x) {
        QPainterPath p;
        p.addEllipse(QRectF(x - 5, -5, 10, 10));
        return p;
    };
    QPainterPath line;
    line.moveTo(0, 0);
    line.lineTo(l, 0);
    // Styles come in threes: 0 to 2 are ticks, 3 to 5 squares, 6 to 8 circles, and within each
    // three the marker sits at both ends, the start, the end. Style 4, for example, is a square at
    // the start only. Style 9 is the bare line, and other numbers give an empty list.
    switch (m_lineStyle) {
    case 0: return {tick(0), line, tick(l)};
    case 1: return {tick(0), line};
    case 2: return {line, tick(l)};
    case 3: return {square(0), line, square(l)};
    case 4: return {square(0), line};
    case 5: return {line, square(l)};
    case 6: return {circle(0), line, circle(l)};
    case 7: return {circle(0), line};
    case 8: return {line, circle(l)};
    case 9: return {line};
    default: return {};
    }
}

void LmGaugeLineItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    // Called outside the isDraw test so that it stays paired with endDrawMask when the line itself
    // is hidden.
    beginDrawMask(painter, option, widget);
    if (m_drawn && m_points.size() >= 2) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        const QPointF p0 = m_points.at(0);
        QTransform t;
        t.translate(p0.x(), p0.y());
        t.rotate(angleOfPoint(m_points.at(1), p0.x(), p0.y()));
        painter->setPen(m_pen);
        painter->setBrush(QBrush(m_pen.color(), Qt::SolidPattern));
        // stylePaths works in a frame with the line along +x from the origin; the transform moves
        // each path to point 0 and turns it towards point 1.
        for (const QPainterPath& path : stylePaths())
            painter->drawPath(t.map(path));
        painter->setBrush(Qt::NoBrush);
        // The line is drawn from the points themselves as well, so it shows even for a style
        // number that stylePaths answers with an empty list.
        painter->drawLines(QVector<QLineF>{QLineF(m_points.at(0), m_points.at(1))});
        painter->restore();
    }
    endDrawMask(painter, option, widget);
}

void LmGaugeLineItem::resize(double width, double height)
{
    LmResizableGraphicsItem::resize(width, height);
}

LmItem* LmGaugeLineItem::deepCopy() const
{
    auto* copy = new LmGaugeLineItem(nullptr);
    // Must come before the parameters are copied: the bare constructor leaves the copy without
    // delegate, item data and id. The copy has no parent, so the caller takes it over.
    copy->prepareNew();
    copyItemParameters(copy);
    return copy;
}

void LmGaugeLineItem::copyItemParameters(LmItem* target) const
{
    auto* line = dynamic_cast<LmGaugeLineItem*>(target);
    if (!line)
        return;
    LmPlaneFigureGraphicsItem::copyItemParameters(line);
    line->setData(LmDataMovable, true);
    line->setTransform(transform());
    line->m_lineStyle = m_lineStyle;
    // The hit area is derived and not copied, so it is rebuilt once the base has passed its values
    // on.
    line->updateGeometry();
}

void LmGaugeLineItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!doc || !element)
        return;
    exportBaseXml(doc, element, resDir);
    QDomElement info = doc->createElement(QStringLiteral("GaugeLineInfo"));
    writeFigureAttributes(info);
    info.setAttribute(QStringLiteral("lineStyle"), QString::number(m_lineStyle));
    element->appendChild(info);
    LmItem::exportItemXml(doc, element, resDir);
}

void LmGaugeLineItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element)
        return;
    // Makes sure point 0 and point 1 exist before the geometry is computed, also for an item that
    // was never prepared.
    if (m_points.size() < 2)
        m_points = {QPointF(0, 0), QPointF(0, 0)};
    updateGeometry();
    importBaseXml(doc, element);
    const QDomElement info = element->namedItem(QStringLiteral("GaugeLineInfo")).toElement();
    readFigureAttributes(info);
    // A missing or unreadable attribute reads as 0, the style with a tick at both ends, not as the
    // member's default of 9.
    m_lineStyle = info.attribute(QStringLiteral("lineStyle"), QString()).toInt();
    // The first call worked on the points from before reading; this one fits the hit area to the
    // values just read.
    updateGeometry();
    update(QRectF());
    LmItem::importItemXml(doc, element, resDir);
}

// ------------------------------------------------------------------------- arc

LmGaugeCompassDraw::LmGaugeCompassDraw(QGraphicsItem* parent) : LmPlaneFigureGraphicsItem(parent)
{
    // The arc sets itself up on construction, so deepCopy needs no separate call. Inside a
    // constructor the virtual setUuid resolves to this class's own version.
    prepareNew();
    m_pen.setJoinStyle(Qt::MiterJoin);
}

void LmGaugeCompassDraw::prepareNew()
{
    setDelegate(new LmMathGraphicsItemDelegate(this, nullptr, kDelegateFlags));
    setDrawnItemData(this, true);
    setUuid(QUuid::createUuid());
    m_itemColor = QColor(0, 0, 0, 255);
}

void LmGaugeCompassDraw::setUuid(const QUuid& uuid)
{
    LmItem::setUuid(uuid);
    setData(LmDataUuid, QVariant::fromValue(uuid));
}

// The base class is not asked here: the arc answers to these four keys only, and any other key
// returns without a redraw.
void LmGaugeCompassDraw::setParameter(const QString& key, QVariant value)
{
    if (key == QLatin1String("penWidth")) {
        m_pen.setWidth(value.toInt());
    } else if (key == QLatin1String("penColor")) {
        m_pen.setColor(toColor(value));
    } else if (key == QLatin1String("penStyle")) {
        bool ok = false;
        const int v = value.toInt(&ok);
        m_pen.setStyle(ok && v >= Qt::NoPen && v <= Qt::CustomDashLine ? Qt::PenStyle(v) : Qt::NoPen);
    } else if (key == QLatin1String("isDraw")) {
        m_drawn = value.toBool();
    } else {
        return;
    }
    prepareGeometryChange();
    update(QRectF());
}

QVariant LmGaugeCompassDraw::parameter(const QString& key) const
{
    if (key == QLatin1String("pen"))
        return QVariant::fromValue(m_pen);
    if (key == QLatin1String("isDraw"))
        return m_drawn;
    return QVariant();
}

// Moves the circle's square only. The arc points and the dot stay where they are until the next
// setSpanAngle, so set centre, radius and start angle first and the span last.
void LmGaugeCompassDraw::setCenterPoint(const QPointF& c)
{
    if (!finitePoint(c))
        return;
    m_center = c;
    updateCircleRect();
}

void LmGaugeCompassDraw::setRadius(double r)
{
    if (!std::isfinite(r))
        return;
    m_radius = r;
    updateCircleRect();
}

void LmGaugeCompassDraw::setStartAngle(double a)
{
    if (std::isfinite(a))
        m_startAngle = a;
}

void LmGaugeCompassDraw::updateCircleRect()
{
    // Whole units, as the circle's square is kept; values the square cannot
    // hold in whole units are left out.
    const double r = m_radius;
    const double x = m_center.x() - r, y = m_center.y() - r;
    if (qAbs(x) < 2e9 && qAbs(y) < 2e9 && qAbs(2 * r) < 2e9)
        m_circleRect = QRectF(QRect(int(x), int(y), int(2 * r), int(2 * r)));
    prepareGeometryChange();
}

// Builds the visible arc from centre, radius and start angle, and appends to the existing points
// where it can. Calling it again with the same span is how other methods make changed values take
// effect.
void LmGaugeCompassDraw::setSpanAngle(double s)
{
    if (!std::isfinite(s))
        return;
    // A whole circle at most: no arc goes round more than once.
    m_spanAngle = qBound(-360.0, s, 360.0);
    const double step = m_spanAngle >= 0 ? 1.0 : -1.0;
    const double span = qAbs(m_spanAngle);
    // Points at whole-degree steps from the start; the end itself is left
    // out (also when a span measured by turning misses a whole degree by
    // rounding noise only).
    const int count = span > 1e-9 ? int(std::ceil(span - 1e-9)) : 0;
    // While the compasses draw, the arc grows by a point now and then: the
    // points it has stay when the circle and the direction are the same.
    const bool sameCircle = m_builtStart == m_startAngle && m_builtCenter == m_center && m_builtRadius == m_radius;
    // Exact comparison is intended to be strict: any change of circle, a reversed direction or a
    // shorter span starts the points afresh. Going from 30 to 45 degrees keeps the 30 points and
    // appends 15; going from 45 to 30 clears all and makes 30.
    const bool grows = sameCircle && (m_arcPoints.isEmpty() || m_builtStep == step) && count >= m_arcPoints.size();
    if (!grows) {
        m_arcPath = QPainterPath();
        m_arcPoints.clear();
        m_builtStart = m_startAngle;
        m_builtCenter = m_center;
        m_builtRadius = m_radius;
    }
    // The dot marks the centre of the circle the arc is on.
    if (!sameCircle)
        m_dotPath = QPainterPath();
    m_builtStep = step;
    // Span 90 gives 90 points at 0 to 89 degrees from the start; span 90.5 gives 91, the last at
    // 90. The sine is subtracted because y grows downwards, so a positive span runs anticlockwise
    // on the screen.
    for (int k = m_arcPoints.size(); k < count; ++k) {
        const double a = qDegreesToRadians(m_startAngle + k * step);
        const QPointF p(m_center.x() + m_radius * std::cos(a), m_center.y() - m_radius * std::sin(a));
        m_arcPoints << p;
        if (k == 0)
            m_arcPath.moveTo(p);
        else
            m_arcPath.lineTo(p);
    }
    if (m_dotPath.isEmpty()) {
        m_dotPath.setFillRule(Qt::WindingFill);
        // Integer division: pen width 5 gives a radius of 2, and widths 0 and 1 give 0, which adds
        // no dot. The size is taken when the dot is built and kept until the circle changes, so
        // the pen width should be set before the span.
        const int half = m_pen.width() / 2;
        m_dotPath.addEllipse(QPointF(m_circleRect.center().x() - 2, m_circleRect.center().y() - 2), half, half);
    }
    prepareGeometryChange();
    update(QRectF());
}

QRectF LmGaugeCompassDraw::boundingRect() const
{
    const int w = m_pen.width();
    // The paths have no thickness, so a full pen width is added on each side to hold the stroke;
    // the result is then widened to whole units.
    return m_arcPath.boundingRect().united(m_dotPath.boundingRect()).adjusted(-w, -w, w, w).toAlignedRect();
}

void LmGaugeCompassDraw::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    beginDrawMask(painter, option, widget);
    if (m_drawn) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(m_pen);
        painter->drawPath(m_arcPath);
        painter->save();
        painter->setBrush(QBrush(m_pen.color(), Qt::SolidPattern));
        painter->fillPath(m_dotPath, painter->brush());
        painter->restore();
    }
    endDrawMask(painter, option, widget);
}

void LmGaugeCompassDraw::resize(double width, double height)
{
    const QRectF b = boundingRect();
    if (width == b.width() && height == b.height())
        return;
    if (!std::isfinite(width) || !std::isfinite(height))
        return;
    // Only the width sets the radius; the height serves just for the checks above. With pen width
    // 2, start 0 and span 90, a width of 104 gives (104 - 4) * cos 0 = 100. From a span of 180
    // upwards half the width is taken, so 200 gives 100.
    double r = qAbs(m_spanAngle) < 180 ? (width - 2 * m_pen.width()) * std::cos(qDegreesToRadians(m_startAngle))
                                       : width * 0.5;
    // A radius below one unit would leave nothing to see or to grab.
    m_radius = qMax(1.0, r);
    updateCircleRect();
    // The span is unchanged, but a new radius no longer matches the built circle, so this call
    // remakes all points and the dot.
    setSpanAngle(m_spanAngle);
    prepareGeometryChange();
    update(QRectF());
}

LmItem* LmGaugeCompassDraw::deepCopy() const
{
    auto* copy = new LmGaugeCompassDraw(nullptr);
    copyItemParameters(copy);
    return copy;
}

void LmGaugeCompassDraw::copyItemParameters(LmItem* target) const
{
    auto* arc = dynamic_cast<LmGaugeCompassDraw*>(target);
    if (!arc)
        return;
    arc->setTransform(transform());
    arc->setPos(pos());
    // Goes in before setSpanAngle, which sizes the centre dot from the pen width.
    arc->setParameter(QStringLiteral("penWidth"), m_pen.width());
    arc->setParameter(QStringLiteral("penColor"), m_pen.color());
    arc->m_radius = m_radius;
    arc->updateCircleRect();
    arc->m_startAngle = m_startAngle;
    arc->m_center = m_center;
    // Repeated now that the centre is in place: setSpanAngle puts the dot by this square. The
    // points themselves are not copied but computed anew from the four values.
    arc->updateCircleRect();
    arc->setSpanAngle(m_spanAngle);
    copyLinkAndMask(this, arc);
}

void LmGaugeCompassDraw::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!doc || !element)
        return;
    exportBaseXml(doc, element, resDir);
    QDomElement info = doc->createElement(QStringLiteral("GaugeSectorInfo"));
    info.setAttribute(QStringLiteral("pos"), LmQtConvert::pointFToString(pos()));
    info.setAttribute(QStringLiteral("pen"), LmQtConvert::penToString(m_pen));
    info.setAttribute(QStringLiteral("brushColor"), LmQtConvert::colorToString(m_brushColor));
    // Six significant digits are kept, so 123.456789 is saved as 123.457.
    info.setAttribute(QStringLiteral("radius"), QString::number(m_radius, 'g', 6));
    info.setAttribute(QStringLiteral("startAngle"), QString::number(m_startAngle, 'g', 6));
    info.setAttribute(QStringLiteral("centerPoint"), LmQtConvert::pointFToString(m_center));
    info.setAttribute(QStringLiteral("spanAngle"), QString::number(m_spanAngle, 'g', 6));
    // Saved as transparency, not opacity: an opaque pen writes 0. A missing attribute also reads
    // as 0 and so gives an opaque pen.
    info.setAttribute(QStringLiteral("penAlphaf"), 1.0 - m_pen.color().alphaF());
    element->appendChild(info);
    LmItem::exportItemXml(doc, element, resDir);
}

void LmGaugeCompassDraw::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element)
        return;
    importBaseXml(doc, element);
    const QDomElement info = element->namedItem(QStringLiteral("GaugeSectorInfo")).toElement();
    // A missing attribute or text that is no number gives 0.
    auto number = [&info](const char* name) { return info.attribute(QLatin1String(name), QString()).toDouble(); };
    const QPointF position = LmQtConvert::stringToPointF(info.attribute(QStringLiteral("pos"), QString()));
    const QPen pen = LmQtConvert::stringToPen(info.attribute(QStringLiteral("pen"), QString()));
    const QColor brush = LmQtConvert::stringToColor(info.attribute(QStringLiteral("brushColor"), QString()));
    const double radius = number("radius");
    const double start = number("startAngle");
    const QPointF centre = LmQtConvert::stringToPointF(info.attribute(QStringLiteral("centerPoint"), QString()));
    const double span = number("spanAngle");
    // Values no arc can take are refused: nothing of them reaches the page.
    const bool finite = std::isfinite(radius) && std::isfinite(start) && std::isfinite(span) && finitePoint(centre)
                        && finitePoint(position);
    // Tested before any of the arc's own values is assigned, so a refused element leaves radius,
    // angles, centre and pen as they were.
    if (!finite || qAbs(radius) > kLargestCoordinate || qAbs(centre.x()) > kLargestCoordinate
        || qAbs(centre.y()) > kLargestCoordinate) {
        qCWarning(lmMathLog) << "arc: saved values out of reach, the arc is not read";
        m_usable = false;
        return;
    }
    m_pen = pen;
    m_brushColor = brush;
    m_radius = radius;
    // The start within one turn, the span within a whole circle either way.
    double s = std::fmod(start, 360.0);
    // fmod keeps the sign of its input: 450 becomes 90, while -90 stays -90 and is lifted to 270
    // here.
    if (s < 0)
        s += 360.0;
    // A tiny negative remainder such as -1e-20 rounds to exactly 360 when 360 is added; it is put
    // back to 0 to keep the start below one full turn.
    m_startAngle = s >= 360.0 ? 0.0 : s;
    m_center = centre;
    setPos(position);
    updateCircleRect();
    // Comes after pen, radius, start and centre, since it reads all of them to build the points
    // and the dot.
    setSpanAngle(span);
    QColor c = m_pen.color();
    const double alpha = info.attribute(QStringLiteral("penAlphaf"), QString()).toDouble();
    // Turns the saved transparency back into opacity, so 0.25 gives an alpha of 0.75. A value that
    // is not finite counts as 0, and the result is held between 0 and 1.
    c.setAlphaF(qBound(0.0, 1.0 - (std::isfinite(alpha) ? alpha : 0.0), 1.0));
    m_pen.setColor(c);
    LmItem::importItemXml(doc, element, resDir);
}

// ------------------------------------------------------------- protractor line

LmGaugeProtractorLineItem::LmGaugeProtractorLineItem(QGraphicsItem* parent) : LmPlaneFigureGraphicsItem(parent)
{
    prepareNew();
}

void LmGaugeProtractorLineItem::prepareNew()
{
    // Qt keeps the drawn outline in a pixmap in item coordinates and reuses it while the item is
    // only moved.
    setCacheMode(QGraphicsItem::ItemCoordinateCache);
    setDelegate(new LmMathGraphicsItemDelegate(this, nullptr, kDelegateFlags));
    setDrawnItemData(this, true);
    setData(LmDataCanLock, true);
    setUuid(QUuid::createUuid());
}

void LmGaugeProtractorLineItem::setUuid(const QUuid& uuid)
{
    LmItem::setUuid(uuid);
    setData(LmDataUuid, QVariant::fromValue(uuid));
}

void LmGaugeProtractorLineItem::setParameter(const QString& key, QVariant value)
{
    LmPlaneFigureGraphicsItem::setParameter(key, value);
    setSharedParameter(this, key, value, &m_pen, &m_brushColor, &m_drawn, &m_lineStyle);
}

QVariant LmGaugeProtractorLineItem::parameter(const QString& key) const
{
    const QVariant v = sharedParameter(key, m_pen, m_drawn, m_lineStyle);
    return v.isValid() ? v : LmPlaneFigureGraphicsItem::parameter(key);
}

// The last call applies first: points are shifted so the centre is at the origin, turned, and
// shifted back. The minus sign makes positive angles anticlockwise on the screen: with centre (0,
// 0) and rotation 90, the point (10, 0) goes to (0, -10).
QTransform LmGaugeProtractorLineItem::turn() const
{
    QTransform t;
    t.translate(m_centre.x(), m_centre.y());
    t.rotate(-m_rotation);
    t.translate(-m_centre.x(), -m_centre.y());
    return t;
}

// Stores the unturned outline only. What is drawn does not change until setRotate is called, which
// is needed even for an angle of 0.
void LmGaugeProtractorLineItem::setOutline(const QPainterPath& outline, const QPointF& centre)
{
    prepareGeometryChange();
    m_base = outline;
    m_centre = centre;
}

void LmGaugeProtractorLineItem::setRotate(double angle)
{
    if (!std::isfinite(angle))
        return;
    prepareGeometryChange();
    m_rotation = angle;
    // Each turn starts from the unturned outline, so the angle is absolute: 30 followed by 45
    // leaves 45, not 75, and rounding does not add up.
    m_outline = turn().map(m_base);
    m_resizeSource = m_outline;
}

QRectF LmGaugeProtractorLineItem::boundingRect() const
{
    return m_outline.boundingRect();
}

void LmGaugeProtractorLineItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    beginDrawMask(painter, option, widget);
    painter->setPen(m_pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(m_outline);
    endDrawMask(painter, option, widget);
}

void LmGaugeProtractorLineItem::resize(double width, double height)
{
    const QRectF b = boundingRect();
    if (width == b.width() && height == b.height())
        return;
    const QRectF source = m_resizeSource.boundingRect();
    // Written as !(width > 0) so that zero, negative and NaN widths all fail. A source of no
    // width, such as one upright stroke, is left alone because the scale would divide by zero.
    if (!std::isfinite(width) || !std::isfinite(height) || !(width > 0) || !(source.width() > 0))
        return;
    prepareGeometryChange();
    LmResizableGraphicsItem::resize(width, height);
    // The scale is measured against m_resizeSource, not the current outline, so steps of one drag
    // do not multiply: from a source 100 wide, widths 150 and then 200 give 1.5 and then 2. Height
    // follows in proportion.
    const double scale = width / source.width();
    m_outline = QTransform::fromScale(scale, scale).map(m_resizeSource);
    const QRectF scaled = m_outline.boundingRect();
    // Scaling is about the origin and so also moves the outline. A left edge at 40 scaled by 2
    // lands at 80, and the shift of -40 brings it back; whole-unit shifts leave less than one unit
    // of drift.
    const int dx = int(scaled.left() - source.left());
    const int dy = int(scaled.top() - source.top());
    m_outline.translate(-dx, -dy);
    update();
}

LmItem* LmGaugeProtractorLineItem::deepCopy() const
{
    auto* copy = new LmGaugeProtractorLineItem(nullptr);
    copyItemParameters(copy);
    return copy;
}

void LmGaugeProtractorLineItem::copyItemParameters(LmItem* target) const
{
    auto* line = dynamic_cast<LmGaugeProtractorLineItem*>(target);
    if (!line)
        return;
    LmPlaneFigureGraphicsItem::copyItemParameters(line);
    line->setParameter(QStringLiteral("penColor"), m_pen.color());
    line->setParameter(QStringLiteral("penWidth"), m_pen.width());
    line->setTransform(transform());
    line->setPos(pos());
    // Has to precede the new outline, because boundingRect is read straight from m_outline and Qt
    // must learn of the change beforehand.
    line->prepareGeometryChange();
    line->m_centre = m_centre;
    // The copy turns the unturned outline, so it shows what the source shows.
    line->m_base = m_base;
    line->m_rotation = m_rotation;
    // turn() reads the centre and the rotation, so both are assigned to the copy before this line.
    line->m_outline = line->turn().map(m_base);
    line->m_resizeSource = line->m_outline;
    copyLinkAndMask(this, line);
}

void LmGaugeProtractorLineItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!doc || !element)
        return;
    exportBaseXml(doc, element, resDir);
    QDomElement info = doc->createElement(QStringLiteral("GaugeProtractorLineInfo"));
    writeFigureAttributes(info);
    // The outline is saved as drawn, already turned; centre and angle go along so that reading can
    // undo the turn.
    info.setAttribute(QStringLiteral("path"), LmQtConvert::painterPathToString(m_outline));
    info.setAttribute(QStringLiteral("centerPos"), LmQtConvert::pointFToString(m_centre));
    info.setAttribute(QStringLiteral("rotate"), QString::number(m_rotation, 'f', 6));
    element->appendChild(info);
    LmItem::exportItemXml(doc, element, resDir);
}

void LmGaugeProtractorLineItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element)
        return;
    importBaseXml(doc, element);
    const QDomElement info = element->namedItem(QStringLiteral("GaugeProtractorLineInfo")).toElement();
    readFigureAttributes(info);
    prepareGeometryChange();
    m_outline = LmQtConvert::stringToPainterPath(info.attribute(QStringLiteral("path"), QString()));
    const QPointF centre = LmQtConvert::stringToPointF(info.attribute(QStringLiteral("centerPos"), QString()));
    // A centre that is not finite falls back to the origin and such an angle to 0, which keeps
    // turn() invertible.
    m_centre = finitePoint(centre) ? centre : QPointF();
    const double rotation = info.attribute(QStringLiteral("rotate"), QString()).toDouble();
    m_rotation = std::isfinite(rotation) ? rotation : 0.0;
    // Only the drawn outline is saved: the unturned outline and the resize
    // source are rebuilt from it, so resizing and copying work after reading.
    m_resizeSource = m_outline;
    // Needs the centre and angle read above. An outline saved at 30 degrees is turned back by 30
    // to give the base, so a later setRotate(45) shows it at 45 and not at 75.
    m_base = turn().inverted().map(m_outline);
    update();
    LmItem::importItemXml(doc, element, resDir);
}
