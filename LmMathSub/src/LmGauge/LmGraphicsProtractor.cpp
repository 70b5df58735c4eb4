/*
 * Draws a half-disc protractor with buttons and two markers, and turns mouse gestures on them into
 * turning, zooming, measuring and drawing. Buttons are laid out as if the start angle were 0, with
 * (0, 0) as the centre; unturn() carries that layout to where it shows, and partAt() carries a
 * press back into it. The press stores the part hit, moves change the angles or the scale, and the
 * release finishes the action. mouseReleaseEvent() and finishPendingAction() can both end a
 * gesture, and whichever runs first clears m_pressedPart so that the action happens once.
 */
#include "LmGraphicsProtractor.h"

#include "LmGaugeItems.h"
#include "LmMathSubLog.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmItemKinds.h"
#include "LmQtConvert.h"

#include <QDomDocument>
#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSvgItem>
#include <QLineF>
#include <QPainter>

#include <cmath>

namespace {

const QRectF kEllipseRect(-250, -250, 500, 500);
const QPointF kCentre(0, 0);
const QColor kMarkerColor(QStringLiteral("#DE6F6F"));

const double kPi = 4 * std::atan(1.0);

// The point at angle degrees (counter-clockwise on the screen) and distance d.
QPointF pointAt(double degrees, double d)
{
    // The sine is subtracted because y grows downwards on the screen: 90 degrees at distance 210
    // gives (0, -210), straight above the centre.
    const double r = degrees * kPi / 180.0;
    return QPointF(kCentre.x() + d * std::cos(r), kCentre.y() - d * std::sin(r));
}

// An angle in sixteenths of a degree as the ellipse and the pie take it;
// whole turns drop out, so a long-turned protractor never overflows it.
int sixteenths(double degrees)
{
    // 725.5 degrees leaves 5.5, which gives 88. The sign survives, so -90 gives -1440.
    return int(std::trunc(std::fmod(degrees, 360.0) * 16));
}

// A positive angle turns clockwise on the screen in Qt, while the protractor's angles run
// counter-clockwise. turned(a) therefore takes a turn by a back, and unturn() with its minus sign
// applies one.
QTransform turned(double degrees)
{
    QTransform t;
    t.rotate(degrees);
    return t;
}

// Being finite is not enough: a matrix of zeros is finite but flattens the item to a point, and
// scene positions could not be mapped back into it.
bool finiteTransform(const QTransform& t)
{
    const double v[] = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()};
    for (double x : v)
        if (!std::isfinite(x))
            return false;
    return t.isInvertible();
}

} // namespace

LmGraphicsProtractor::LmGraphicsProtractor() : QGraphicsEllipseItem(nullptr)
{
    setRect(kEllipseRect);
    initInstrumentItem(this);
    setDelegate(new LmGaugeItemDelegate(this, nullptr, 0));
    // The item is painted into a cache, so a changed angle or button shows only after update() or
    // a geometry change.
    setCacheMode(QGraphicsItem::ItemCoordinateCache);
    setStartAngle(0);
    // 2880 sixteenths of a degree are 180 degrees, the upper half of the ellipse.
    setSpanAngle(2880);
    m_resetIcon = addIcon(QStringLiteral(":/images/resetTool.svg"), this, false);
    m_zoomIcon = addIcon(QStringLiteral(":/LmGauge/res/imgs/zoom.svg"), this);
    m_marker1Icon = addIcon(QStringLiteral(":/LmGauge/res/imgs/mark_red.svg"), this);
    m_marker2Icon = addIcon(QStringLiteral(":/LmGauge/res/imgs/mark_red.svg"), this, false);
    // Both markers start at the same place, so the second is lifted to have a defined order
    // between them.
    m_marker2Icon->setZValue(m_marker1Icon->zValue() + 1);
    m_rotateIcon = addIcon(QStringLiteral(":/LmGauge/res/imgs/rotate.svg"), this);
    setData(LmDataKind, 6);
    setFlag(ItemIsSelectable, false);
    m_closeIcon->show();
    // Positions come after the icons are made, because iconRect() takes its size from the icon and
    // falls back to 58 by 58 without one.
    m_closeIcon->setPos(closeButtonRect().topLeft());
    m_resetIcon->setPos(resetButtonRect().topLeft());
    m_zoomIcon->setPos(zoomButtonRect().topLeft());
    m_marker1Icon->setPos(marker1Rect().topLeft());
    m_marker2Icon->setPos(marker1Rect().topLeft());
    m_rotateIcon->setPos(rotateButtonRect().topLeft());
    m_linesIcon = addIcon(QStringLiteral(":/LmGauge/res/imgs/ptrangle.svg"), this);
    m_arcIcon = addIcon(QStringLiteral(":/LmGauge/res/imgs/phu.svg"), this);
    m_linesIcon->setPos(linesButtonRect().topLeft());
    m_arcIcon->setPos(arcButtonRect().topLeft());
    setUuid(QUuid::createUuid());
    // Runs last, once all icons exist, and sets the turning origins, rotations and visibility that
    // the setPos() calls above leave out.
    placeButtons();
}

LmGraphicsProtractor::~LmGraphicsProtractor() = default;

QGraphicsScene* LmGraphicsProtractor::graphicsScene() const
{
    return QGraphicsItem::scene();
}

// The pivot is the corner of the rectangle, (-250, -250) for a new protractor; the start angle
// turns about (0, 0) instead.
QPointF LmGraphicsProtractor::rotationCenter() const
{
    return rect().topLeft();
}

void LmGraphicsProtractor::rotateAroundCenter(double step)
{
    if (!std::isfinite(step))
        return;
    const QPointF p = rotationCenter();
    QTransform t;
    // QTransform applies these steps to a point from the last to the first: the pivot moves to the
    // origin, the turn happens, the pivot moves back. Passing true adds the result to the present
    // transform instead of replacing it.
    t.translate(p.x(), p.y());
    t.rotate(step);
    t.translate(-p.x(), -p.y());
    setTransform(t, true);
}

double LmGraphicsProtractor::scaleRadius() const
{
    // The scale ends 40 units inside the rectangle: 500 / 2 - 40 = 210 for a new protractor.
    // Zooming changes the transform and not this value.
    return rect().height() / 2 - 40;
}

double LmGraphicsProtractor::buttonUnit() const
{
    return scaleRadius() / 10;
}

QRectF LmGraphicsProtractor::iconRect(const QGraphicsSvgItem* icon, double x, double y, bool centred) const
{
    // y is the bottom edge of the button, or its middle when centred, so a button given y = 0
    // stands on the diameter.
    const QSizeF size = icon ? icon->boundingRect().size() * m_buttonScale : QSizeF(58, 58);
    return QRectF(x, centred ? y - size.height() / 2 : y - size.height(), size.width(), size.height());
}

QRectF LmGraphicsProtractor::closeButtonRect() const
{
    return iconRect(m_closeIcon, -7 * buttonUnit(), 0, false);
}

QRectF LmGraphicsProtractor::resetButtonRect() const
{
    // Below the left half of the diameter, as the rays and arc buttons hang
    // below its right half: clear of the close button above the diameter.
    const QRectF r = iconRect(m_resetIcon, 0, 0, false);
    return QRectF(-7 * buttonUnit(), 5, r.width(), r.height());
}

QRectF LmGraphicsProtractor::zoomButtonRect() const
{
    const QRectF r = iconRect(m_zoomIcon, 0, 0, false);
    // For a height of 500 this is 250 - 290 - h - 25 = -65 - h, so the button's lower edge lies 65
    // units above the centre.
    const double top = rect().bottom() - (rect().height() / 2 + 40) - r.height() - 25;
    return QRectF((kCentre.x() - r.width()) / 2, top, r.width(), r.height());
}

QRectF LmGraphicsProtractor::rotateButtonRect() const
{
    return iconRect(m_rotateIcon, 4 * buttonUnit() + 10, 0, false);
}

QRectF LmGraphicsProtractor::marker1Rect() const
{
    return iconRect(m_marker1Icon, scaleRadius() + m_markerOffset, 0, true);
}

QRectF LmGraphicsProtractor::marker2Rect() const
{
    return iconRect(m_marker2Icon, scaleRadius() + m_markerOffset, 0, true);
}

QRectF LmGraphicsProtractor::linesButtonRect() const
{
    const QRectF r = iconRect(m_linesIcon, 0, 0, false);
    // With a radius of 210 the rays button begins at 200 - 2w and the arc button at 200 - w, so
    // buttons of equal width sit side by side below the diameter.
    return QRectF(scaleRadius() - 2 * r.width() - 10, 5, r.width(), r.height());
}

QRectF LmGraphicsProtractor::arcButtonRect() const
{
    const QRectF r = iconRect(m_arcIcon, 0, 0, false);
    return QRectF(scaleRadius() - r.width() - 10, 5, r.width(), r.height());
}

// Maps the layout at start angle 0 to where the turned protractor shows it. boundingRect() and
// shape() both go through it, so they have to be refreshed when m_startAngle changes.
QTransform LmGraphicsProtractor::unturn() const
{
    QTransform t;
    t.translate(kCentre.x(), kCentre.y());
    t.rotate(-m_startAngle);
    t.translate(-kCentre.x(), -kCentre.y());
    return t;
}

int LmGraphicsProtractor::partAt(const QPointF& pos) const
{
    const QPointF rel = pos - kCentre;
    // The press is turned back instead of turning the rectangles: by the start angle for the
    // buttons, and by the marker's own angle as well for a marker, since both marker rectangles
    // are defined at angle 0.
    const QPointF p1 = turned(m_startAngle).map(rel);
    const QPointF p2 = turned(m_startAngle + m_currentAngle).map(rel);
    const QPointF p3 = turned(m_startAngle + m_marker2CurrentAngle).map(rel);
    // The first match wins. Buttons come before the body they lie on, and Marker1 gets the press
    // where both markers overlap.
    if (zoomButtonRect().contains(p1))
        return Zoom;
    if (closeButtonRect().contains(p1))
        return Close;
    if (resetButtonRect().contains(p1))
        return Reset;
    if (rotateButtonRect().contains(p1))
        return Rotate;
    if (marker1Rect().contains(p2))
        return Marker1;
    if (marker2Rect().contains(p3))
        return Marker2;
    if (linesButtonRect().contains(p1))
        return Rays;
    if (arcButtonRect().contains(p1))
        return Arc;
    return std::hypot(rel.x(), rel.y()) <= scaleRadius() ? Body : None;
}

void LmGraphicsProtractor::setCurrentAngle(double a)
{
    if (!std::isfinite(a))
        return;
    m_currentAngle = a;
    update();
}

void LmGraphicsProtractor::setMarker2CurrentAngle(double a)
{
    if (!std::isfinite(a))
        return;
    m_marker2CurrentAngle = a;
    update();
}

void LmGraphicsProtractor::setStartAngleValue(double a)
{
    // Must come before m_startAngle changes, because boundingRect() depends on it and the scene
    // needs the old area to repaint it.
    prepareGeometryChange();
    m_startAngle = a;
    // The base ellipse holds whole sixteenths for its outline; m_startAngle keeps the full
    // precision for drawing and saving.
    setStartAngle(sixteenths(a));
}

QPainterPath LmGraphicsProtractor::drawingPath(bool rays) const
{
    // The zoom is multiplied in because the path goes to a separate item on the page, which does
    // not inherit this item's transform. The start angle is left out, as drawMeasured() sets it as
    // that item's rotation.
    const double length = scaleRadius() * m_scaleFactor;
    const double a1 = m_currentAngle;
    const double a2 = m_marker2CurrentAngle;
    QPainterPath path;
    if (rays) {
        path.moveTo(kCentre);
        path.lineTo(pointAt(a1, length));
        path.moveTo(kCentre);
        path.lineTo(pointAt(a2, length));
        return path;
    }
    // Brings an angle that has gathered whole turns back to whole degrees within the half disc:
    // 450 / 360 leaves 0.25, which gives 90. With the other marker at 45, the arc starts at 45 and
    // spans 45.
    auto reduced = [](double a) {
        const double f = a / 360 - std::trunc(a / 360);
        const double n = f > 0.5 ? 180 - std::trunc((f - 0.5) * 360) : f * 360;
        return std::trunc(n);
    };
    const double s1 = reduced(a1);
    const double s2 = reduced(a2);
    path.moveTo(pointAt(a1, length));
    path.arcTo(QRectF(kCentre.x() - length, kCentre.y() - length, 2 * length, 2 * length), s1, s2 - s1);
    return path;
}

QString LmGraphicsProtractor::measuredAngleText() const
{
    const double d = scaleRadius() + 20;
    // angleTo() gives 0 up to 360 depending on which marker comes first; taking the smaller side
    // makes the order irrelevant. 350 becomes 10.
    double w = QLineF(kCentre, pointAt(m_currentAngle, d)).angleTo(QLineF(kCentre, pointAt(m_marker2CurrentAngle, d)));
    if (w > 180)
        w = 360 - w;
    w = w - std::trunc(w / 360) * 360;
    // Points on the same ray may come out a hair apart.
    if (std::round(w * 10) == 0)
        return QString();
    return QStringLiteral("%1°").arg(w, 0, 'f', 1, QLatin1Char(' '));
}

void LmGraphicsProtractor::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(outlineColor(), 0));
    QFont font;
    font.setPixelSize(10);

    painter->save();
    painter->translate(kCentre);
    painter->rotate(-m_startAngle);
    painter->translate(-kCentre);
    painter->setPen(QPen(kMarkerColor, 1));
    const double reach = scaleRadius() + m_markerOffset;
    // The marker lines are drawn before the pie, so the half-transparent disc lies over them and
    // they show at full strength only beyond its rim.
    painter->drawLine(kCentre, pointAt(m_currentAngle, reach));
    painter->drawLine(kCentre, pointAt(m_marker2CurrentAngle, reach));
    painter->restore();

    painter->setFont(font);
    painter->setBrush(QColor(255, 255, 255, 193));
    const double r = scaleRadius();
    painter->drawPie(QRectF(kCentre.x() - r, kCentre.y() - r, 2 * r, 2 * r), sixteenths(m_startAngle),
                     int(std::trunc(m_scaleSpan * 16)));
    drawScale(painter);
    placeButtons();
    drawMeasuredAngle(painter);
    painter->restore();
}

void LmGraphicsProtractor::drawScale(QPainter* painter)
{
    painter->save();
    // 145 for a height of 500: the radius of the inner arc, where the long radial lines end.
    const double inner = (rect().height() / 2 + 40) / 2;
    const double r = scaleRadius();
    painter->setBrush(Qt::NoBrush);
    painter->drawArc(QRectF(kCentre.x() - inner, kCentre.y() - inner, 2 * inner, 2 * inner), sixteenths(m_startAngle),
                     int(std::trunc(m_scaleSpan * 16)));
    const QFontMetricsF metrics(painter->font());
    for (int i = 0; i <= m_scaleSpan; ++i) {
        const double m = i % 10 == 0 ? 22 : (i % 5 == 0 ? 15 : 7);
        // Ticks add the start angle themselves, as the painter is not turned here. The labels
        // below use a turned painter and plain i, so that their text turns with the scale.
        const double a = i + m_startAngle;
        painter->drawLine(pointAt(a, r), pointAt(a, r - m));
        if (i % 10 != 0)
            continue;
        painter->drawLine(pointAt(a, 35), pointAt(a, inner));
        // The two rows count in opposite directions: with a span of 180, the mark at i = 30 reads
        // 150 outside and 30 inside.
        const QString outer = QStringLiteral("%1").arg(int(std::trunc(m_scaleSpan - i)), 0, 10, QLatin1Char(' '));
        const QString innerText = QStringLiteral("%1").arg(i, 0, 10, QLatin1Char(' '));
        painter->save();
        painter->translate(kCentre);
        painter->rotate(-m_startAngle);
        painter->translate(-kCentre);
        // The labels at both ends of the diameter are moved up 6 units, since centred on it they
        // would hang over the straight edge.
        const double nudge = (i == 0 || i == 180) ? -6 : 0;
        const double th = metrics.height();
        // A ten-degree mark has m = 22, so the outer label is centred at 210 - 33 = 177, and the
        // inner one at 125 + 33 = 158, just beyond the inner arc.
        const QPointF o = pointAt(i, r - 1.5 * m);
        const double ow = metrics.horizontalAdvance(outer);
        painter->drawText(QRectF(o.x() - ow / 2, o.y() - th / 2 + nudge, ow, th), Qt::AlignTop, outer);
        const QPointF n = pointAt(i, (2 * inner - 40) / 2 + 1.5 * m);
        const double nw = metrics.horizontalAdvance(innerText);
        painter->drawText(QRectF(n.x() - nw / 2, n.y() - th / 2 + nudge, nw, th), Qt::AlignTop, innerText);
        painter->restore();
    }
    painter->restore();
}

void LmGraphicsProtractor::placeButtons()
{
    const QList<QPair<QGraphicsSvgItem*, QRectF>> icons = {
        {m_closeIcon, closeButtonRect()},   {m_zoomIcon, zoomButtonRect()},     {m_rotateIcon, rotateButtonRect()},
        {m_marker1Icon, marker1Rect()},     {m_marker2Icon, marker1Rect()},     {m_linesIcon, linesButtonRect()},
        {m_arcIcon, arcButtonRect()},       {m_resetIcon, resetButtonRect()}};
    for (const auto& entry : icons) {
        QGraphicsSvgItem* icon = entry.first;
        if (!icon)
            continue;
        // Only what moved is set: Qt's setters announce a geometry change
        // (and so a repaint) even for the value an icon already has, and
        // this runs from paint(): a repaint must not ask for the next one.
        const QPointF origin = -entry.second.topLeft() / m_buttonScale;
        double turn = rotation() - m_startAngle;
        if (icon == m_marker1Icon)
            turn -= m_currentAngle;
        else if (icon == m_marker2Icon)
            turn -= m_marker2CurrentAngle;
        // Keeps the turn within one revolution however far the angles have grown: a start angle of
        // 30 and a marker at 445 give -475, which becomes -115.
        turn = std::fmod(turn, 360.0);
        if (icon->pos() != entry.second.topLeft())
            icon->setPos(entry.second.topLeft());
        if (icon->transformOriginPoint() != origin)
            icon->setTransformOriginPoint(origin);
        if (icon->rotation() != turn)
            icon->setRotation(turn);
        const bool visible = icon != m_resetIcon || m_resetVisible;
        if (icon->isVisible() != visible)
            icon->setVisible(visible);
    }
}

void LmGraphicsProtractor::drawMeasuredAngle(QPainter* painter)
{
    const QString text = measuredAngleText();
    if (text.isEmpty())
        return;
    painter->save();
    QFont font = painter->font();
    font.setWeight(75);
    painter->setFont(font);
    painter->setPen(kMarkerColor);
    painter->translate(kCentre);
    painter->rotate(-m_startAngle);
    painter->translate(-kCentre);
    // Measured with the heavier font set above, not the painter's earlier one, so the rectangle
    // fits the text. Its lower edge is 5 units above the centre.
    const QFontMetricsF metrics(font);
    const double tw = metrics.horizontalAdvance(text);
    const double th = metrics.height();
    painter->drawText(QRectF(kCentre.x() - tw / 2, kCentre.y() - th - 5, tw, th), Qt::AlignTop, text);
    painter->restore();
}

QRectF LmGraphicsProtractor::boundingRect() const
{
    const QTransform t = unturn();
    QRectF r = t.mapRect(zoomButtonRect()) | t.mapRect(closeButtonRect()) | t.mapRect(resetButtonRect())
               | t.mapRect(marker1Rect()) | t.mapRect(marker2Rect());
    return r | QGraphicsEllipseItem::boundingRect();
}

// Adds to the half disc the parts that take presses outside it. The rectangles are collected at
// start angle 0 and turned together at the end.
QPainterPath LmGraphicsProtractor::shape() const
{
    QPainterPath path = QGraphicsEllipseItem::shape();
    QPainterPath extra;
    extra.addRect(marker1Rect());
    extra.addRect(marker2Rect());
    extra.addRect(linesButtonRect());
    extra.addRect(arcButtonRect());
    // The reset button takes presses while it shows.
    if (m_resetVisible)
        extra.addRect(resetButtonRect());
    const QRectF m2 = marker2Rect();
    extra.addRect(QRectF(rect().left(), m2.top(), m2.width(), m2.height()));
    path.addPath(unturn().map(extra));
    return path;
}

// angleTo() reports a step back as nearly a full turn, so the sum is judged by its remainder. From
// 90, back 5 adds 355: 445 has remainder 85 and is kept. From 3, back 5 gives 358, which stops at
// 0; from 178, on 5 gives 183, which stops at 180.
void LmGraphicsProtractor::moveMarker(double& angle, double step)
{
    angle += step;
    const double r = std::fmod(std::trunc(angle), 360.0);
    if (r > 270)
        angle = 0;
    else if (r >= 180)
        angle = 180;
}

void LmGraphicsProtractor::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    qCDebug(lmMathLog) << "LmGraphicsProtractor ===============Press ";
    m_lastPointerPos = event->pos();
    m_pressedPart = partAt(event->pos());
    // The reset button hides while another part is being used and comes back when the gesture
    // ends.
    m_resetVisible = m_pressedPart == Reset || m_pressedPart == Close;
    if (m_pressedPart == None || m_pressedPart == Body) {
        // Dragging the body is left to Qt's own item handling; the other parts accept the event
        // here, which keeps the moves and the release coming to this item.
        QGraphicsEllipseItem::mousePressEvent(event);
        return;
    }
    event->accept();
}

void LmGraphicsProtractor::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF pos = event->pos();
    // A position that is not finite would spread into the angles and the transform and stay there.
    if (!std::isfinite(pos.x()) || !std::isfinite(pos.y())) {
        event->accept();
        return;
    }
    const double step = QLineF(kCentre, m_lastPointerPos).angleTo(QLineF(kCentre, pos));
    const double from = QLineF(kCentre, m_lastPointerPos).length();
    // A press exactly on the centre has no distance to compare; k = 0 then fails the size check
    // below, and no zoom happens.
    const double k = from > 0 ? QLineF(kCentre, pos).length() / from : 0;
    switch (m_pressedPart) {
    case Body:
        QGraphicsEllipseItem::mouseMoveEvent(event);
        return;
    case Zoom:
        if (std::isfinite(k) && scaleRadius() * m_scaleFactor * k > kSmallestScaleRadius) {
            prepareGeometryChange();
            setTransform(QTransform::fromTranslate(kCentre.x(), kCentre.y()), true);
            setTransform(QTransform::fromScale(k, k), true);
            setTransform(QTransform::fromTranslate(-kCentre.x(), -kCentre.y()), true);
            // m_lastPointerPos stays as it was: event positions are in item coordinates, and after
            // scaling by k the pointer is back at its old distance. From 100 to 110, k is 1.1, and
            // the same pointer then reads 100 again. Rotate and the markers leave the transform
            // alone and so must store the new position.
            m_scaleFactor *= k;
            qCDebug(lmMathLog) << "lmport111 =============" << m_scaleFactor;
        }
        break;
    case Rotate:
        setStartAngleValue(m_startAngle + step);
        m_lastPointerPos = pos;
        update();
        break;
    case Marker1:
        prepareGeometryChange();
        moveMarker(m_currentAngle, step);
        m_lastPointerPos = pos;
        update();
        break;
    case Marker2:
        moveMarker(m_marker2CurrentAngle, step);
        m_lastPointerPos = pos;
        update();
        break;
    default:
        break;
    }
    event->accept();
}

// Puts the rays or the arc between the markers on the page as an item of its own, which then no
// longer follows the protractor. Returns null when the protractor is not on a page.
LmGaugeProtractorLineItem* LmGraphicsProtractor::drawMeasured(bool rays)
{
    auto* page = dynamic_cast<LmCoreGraphicsScene*>(graphicsScene());
    if (!page)
        return nullptr;
    auto* item = new LmGaugeProtractorLineItem(nullptr);
    item->setParameter(QStringLiteral("penColor"), QVariant(m_lineColor));
    item->setParameter(QStringLiteral("penWidth"), m_lineWidth);
    item->setPos(mapToScene(kCentre));
    item->setOutline(drawingPath(rays), kCentre);
    item->setRotate(m_startAngle);
    if (auto* lm = qobject_cast<LmGraphicsScene*>(page))
        lm->addItem(item);
    else
        page->addItem(item);
    // One drawing, one undo step, whichever end of the gesture drew it.
    if (LmGraphicsView* view = page->getView())
        view->pushUndoCommand(new LmGraphicsBaseItemUndoCommand(page, nullptr, item), true);
    return item;
}

void LmGraphicsProtractor::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    qCDebug(lmMathLog) << "mouseReleaseEventm_current ====" << m_pressedPart;
    switch (m_pressedPart) {
    case Zoom:
    case Marker1:
        update();
        break;
    case Reset:
        setStartAngleValue(0);
        update();
        break;
    case Close:
        // Cleared before the removal so that finishPendingAction() cannot close it again; the
        // return skips everything that would still touch the item or the event.
        m_pressedPart = None;
        removeFromPage(this);
        return;
    case Rays:
    case Arc:
        drawMeasured(m_pressedPart == Rays);
        break;
    default:
        // Also taken when finishPendingAction() has already ended the gesture, as the part is then
        // None.
        QGraphicsEllipseItem::mouseReleaseEvent(event);
        break;
    }
    if (m_pressedPart != Body)
        event->accept();
    if (!m_resetVisible) {
        m_resetVisible = true;
        update();
    }
    m_pressedPart = None;
}

// Ends a gesture whose release arrives through the gauge object instead of the mouse event. The
// part is taken and cleared first, so a mouse release that follows finds nothing left to do.
int LmGraphicsProtractor::finishPendingAction()
{
    const int part = m_pressedPart;
    m_pressedPart = None;
    switch (part) {
    case Zoom:
    case Marker1:
        update();
        break;
    case Reset:
        setStartAngleValue(0);
        update();
        break;
    case Close:
        // Off the page, not only hidden: a closed protractor is neither
        // saved nor brought back.
        removeFromPage(this);
        return part - 2;
    case Rays:
    case Arc:
        drawMeasured(part == Rays);
        break;
    default:
        break;
    }
    if (!m_resetVisible) {
        m_resetVisible = true;
        update();
    }
    return part - 2;
}

void LmGraphicsProtractor::finishDrawing(QPointF)
{
    finishPendingAction();
}

QVariant LmGraphicsProtractor::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemSceneChange) {
        for (QGraphicsSvgItem* icon : {m_closeIcon, m_zoomIcon, m_resetIcon, m_rotateIcon, m_marker1Icon})
            if (icon)
                icon->setParentItem(this);
    }
    // The value passes through LmGraphicsItem first, and what that returns is what Qt's item class
    // gets to see.
    return QGraphicsEllipseItem::itemChange(change, LmGraphicsItem::itemChange(change, value));
}

LmItem* LmGraphicsProtractor::deepCopy() const
{
    // The copy is built by the constructor, so it has its own icons and its own uuid; neither is
    // taken over from this item.
    auto* copy = new LmGraphicsProtractor;
    copyItemParameters(copy);
    return copy;
}

void LmGraphicsProtractor::copyItemParameters(LmItem* target) const
{
    // A target of another class is left untouched.
    auto* other = dynamic_cast<LmGraphicsProtractor*>(target);
    if (!other)
        return;
    other->setPos(pos());
    other->setRect(rect());
    other->setTransform(transform());
    other->m_currentAngle = m_currentAngle;
    other->m_scaleSpan = m_scaleSpan;
    other->prepareGeometryChange();
    other->m_startAngle = m_startAngle;
    other->m_scaleFactor = m_scaleFactor;
    other->update();
}

void LmGraphicsProtractor::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    // Six significant digits are written, so an angle of 123.456789 is read back as 123.457. The
    // attribute names must match those in importItemXml().
    exportInstrument(this, doc, element, resDir, QStringLiteral("gaugeProtractorInfo"),
                     {{QStringLiteral("scaleFactor"), QString::number(m_scaleFactor, 'g', 6)},
                      {QStringLiteral("startAngle"), QString::number(m_startAngle, 'g', 6)},
                      {QStringLiteral("currentAngle"), QString::number(m_currentAngle, 'g', 6)},
                      {QStringLiteral("marker2CurrentAngle"), QString::number(m_marker2CurrentAngle, 'g', 6)},
                      {QStringLiteral("transform"), LmQtConvert::transformToString(transform())}});
    qCDebug(lmMathLog) << "lmport =============" << m_scaleFactor << transform().m11() << transform().m12();
}

void LmGraphicsProtractor::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    Q_UNUSED(resDir)
    const QDomElement info = importInstrumentBase(this, doc, element, QStringLiteral("gaugeProtractorInfo"));
    if (!element)
        return;
    // A missing or unreadable attribute reads as 0, which is finite: such an angle becomes 0,
    // while text like "nan" leaves the present angle in place.
    auto number = [&info](const char* name) { return info.attribute(QLatin1String(name), QString()).toDouble(); };
    // A scale the protractor cannot have (missing, zero, negative, beyond
    // any page) reads as the scale of a new one.
    const double factor = number("scaleFactor");
    m_scaleFactor = std::isfinite(factor) && factor > 0 && scaleRadius() * factor <= kLargestScaleRadius ? factor : 1.0;
    // Angles that are no number are refused: the protractor keeps its own.
    const double start = number("startAngle");
    if (std::isfinite(start))
        setStartAngleValue(start);
    const double current = number("currentAngle");
    if (std::isfinite(current))
        m_currentAngle = current;
    const double second = number("marker2CurrentAngle");
    if (std::isfinite(second))
        m_marker2CurrentAngle = second;
    const QTransform t = LmQtConvert::stringToTransform(info.attribute(QStringLiteral("transform"), QString()));
    // Replaces the whole transform; an unusable one becomes the identity, leaving the protractor
    // unscaled and unturned by it.
    setTransform(finiteTransform(t) ? t : QTransform());
    update();
}
