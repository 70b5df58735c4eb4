/*
 * Basic parts shared by the mathematics items: a base with neutral defaults, a draggable handle,
 * an angle mark with its label, and angle arithmetic. The handle does not move itself but reports
 * where the pointer wants it, leaving the listener to decide. The angle mark is driven by named
 * parameters, from which it derives its text, label position and bounds. Angles are in degrees
 * and, as y points down in a scene, grow clockwise on screen.
 */
#include "LmMathGraphicsItem.h"

#include "LmItemKinds.h"
#include "LmMathSubLog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QTextOption>
#include <QTransform>
#include <QtMath>

Q_LOGGING_CATEGORY(lmMathLog, "lm.math")

// ------------------------------------------------------------ LmMathGraphicsItem

LmMathGraphicsItem::LmMathGraphicsItem(QObject* parent) : QObject(parent)
{
}

LmMathGraphicsItem::~LmMathGraphicsItem() = default;

void LmMathGraphicsItem::setParameter(const QString& key, QVariant value)
{
    Q_UNUSED(key)
    Q_UNUSED(value)
}

// The default knows no keys and returns an invalid QVariant, which converts to false or 0. Callers
// can thus ask any item for an optional parameter without testing its class first.
QVariant LmMathGraphicsItem::parameter(const QString& key) const
{
    Q_UNUSED(key)
    return QVariant();
}

void LmMathGraphicsItem::updateFrame()
{
}

// Null means that the item cannot be copied, so callers have to check the result.
LmItem* LmMathGraphicsItem::deepCopy() const
{
    return nullptr;
}

void LmMathGraphicsItem::copyItemParameters(LmItem* target) const
{
    Q_UNUSED(target)
}

int LmMathGraphicsItem::type() const
{
    return -1;
}

// Gives null both for a null item and for one of another class, so callers need just one check.
LmMathGraphicsItem* LmMathGraphicsItem::fromItem(QGraphicsItem* item)
{
    return item ? dynamic_cast<LmMathGraphicsItem*>(item) : nullptr;
}

// ----------------------------------------------------------- LmHandleEllipseItem

LmHandleEllipseItem::LmHandleEllipseItem(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    setVisible(false);
    setFlag(ItemIsSelectable, true);
    setCursor(Qt::PointingHandCursor);
}

void LmHandleEllipseItem::setHandleData(int index, bool shown)
{
    setData(IndexKey, index);
    setData(ShownKey, shown);
}

void LmHandleEllipseItem::setDragAxis(int axis)
{
    m_dragAxis = axis;
}

// The bounds are twice as wide as the disc: a radius of 5 paints a disc 10 across inside a square
// of 20. The margin lets the handle be caught slightly beside the disc unless shape() narrows it.
QRectF LmHandleEllipseItem::boundingRect() const
{
    return QRectF(-2 * m_radius, -2 * m_radius, 4 * m_radius, 4 * m_radius);
}

void LmHandleEllipseItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(QStringLiteral("#DE6F6F")));
    painter->drawEllipse(QRectF(-m_radius, -m_radius, 2 * m_radius, 2 * m_radius));
    painter->restore();
}

QPointF LmHandleEllipseItem::inParent(const QGraphicsSceneMouseEvent* event) const
{
    // From the scene point: the event's item position can be stale when
    // the handle moved during the previous move of the same drag.
    const QGraphicsItem* parent = parentItem();
    return parent ? parent->mapFromScene(event->scenePos()) : event->scenePos();
}

// Accepting the press makes the handle the mouse grabber, so the moves and the release come here
// too. The base handler is not called, so its selection change does not take place.
void LmHandleEllipseItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    m_pressed = true;
    m_moved = false;
    m_pressPos = inParent(event);
    event->accept();
}

// The handle stays where it is and only emits the wanted point, in its parent's coordinates.
// Whoever listens has to place it.
void LmHandleEllipseItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_pressed)
        return;
    m_moved = true;
    emit sigItemWillDragMoveToPoint(inParent(event));
    event->accept();
}

void LmHandleEllipseItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // A press and release without a move emits nothing, so a plain click does not count as a
    // finished drag. The test must come before the flags are cleared.
    if (m_moved)
        emit sigItemDragOver();
    m_pressed = false;
    m_moved = false;
    event->accept();
}

// ------------------------------------------------------- ArcAngleTipGraphicsItem

ArcAngleTipGraphicsItem::ArcAngleTipGraphicsItem(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    setFlag(ItemStacksBehindParent, true);
}

// The two angles also renew the bounds, since the label moves with them. An unknown key returns
// without a repaint.
void ArcAngleTipGraphicsItem::setParameter(const QString& key, const QVariant& value)
{
    if (key == QLatin1String("penColor")) {
        m_pen.setColor(value.canConvert<QColor>() ? value.value<QColor>() : QColor());
    } else if (key == QLatin1String("penWidth")) {
        m_pen.setWidth(value.toInt());
    } else if (key == QLatin1String("beginAngle")) {
        m_begin = value.toDouble();
        recomputeBounds();
    } else if (key == QLatin1String("spanAngle")) {
        m_span = value.toDouble();
        recomputeBounds();
    } else if (key == QLatin1String("isDraw")) {
        setVisible(value.toBool());
        return;
    } else if (key == QLatin1String("penColorTransparency")) {
        QColor c = m_pen.color();
        // The value is a transparency, not an opacity: 0.3 gives an alpha of 0.7. A later penColor
        // replaces the whole colour, alpha included, so the transparency has to be set after it.
        c.setAlphaF(qBound(0.0, 1.0 - value.toDouble(), 1.0));
        m_pen.setColor(c);
    } else {
        return;
    }
    update();
}

// The sign of the span gives only its direction, so the label shows the size: a span of -30 reads
// 30.0 followed by the unit.
QString ArcAngleTipGraphicsItem::text() const
{
    return QStringLiteral("%1%2")
        .arg(QString::number(qAbs(m_span), 'f', 1), QCoreApplication::translate("QObject", "degree_units"))
        .trimmed();
}

QRectF ArcAngleTipGraphicsItem::textRect() const
{
    double mid = m_begin + m_span * 0.5;
    normalizeAngle(mid);
    QFont font = QApplication::font();
    font.setPixelSize(13);
    const QFontMetricsF fm(font);
    QRectF r(0, 0, fm.horizontalAdvance(text()), fm.height());
    if (mid == 0 || mid == 270)
        return r;
    // The anchor lies 30 from the vertex, 10 outside the arc. The corner set on it depends on the
    // quadrant, so that the text runs outward: begin 20 and span 50 give mid 45, an anchor near
    // (21.2, 21.2) and the box to its lower right.
    const double rad = mid * 3.141592653589793 / 180.0;
    const QPointF anchor(30 * std::cos(rad), 30 * std::sin(rad));
    if (mid > 0 && mid <= 90)
        r.moveTopLeft(anchor);
    else if (mid > 90 && mid <= 180)
        r.moveTopRight(anchor);
    else if (mid > 180 && mid < 270)
        r.moveBottomRight(anchor);
    else
        r.moveBottomLeft(anchor);
    return r;
}

void ArcAngleTipGraphicsItem::recomputeBounds()
{
    // Must come before m_bounds changes, or the scene's index would keep the old rectangle.
    prepareGeometryChange();
    m_bounds = QRectF(-20, -20, 40, 40).united(textRect());
}

void ArcAngleTipGraphicsItem::setMaskShown(bool shown)
{
    setData(LmDataMaskShown, shown);
}

// The path is kept in scene coordinates and mapped on each paint, unlike the clip path below,
// which is mapped once when it is set.
void ArcAngleTipGraphicsItem::setMaskPath(const QPainterPath& path, const bool&)
{
    m_maskPath = path;
    update();
}

void ArcAngleTipGraphicsItem::setMaskClipPath(const QPainterPath& path)
{
    m_maskClipPath = mapFromParent(path);
    // Dropping the scene path makes the new clip path count alone until setMaskPath supplies
    // another.
    m_maskPath = QPainterPath();
    update();
}

void ArcAngleTipGraphicsItem::copyMaskTo(ArcAngleTipGraphicsItem* other) const
{
    if (!other || !data(LmDataMaskShown).toBool())
        return;
    other->setData(LmDataMaskShown, true);
    other->m_maskClipPath = m_maskClipPath;
    other->update();
}

void ArcAngleTipGraphicsItem::copyTo(ArcAngleTipGraphicsItem* other) const
{
    if (!other)
        return;
    other->m_begin = m_begin;
    other->m_span = m_span;
    other->m_pen = m_pen;
    other->setVisible(isVisible());
    other->setPos(pos());
    other->update();
}

QRectF ArcAngleTipGraphicsItem::boundingRect() const
{
    return m_bounds;
}

void ArcAngleTipGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const bool masked = LmGraphicsItem::getItemData(this, LmDataMaskShown).toBool();
    if (masked) {
        painter->save();
        // An unset property reads as 0 and takes the first branch, where the empty clip leaves
        // nothing to paint into. 1 paints inside the mask areas, and any other value paints
        // unclipped.
        const int scenario = qApp->property("scenarioType").toInt();
        if (scenario == 0) {
            painter->setClipPath(QPainterPath(), Qt::ReplaceClip);
        } else if (scenario == 1) {
            QPainterPath clip = m_maskClipPath;
            // Winding fill joins overlapping areas; with the default odd-even rule, an overlap of
            // the two paths could become a hole.
            clip.setFillRule(Qt::WindingFill);
            if (!m_maskPath.isEmpty())
                clip.addPath(mapFromScene(m_maskPath));
            painter->setClipPath(clip, Qt::ReplaceClip);
        }
    }
    painter->save();
    painter->setPen(m_pen);
    QFont font = painter->font();
    font.setPixelSize(13);
    painter->setFont(font);
    // drawArc counts in sixteenths of a degree, counter-clockwise, hence the factor -16: begin 30
    // and span 90 become -480 and -1440.
    painter->drawArc(QRectF(-20, -20, 40, 40), int(-16 * m_begin), int(-16 * m_span));
    QPen thin = m_pen;
    thin.setWidth(1);
    painter->setPen(thin);
    painter->drawText(textRect(), text(), QTextOption());
    painter->restore();
    if (masked)
        painter->restore();
}

// ------------------------------------------------------------------- angles

void normalizeAngle(double& a)
{
    // Brings the angle into [0, 360) in place: -30 becomes 330, 360 becomes 0 and 725 becomes 5.
    // The value must be finite, as the loops go in steps of 360.
    while (a < 0)
        a += 360;
    while (a >= 360)
        a -= 360;
}

double angleOfPoint(const QPointF& p, double cx, double cy)
{
    const double dx = p.x() - cx;
    const double dy = p.y() - cy;
    double result;
    // A nearly vertical direction is settled here, which keeps the division below away from zero.
    // A point on the centre itself has dy = 0 and so gives 270.
    if (dx > -0.001 && dx < 0.001) {
        result = dy > 0 ? 90 : 270;
    } else {
        const double r = qRadiansToDegrees(std::fabs(std::atan(dy / dx)));
        // atan of the absolute slope gives 0 to 90, and the signs select the quadrant: dx = -10
        // and dy = 10 give r = 45 and a result of 135.
        if (dx < 0 && dy <= 0)
            result = r + 180;
        else if (dx > 0 && dy < 0)
            result = 360 - r;
        else if (dx < 0 && dy > 0)
            result = 180 - r;
        else
            result = r;
    }
    normalizeAngle(result);
    return result;
}

// The signed turn from a to b about the centre, above -180 and up to 180. Turning b back by the
// angle of a puts a at 0: with a at 350 and b at 10 the result is 20, and the other way round 340
// becomes -20.
double angleBetween(const QPointF& a, const QPointF& b, const QPointF& centre)
{
    const double t = angleOfPoint(a, centre.x(), centre.y());
    QTransform turn;
    turn.rotate(-t, Qt::ZAxis);
    const QPointF v = turn.map(b - centre);
    double x = angleOfPoint(v, 0, 0);
    if (x > 180)
        x -= 360;
    return x;
}

double pointDistance(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}
