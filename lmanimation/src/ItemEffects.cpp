/*
 * Draws the single frames of item effects, turning the frame value kept by ItemBase into a picture
 * of the item. The logical renderers hand a scale, an angle and an opacity to drawLogical, and
 * those with a repeating motion work their value out in setFrame before passing the frame on. The
 * device renderers work in device pixels: they squeeze or clip the source pixmap themselves, or
 * give drawOnPage a function that places it. Depending on the effect, the frame is a progress from
 * 0 to 1 or a running time. A renderer whose picture leaves the item's bounds widens
 * boundingRectFor to match.
 */
#include "ItemEffects.h"
#include "ItemEffectTypes.h"

#include <QEasingCurve>
#include <QGraphicsItem>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

// The effects' own approximation of pi.
constexpr double Pi = 3.14;

// The remainder of int(f) by m, for elapsed milliseconds.
int elapsedIn(qreal f, int m)
{
    // The value is bounded first, as converting a double too large for an int is undefined.
    // Negative times count as 0; 1234.7 with m 500 gives 234.
    const int t = int(qBound(qreal(0), f, qreal(1e9)));
    return t % m;
}

// The source rectangle grown by 1.3 about its centre: room for a swing or a beat.
QRectF grownForBeat(const QRectF& sourceRect)
{
    // The factor equals the heartbeat's peak scale of 1.3, so a smaller one would cut off the
    // beat. A source of 100 by 50 becomes 130 by 65.
    QRectF r(0, 0, sourceRect.width() * 1.3, sourceRect.height() * 1.3);
    r.moveCenter(sourceRect.center());
    return r;
}

} // namespace

// ---- logical renderers ---------------------------------------------------------

ItemTransparent::ItemTransparent(QGraphicsItem* item) : ItemBase(item, QRectF()) {}

void ItemTransparent::draw(QPainter* painter)
{
    drawLogical(painter, 1, 0, frame());
}

ItemFlashing::ItemFlashing(QGraphicsItem* item) : ItemBase(item, QRectF()) {}

void ItemFlashing::setFrame(qreal value)
{
    // One blink takes 500 ms: opacity is 1 at 0, about 0 at 250 and near 1 again at 499. The
    // absolute value keeps the second half from going negative.
    m_opacity = qAbs(qCos(elapsedIn(value, 500) * Pi / 500));
    ItemBase::setFrame(value);
}

void ItemFlashing::draw(QPainter* painter)
{
    drawLogical(painter, 1, 0, m_opacity);
}

ItemScale::ItemScale(QGraphicsItem* item) : ItemBase(item, QRectF()) {}

void ItemScale::draw(QPainter* painter)
{
    // The frame itself is the scale. The -1 stands in the place of an opacity, for effects that do
    // not set one.
    drawLogical(painter, frame(), 0, -1);
}

ItemRotate::ItemRotate(QGraphicsItem* item, bool fading) : ItemBase(item, QRectF()), m_fading(fading) {}

// A turning item stays within a square whose side is its diagonal, so the bounds hold at any
// angle. An item of 30 by 40 needs a square of 50.
QRectF ItemRotate::boundingRectFor(const QRectF& sourceRect) const
{
    const int d1 = whole(QLineF(sourceRect.topLeft(), sourceRect.bottomRight()).length());
    const int d2 = whole(QLineF(sourceRect.topRight(), sourceRect.bottomLeft()).length());
    const int side = qMax(d1, d2);
    QRectF square(0, 0, side, side);
    square.moveCenter(sourceRect.center());
    return square;
}

void ItemRotate::draw(QPainter* painter)
{
    const qreal f = frame();
    // The frame has two meanings here. When fading it is a progress, so 0.25 gives 90 degrees at a
    // quarter of the opacity; otherwise it is elapsed milliseconds with a full turn every 250, so
    // 125 gives 180 degrees.
    if (m_fading)
        drawLogical(painter, 1, 360 * f, f);
    else
        drawLogical(painter, 1, elapsedIn(f, 250) * 360.0 / 250, -1);
}

ItemShaking::ItemShaking(QGraphicsItem* item) : ItemBase(item, QRectF()) {}

void ItemShaking::setFrame(qreal value)
{
    // A swing lasts 200 ms: about 5 degrees one way at 50, back through 0 near 100, and 5 degrees
    // the other way at 150.
    m_angle = 5 * qSin(elapsedIn(value, 200) * Pi / 100);
    ItemBase::setFrame(value);
}

QRectF ItemShaking::boundingRectFor(const QRectF& sourceRect) const
{
    return grownForBeat(sourceRect);
}

void ItemShaking::draw(QPainter* painter)
{
    drawLogical(painter, 1, m_angle, -1);
}

ItemHeartbeating::ItemHeartbeating(QGraphicsItem* item) : ItemBase(item, QRectF()) {}

void ItemHeartbeating::setFrame(qreal value)
{
    const int t = elapsedIn(value, 500);
    // Each beat of 500 ms swells to 1.3 at 75 and is back near 1 at 150, then shrinks more slowly
    // to 0.9 at 325 and returns.
    m_scale = t < 150 ? 1 + 0.3 * qSin(t * Pi / 150) : 1 - 0.1 * qSin((t - 150) * Pi / 350);
    ItemBase::setFrame(value);
}

QRectF ItemHeartbeating::boundingRectFor(const QRectF& sourceRect) const
{
    return grownForBeat(sourceRect);
}

void ItemHeartbeating::draw(QPainter* painter)
{
    drawLogical(painter, m_scale, 0, -1);
}

// ---- device renderers ----------------------------------------------------------

ItemFlip::ItemFlip(QGraphicsItem* item) : ItemBase(item, QRectF()) {}

void ItemFlip::draw(QPainter* painter)
{
    painter->save();
    QPoint offset;
    const QPixmap picture = sourcePixmap(Qt::DeviceCoordinates, &offset, PadToEffectiveBoundingRect);
    const QPointF c = sourceBoundingRect(Qt::DeviceCoordinates).center();
    // Qt applies these steps to a point in reverse: the centre moves to the origin, the width is
    // scaled, and the centre moves back. The cosine reaches about 0 at frame 157, where the
    // picture is edge-on, and turns negative after it, which mirrors the picture.
    QTransform t;
    t.translate(c.x(), c.y());
    t.scale(qCos(frame() / 100), 1);
    t.translate(-c.x(), -c.y());
    // The pixmap and its offset are already in device pixels, so the painter's own transform is
    // dropped first; otherwise it would be applied twice.
    painter->setWorldTransform(QTransform());
    painter->setWorldTransform(t, true);
    painter->drawPixmap(QPointF(offset), picture);
    painter->restore();
}

ItemDrop::ItemDrop(QGraphicsItem* item, const QRectF& pageRect) : ItemBase(item, pageRect) {}

// The item falls from the top of the page, so the area to repaint is the page and not the item's
// own rectangle.
QRectF ItemDrop::boundingRectFor(const QRectF& sourceRect) const
{
    Q_UNUSED(sourceRect)
    return pageInViews();
}

void ItemDrop::draw(QPainter* painter)
{
    drawOnPage(painter, [](const QRectF& r, const QRectF&, QPoint offset, qreal f) {
        // The curve touches 1 and springs back several times before the end. With the page top at
        // 0 and a resting place at 300, a value of 0.5 draws the item at 150.
        const qreal v = QEasingCurve(QEasingCurve::OutBounce).valueForProgress(f);
        return QPointF(offset.x(), whole(r.top() + v * (offset.y() - r.top())));
    });
}

ItemFloat::ItemFloat(QGraphicsItem* item, const QRectF& pageRect, int direction, bool entering)
    : ItemBase(item, pageRect), m_direction(direction), m_entering(entering)
{
}

QRectF ItemFloat::boundingRectFor(const QRectF& sourceRect) const
{
    Q_UNUSED(sourceRect)
    return pageInViews();
}

void ItemFloat::draw(QPainter* painter)
{
    // 200 item units in device pixels.
    const qreal itemWidth = item() ? item()->boundingRect().width() : 0;
    drawOnPage(painter, [=](const QRectF&, const QRectF& s, QPoint offset, qreal f) {
        // An item 100 units wide that covers 150 pixels moves 300 pixels. A width of 0 gives no
        // movement, which avoids dividing by it.
        const qreal distance = itemWidth > 0 ? 200 * s.width() / itemWidth : 0;
        const qreal g = (1 - f) * distance;
        // At frame 1 the item is in place either way. At frame 0 with ED_L2R an entering item lies
        // the full distance to the left, a leaving one the same distance to the right.
        const qreal toward = m_entering ? -g : g;
        qreal x = offset.x(), y = offset.y();
        switch (m_direction) {
        case ED_L2R: x = whole(x + toward); break;
        case ED_R2L: x = whole(x - toward); break;
        case ED_T2B: y = whole(y + toward); break;
        case ED_B2T: y = whole(y - toward); break;
        default: break;
        }
        return QPointF(x, y);
    });
}

ItemTranslate::ItemTranslate(QGraphicsItem* item, const QRectF& pageRect, int direction)
    : ItemBase(item, pageRect), m_direction(direction)
{
}

QRectF ItemTranslate::boundingRectFor(const QRectF& sourceRect) const
{
    Q_UNUSED(sourceRect)
    return pageInViews();
}

void ItemTranslate::draw(QPainter* painter)
{
    drawOnPage(painter, [this](const QRectF& r, const QRectF& s, QPoint offset, qreal f) {
        // At frame 1 the item is in place; at frame 0 it lies just past a page edge. For ED_L2R,
        // with the page's right edge at 800 and the item at 300, frame 0 draws it at 800 and frame
        // 0.5 at 550.
        const qreal h = 1 - f;
        qreal x = offset.x(), y = offset.y();
        switch (m_direction) {
        case ED_L2R: x = whole(h * (r.right() - s.left()) + x); break;
        case ED_R2L: x = whole(x - h * (s.right() - r.left())); break;
        case ED_T2B: y = whole(h * (r.bottom() - s.top()) + y); break;
        case ED_B2T: y = whole(y - h * (s.bottom() - r.top())); break;
        default: break;
        }
        return QPointF(x, y);
    });
}

ItemErase::ItemErase(QGraphicsItem* item, int direction, bool entering)
    : ItemBase(item, QRectF()), m_direction(direction), m_entering(entering)
{
}

void ItemErase::draw(QPainter* painter)
{
    painter->save();
    QPoint offset;
    const QPixmap picture = sourcePixmap(Qt::DeviceCoordinates, &offset, PadToEffectiveBoundingRect);
    const QRectF s = sourceBoundingRect(Qt::DeviceCoordinates);
    const qreal f = frame();
    // An entering item shows the part next to the named edge; a leaving one
    // keeps the part away from it.
    const qreal w = s.width() * f, h = s.height() * f;
    QRectF k = s;
    switch (m_direction) {
    // For an item from 0 to 200 at frame 0.25, entering shows 0 to 50 and leaving shows 150 to
    // 200.
    case ED_L2R: m_entering ? k.setRight(s.left() + w) : k.setLeft(s.right() - w); break;
    case ED_R2L: m_entering ? k.setLeft(s.right() - w) : k.setRight(s.left() + w); break;
    case ED_T2B: m_entering ? k.setBottom(s.top() + h) : k.setTop(s.bottom() - h); break;
    case ED_B2T: m_entering ? k.setTop(s.bottom() - h) : k.setBottom(s.top() + h); break;
    default: break;
    }
    // A clip is read in the transform in force when it is set, so the reset must come before it: k
    // is in device pixels. The restore below brings back both the transform and the earlier clip.
    painter->setWorldTransform(QTransform());
    painter->setClipRect(k, Qt::ReplaceClip);
    painter->drawPixmap(QPointF(offset), picture);
    painter->restore();
}

ItemShutters::ItemShutters(QGraphicsItem* item, int direction) : ItemBase(item, QRectF()), m_direction(direction) {}

void ItemShutters::draw(QPainter* painter)
{
    painter->save();
    QPoint offset;
    const QPixmap picture = sourcePixmap(Qt::DeviceCoordinates, &offset, PadToEffectiveBoundingRect);
    const QRectF s = sourceBoundingRect(Qt::DeviceCoordinates);
    const qreal f = frame();
    constexpr int bands = 14;
    QPainterPath clip;
    // The bands touch: their union, not their alternation, is the clip.
    clip.setFillRule(Qt::WindingFill);
    // Each band opens from its left or top edge, and at frame 1 the bands meet and show the whole
    // item. At a width of 280 a band is 20 wide, so frame 0.5 shows 0 to 10, 20 to 30 and so on. A
    // direction other than ED_Verticality gives bands stacked from top to bottom.
    if (m_direction == ED_Verticality) {
        const float w = float(s.width()) / bands;
        for (int i = 0; i < bands; ++i)
            clip.addRect(QRectF(s.left() + i * w, s.top(), w * f, s.height()));
    } else {
        const float h = float(s.height()) / bands;
        for (int i = 0; i < bands; ++i)
            clip.addRect(QRectF(s.left(), s.top() + i * h, s.width(), h * f));
    }
    painter->setWorldTransform(QTransform());
    painter->setClipPath(clip, Qt::ReplaceClip);
    painter->drawPixmap(QPointF(offset), picture);
    painter->restore();
}
