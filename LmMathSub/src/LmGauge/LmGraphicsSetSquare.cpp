/*
 * Implements both set squares, the 30-60 and the 45 degree one, on one base class that differs
 * only by a Kind table and the extra flip icons. applyFrame turns a frame and an orientation into
 * the corner points and two inset triangles, from which buttons, label, scale and hit tests are
 * all derived. Construction, scaling, copying and import therefore all go through it. A press
 * passes claimPress first, which either leaves the gesture to the mouse handlers or picks the leg
 * that projectOntoEdge then draws along.
 */
#include "LmGraphicsSetSquare.h"

#include "LmMathSubLog.h"

#include "LmCoreGraphicsScene.h"
#include "LmItemKinds.h"
#include "LmQtConvert.h"

#include <QDomDocument>
#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSvgItem>
#include <QGraphicsTextItem>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

const double kSqrt3 = std::sqrt(3.0);

const LmGraphicsSetSquare::Kind& thirtySixty()
{
    // The level leg is the square root of 3 times the upright one: 580 wide gives 334.86 high,
    // rounded to 335 in this first frame. Scaling later uses the exact ratio.
    static const LmGraphicsSetSquare::Kind kind{QRectF(0, 0, 580, 335), 1.0 / kSqrt3, 346, QPointF(-20, -15),
                                                QPointF(-30, 20),       QPointF(55, 20), 25,   11,
                                                false,                  "GaugeTriangleInfo"};
    return kind;
}

const LmGraphicsSetSquare::Kind& fortyFive()
{
    // Equal legs, hence the ratio 1. The info name is used for both writing and reading, so
    // changing its spelling would cut off squares already saved under it.
    static const LmGraphicsSetSquare::Kind kind{QRectF(0, 0, 377, 377), 1.0,           240, QPointF(-25, -45),
                                                QPointF(-30, 25),       QPointF(40, 25), 30,  30,
                                                true,                   "gaugeIsoscelesTriangleInfo"};
    return kind;
}

// The band d either side of the hypotenuse, measured across it (a band
// shifted along a fixed diagonal has no width where the hypotenuse runs
// along that diagonal, as the 45° square's does in two orientations).
QPolygonF bandAcross(const QPointF& a, const QPointF& b, double d)
{
    const QLineF line(a, b);
    const double l = line.length();
    // A hypotenuse without length has no direction; the empty polygon contains no point, and the
    // division below is avoided.
    if (l <= 0)
        return QPolygonF();
    // A vector of length d at right angles to the line. From (0, 0) to (30, 40) with d 10 it is
    // (-8, 6), giving a strip 20 wide.
    const QPointF n(-line.dy() / l * d, line.dx() / l * d);
    return QPolygonF(QVector<QPointF>{a + n, b + n, b - n, a - n});
}

QPolygonF band(const QPointF& a, const QPointF& b, double d)
{
    // Shifts the line both ways along one diagonal, which suits a level leg: the strip reaches d
    // above and d below it, with slanted ends.
    return QPolygonF(QVector<QPointF>{a + QPointF(d, -d), b + QPointF(d, -d), b + QPointF(-d, d), a + QPointF(-d, d)});
}

} // namespace

LmGraphicsSetSquare::LmGraphicsSetSquare(const Kind& kind, bool flipIcons) : QGraphicsPolygonItem(nullptr), m_kind(kind)
{
    // The frame comes first because the control positions derive from it. While there is no label
    // yet, applyFrame leaves the controls alone, and the call at the end of the constructor places
    // them once they all exist.
    applyFrame(QRectF(kind.initialFrame.toRect()), 0);
    initInstrumentItem(this);
    setDelegate(new LmGaugeItemDelegate(this, nullptr, 0));
    if (flipIcons) {
        addIcon(QStringLiteral(":/images/hflipTool.svg"), this, false);
        addIcon(QStringLiteral(":/images/vflipTool.svg"), this, false);
    }
    m_rotateIcon = addIcon(QStringLiteral(":/LmGauge/res/imgs/rotate.svg"), this);
    m_scaleIcon = addIcon(QStringLiteral(":/LmGauge/res/imgs/zoom.svg"), this);
    addLengthLabel(this);
    setData(LmDataKind, 6);
    setFlag(ItemIsSelectable, false);
    setUuid(QUuid::createUuid());
    placeControls();
}

LmGraphicsSetSquare::~LmGraphicsSetSquare() = default;

QPolygonF LmGraphicsSetSquare::insetAt(double d) const
{
    const double w = m_frame.width();
    const double h = m_frame.height();
    const double hyp = std::sqrt(w * w + h * h);
    const double sx = xSign();
    // Inward from the level leg: up when the right angle is at the bottom.
    const double sy = -ySign();
    // Moves each side inward by d and finds where the moved sides meet. With legs 400 and 300 the
    // hypotenuse is 500, so d 10 gives k1 = 10 * 800 / 400 = 20 and k3 = 10 * 900 / 300 = 30. The
    // upper corner then lies 10 in from the upright leg and 20 below its end. A leg of zero gives
    // 0 instead of a division by zero.
    const double k1 = w > 0 ? d * (hyp + h) / w : 0.0;
    const double k3 = h > 0 ? d * (hyp + w) / h : 0.0;
    const QPointF q1 = m_p.at(0) + QPointF(sx * d, -sy * k1);
    const QPointF q2 = m_p.at(1) + QPointF(sx * d, sy * d);
    const QPointF q3 = m_p.at(2) + QPointF(-sx * k3, sy * d);
    return QPolygonF(QVector<QPointF>{q1, q2, q3});
}

void LmGraphicsSetSquare::applyFrame(const QRectF& frame, int orientation)
{
    setPolygon(QPolygonF(QVector<QPointF>{frame.topLeft(), QPointF(int(frame.x()), int(frame.y() + frame.height())),
                                          QPointF(int(frame.x() + frame.width()), int(frame.y() + frame.height()))}));
    m_frame = frame;
    // An orientation outside 0 to 3 becomes 0. Frame and orientation must be set before the
    // corners and insets below are worked out.
    m_orientation = orientation >= 0 && orientation <= 3 ? orientation : 0;
    const double l = frame.left(), t = frame.top(), r = frame.right(), b = frame.bottom();
    // The corner order is the same in every case: 0 is the far end of the upright leg, 1 the right
    // angle, 2 the far end of the level leg. The right angle sits bottom left, bottom right, top
    // left and top right for orientations 0 to 3, and the other methods rely on these indices.
    switch (m_orientation) {
    case 1: m_p = QPolygonF(QVector<QPointF>{{r, t}, {r, b}, {l, b}}); break;
    case 2: m_p = QPolygonF(QVector<QPointF>{{l, b}, {l, t}, {r, t}}); break;
    case 3: m_p = QPolygonF(QVector<QPointF>{{r, b}, {r, t}, {l, t}}); break;
    default: m_p = QPolygonF(QVector<QPointF>{{l, t}, {l, b}, {r, b}}); break;
    }
    m_q = insetAt(kLargeInset);
    m_s = insetAt(kScaleInset);
    // The far corners of the large inset lie beyond (or level with) its
    // right-angle corner along each axis.
    const double sx = xSign();
    const double up = ySign();
    // On a small square the inset corners cross over and the inset triangle turns inside out. The
    // signs make one test serve all four orientations, and paint fills the body only when it
    // passes.
    m_insetValid = sx * (m_q.at(2).x() - m_q.at(1).x()) >= 0 && up * (m_q.at(1).y() - m_q.at(0).y()) >= 0;
    setPolygon(m_p);
    if (m_label)
        placeControls();
}

QGraphicsScene* LmGraphicsSetSquare::graphicsScene() const
{
    return QGraphicsItem::scene();
}

void LmGraphicsSetSquare::rotateAroundCenter(double step)
{
    turnAbout(this, rotationCenter(), step);
}

QPointF LmGraphicsSetSquare::rotationCenter() const
{
    const QPointF p2 = m_p.at(1);
    // The level scale's mark 0: on the level leg, kScaleInset in from the right angle.
    return QPointF(p2.x() + xSign() * kScaleInset, p2.y());
}

QSizeF LmGraphicsSetSquare::iconSize(const QGraphicsItem* icon) const
{
    return icon ? icon->boundingRect().size() * m_buttonScale : QSizeF(58, 58);
}

QRectF LmGraphicsSetSquare::closeButtonRect() const
{
    const QSizeF s = iconSize(m_closeIcon);
    const QPointF q1 = m_q.at(0);
    const double bw = s.width(), bh = s.height();
    QPointF tl;
    // Centred on the inset corner at the end of the upright leg, then shifted. The vertical shift
    // points away from the right angle, so it changes sign with the side the level leg is on.
    // Orientation 0 takes its shift from the kind.
    switch (m_orientation) {
    case 1: tl = QPointF(q1.x() - bw / 2 + 20, q1.y() - bh - 15); break;
    case 2: tl = QPointF(q1.x() - bw / 2 - 20, q1.y() + 15); break;
    case 3: tl = QPointF(q1.x() - bw / 2 + 20, q1.y() + 15); break;
    default: tl = QPointF(q1.x() - bw / 2 + m_kind.closeOffset.x(), q1.y() - bh + m_kind.closeOffset.y()); break;
    }
    return QRectF(tl, s);
}

QRectF LmGraphicsSetSquare::rotateButtonRect() const
{
    const QSizeF s = iconSize(m_rotateIcon);
    const QPointF q3 = m_q.at(2);
    const double bh = s.height();
    QPointF tl;
    // Hangs on the inset corner at the end of the level leg. The 20 moves it down when that leg is
    // at the bottom and up when it is at the top.
    switch (m_orientation) {
    case 1: tl = QPointF(q3.x() - 20, q3.y() - bh / 2 + 20); break;
    case 2:
    case 3: tl = QPointF(q3.x() - 20, q3.y() - 20 - bh / 2); break;
    default: tl = QPointF(q3.x() + m_kind.rotateOffset.x(), q3.y() - bh / 2 + m_kind.rotateOffset.y()); break;
    }
    return QRectF(tl, s);
}

QRectF LmGraphicsSetSquare::scaleButtonRect() const
{
    const QSizeF s = iconSize(m_scaleIcon);
    const QPointF q3 = m_q.at(2);
    const double bh = s.height();
    QPointF tl;
    // Same height as the rotate button but farther toward the tip: 75 to the right of it in
    // orientation 2, 80 to the left in 1 and 3.
    switch (m_orientation) {
    case 1: tl = QPointF(q3.x() - 100, q3.y() - bh / 2 + 20); break;
    case 2: tl = QPointF(q3.x() + 55, q3.y() - 20 - bh / 2); break;
    case 3: tl = QPointF(q3.x() - 100, q3.y() - 20 - bh / 2); break;
    default: tl = QPointF(q3.x() + m_kind.scaleOffset.x(), q3.y() - bh / 2 + m_kind.scaleOffset.y()); break;
    }
    return QRectF(tl, s);
}

QPointF LmGraphicsSetSquare::labelPos() const
{
    const QRectF lr = m_label ? m_label->boundingRect() : QRectF();
    const double lw = lr.width(), lh = lr.height();
    const QPointF p2 = m_p.at(1);
    // Keeps the label inside the right angle, 18 and 13 from the legs. Its own width or height is
    // subtracted where it must grow leftward or upward, so the place depends on the current text.
    switch (m_orientation) {
    case 1: return QPointF(p2.x() - 18 - lw, p2.y() - lh - 13);
    case 2: return QPointF(p2.x() + 18, p2.y() + 13);
    case 3: return QPointF(p2.x() - 18 - lw, p2.y() + 13);
    default: return QPointF(p2.x() + 18, p2.y() - lh - 13);
    }
}

void LmGraphicsSetSquare::placeControls()
{
    // Runs during construction and painting alike, so each control is checked before use.
    if (m_closeIcon)
        m_closeIcon->setPos(closeButtonRect().topLeft());
    if (m_rotateIcon)
        m_rotateIcon->setPos(rotateButtonRect().topLeft());
    if (m_scaleIcon)
        m_scaleIcon->setPos(scaleButtonRect().topLeft());
    if (m_label)
        m_label->setPos(labelPos());
}

void LmGraphicsSetSquare::drawScale(QPainter* painter)
{
    painter->save();
    painter->setFont(scaleFont());
    const QFontMetrics metrics(painter->font());
    m_pixelsPerCm = kPixelsPerCentimetre;
    const double step = m_pixelsPerCm / 10.0;
    const bool dense = m_pixelsPerCm - 5 >= metrics.horizontalAdvance(QStringLiteral("00"));
    const int xs = xSign(), ys = ySign();
    const QPointF c = rotationCenter();
    const double w = m_frame.width(), h = m_frame.height();
    const QPointF p1 = m_p.at(0), p2 = m_p.at(1), p3 = m_p.at(2);
    // Whether mark i is drawn, and whether the scale ends at it.
    auto mark = [&](int i, double clearance, double gap, bool* draw) {
        // Clearance is the room from the leg to the hypotenuse along the mark; a mark breaks when
        // its length plus the gap exceeds it. Some kinds draw the first breaking mark and stop
        // there. Others stop without drawing it, except that a breaking mark at a multiple of ten
        // is still drawn and the scale goes on to the next index.
        const int length = markLength(i);
        const bool due = dense || i % 5 == 0;
        const bool breaks = length + gap > clearance;
        if (m_kind.drawsBreakingMark) {
            *draw = due;
            return breaks;
        }
        if (breaks && i % 10 != 0) {
            *draw = false;
            return true;
        }
        *draw = due;
        return false;
    };
    // Truncated like the ruler's count; a leg shorter than inset plus tail gives no marks.
    const int levelCount = int((w - kScaleInset - kScaleTail) / step);
    for (int i = 0; i < levelCount; ++i) {
        const double x = c.x() + i * step * xs;
        // Similar triangles: the room shrinks in proportion to the distance left to the tip. With
        // legs 400 and 200, a mark 100 from the tip has 200 * 100 / 400 = 50.
        const double clearance = w > 0 ? h * QLineF(p3, QPointF(x, c.y())).length() / w : 0.0;
        bool draw = false;
        const bool ends = mark(i, clearance, m_kind.levelClearance, &draw);
        if (draw)
            painter->drawLine(QPointF(x, c.y()), QPointF(x, c.y() - markLength(i) * ys));
        if (ends)
            break;
    }
    // The upright scale starts kScaleInset away from the level leg, toward the inside, so the two
    // scales do not meet in the corner. The sign follows the side that leg is on.
    const double inset = ys > 0 ? kScaleInset : -kScaleInset;
    const int uprightCount = int((h - kScaleInset - kScaleTail) / step);
    for (int j = 0; j < uprightCount; ++j) {
        const double y = c.y() - j * step * ys - inset;
        // The same proportion with the legs exchanged, measured from the upright leg's far end.
        const double clearance = h > 0 ? w * QLineF(p1, QPointF(p2.x(), y)).length() / h : 0.0;
        bool draw = false;
        const bool ends = mark(j, clearance, m_kind.uprightClearance, &draw);
        if (draw)
            painter->drawLine(QPointF(p2.x(), y), QPointF(p2.x() + markLength(j) * xs, y));
        if (ends)
            break;
    }
    painter->restore();
}

bool LmGraphicsSetSquare::claimPress(const QPointF& scenePos)
{
    m_ownInput = true;
    const QPointF p = mapFromScene(scenePos);
    if (p.x() < kScaleInset && p.y() > m_frame.height() - kScaleInset)
        return true;
    const QPointF p1 = m_p.at(0), p2 = m_p.at(1), p3 = m_p.at(2);
    // Inside the scale inset, or near the hypotenuse, the press handles the square. The hypotenuse
    // is no drawing edge, so its band is claimed before a leg is chosen.
    if (m_s.containsPoint(p, Qt::OddEvenFill) || bandAcross(p3, p1, kHypotenuseBand).containsPoint(p, Qt::OddEvenFill))
        return true;
    m_ownInput = false;
    // What remains lies along the legs: 1 is the level leg, 0 the upright one, which is also the
    // choice for a point outside the level band. projectOntoEdge reads this value, so claimPress
    // has to run first.
    m_drawEdge = band(p2, p3, kLegBand).containsPoint(p, Qt::OddEvenFill) ? 1 : 0;
    return false;
}

QPointF LmGraphicsSetSquare::projectOntoEdge(const QPointF& scenePos, double width) const
{
    QPointF p = mapFromScene(scenePos);
    const QRectF r = m_frame;
    if (m_drawEdge == 1)
        p.setY(m_orientation <= 1 ? r.bottom() + width / 2 : r.top() - width / 2);
    else if (m_drawEdge == 0)
        p.setX(m_orientation == 0 || m_orientation == 2 ? r.left() - width / 2 : r.right() + width / 2);
    return mapToScene(p);
}

QPainterPath LmGraphicsSetSquare::shape() const
{
    QPainterPath path;
    path.addPolygon(m_p);
    // addPolygon leaves the outline open, so it is closed here. Qt uses this shape for hit tests,
    // which keeps the empty half of the frame from catching presses.
    path.closeSubpath();
    return path;
}

void LmGraphicsSetSquare::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(outlineColor());
    if (m_insetValid) {
        painter->setBrush(QColor(255, 255, 255, 193));
        painter->drawPolygon(m_p, Qt::OddEvenFill);
        painter->setBrush(Qt::NoBrush);
    }
    drawScale(painter);
    painter->restore();
    // Repeated here because the label's size, and with it its place, changes with the text.
    placeControls();
}

void LmGraphicsSetSquare::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_ownInput)
        return;
    openGesture();
    // Scaling measures from this frame and point for the whole gesture rather than adding up
    // steps, so rounding does not build up.
    m_pressFrame = m_frame.toRect();
    m_pressPoint = event->pos().toPoint();
    if (rotateButtonRect().contains(event->pos())) {
        m_rotating = true;
        event->accept();
    } else if (scaleButtonRect().contains(event->pos())) {
        m_scaling = true;
        event->accept();
    } else {
        QGraphicsPolygonItem::mousePressEvent(event);
    }
    update();
}

void LmGraphicsSetSquare::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_ownInput)
        return;
    if (!m_rotating && !m_scaling) {
        setLabelText(QString());
        if (m_kind.drawsBreakingMark)
            event->accept();
        QGraphicsPolygonItem::mouseMoveEvent(event);
        return;
    }
    if (m_rotating) {
        rotateAroundCenter(dragStep(rotationCenter(), event->pos(), event->lastPos()));
        setLabelText(QString::number(shownAngle(m_angle)) + QChar(0x00B0));
    } else {
        const QRectF r(m_pressFrame);
        const QPoint m = event->pos().toPoint();
        // Positive d means dragging away from the right angle: rightward when the upright leg is
        // on the left, leftward otherwise.
        double d = (m_orientation == 0 || m_orientation == 2) ? m.x() - m_pressPoint.x() : m_pressPoint.x() - m.x();
        // Limits the width and lets the height follow by the kind's ratio, so both stop together.
        if (r.width() + d < m_kind.smallestWidth)
            d = m_kind.smallestWidth - r.width();
        if (r.width() + d > kLargestWidth)
            d = kLargestWidth - r.width();
        const double w = r.width() + d;
        const double h = w * m_kind.heightPerWidth;
        if (m_orientation == 0 || m_orientation == 2)
            applyFrame(QRectF(r.left(), r.top() + r.height() - h, w, h), m_orientation);
        else
            applyFrame(QRectF(r.left() - d, r.top(), w, h), m_orientation);
    }
    event->accept();
}

void LmGraphicsSetSquare::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_ownInput)
        return;
    // The instrument object hands over the release first; the page's own
    // release of the same gesture then finds it ended.
    if (!closeGesture()) {
        event->accept();
        return;
    }
    // A turn or a scaling that ends over the close button skips this branch and so does not close
    // the square.
    if (!m_rotating && !m_scaling) {
        if (closeButtonRect().contains(event->pos())) {
            event->accept();
            // Nothing of the object is used after this call.
            removeFromPage(this);
            return;
        }
        QGraphicsPolygonItem::mouseReleaseEvent(event);
        update();
        return;
    }
    m_rotating = false;
    m_scaling = false;
    event->accept();
    update();
}

QVariant LmGraphicsSetSquare::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // The page item's own handling sees the value first, and Qt receives what it returns.
    return QGraphicsPolygonItem::itemChange(change, LmGraphicsItem::itemChange(change, value));
}

void LmGraphicsSetSquare::copyItemParameters(LmItem* target) const
{
    auto* square = dynamic_cast<LmGraphicsSetSquare*>(target);
    // Both kinds share this base, so the cast alone would accept the other one; its frame would
    // not fit this kind's ratio.
    if (!square || square->type() != type())
        return;
    square->setPos(pos());
    square->setTransform(transform());
    // Corners and insets are rebuilt from frame and orientation, so they need no copying of their
    // own.
    square->applyFrame(m_frame, m_orientation);
}

void LmGraphicsSetSquare::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    // The orientation is saved beside the frame because the frame alone does not tell which corner
    // holds the right angle.
    exportInstrument(this, doc, element, resDir, QLatin1String(m_kind.infoName),
                     {{QStringLiteral("rect"), LmQtConvert::rectFToString(m_frame)},
                      {QStringLiteral("angle"), QString::number(m_angle, 'g', 6)},
                      {QStringLiteral("orientation"), QString::number(m_orientation)}});
    if (type() == LmMathKind::SetSquare)
        qCDebug(lmMathLog) << "export GaugeTriangleInfo =====" << LmQtConvert::rectFToString(m_frame) << m_angle;
}

void LmGraphicsSetSquare::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    const QDomElement info = importInstrumentBase(this, doc, element, QLatin1String(m_kind.infoName));
    if (!element)
        return;
    QRectF frame = LmQtConvert::stringToRectF(info.attribute(QStringLiteral("rect"), QString()));
    // A frame the set square cannot show (not finite, far off, or sized
    // beyond what scaling reaches) gives way to the first frame.
    if (!std::isfinite(frame.x()) || !std::isfinite(frame.y()) || !std::isfinite(frame.width())
        || !std::isfinite(frame.height()) || qAbs(frame.x()) > 1e7 || qAbs(frame.y()) > 1e7 || frame.width() <= 0
        || frame.height() <= 0 || frame.width() > kLargestWidth || frame.height() > kLargestWidth) {
        qCWarning(lmMathLog) << "set square: unusable saved frame, the first one is used";
        frame = QRectF(m_kind.initialFrame.toRect());
        // The notice is given only when a rectangle was saved and could not be used; a missing one
        // falls back without it.
        if (info.hasAttribute(QStringLiteral("rect")))
            keepElementRead(*element, tr("A set square's frame cannot be shown; it shows its first frame."));
    }
    // Missing or unreadable text gives 0, and applyFrame turns a number such as 7 into 0 as well.
    const int orientation = info.attribute(QStringLiteral("orientation"), QString()).toInt();
    applyFrame(frame, orientation);
    const double a = info.attribute(QStringLiteral("angle"), QString()).toDouble();
    m_angle = std::isfinite(a) ? a : 0.0;
    update();
    if (type() == LmMathKind::SetSquare)
        qCDebug(lmMathLog) << "impport GaugeTriangleInfo =====" << frame << m_angle;
    importInstrumentItemPart(this, doc, element, resDir);
}

// ---------------------------------------------------------------- the two kinds

LmGraphicsTriangle::LmGraphicsTriangle() : LmGraphicsSetSquare(thirtySixty(), false)
{
}

LmItem* LmGraphicsTriangle::deepCopy() const
{
    // The copy is built as the same kind, which the type check in copyItemParameters requires. It
    // keeps the new identifier from its constructor.
    auto* copy = new LmGraphicsTriangle;
    copyItemParameters(copy);
    return copy;
}

LmGraphicsIsoscelesTriangle::LmGraphicsIsoscelesTriangle() : LmGraphicsSetSquare(fortyFive(), true)
{
}

LmItem* LmGraphicsIsoscelesTriangle::deepCopy() const
{
    // Built through its own constructor so that it gets the 45 degree table and the flip icons
    // before the frame is copied in.
    auto* copy = new LmGraphicsIsoscelesTriangle;
    copyItemParameters(copy);
    return copy;
}
