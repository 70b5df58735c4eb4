/*
 * Builds, draws, reshapes, copies and stores the plane figures, from a line or an angle to a
 * regular polygon. Each kind keeps its shape in m_points, and their order has a fixed meaning that
 * the handles, labels and drag rules share. A handle drag or a "changHandlePos" map first changes
 * one point; the kind's rule then moves the dependent points and ends in updateGeometry(), which
 * also puts the angle labels back on their vertices. Set-up makes the delegate before the points.
 * lmCreatePlaneFigure() and lmPlaneFigureType() turn a type number or an element name into a kind.
 */
#include "LmPlaneFigureItems.h"

#include "LmPlaneFigureItemDelegate.h"

#include "LmGraphicsItemDelegate.h"

#include <QDomDocument>
#include <QPainter>
#include <QTransform>
#include <QtMath>

#include <cmath>
#include <iterator>

namespace {

constexpr int kFlags = 0x14A4;
constexpr int kLineFlags = 0x18A0;
// The smallest gap, in item units, that the drag rules leave between a dragged point and the point
// or edge it moves towards.
constexpr double kMinSide = 20;

// Called at the start of each set-up, so that the updateGeometry() at its end already finds a
// delegate to notify.
void setUpDelegate(LmPlaneFigureGraphicsItem* figure, int flags)
{
    figure->setDelegate(new LmPlaneFigureItemDelegate(figure, nullptr, flags));
}

QPointF midpoint(const QPointF& a, const QPointF& b)
{
    return (a + b) / 2;
}

// The entries of order are indexes into points and must be in range, since at() does not tolerate
// others. The order {0, 2, 1} gives an angle's outline: end of one arm, vertex, end of the other.
QPainterPath pathThrough(const QVector<QPointF>& points, const QVector<int>& order, bool close)
{
    QPainterPath path;
    for (int i = 0; i < order.size(); ++i) {
        const QPointF& p = points.at(order.at(i));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    // The way back is an ordinary line to the first point. The emptiness test comes first because
    // first() needs an element.
    if (close && !order.isEmpty())
        path.lineTo(points.at(order.first()));
    return path;
}

// Point 0, then the others from the last back to point 0.
QPainterPath reversePath(const QVector<QPointF>& points)
{
    // Four points give the order 0, 3, 2, 1, and the closing line then returns to 0.
    QVector<int> order{0};
    for (int i = points.size() - 1; i > 0; --i)
        order << i;
    return pathThrough(points, order, true);
}

QPainterPath forwardPath(const QVector<QPointF>& points)
{
    QVector<int> order;
    for (int i = 0; i < points.size(); ++i)
        order << i;
    return pathThrough(points, order, true);
}

// Onto a figure of the same kind whose frame is its own rather than the
// points' extent.
template <class T>
void copyFramed(const T* source, LmItem* target)
{
    // A null target or a figure of another kind fails the cast and is left untouched.
    auto* figure = dynamic_cast<T*>(target);
    if (!figure)
        return;
    // The call is qualified on purpose: copyItemParameters() of the arc and the ellipse leads
    // here, so a virtual call would come back to this function without end.
    source->LmPlaneFigureGraphicsItem::copyItemParameters(figure);
    figure->updateBoundingRect();
}

// The point and its index of a "changHandlePos" map, stored in points when
// both are sound.
bool takeHandlePos(const QVariant& value, QVector<QPointF>& points, int* index, QPointF* pos)
{
    // A map without an index yields -1, which the range test below refuses. Both outputs are
    // written even when the result is false, so callers must look at the result first.
    const QVariantMap map = value.toMap();
    *index = map.value(QStringLiteral("index"), -1).toInt();
    *pos = map.value(QStringLiteral("pos")).toPointF();
    // NaN or infinity in one point would spread through the midpoints and extents computed from
    // it.
    if (*index < 0 || *index >= points.size() || !std::isfinite(pos->x()) || !std::isfinite(pos->y()))
        return false;
    // The point is stored before any rule runs. That is why setParameter() can afterwards call a
    // rule with no handle: the rule finds the new position in m_points.
    points[*index] = *pos;
    return true;
}

// A shown handle dragged along axis (0 free, 1 sideways, 2 up and down)
// under rule, which gets the handle and the position it is asked to go to.
template <class Rule>
LmHandleEllipseItem* ruledHandle(LmPlaneFigureGraphicsItem* figure, int index, int axis, Rule rule)
{
    auto* handle = new LmHandleEllipseItem(nullptr);
    handle->setHandleData(index, true);
    handle->setDragAxis(axis);
    // The direct connection runs the rule inside the signal's emission, so the handle and the
    // dependent points are settled by the time the emission returns. With figure as the context
    // object, the connection ends when the figure is destroyed.
    QObject::connect(handle, &LmHandleEllipseItem::sigItemWillDragMoveToPoint, figure,
                     [handle, rule](QPointF pos) { rule(handle, pos); }, Qt::DirectConnection);
    // The end of a drag is reported separately from its steps, so that pushHandleMove() is called
    // once per drag and not for each intermediate position.
    QObject::connect(handle, &LmHandleEllipseItem::sigItemDragOver, figure,
                     [figure, handle]() { figure->pushHandleMove(handle); });
    return handle;
}

// One instance per kind gives the factory's table a plain function pointer. Set-up runs on the
// finished object, when virtual calls reach the overrides of T.
template <class T>
LmPlaneFigureGraphicsItem* setUpFigure()
{
    auto* item = new T(nullptr);
    item->initFigure();
    return item;
}

} // namespace

// ------------------------------------------------------------ labelled figures

void LmLabelledFigureGraphicsItem::ensureLabels(int count)
{
    // The labels are made once. Each placeLabels() calls this first, so count matters only on the
    // first call and later calls return here.
    if (!m_labels.isEmpty())
        return;
    for (int i = 0; i < count; ++i) {
        auto* label = new ArcAngleTipGraphicsItem(this);
        // New labels take over the pen as it is now; later pen changes reach them through
        // setParameter() and setLmProperty().
        label->setParameter(QStringLiteral("penColor"), m_pen.color());
        label->setParameter(QStringLiteral("penWidth"), m_pen.width());
        m_labels << label;
    }
    syncLabelVisibility();
}

// Works in the figure's own coordinates. The arc of the label starts at the arm towards a and
// spans the angle between the arms to a and b, so swapping a and b changes where it starts.
void LmLabelledFigureGraphicsItem::placeLabel(int i, const QPointF& vertex, const QPointF& a, const QPointF& b)
{
    // An index without a label gives null and the call does nothing, so a kind may place labels
    // before or without having them.
    ArcAngleTipGraphicsItem* label = m_labels.value(i, nullptr);
    if (!label)
        return;
    label->setPos(vertex);
    label->setParameter(QStringLiteral("beginAngle"), angleOfPoint(a, vertex.x(), vertex.y()));
    label->setParameter(QStringLiteral("spanAngle"), angleBetween(a, b, vertex));
}

void LmLabelledFigureGraphicsItem::syncLabelVisibility()
{
    // A label shows while the figure is drawn and its angles are shown.
    for (ArcAngleTipGraphicsItem* label : qAsConst(m_labels))
        label->setVisible(m_drawn && m_showAngle);
}

void LmLabelledFigureGraphicsItem::setParameter(const QString& key, QVariant value)
{
    // The base goes first, because the branches below hand on m_drawn, m_showAngle and m_pen as
    // they stand after it.
    LmPlaneFigureGraphicsItem::setParameter(key, value);
    if (key == QLatin1String("showAngle") || key == QLatin1String("isDraw")) {
        syncLabelVisibility();
    } else if (key == QLatin1String("penColor")) {
        for (ArcAngleTipGraphicsItem* label : qAsConst(m_labels))
            label->setParameter(key, m_pen.color());
    } else if (key == QLatin1String("penWidth") && labelsTakePenWidth()) {
        // A kind whose labelsTakePenWidth() is false does not pass on width changes here; its
        // labels were given the pen's width when they were made.
        for (ArcAngleTipGraphicsItem* label : qAsConst(m_labels))
            label->setParameter(key, m_pen.width());
    }
}

QVariant LmLabelledFigureGraphicsItem::parameter(const QString& key) const
{
    // Answered here without asking the base. The polygonal figures override this again, since not
    // each of them need label its angles.
    if (key == QLatin1String("hasAngleTipItem"))
        return true;
    return LmPlaneFigureGraphicsItem::parameter(key);
}

void LmLabelledFigureGraphicsItem::setLmProperty(const int& id, const QVariant& value)
{
    // The base handles the property first. For 10002 the labels then take the colour from the pen,
    // for 10004 they get the value as passed in, and other ids do not touch them.
    LmPlaneFigureGraphicsItem::setLmProperty(id, value);
    for (ArcAngleTipGraphicsItem* label : qAsConst(m_labels)) {
        if (id == 10002)
            label->setParameter(QStringLiteral("penColor"), m_pen.color());
        else if (id == 10004)
            label->setParameter(QStringLiteral("penColorTransparency"), value);
    }
}

void LmLabelledFigureGraphicsItem::showMaskLayer(const bool& show, const bool& keepPaths, const bool& selfOnly)
{
    LmPlaneFigureGraphicsItem::showMaskLayer(show, keepPaths, selfOnly);
    for (ArcAngleTipGraphicsItem* label : qAsConst(m_labels))
        label->setMaskShown(show);
}

void LmLabelledFigureGraphicsItem::addMaskPath(const QPainterPath& path, const bool& reveal)
{
    LmPlaneFigureGraphicsItem::addMaskPath(path, reveal);
    // Only paths that do not reveal are passed to the labels; a revealing path stays with the
    // figure.
    if (!reveal) {
        for (ArcAngleTipGraphicsItem* label : qAsConst(m_labels))
            label->setMaskPath(path, reveal);
    }
}

void LmLabelledFigureGraphicsItem::setMaskClipPath(const QPainterPath& path)
{
    LmPlaneFigureGraphicsItem::setMaskClipPath(path);
    for (ArcAngleTipGraphicsItem* label : qAsConst(m_labels))
        label->setMaskClipPath(path);
}

void LmLabelledFigureGraphicsItem::copyLabelsTo(LmLabelledFigureGraphicsItem* target) const
{
    // Labels are matched by index, and the shorter list sets the limit, so a target without labels
    // simply gets none.
    for (int i = 0; i < m_labels.size() && i < target->m_labels.size(); ++i) {
        m_labels.at(i)->copyTo(target->m_labels.at(i));
        m_labels.at(i)->copyMaskTo(target->m_labels.at(i));
    }
}

void LmLabelledFigureGraphicsItem::updateGeometry()
{
    LmPlaneFigureGraphicsItem::updateGeometry();
    placeLabels();
}

// Both branches place the labels exactly once: updateGeometry() does it itself, and a kind that
// does not refit calls placeLabels() directly. Without this the labels would stay at the vertices
// of the old size.
void LmLabelledFigureGraphicsItem::resize(double width, double height)
{
    LmPlaneFigureGraphicsItem::resize(width, height);
    if (refitsAfterResize())
        updateGeometry();
    else
        placeLabels();
}

void LmLabelledFigureGraphicsItem::copyItemParameters(LmItem* target) const
{
    // The cast alone would accept any labelled figure, such as a square as the target of a
    // triangle. The comparison of type() limits the copy to the same kind, where point and label
    // indexes mean the same.
    auto* figure = dynamic_cast<LmLabelledFigureGraphicsItem*>(target);
    if (!figure || figure->type() != type())
        return;
    LmPlaneFigureGraphicsItem::copyItemParameters(figure);
    copyLabelsTo(figure);
    // Comes after both copies: the labels' positions and angles are then worked out again from the
    // target's own points.
    figure->updateGeometry();
}

void LmLabelledFigureGraphicsItem::writeOwnAttributesBefore(QDomElement& info) const
{
    // Read back by readLabelAttributes(), under the same attribute name.
    info.setAttribute(QStringLiteral("penColorTransparency"), QString::number(getLmProperty(10004).toDouble()));
}

void LmLabelledFigureGraphicsItem::readLabelAttributes(const QDomElement& info)
{
    // Sets the value the figure already has. The point of the call is its side effect, which
    // brings the labels' visibility in line with m_drawn and m_showAngle.
    setParameter(QStringLiteral("isDraw"), m_drawn);
    // A missing attribute gives an empty text, which converts to 0. Texts such as "nan" or "inf"
    // do convert, hence the finite test below, which turns them into 0 as well.
    const double t = info.attribute(QStringLiteral("penColorTransparency"), QString()).toDouble();
    for (ArcAngleTipGraphicsItem* label : qAsConst(m_labels))
        label->setParameter(QStringLiteral("penColorTransparency"), std::isfinite(t) ? t : 0.0);
}

// ------------------------------------------------------------------------ line

LmPlaneFigureLineGraphicsItem::LmPlaneFigureLineGraphicsItem(QGraphicsItem* parent)
    : LmPlaneFigureGraphicsItem(parent)
{
}

void LmPlaneFigureLineGraphicsItem::setUp()
{
    setUpDelegate(this, kLineFlags);
    setData(33, false);
    // Both ends start at the origin, so a new line has no length. "endPos" then moves the second
    // end, and "createFinished" stretches a line that is still too short.
    m_points = {QPointF(0, 0), QPointF(0, 0)};
    m_showHandleBySelect = true;
    updateGeometry();
}

QList<LmHandleEllipseItem*> LmPlaneFigureLineGraphicsItem::createHandles()
{
    return {createHandle(0, true), createHandle(1, true)};
}

double LmPlaneFigureLineGraphicsItem::length() const
{
    // Without two points the length counts as 0 instead of reading past the list.
    return m_points.size() < 2 ? 0.0 : pointDistance(m_points.at(0), m_points.at(1));
}

// Rebuilds the strip around the line that serves as its hit area, and from it the selection
// rectangle. It must run after each change of an end point, as both are stored and not computed on
// demand.
void LmPlaneFigureLineGraphicsItem::updateGeometry()
{
    if (m_points.size() < 2)
        return;
    const QPointF p0 = m_points.at(0);
    const double a = angleOfPoint(m_points.at(1), p0.x(), p0.y());
    const double l = length();
    // The strip is laid out along the x axis, 5 to each side of the line and about 5 beyond each
    // end. A length of 100 gives x from -5 to 105 and y from -5 to 5. The cast drops fractions, so
    // the far end may reach up to one unit less.
    const QRect r(-5, -5, int(l + 10), 10);
    QTransform t;
    // The transform call made last acts on the points first: the strip is turned about the origin
    // and only then moved to the first point. In the other order it would swing away from the
    // line.
    t.translate(p0.x(), p0.y());
    t.rotate(a);
    QPainterPath path;
    path.addPolygon(t.map(QPolygonF(QRectF(r))));
    path.closeSubpath();
    m_hitPath = path;
    // This is the upright box around the turned strip. A line from (0, 0) straight down to (0,
    // 100) gets x from -5 to 5 and y from -5 to 105.
    m_selectRect = path.boundingRect();
    updateBoundingRect();
}

void LmPlaneFigureLineGraphicsItem::setParameter(const QString& key, QVariant value)
{
    if (key == QLatin1String("endPos")) {
        if (m_points.size() >= 2) {
            // The position arrives in scene coordinates, while the points are in the figure's own.
            // A position that is not finite leaves the old end in place.
            const QPointF p = mapFromScene(value.toPointF());
            if (std::isfinite(p.x()) && std::isfinite(p.y()))
                m_points[1] = p;
        }
        updateGeometry();
    } else if (key == QLatin1String("createFinished")) {
        // A line shorter than kMinLength is stretched along its direction, with the first end
        // fixed. If it ran from (0, 0) to (3, 4), the cosine is 0.6 and the sine 0.8, so the
        // second end lands at 0.6 and 0.8 times kMinLength.
        if (value.toBool() && m_points.size() >= 2 && length() < kMinLength) {
            const QPointF p0 = m_points.at(0);
            const double a = qDegreesToRadians(angleOfPoint(m_points.at(1), p0.x(), p0.y()));
            m_points[1] = p0 + QPointF(kMinLength * std::cos(a), kMinLength * std::sin(a));
        }
        updateGeometry();
    } else if (key == QLatin1String("lineStyle")) {
        // A repaint is enough, because the hit strip does not depend on the style. Values outside
        // 0 to 8 are kept as they are and paint() draws no end marks for them.
        m_lineStyle = value.toInt();
        update();
    } else {
        LmPlaneFigureGraphicsItem::setParameter(key, value);
    }
}

QVariant LmPlaneFigureLineGraphicsItem::parameter(const QString& key) const
{
    if (key == QLatin1String("lineStyle"))
        return m_lineStyle;
    return LmPlaneFigureGraphicsItem::parameter(key);
}

void LmPlaneFigureLineGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    // Paired with endDrawMask() in each paint() here, and called even when the figure itself is
    // not drawn.
    beginDrawMask(painter, option, widget);
    if (m_drawn && m_points.size() >= 2) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        const QPointF p0 = m_points.at(0);
        const double l = length();
        // Inside this second save the first end is the origin and the line runs along the x axis
        // to (l, 0), so the end marks need no trigonometry. The matching restore comes before the
        // line, which is drawn from the untransformed points.
        painter->save();
        painter->translate(p0);
        painter->rotate(angleOfPoint(m_points.at(1), p0.x(), p0.y()));
        // The marks are outlined solid even when the line itself is dashed; m_pen is left alone
        // for the line below.
        QPen solid = m_pen;
        solid.setStyle(Qt::SolidLine);
        painter->setPen(solid);
        painter->setBrush(QBrush(m_pen.color(), Qt::SolidPattern));
        // The styles come in groups of three: both ends, start only, end only. Style 3 has
        // remainder 0 and marks both ends, 4 has remainder 1 and marks the start, 5 has remainder
        // 2 and marks the end.
        const bool atStart = m_lineStyle % 3 != 2;
        const bool atEnd = m_lineStyle % 3 != 1;
        switch (m_lineStyle) {
        // The ticks stand on one side of the line only, from y 0 to y -5 in the turned
        // coordinates, and so turn with the line.
        case 0: case 1: case 2:
            if (atStart)
                painter->drawLine(QPointF(0, -5), QPointF(0, 0));
            if (atEnd)
                painter->drawLine(QPointF(l, 0), QPointF(l, -5));
            break;
        // Squares of side 10 centred on the ends. They are drawn with the pen as well as the
        // brush, so a wide pen makes them larger.
        case 3: case 4: case 5:
            if (atStart)
                painter->drawRect(QRectF(-5, -5, 10, 10));
            if (atEnd)
                painter->drawRect(QRectF(l - 5, -5, 10, 10));
            break;
        case 6: case 7: case 8: {
            // The dots keep a diameter of 10 whatever the pen's width.
            painter->setPen(Qt::NoPen);
            if (atStart)
                painter->drawEllipse(QRectF(-5, -5, 10, 10));
            if (atEnd)
                painter->drawEllipse(QRectF(l - 5, -5, 10, 10));
            break;
        }
        default:
            break;
        }
        painter->restore();
        painter->setPen(m_pen);
        // The brush set for the marks was undone by the inner restore; only an outline is wanted
        // here.
        painter->setBrush(Qt::NoBrush);
        painter->drawLine(m_points.at(0), m_points.at(1));
        painter->restore();
    }
    endDrawMask(painter, option, widget);
}

void LmPlaneFigureLineGraphicsItem::resize(double width, double height)
{
    // Goes directly to LmResizableGraphicsItem, whereas the arc and the labelled figures call
    // resize() through LmPlaneFigureGraphicsItem.
    LmResizableGraphicsItem::resize(width, height);
}

void LmPlaneFigureLineGraphicsItem::copyItemParameters(LmItem* target) const
{
    auto* line = dynamic_cast<LmPlaneFigureLineGraphicsItem*>(target);
    if (!line)
        return;
    LmPlaneFigureGraphicsItem::copyItemParameters(line);
    line->m_lineStyle = m_lineStyle;
    // The target's hit strip is rebuilt from the points it now has; the strip itself is not copied
    // here.
    line->updateGeometry();
}

void LmPlaneFigureLineGraphicsItem::writeOwnAttributesAfter(QDomElement& info) const
{
    info.setAttribute(QStringLiteral("lineStyle"), QString::number(m_lineStyle));
}

void LmPlaneFigureLineGraphicsItem::readOwnAttributes(const QDomElement& info)
{
    // A missing or unreadable attribute converts to 0, the style with ticks at both ends.
    m_lineStyle = info.attribute(QStringLiteral("lineStyle"), QString()).toInt();
    updateGeometry();
}

// ----------------------------------------------------------------------- angle

LmPlaneFigureAngleGraphicsItem::LmPlaneFigureAngleGraphicsItem(QGraphicsItem* parent)
    : LmLabelledFigureGraphicsItem(parent)
{
}

void LmPlaneFigureAngleGraphicsItem::setUp()
{
    setUpDelegate(this, kFlags);
    m_selectRect = QRectF(0, -200, 200, 200);
    // Points 0 and 1 are the ends of the arms and point 2 is the vertex. Both arms are 200 long
    // and 30 degrees apart: the second ends at about (173.2, -100), which is above the first
    // because y grows downwards.
    m_points = {QPointF(200, 0), QPointF(200 * std::sqrt(0.75), -200 * 0.5), QPointF(0, 0)};
    updateGeometry();
}

QList<LmHandleEllipseItem*> LmPlaneFigureAngleGraphicsItem::createHandles()
{
    return {createHandle(0, true), createHandle(1, true), createHandle(2, true)};
}

void LmPlaneFigureAngleGraphicsItem::placeLabels()
{
    if (m_points.size() < 3)
        return;
    ensureLabels(1);
    // The arc starts at the arm to point 0 and opens towards point 1.
    placeLabel(0, m_points.at(2), m_points.at(0), m_points.at(1));
}

void LmPlaneFigureAngleGraphicsItem::updateGeometry()
{
    LmLabelledFigureGraphicsItem::updateGeometry();
    if (m_points.size() < 3)
        return;
    // The z value has not changed. The delegate is notified by hand, after the points and labels
    // are up to date, so that it reacts to the new geometry. A figure without a delegate skips
    // this.
    if (LmGraphicsItemDelegate* dg = delegate())
        dg->itemChange(ItemZValueHasChanged, zValue());
}

// The hit area is the closed triangle of the two arms, although paint() leaves the side between
// the arm ends open. A click between the arms therefore hits the figure.
QPainterPath LmPlaneFigureAngleGraphicsItem::shape() const
{
    QPainterPath path = pathThrough(m_points, {0, 2, 1}, true);
    const QRectF r = path.boundingRect();
    // An angle near 0 or 180 degrees along an axis encloses almost no area and could hardly be
    // hit, so its box is widened. Arms to (200, 0) and (-200, 0) give a box of 400 by 0, which
    // becomes 410 by 10.
    if (r.width() < 5 || r.height() < 5) {
        QPainterPath grown;
        grown.addRect(r.adjusted(-5, -5, 5, 5));
        return grown;
    }
    return path;
}

void LmPlaneFigureAngleGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    beginDrawMask(painter, option, widget);
    if (m_drawn && m_points.size() >= 3) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(m_pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(pathThrough(m_points, {0, 2, 1}, false));
        painter->restore();
    }
    endDrawMask(painter, option, widget);
}

void LmPlaneFigureAngleGraphicsItem::readOwnAttributes(const QDomElement& info)
{
    // Goes first, because it makes the labels if there are none yet; the attributes read next are
    // set on existing labels.
    updateGeometry();
    readLabelAttributes(info);
}

// ------------------------------------------------------------------------- arc

LmPlaneFigureArcGraphicsItem::LmPlaneFigureArcGraphicsItem(QGraphicsItem* parent)
    : LmPlaneFigureGraphicsItem(parent)
{
}

void LmPlaneFigureArcGraphicsItem::setUp()
{
    setUpDelegate(this, kFlags);
    m_selectRect = QRectF(-100, -100, 200, 200);
    // Point 1 is where the arc starts and point 2 where it ends. Point 0 is the centre of the
    // ellipse it belongs to. shape() and resize() rely on this order.
    m_points = {m_selectRect.topLeft(), m_selectRect.topRight(), m_selectRect.bottomLeft()};
    m_showHandleBySelect = true;
    updateGeometry();
}

// The arc is a quarter of an ellipse twice as wide and high as the selection rectangle and centred
// on its top left corner. The rectangle from (-100, -100) to (100, 100) gives an ellipse box from
// (-300, -300) to (100, 100).
QRectF LmPlaneFigureArcGraphicsItem::arcRect() const
{
    const QRectF s = m_selectRect;
    return QRectF(s.left() - s.width(), s.top() - s.height(), 2 * s.width(), 2 * s.height());
}

QPainterPath LmPlaneFigureArcGraphicsItem::shape() const
{
    QPainterPath path;
    // The path moves to the arc's start first; otherwise arcTo() would add a line from the origin
    // to it.
    if (m_points.size() >= 2)
        path.moveTo(m_points.at(1));
    // Angle 0 is the rightmost point of the ellipse, the top right corner of the selection
    // rectangle. Negative angles run clockwise, so -90 ends at the bottom left corner.
    path.arcTo(arcRect(), 0, -90);
    return path;
}

void LmPlaneFigureArcGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    beginDrawMask(painter, option, widget);
    if (m_drawn) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(m_pen);
        painter->setBrush(Qt::NoBrush);
        // drawArc() counts in sixteenths of a degree while arcTo() in shape() takes whole degrees,
        // so this is the same quarter turn.
        painter->drawArc(arcRect(), 0, -90 * 16);
        painter->restore();
    }
    endDrawMask(painter, option, widget);
}

void LmPlaneFigureArcGraphicsItem::resize(double width, double height)
{
    LmPlaneFigureGraphicsItem::resize(width, height);
    if (m_points.size() >= 3) {
        // The points are taken from the rectangle after the base has resized it, so they must not
        // be set before that call.
        m_points[0] = m_selectRect.topLeft();
        m_points[1] = m_selectRect.topRight();
        m_points[2] = m_selectRect.bottomLeft();
    }
}

void LmPlaneFigureArcGraphicsItem::copyItemParameters(LmItem* target) const
{
    copyFramed(this, target);
}

// --------------------------------------------------------------------- ellipse

LmPlaneFigureCircularGraphicsItem::LmPlaneFigureCircularGraphicsItem(QGraphicsItem* parent)
    : LmPlaneFigureGraphicsItem(parent)
{
}

void LmPlaneFigureCircularGraphicsItem::setUp()
{
    setUpDelegate(this, kFlags);
    m_selectRect = QRectF(-100, -100, 200, 200);
    // The order is left, top, right, bottom. Even indexes are thus the ends of the width and odd
    // ones the ends of the height, which the handles and setParameter() use to choose the rule.
    m_points = {QPointF(-100, 0), QPointF(0, -100), QPointF(100, 0), QPointF(0, 100)};
    updateGeometry();
}

QList<LmHandleEllipseItem*> LmPlaneFigureCircularGraphicsItem::createHandles()
{
    QList<LmHandleEllipseItem*> list;
    for (int i = 0; i < 4; ++i) {
        const bool sideways = i % 2 == 0;
        list << ruledHandle(this, i, sideways ? 1 : 2, [this, sideways](LmHandleEllipseItem* handle, QPointF pos) {
            // The handle moves before the slot is called, because the slot centres the other two
            // points on the positions it finds in m_points.
            moveHandle(handle, pos);
            if (sideways)
                slotRectWidthChanged();
            else
                slotRectHeightChanged();
        });
    }
    return list;
}

void LmPlaneFigureCircularGraphicsItem::updateGeometry()
{
    LmPlaneFigureGraphicsItem::updateGeometry();
    if (LmGraphicsItemDelegate* dg = delegate())
        dg->itemChange(ItemZValueHasChanged, zValue());
}

// Keeps the top and bottom points centred between the left and right ones. With the left at -150
// and the right at 100, both go to x = -25; their y values, and so the height, stay.
void LmPlaneFigureCircularGraphicsItem::slotRectWidthChanged()
{
    if (m_points.size() < 4)
        return;
    const double x = (m_points.at(0).x() + m_points.at(2).x()) / 2;
    m_points[3].setX(x);
    m_points[1].setX(x);
    updateGeometry();
}

// The same for the height: the left and right points go to the middle of the top and bottom ones,
// and the width stays.
void LmPlaneFigureCircularGraphicsItem::slotRectHeightChanged()
{
    if (m_points.size() < 4)
        return;
    const double y = (m_points.at(1).y() + m_points.at(3).y()) / 2;
    m_points[0].setY(y);
    m_points[2].setY(y);
    updateGeometry();
}

void LmPlaneFigureCircularGraphicsItem::setParameter(const QString& key, QVariant value)
{
    if (key != QLatin1String("changHandlePos")) {
        LmPlaneFigureGraphicsItem::setParameter(key, value);
        return;
    }
    int index = -1;
    QPointF pos;
    // A refused map changes nothing, so neither the points nor the geometry needs a refresh.
    if (!takeHandlePos(value, m_points, &index, &pos))
        return;
    if (index == 0 || index == 2)
        slotRectWidthChanged();
    else
        slotRectHeightChanged();
}

QPainterPath LmPlaneFigureCircularGraphicsItem::shape() const
{
    QPainterPath path;
    path.addEllipse(m_selectRect);
    return path;
}

void LmPlaneFigureCircularGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                              QWidget* widget)
{
    beginDrawMask(painter, option, widget);
    if (m_drawn) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(m_pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(m_selectRect);
        painter->restore();
    }
    endDrawMask(painter, option, widget);
}

void LmPlaneFigureCircularGraphicsItem::copyItemParameters(LmItem* target) const
{
    copyFramed(this, target);
}

// ---------------------------------------------------------- polygonal figures

void LmPolygonalFigureGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    beginDrawMask(painter, option, widget);
    // The points are joined in list order and the last is joined to the first, so each kind must
    // list them in turn around its outline. With no brush set, the fill rule has no visible
    // effect.
    if (m_drawn && !m_points.isEmpty()) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(m_pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawPolygon(QPolygonF(m_points), Qt::OddEvenFill);
        painter->restore();
    }
    endDrawMask(painter, option, widget);
}

QVariant LmPolygonalFigureGraphicsItem::parameter(const QString& key) const
{
    if (key == QLatin1String("hasAngleTipItem"))
        return labelsAngles();
    return LmLabelledFigureGraphicsItem::parameter(key);
}

QPainterPath LmPolygonalFigureGraphicsItem::shape() const
{
    // Both variants enclose the same area and differ only in the direction in which the outline
    // runs.
    return outlineReversed() ? reversePath(m_points) : forwardPath(m_points);
}

QList<LmHandleEllipseItem*> LmPolygonalFigureGraphicsItem::freeHandles()
{
    // These handles carry no rule, so each vertex moves alone and the figure may take any shape.
    QList<LmHandleEllipseItem*> list;
    for (int i = 0; i < m_points.size(); ++i)
        list << createHandle(i, true);
    return list;
}

// Moves a handle under a limit. clamp gets the requested position in item coordinates, corrects
// the one coordinate it limits and returns which one that was: 0 for none, 1 for x, 2 for y.
template <class Clamp>
void LmPolygonalFigureGraphicsItem::ruleDrag(LmHandleEllipseItem* handle, const QPointF& pos, Clamp clamp)
{
    // Rules called from setParameter() have no handle; their point is already in m_points, and
    // only the dependent points remain to be moved.
    if (!handle)
        return;
    QPointF p = handleToItem(handle, pos);
    // Needed when the limit applies: the other coordinate then stays where the handle is now. With
    // a limit of x = 180, a handle at (150, -180) that is asked to go to (190, -170) lands on
    // (180, -180).
    const QPointF current = handleToItem(handle, handle->pos());
    const int axis = clamp(p);
    if (axis == 0) {
        moveHandle(handle, pos);
        return;
    }
    // The clamped coordinate with the handle's current other one.
    const QPointF clamped = axis == 1 ? QPointF(p.x(), current.y()) : QPointF(current.x(), p.y());
    moveHandle(handle, itemToHandle(handle, clamped));
}

void LmPolygonalFigureGraphicsItem::readOwnAttributes(const QDomElement& info)
{
    // Figures that do not label their angles skip the label attributes, but the geometry is
    // rebuilt for each of them.
    if (labelsAngles())
        readLabelAttributes(info);
    updateGeometry();
}

// -------------------------------------------------------------------- triangle

LmPlaneFigureTriangleGraphicsItem::LmPlaneFigureTriangleGraphicsItem(QGraphicsItem* parent)
    : LmPolygonalFigureGraphicsItem(parent)
{
}

void LmPlaneFigureTriangleGraphicsItem::setUp()
{
    setUpDelegate(this, kFlags);
    m_selectRect = QRectF(-100, -100, 200, 200);
    const double h = 50 * std::sqrt(3.0);
    // An equilateral triangle on a circle of radius 100 about the origin: the top at (0, -100) and
    // the other two at about (-86.6, 50) and (86.6, 50).
    m_points = {QPointF(0, -100), QPointF(-h, 50), QPointF(h, 50)};
    updateGeometry();
}

void LmPlaneFigureTriangleGraphicsItem::placeLabels()
{
    if (m_points.size() < 3)
        return;
    ensureLabels(3);
    const QPointF& a = m_points.at(0);
    const QPointF& b = m_points.at(1);
    const QPointF& c = m_points.at(2);
    // Each label sits on one vertex with its arms towards the other two, so the label index equals
    // the vertex index.
    placeLabel(0, a, b, c);
    placeLabel(1, b, a, c);
    placeLabel(2, c, a, b);
}

// ---------------------------------------------------------------------- square

LmPlaneFigureSquareGraphicsItem::LmPlaneFigureSquareGraphicsItem(QGraphicsItem* parent)
    : LmPolygonalFigureGraphicsItem(parent)
{
}

void LmPlaneFigureSquareGraphicsItem::setUp()
{
    setUpDelegate(this, kFlags);
    m_selectRect = QRectF(-100, -100, 200, 200);
    const QRectF& s = m_selectRect;
    m_points = {s.topLeft(), s.topRight(), s.bottomRight(), s.bottomLeft()};
    updateGeometry();
}

// --------------------------------------------------------------- parallelogram

LmPlaneFigureParallelogramGraphicsItem::LmPlaneFigureParallelogramGraphicsItem(QGraphicsItem* parent)
    : LmPolygonalFigureGraphicsItem(parent)
{
}

void LmPlaneFigureParallelogramGraphicsItem::setUp()
{
    setUpDelegate(this, kFlags);
    m_selectRect = QRectF(0, -180, 200, 180);
    const double a = 1.361356816555577;   // 78 degrees
    const double d = 180 * std::cos(a) / std::sin(a);
    // The corners are points 0, 1, 3 and 5, from the top left clockwise. Point 2 is the middle of
    // the right side and 4 the middle of the bottom. The offset d is about 38.3, so the top runs
    // from 38.3 to 200 and the bottom from 0 to 161.7, both 161.7 long.
    m_points = {QPointF(d, -180), QPointF(200, -180), QPointF(200 - d / 2, -90),
                QPointF(200 - d, 0), QPointF((200 - d) / 2, 0), QPointF(0, 0)};
    updateGeometry();
}

QList<LmHandleEllipseItem*> LmPlaneFigureParallelogramGraphicsItem::createHandles()
{
    QList<LmHandleEllipseItem*> list;
    for (int i = 0; i < 6; ++i) {
        const bool shown = i % 2 == 0;
        if (!shown) {
            // The points without a shown handle still get one, so that a handle's place in the
            // list stays equal to the index of its point.
            list << createHandle(i, false);
            continue;
        }
        // The bottom middle handle changes the height and moves up and down; the top left and
        // right middle ones change the slant and move sideways.
        list << ruledHandle(this, i, i == 4 ? 2 : 1,
                            [this, i](LmHandleEllipseItem* handle, QPointF pos) { rule(i, handle, pos); });
    }
    return list;
}

// Shared by the handles and setParameter(). An index without a rule of its own only refreshes the
// geometry around the point as it stands.
void LmPlaneFigureParallelogramGraphicsItem::rule(int index, LmHandleEllipseItem* handle, const QPointF& pos)
{
    if (index == 0)
        topLeftRule(handle, pos);
    else if (index == 2)
        rightMiddleRule(handle, pos);
    else if (index == 4)
        bottomMiddleRule(handle, pos);
    else
        updateGeometry();
}

void LmPlaneFigureParallelogramGraphicsItem::slotTopLefthandleItemChanged(const QPointF& pos)
{
    // sender() is the handle when a signal led here and null on a direct call. In the latter case
    // the rule only adjusts the dependent points.
    topLeftRule(qobject_cast<LmHandleEllipseItem*>(sender()), pos);
}

void LmPlaneFigureParallelogramGraphicsItem::slotRightMideHandleItemChanged(const QPointF& pos)
{
    rightMiddleRule(qobject_cast<LmHandleEllipseItem*>(sender()), pos);
}

void LmPlaneFigureParallelogramGraphicsItem::slotBottomMideHandleItemChanged(const QPointF& pos)
{
    bottomMiddleRule(qobject_cast<LmHandleEllipseItem*>(sender()), pos);
}

void LmPlaneFigureParallelogramGraphicsItem::topLeftRule(LmHandleEllipseItem* handle, const QPointF& pos)
{
    // A copy, so that the limits and the formulas below use the frame from before the move,
    // whatever moving the handle does to m_selectRect. p is a reference and does show the moved
    // point.
    const QRectF s = m_selectRect;
    QVector<QPointF>& p = m_points;
    ruleDrag(handle, pos, [&](QPointF& q) {
        // The top left corner stays at least kMinSide left of the top right one and does not leave
        // the frame on the left.
        if (q.x() > p.at(1).x() - kMinSide) {
            q.setX(p.at(1).x() - kMinSide);
            return 1;
        }
        if (q.x() < s.left()) {
            q.setX(s.left());
            return 1;
        }
        return 0;
    });
    // The bottom right corner is inset from the right by as much as the top left is from the left,
    // which keeps top and bottom equally long. In a frame from 0 to 200, a top left at 50 puts it
    // at 150. It must be set before the two midpoints that depend on it.
    p[3] = QPointF(s.right() - (p.at(0).x() - s.left()), s.bottom());
    p[2] = midpoint(p.at(3), p.at(1));
    p[4] = midpoint(p.at(5), p.at(3));
    updateGeometry();
}

void LmPlaneFigureParallelogramGraphicsItem::rightMiddleRule(LmHandleEllipseItem* handle, const QPointF& pos)
{
    const QRectF s = m_selectRect;
    QVector<QPointF>& p = m_points;
    ruleDrag(handle, pos, [&](QPointF& q) {
        // The handle is the middle of the right side, so the bottom right corner is as far beyond
        // it as the top right is before it. A top right x of 200 and a handle at 180 put the
        // corner at 160.
        const double bottomRight = 2 * q.x() - p.at(1).x();
        if (bottomRight - s.left() < kMinSide) {
            // The same relation solved for the handle, with the bottom side at its minimum. With a
            // left edge of 0 and a top right x of 200 the handle stops at 110, which puts the
            // corner at 20.
            q.setX((s.left() + kMinSide + p.at(1).x()) / 2);
            return 1;
        }
        // At the right edge the side is upright and the figure is a rectangle; this limit keeps it
        // from leaning the other way.
        if (q.x() > s.right()) {
            q.setX(s.right());
            return 1;
        }
        return 0;
    });
    // The corner comes first, as the next two lines are derived from it. In a frame from 0 to 200,
    // a handle at 150 gives a bottom from 0 to 100, its middle at 50 and a top from 100 to 200.
    p[3] = 2 * p.at(2) - p.at(1);
    p[4] = QPointF((s.left() + p.at(3).x()) / 2, s.bottom());
    p[0] = QPointF(s.right() - (p.at(3).x() - s.left()), s.top());
    updateGeometry();
}

void LmPlaneFigureParallelogramGraphicsItem::bottomMiddleRule(LmHandleEllipseItem* handle, const QPointF& pos)
{
    const QRectF s = m_selectRect;
    QVector<QPointF>& p = m_points;
    ruleDrag(handle, pos, [&](QPointF& q) {
        // The bottom stays at least kMinSide below the top. Only y is limited, so the x values
        // keep their places.
        if (q.y() < s.top() + kMinSide) {
            q.setY(s.top() + kMinSide);
            return 2;
        }
        return 0;
    });
    // The bottom corners follow in y and keep their x, so the slant changes with the height. The
    // middle of the right side comes last, since it depends on the new bottom right corner.
    p[5] = QPointF(s.left(), p.at(4).y());
    p[3] = QPointF(p.at(3).x(), p.at(4).y());
    p[2] = midpoint(p.at(1), p.at(3));
    updateGeometry();
}

void LmPlaneFigureParallelogramGraphicsItem::setParameter(const QString& key, QVariant value)
{
    if (key != QLatin1String("changHandlePos")) {
        LmLabelledFigureGraphicsItem::setParameter(key, value);
        return;
    }
    int index = -1;
    QPointF pos;
    if (takeHandlePos(value, m_points, &index, &pos))
        rule(index, nullptr, pos);
}

void LmPlaneFigureParallelogramGraphicsItem::placeLabels()
{
    if (m_points.size() < 6)
        return;
    // Four labels for six points: only the corners 5, 0, 1 and 3 get one, while the midpoints 2
    // and 4 have no angle to show.
    ensureLabels(4);
    const QVector<QPointF>& p = m_points;
    placeLabel(0, p.at(5), p.at(3), p.at(0));
    placeLabel(1, p.at(0), p.at(5), p.at(1));
    placeLabel(2, p.at(1), p.at(0), p.at(3));
    placeLabel(3, p.at(3), p.at(5), p.at(1));
}

// --------------------------------------------------------------------- rhombus

LmPlaneFigureDiamondGraphicsItem::LmPlaneFigureDiamondGraphicsItem(QGraphicsItem* parent)
    : LmPolygonalFigureGraphicsItem(parent)
{
}

void LmPlaneFigureDiamondGraphicsItem::setUp()
{
    setUpDelegate(this, kFlags);
    m_selectRect = QRectF(-100, -100, 200, 200);
    // The order is left, top, right, bottom, the ends of the two diagonals. rule() and the
    // handles' axes depend on even indexes being the horizontal diagonal.
    m_points = {QPointF(-100, 0), QPointF(0, -100), QPointF(100, 0), QPointF(0, 100)};
    updateGeometry();
}

QList<LmHandleEllipseItem*> LmPlaneFigureDiamondGraphicsItem::createHandles()
{
    QList<LmHandleEllipseItem*> list;
    for (int i = 0; i < 4; ++i) {
        list << ruledHandle(this, i, i % 2 == 0 ? 1 : 2,
                            [this, i](LmHandleEllipseItem* handle, QPointF pos) { rule(i, handle, pos); });
    }
    return list;
}

void LmPlaneFigureDiamondGraphicsItem::rule(int index, LmHandleEllipseItem* handle, const QPointF& pos)
{
    QVector<QPointF>& p = m_points;
    if (p.size() < 4)
        return;
    // Each point is held kMinSide short of the opposite one, so the figure cannot turn inside out.
    // With the right point at 100, the left one stops at 80.
    ruleDrag(handle, pos, [&](QPointF& q) {
        switch (index) {
        case 0:
            if (p.at(2).x() < q.x() + kMinSide) {
                q.setX(p.at(2).x() - kMinSide);
                return 1;
            }
            return 0;
        case 2:
            if (q.x() < p.at(0).x() + kMinSide) {
                q.setX(p.at(0).x() + kMinSide);
                return 1;
            }
            return 0;
        case 1:
            if (p.at(3).y() < q.y() + kMinSide) {
                q.setY(p.at(3).y() - kMinSide);
                return 2;
            }
            return 0;
        default:
            if (q.y() < p.at(1).y() + kMinSide) {
                q.setY(p.at(1).y() + kMinSide);
                return 2;
            }
            return 0;
        }
    });
    // The other diagonal is centred on the one just changed, so the diagonals keep halving each
    // other at right angles and the four sides stay equal. With the left at 0 and the right at
    // 100, top and bottom go to x = 50.
    if (index == 0 || index == 2) {
        const double x = (p.at(0).x() + p.at(2).x()) / 2;
        p[1].setX(x);
        p[3].setX(x);
    } else {
        const double y = (p.at(1).y() + p.at(3).y()) / 2;
        p[0].setY(y);
        p[2].setY(y);
    }
    updateGeometry();
}

void LmPlaneFigureDiamondGraphicsItem::setParameter(const QString& key, QVariant value)
{
    if (key != QLatin1String("changHandlePos")) {
        LmLabelledFigureGraphicsItem::setParameter(key, value);
        return;
    }
    int index = -1;
    QPointF pos;
    // The point is already stored, so the null handle leaves it alone and the rule only centres
    // the other diagonal.
    if (takeHandlePos(value, m_points, &index, &pos))
        rule(index, nullptr, pos);
}

// ------------------------------------------------------------------- trapezoid

LmPlaneFigureTrapezoidGraphicsItem::LmPlaneFigureTrapezoidGraphicsItem(QGraphicsItem* parent)
    : LmPolygonalFigureGraphicsItem(parent)
{
}

void LmPlaneFigureTrapezoidGraphicsItem::setUp()
{
    setUpDelegate(this, kFlags);
    m_selectRect = QRectF(0, -180, 200, 180);
    const double a = 1.2217304763960306;   // 70 degrees
    const double d = 180 * std::cos(a) / std::sin(a);
    // The corners are points 0, 1, 2 and 4, from the top left clockwise, and 3 is the middle of
    // the bottom. d is about 65.5, so the top runs from 65.5 to 134.5 above a bottom from 0 to
    // 200.
    m_points = {QPointF(d, -180), QPointF(200 - d, -180), QPointF(200, 0), QPointF(100, 0), QPointF(0, 0)};
    updateGeometry();
}

QList<LmHandleEllipseItem*> LmPlaneFigureTrapezoidGraphicsItem::createHandles()
{
    QList<LmHandleEllipseItem*> list;
    for (int i = 0; i < 5; ++i) {
        // Only the top right and bottom middle points have a shown handle; the others get a hidden
        // one, which keeps list places and point indexes equal.
        if (i != 1 && i != 3) {
            list << createHandle(i, false);
            continue;
        }
        // The bottom middle handle is free in both directions, the top right one moves sideways
        // only.
        list << ruledHandle(this, i, i == 1 ? 1 : 0,
                            [this, i](LmHandleEllipseItem* handle, QPointF pos) { rule(i, handle, pos); });
    }
    return list;
}

void LmPlaneFigureTrapezoidGraphicsItem::rule(int index, LmHandleEllipseItem* handle, const QPointF& pos)
{
    if (index == 1)
        topRightRule(handle, pos);
    else if (index == 3)
        bottomMiddleRule(handle, pos);
    else
        updateGeometry();
}

void LmPlaneFigureTrapezoidGraphicsItem::slotTopRightHandleItemChanged(const QPointF& pos)
{
    topRightRule(qobject_cast<LmHandleEllipseItem*>(sender()), pos);
}

void LmPlaneFigureTrapezoidGraphicsItem::slotBottomMideHandleItemChanged(const QPointF& pos)
{
    bottomMiddleRule(qobject_cast<LmHandleEllipseItem*>(sender()), pos);
}

void LmPlaneFigureTrapezoidGraphicsItem::topRightRule(LmHandleEllipseItem* handle, const QPointF& pos)
{
    QVector<QPointF>& p = m_points;
    ruleDrag(handle, pos, [&](QPointF& q) {
        // The top right corner may come as far as the top left one but not pass it, or the sides
        // would cross. No other point follows, so the figure need not stay symmetrical.
        if (p.at(0).x() > q.x()) {
            q.setX(p.at(0).x());
            return 1;
        }
        return 0;
    });
    updateGeometry();
}

void LmPlaneFigureTrapezoidGraphicsItem::bottomMiddleRule(LmHandleEllipseItem* handle, const QPointF& pos)
{
    const QRectF s = m_selectRect;
    QVector<QPointF>& p = m_points;
    // Does not use ruleDrag(), but applies the limit itself: a position too close to the top is
    // replaced by the point's present x and the lowest permitted height. With the frame's top at
    // -180, the handle stops at y = -160.
    if (handle) {
        const QPointF q = handleToItem(handle, pos);
        if (q.y() < s.top() + kMinSide)
            moveHandle(handle, itemToHandle(handle, QPointF(p.at(3).x(), s.top() + kMinSide)));
        else
            moveHandle(handle, pos);
    }
    // Both bottom corners take the height of the handle's point and keep their x, so the bottom
    // stays level when the handle also moves sideways.
    p[4].setY(p.at(3).y());
    p[2].setY(p.at(3).y());
    updateGeometry();
}

void LmPlaneFigureTrapezoidGraphicsItem::setParameter(const QString& key, QVariant value)
{
    if (key != QLatin1String("changHandlePos")) {
        LmLabelledFigureGraphicsItem::setParameter(key, value);
        return;
    }
    int index = -1;
    QPointF pos;
    if (takeHandlePos(value, m_points, &index, &pos))
        rule(index, nullptr, pos);
}

// --------------------------------------------------------------------- polygon

LmPlaneFigurePolygonGraphicsItem::LmPlaneFigurePolygonGraphicsItem(QGraphicsItem* parent)
    : LmPolygonalFigureGraphicsItem(parent)
{
}

void LmPlaneFigurePolygonGraphicsItem::initFigure(int vertexCount)
{
    setUpDelegate(this, kFlags);
    // Bounded before the count is used as a divisor and as the number of points to reserve.
    const int m = qBound(kMinVertices, vertexCount, kMaxVertices);
    m_selectRect = QRectF(-100, -100, 200, 200);
    const float step = 360.0f / float(m);
    m_points.clear();
    m_points.reserve(m);
    for (int i = 0; i < m; ++i) {
        // Starting at -90 degrees puts the first vertex at the top, and the others follow
        // clockwise on the screen. Six vertices are 60 degrees apart: the first at (0, -100), the
        // second at about (86.6, -50).
        const double a = qDegreesToRadians(double(float(i) * step) - 90.0);
        m_points << QPointF(100 * std::cos(a), 100 * std::sin(a));
    }
    updateGeometry();
}

int LmPlaneFigurePolygonGraphicsItem::savedVertexCount(const QString& handlePos)
{
    // Counted without splitting, and bounded before any point is made.
    const int parts = handlePos.count(QLatin1Char('^')) + 1;
    // Two separators mean three points. An empty text still counts as one part, so qBound() is
    // what brings it up to a permitted count.
    return qBound(kMinVertices, parts, kMaxVertices);
}

void LmPlaneFigurePolygonGraphicsItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element)
        return;
    // A missing child gives a null element whose attributes read as their defaults, so the import
    // goes on with the smallest permitted polygon.
    const QDomElement info = element->firstChildElement(QStringLiteral("extendInfo"));
    // The vertex count first: the set-up makes the delegate, which the
    // board's part of the element then locks or links.
    initFigure(savedVertexCount(info.attribute(QStringLiteral("handlePos"), QString())));
    importBaseXml(doc, element);
    readFigureAttributes(info);
    // Runs after the saved attributes have been read, so that the outline and labels match the
    // loaded points and not the regular polygon made by the set-up.
    updateGeometry();
    LmItem::importItemXml(doc, element, resDir);
}

// ------------------------------------------------------------------- factory

LmPlaneFigureGraphicsItem* lmCreatePlaneFigure(int type, int vertexCount)
{
    // The polygon is the one kind that takes a vertex count and therefore has no place in the
    // table; for the others vertexCount is ignored.
    if (type == LmPlaneFigurePolygonGraphicsItem::Type) {
        auto* item = new LmPlaneFigurePolygonGraphicsItem(nullptr);
        item->initFigure(vertexCount);
        return item;
    }
    // The other kinds in the order of their types.
    static_assert(LmPlaneFigureTrapezoidGraphicsItem::Type == LmMathKind::PlaneFirst + 8, "plane kinds in order");
    using Maker = LmPlaneFigureGraphicsItem* (*)();
    static const Maker kMakers[] = {
        setUpFigure<LmPlaneFigureLineGraphicsItem>,          setUpFigure<LmPlaneFigureAngleGraphicsItem>,
        setUpFigure<LmPlaneFigureArcGraphicsItem>,           setUpFigure<LmPlaneFigureCircularGraphicsItem>,
        setUpFigure<LmPlaneFigureTriangleGraphicsItem>,      setUpFigure<LmPlaneFigureSquareGraphicsItem>,
        setUpFigure<LmPlaneFigureParallelogramGraphicsItem>, setUpFigure<LmPlaneFigureDiamondGraphicsItem>,
        setUpFigure<LmPlaneFigureTrapezoidGraphicsItem>};
    // The position in the table is the distance from PlaneFirst, so entry i must make the kind of
    // type PlaneFirst + i. The assertion above checks only the last entry; a new or moved kind
    // needs the same care here and in the names below. Other types give null, and a figure is
    // returned without a parent item.
    const int i = type - LmMathKind::PlaneFirst;
    if (i < 0 || i >= int(std::size(kMakers)))
        return nullptr;
    return kMakers[i]();
}

int lmPlaneFigureType(const QString& elementName)
{
    static const char* const kNames[] = {
        "LmPlaneFigureLineGraphicsItem",          "LmPlaneFigureAngleGraphicsItem",
        "LmPlaneFigureArcGraphicsItem",           "LmPlaneFigureCircularGraphicsItem",
        "LmPlaneFigureTriangleGraphicsItem",      "LmPlaneFigureSquareGraphicsItem",
        "LmPlaneFigureParallelogramGraphicsItem", "LmPlaneFigureDiamondGraphicsItem",
        "LmPlaneFigureTrapezoidGraphicsItem",     "LmPlaneFigurePolygonGraphicsItem"};
    // The position of the name is again the distance from PlaneFirst: the triangle's name at
    // position 4 gives PlaneFirst + 4. The bound must match the number of names.
    for (int i = 0; i < 10; ++i) {
        if (elementName == QLatin1String(kNames[i]))
            return LmMathKind::PlaneFirst + i;
    }
    // Reached when no name matches exactly, including upper and lower case.
    return 0;
}
