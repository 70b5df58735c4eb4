/*
 * Draws the straight ruler and turns pointer gestures into moving, turning, stretching, closing or
 * drawing along its edge. claimPress decides first who owns a press and records it in m_ownInput,
 * which the three mouse handlers check before acting. A press sets at most one of the rotating,
 * stretching and close flags, moves act on that flag, and the release clears it. Button places,
 * the scale and the edge all derive from rect() in the item's own coordinates, so they hold at any
 * rotation.
 */
#include "LmGraphicsRuler.h"

#include "LmMathSubLog.h"

#include "LmCoreGraphicsScene.h"
#include "LmItemKinds.h"
#include "LmQtConvert.h"

#include <QDomDocument>
#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSvgItem>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace {

const QRectF kDefaultRect(0, 0, 967, 169);

// A saved rectangle the ruler can show: finite, its length within the
// stretch bounds, its breadth positive.
QRectF usableRect(const QRectF& r)
{
    // Anything not finite, far off or without a usable height falls back to the default as a
    // whole, while a finite width out of bounds is only clamped: a saved width of 120 comes back
    // as 300 with its own position and height.
    if (!std::isfinite(r.x()) || !std::isfinite(r.y()) || !std::isfinite(r.width()) || !std::isfinite(r.height())
        || r.height() <= 0 || r.height() > LmGraphicsRuler::kMaxLength || qAbs(r.x()) > 1e7 || qAbs(r.y()) > 1e7)
        return kDefaultRect;
    return QRectF(r.topLeft(), QSizeF(qBound(LmGraphicsRuler::kMinLength, r.width(), LmGraphicsRuler::kMaxLength),
                                      r.height()));
}

} // namespace

LmGraphicsRuler::LmGraphicsRuler() : QGraphicsRectItem(nullptr)
{
    setRect(kDefaultRect);
    initInstrumentItem(this);
    setDelegate(new LmGaugeItemDelegate(this, nullptr, 0));
    m_rotateIcon = addIcon(QStringLiteral(":/LmGauge/res/imgs/rotate.svg"), this);
    m_stretchIcon = addIcon(QStringLiteral(":/LmGauge/res/imgs/zoom.svg"), this);
    addLengthLabel(this);
    setData(LmDataKind, 6);
    setFlag(ItemIsSelectable, false);
    setUuid(QUuid::createUuid());
}

LmGraphicsRuler::~LmGraphicsRuler() = default;

void LmGraphicsRuler::showLength(double value)
{
    // The value is divided by 1000 before display, so 12500 shows as 12.50 followed by the unit.
    setLabelText(QString::number(value / 1000, 'f', 2) + tr("cm"));
}

QGraphicsScene* LmGraphicsRuler::graphicsScene() const
{
    return QGraphicsItem::scene();
}

void LmGraphicsRuler::rotateAroundCenter(double step)
{
    qCDebug(lmMathLog) << "this->angle ====" << step;
    turnAbout(this, rotationCenter(), step);
}

QPointF LmGraphicsRuler::rotationCenter() const
{
    const QRectF r = rect();
    // This is the point where the scale's mark 0 starts: on the top edge, kScaleInset in from the
    // left. Turning about it keeps the zero mark still on the page.
    return QPointF(r.x() + kScaleInset, r.y());
}

QRectF LmGraphicsRuler::buttonRect(const QGraphicsItem* icon, double offset) const
{
    const QRectF r = rect();
    // Without an icon the button still gets a 58 by 58 area, so hit tests work before the icons
    // exist.
    const QSizeF size = icon ? icon->boundingRect().size() * m_buttonScale : QSizeF(58, 58);
    // The offset runs from the ruler's right edge to the button's left edge, so the buttons follow
    // that edge while stretching. On a width of 967 the close button starts at 710, rotate at 797
    // and stretch at 884.
    return QRectF(QPointF(r.right() - offset, (r.height() - kScaleInset - size.height()) / 2), size);
}

QRectF LmGraphicsRuler::closeButtonRect() const
{
    return buttonRect(m_closeIcon, 257);
}

QRectF LmGraphicsRuler::rotateButtonRect() const
{
    return buttonRect(m_rotateIcon, 170);
}

QRectF LmGraphicsRuler::stretchButtonRect() const
{
    return buttonRect(m_stretchIcon, 83);
}

QRectF LmGraphicsRuler::stretchHandleRect() const
{
    return stretchButtonRect();
}

int LmGraphicsRuler::markCount() const
{
    const double step = m_pixelsPerCm / 10.0;
    // The cast drops a partial step, so the last mark stays clear of the tail. A width too short
    // for inset and tail gives zero or less, and the loop in drawScale then draws nothing.
    return int((rect().width() - kScaleInset - kScaleTail) / step);
}

void LmGraphicsRuler::drawScale(QPainter* painter)
{
    painter->save();
    painter->setFont(scaleFont());
    const QFontMetrics metrics(painter->font());
    // Set this before calling markCount, which divides by the same field; otherwise the count and
    // the spacing could disagree.
    m_pixelsPerCm = kPixelsPerCentimetre;
    const double step = m_pixelsPerCm / 10.0;
    const int count = markCount();
    // When a centimetre is too narrow for two digits plus 5 units of room, only every fifth mark
    // is drawn. Skipped marks still use up their index, so the others keep their places.
    const bool dense = m_pixelsPerCm - 5 >= metrics.horizontalAdvance(QStringLiteral("00"));
    const QPointF c = rotationCenter();
    for (int i = 0; i < count; ++i) {
        if (!dense && i % 5 != 0)
            continue;
        const double x = c.x() + i * step;
        painter->drawLine(QPointF(x, c.y()), QPointF(x, c.y() + markLength(i)));
    }
    painter->restore();
}

bool LmGraphicsRuler::claimPress(const QPointF& scenePos)
{
    // Claimed by default; only a press on the edge band gives up ownership below, and the mouse
    // handlers then ignore the whole gesture.
    m_ownInput = true;
    const QPointF p = mapFromScene(scenePos);
    // This test comes before the band test, so a press left of the zero mark handles the ruler
    // even when it lies on the edge.
    if (p.x() < kScaleInset)
        return true;
    const QRectF r = rect();
    // The band is a slanted strip reaching kEdgeBand above and below the top edge. For an edge
    // from (0, 0) to (967, 0) its corners are (10, -10), (977, -10), (957, 10) and (-10, 10).
    const QPolygonF band(QVector<QPointF>{r.topLeft() + QPointF(kEdgeBand, -kEdgeBand), r.topRight() + QPointF(kEdgeBand, -kEdgeBand),
                         r.topRight() + QPointF(-kEdgeBand, kEdgeBand), r.topLeft() + QPointF(-kEdgeBand, kEdgeBand)});
    if (band.containsPoint(p, Qt::OddEvenFill)) {
        m_ownInput = false;
        return false;
    }
    return true;
}

QPointF LmGraphicsRuler::projectOntoEdge(const QPointF& scenePos, double width) const
{
    QPointF p = mapFromScene(scenePos);
    p.setY(rect().y() - width / 2);
    return mapToScene(p);
}

void LmGraphicsRuler::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // The icons are placed again on each paint because stretching moves the right edge they hang
    // from.
    m_closeIcon->setPos(closeButtonRect().topLeft());
    m_rotateIcon->setPos(rotateButtonRect().topLeft());
    m_stretchIcon->setPos(stretchButtonRect().topLeft());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(outlineColor());
    painter->setBrush(fillColor());
    painter->drawRoundedRect(rect(), 8, 8);
    painter->setBrush(QColor(255, 255, 255, 193));
    painter->drawRect(rect());
    drawScale(painter);
    if (m_rotating) {
        const QPointF c = rotationCenter();
        painter->setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This
        // is the quarter to the lower right of the centre, the part lying on the ruler.
        painter->drawArc(QRect(int(c.x() - 15), int(c.y() - 15), 30, 30), 270 * 16, 90 * 16);
    }
    painter->restore();
}

void LmGraphicsRuler::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_ownInput)
        return;
    openGesture();
    const QPointF p = event->pos();
    if (rotateButtonRect().contains(p)) {
        m_rotating = true;
        event->accept();
    } else if (stretchButtonRect().contains(p)) {
        m_stretching = true;
        event->accept();
    } else if (closeButtonRect().contains(p)) {
        m_closePressed = true;
        event->accept();
    } else {
        // Elsewhere on the body Qt's own handling takes the press, which is what a plain move of
        // the item builds on.
        QGraphicsRectItem::mousePressEvent(event);
    }
}

void LmGraphicsRuler::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_ownInput)
        return;
    if (!m_rotating && !m_stretching) {
        setLabelText(QString());
        QGraphicsRectItem::mouseMoveEvent(event);
        return;
    }
    if (m_stretching) {
        const QRectF r = rect();
        // Both positions are in item coordinates, so a turned ruler grows along its own length.
        // The left end stays fixed.
        double d = event->pos().x() - event->lastPos().x();
        if (!std::isfinite(d))
            d = 0;
        // The step is cut to what still fits instead of being dropped: at width 310 a step of -50
        // becomes -10 and the ruler stops at exactly 300.
        if (r.width() + d < kMinLength)
            d = kMinLength - r.width();
        if (r.width() + d > kMaxLength)
            d = kMaxLength - r.width();
        setRect(QRectF(r.topLeft(), QSizeF(r.width() + d, r.height())));
    }
    if (m_rotating) {
        const double step = dragStep(rotationCenter(), event->pos(), event->lastPos());
        qCDebug(lmMathLog) << "currentLine ====" << step;
        rotateAroundCenter(step);
        const int shown = shownAngle(m_angle);
        qCDebug(lmMathLog) << "tempAngle ====" << shown << m_angle;
        setLabelText(QString::number(shown) + QChar(0x00B0));
    }
    event->accept();
}

void LmGraphicsRuler::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_ownInput)
        return;
    // The instrument object hands over the release first; the page's own
    // release of the same gesture then finds it ended.
    if (!closeGesture()) {
        event->accept();
        return;
    }
    m_stretching = false;
    // The flag is copied and cleared at once, so none of the returns below can carry it into the
    // next gesture.
    const bool closePressed = m_closePressed;
    m_closePressed = false;
    if (m_rotating) {
        m_rotating = false;
        const QPointF c = rotationCenter();
        // Repaints the quarter circle that marked the turning centre, now that m_rotating no
        // longer draws it.
        update(QRectF(c, QSizeF(15, 15)));
        event->accept();
        return;
    }
    if (closeButtonRect().contains(event->pos())) {
        // Closing needs both the press and the release on the close button. The event is accepted
        // first and no member is used after the removal.
        if (closePressed) {
            event->accept();
            removeFromPage(this);
        }
        return;
    }
    QGraphicsRectItem::mouseReleaseEvent(event);
}

QVariant LmGraphicsRuler::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemVisibleHasChanged) {
        // A visibility change can arrive before the icons are created, hence the null checks.
        if (m_closeIcon)
            m_closeIcon->setParentItem(this);
        if (m_rotateIcon)
            m_rotateIcon->setParentItem(this);
    }
    return QGraphicsRectItem::itemChange(change, LmGraphicsItem::itemChange(change, value));
}

LmItem* LmGraphicsRuler::deepCopy() const
{
    auto* copy = new LmGraphicsRuler;
    copyItemParameters(copy);
    return copy;
}

void LmGraphicsRuler::copyItemParameters(LmItem* target) const
{
    auto* ruler = dynamic_cast<LmGraphicsRuler*>(target);
    // A null target or another kind of item is left untouched.
    if (!ruler)
        return;
    ruler->setPos(pos());
    ruler->setRect(rect());
    ruler->setTransform(transform());
}

void LmGraphicsRuler::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    exportInstrument(this, doc, element, resDir, QStringLiteral("GaugeRulerInfo"),
                     {{QStringLiteral("rect"), LmQtConvert::rectFToString(rect())},
                      {QStringLiteral("angle"), QString::number(m_angle, 'g', 6)}});
}

void LmGraphicsRuler::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    const QDomElement info = importInstrumentBase(this, doc, element, QStringLiteral("GaugeRulerInfo"));
    // The base import runs even without an element; the ruler's own attributes need one.
    if (!element)
        return;
    setRect(usableRect(LmQtConvert::stringToRectF(info.attribute(QStringLiteral("rect"), QString()))));
    const double a = info.attribute(QStringLiteral("angle"), QString()).toDouble();
    m_angle = std::isfinite(a) ? a : 0.0;
    update();
    qCDebug(lmMathLog) << "impport ruler =====" << rect() << m_angle;
    importInstrumentItemPart(this, doc, element, resDir);
}
