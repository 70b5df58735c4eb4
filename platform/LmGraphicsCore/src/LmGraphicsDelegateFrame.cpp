/*
 * Draws an outline with handles around a delegate's item and lets the mouse move, turn or resize
 * that item. A press picks a handle by hit test and records the item's state; moves then compute
 * the new state from that record, and the release ends the gesture. The delegate is told of the
 * start and end, and is asked to place the handles again after a change. The frame keeps its
 * rectangle in scene coordinates, while resizing is worked out in the item's own coordinates.
 */
#include "LmGraphicsDelegateFrame.h"

#include "LmGraphicsItemDelegate.h"
#include "LmResizableGraphicsItem.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPainter>
#include <QPointer>
#include <QtMath>

namespace {
constexpr qreal kHandle = 12.0;       // handle square size
constexpr qreal kRotateDistance = 36; // rotation handle above the top edge
}

class LmGraphicsDelegateFramePrivate
{
public:
    // A QPointer turns null when the delegate dies, so the frame can outlive it.
    QPointer<LmGraphicsItemDelegate> delegate;
    QMarginsF margins;
    bool handlesVisible = true;

    // Gesture state.
    LmGraphicsDelegateFrame::Handle handle = LmGraphicsDelegateFrame::HandleNone;
    // Filled at the press. Moves start from these values and not from the previous move, so
    // rounding errors do not add up during a drag.
    QPointF pressScene;
    QRectF startLocal;          // item bounding rectangle at the press
    QTransform startTransform;  // item transform at the press
    QTransform startSceneInv;   // inverse scene transform at the press
    QPointF startPos;
    QSizeF startSize;
    qreal startRotation = 0;
    QPointF centerScene;

    QPointF handlePoint(LmGraphicsDelegateFrame::Handle h, const QRectF& r) const
    {
        switch (h) {
        case LmGraphicsDelegateFrame::HandleTopLeft: return r.topLeft();
        case LmGraphicsDelegateFrame::HandleTop: return QPointF(r.center().x(), r.top());
        case LmGraphicsDelegateFrame::HandleTopRight: return r.topRight();
        case LmGraphicsDelegateFrame::HandleRight: return QPointF(r.right(), r.center().y());
        case LmGraphicsDelegateFrame::HandleBottomRight: return r.bottomRight();
        case LmGraphicsDelegateFrame::HandleBottom: return QPointF(r.center().x(), r.bottom());
        case LmGraphicsDelegateFrame::HandleBottomLeft: return r.bottomLeft();
        case LmGraphicsDelegateFrame::HandleLeft: return QPointF(r.left(), r.center().y());
        case LmGraphicsDelegateFrame::HandleRotate: return QPointF(r.center().x(), r.top() - kRotateDistance);
        default: return r.center();
        }
    }

    // The delegate's flags choose the handles, for painting and hit testing alike. HandleMove ends
    // in the default branch: it has no square, and handleAt finds it by the outline instead, even
    // while the handles are hidden.
    bool handleEnabled(LmGraphicsDelegateFrame::Handle h) const
    {
        if (!delegate || !handlesVisible)
            return false;
        const int f = delegate->lmflags();
        switch (h) {
        case LmGraphicsDelegateFrame::HandleTopLeft:
        case LmGraphicsDelegateFrame::HandleTopRight:
        case LmGraphicsDelegateFrame::HandleBottomRight:
        case LmGraphicsDelegateFrame::HandleBottomLeft:
            return f & LmGraphicsFlagCorners;
        case LmGraphicsDelegateFrame::HandleLeft:
        case LmGraphicsDelegateFrame::HandleRight:
            return f & LmGraphicsFlagResizeH;
        case LmGraphicsDelegateFrame::HandleTop:
        case LmGraphicsDelegateFrame::HandleBottom:
            return f & LmGraphicsFlagResizeV;
        case LmGraphicsDelegateFrame::HandleRotate:
            return f & LmGraphicsFlagRotate;
        default:
            return false;
        }
    }
};

LmGraphicsDelegateFrame::LmGraphicsDelegateFrame(LmGraphicsItemDelegate* delegate)
    : d(new LmGraphicsDelegateFramePrivate)
{
    d->delegate = delegate;
    setData(LmDataHelperItem, true);
    setZValue(1e6);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setPen(Qt::NoPen);
}

LmGraphicsDelegateFrame::~LmGraphicsDelegateFrame() = default;

LmGraphicsItemDelegate* LmGraphicsDelegateFrame::delegate() const
{
    return d->delegate.data();
}

void LmGraphicsDelegateFrame::setFrameMargins(qreal left, qreal top, qreal right, qreal bottom)
{
    d->margins = QMarginsF(left, top, right, bottom);
    updateGeometry();
}

QMarginsF LmGraphicsDelegateFrame::frameMargins() const
{
    return d->margins;
}

void LmGraphicsDelegateFrame::setHandlesVisible(bool visible)
{
    d->handlesVisible = visible;
    update();
}

bool LmGraphicsDelegateFrame::handlesVisible() const
{
    return d->handlesVisible;
}

void LmGraphicsDelegateFrame::updateGeometry()
{
    QGraphicsItem* item = d->delegate ? d->delegate->delegated() : nullptr;
    if (!item)
        return;
    prepareGeometryChange();
    // Scene bounds become the frame's own rectangle, which fits only while the frame itself sits
    // unmoved and unscaled in the scene. For a turned item this is the upright box around it: a
    // 100 by 100 item at 45 degrees gets about 141 by 141, plus margins.
    setRect(item->sceneBoundingRect().marginsAdded(d->margins));
}

LmGraphicsDelegateFrame::Handle LmGraphicsDelegateFrame::handleAt(const QPointF& pos) const
{
    const QRectF r = rect();
    // The hit square is 24 wide, twice the drawn one. Where squares overlap on a small item, the
    // lower enum value wins: on a frame from 0 to 20, x = 5 on the top edge lies in both the
    // top-left and the top square and gives top-left.
    for (int h = HandleTopLeft; h <= HandleRotate; ++h) {
        const Handle handle = Handle(h);
        if (!d->handleEnabled(handle))
            continue;
        const QPointF p = d->handlePoint(handle, r);
        if (QRectF(p.x() - kHandle, p.y() - kHandle, 2 * kHandle, 2 * kHandle).contains(pos))
            return handle;
    }
    // The outline band moves the item; the inside belongs to the item itself.
    const QRectF outer = r.adjusted(-4, -4, 4, 4);
    const QRectF inner = r.adjusted(4, 4, -4, -4);
    if (outer.contains(pos) && !inner.contains(pos))
        return HandleMove;
    return HandleNone;
}

QRectF LmGraphicsDelegateFrame::boundingRect() const
{
    // Leaves room for the hit squares and the rotation handle. With the top edge at 100, that
    // handle is centred at 64 and its hit square starts at 52; the bounds start at 50.
    return rect().adjusted(-kHandle - 2, -kHandle - kRotateDistance - 2, kHandle + 2, kHandle + 2);
}

void LmGraphicsDelegateFrame::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    const QRectF r = rect();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPen outline(QColor(0x1e, 0x90, 0xff), 1.5);
    // A cosmetic pen keeps its width on screen at any zoom, while the handles scale with the view.
    outline.setCosmetic(true);
    painter->setPen(outline);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(r);
    painter->setBrush(Qt::white);
    for (int h = HandleTopLeft; h <= HandleRotate; ++h) {
        const Handle handle = Handle(h);
        if (!d->handleEnabled(handle))
            continue;
        const QPointF p = d->handlePoint(handle, r);
        if (handle == HandleRotate) {
            painter->drawLine(QPointF(r.center().x(), r.top()), p);
            painter->drawEllipse(p, kHandle / 2, kHandle / 2);
        } else {
            painter->drawRect(QRectF(p.x() - kHandle / 2, p.y() - kHandle / 2, kHandle, kHandle));
        }
    }
    painter->restore();
}

void LmGraphicsDelegateFrame::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem* item = d->delegate ? d->delegate->delegated() : nullptr;
    d->handle = item ? handleAt(event->pos()) : HandleNone;
    // The handle is HandleNone whenever the delegate or its item is missing, so the tests after
    // the first may use the delegate. Ignoring the event passes the press on to what lies below
    // the frame.
    if (d->handle == HandleNone || (d->handle == HandleMove && !d->delegate->canMove())
        || d->delegate->isLocked() || d->delegate->operationMode() == LmGraphicsItemDelegate::OperationNone) {
        d->handle = HandleNone;
        event->ignore();
        return;
    }
    d->pressScene = event->scenePos();
    d->startLocal = item->boundingRect();
    d->startTransform = item->transform();
    d->startSceneInv = item->sceneTransform().inverted();
    d->startPos = item->pos();
    d->startRotation = item->rotation();
    d->centerScene = item->sceneBoundingRect().center();
    if (auto* r = dynamic_cast<LmResizableGraphicsItem*>(item))
        d->startSize = r->size();
    d->delegate->beginGesture();
    event->accept();
}

void LmGraphicsDelegateFrame::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem* item = d->delegate ? d->delegate->delegated() : nullptr;
    if (!item || d->handle == HandleNone)
        return;
    const QPointF scenePos = event->scenePos();
    if (d->handle == HandleMove) {
        item->setPos(d->startPos + (scenePos - d->pressScene));
        d->delegate->positionHandles();
        return;
    }
    if (d->handle == HandleRotate) {
        // QLineF angles grow counter-clockwise but item rotation grows clockwise, hence a0 - a1.
        // Pressed straight above the centre (90) and dragged to its right (0), the item turns by
        // +90.
        const qreal a0 = QLineF(d->centerScene, d->pressScene).angle();
        const qreal a1 = QLineF(d->centerScene, scenePos).angle();
        // A new origin would shift an item that is already turned, so the centre is set only when
        // the gesture began at no rotation. Later moves of the same gesture set the same point
        // again.
        if (qFuzzyIsNull(d->startRotation))
            item->setTransformOriginPoint(d->startLocal.center());
        item->setRotation(d->startRotation + (a0 - a1));
        d->delegate->positionHandles();
        return;
    }
    // Resize: the opposite handle stays where it is on the page.
    static const Handle opposite[] = {HandleNone, HandleNone, HandleBottomRight, HandleBottom, HandleBottomLeft,
                                      HandleLeft, HandleTopLeft, HandleTop, HandleTopRight, HandleRight};
    const QRectF r = d->startLocal;
    // The table is indexed by the handle's value, so it must follow the enum's order: entries 2 to
    // 9 serve the handles from top-left clockwise to left. Move and rotate have returned before
    // this point.
    const QPointF anchor = d->handlePoint(opposite[d->handle], r);
    // The transform from the press puts the pointer into the item's own axes, so a turned item is
    // measured along its own sides.
    const QPointF local = d->startSceneInv.map(scenePos);
    const bool horizontal = d->handle != HandleTop && d->handle != HandleBottom;
    const bool vertical = d->handle != HandleLeft && d->handle != HandleRight;
    const QSizeF minSize = d->delegate->getMinSize();
    // The distance has no sign: a pointer 30 beyond the anchor gives a width of 30, and the item
    // is not flipped.
    qreal w = horizontal ? qAbs(local.x() - anchor.x()) : r.width();
    qreal h = vertical ? qAbs(local.y() - anchor.y()) : r.height();
    w = qMax(w, qMax<qreal>(1.0, minSize.width()));
    h = qMax(h, qMax<qreal>(1.0, minSize.height()));
    const bool corner = horizontal && vertical;
    if (corner && (d->delegate->lmflags() & LmGraphicsFlagKeepRatio) && r.width() > 0 && r.height() > 0) {
        // The larger factor wins, so the result never drops below the minimum just applied. A 200
        // by 100 item pulled to 300 by 120 has factors 1.5 and 1.2 and becomes 300 by 150.
        const qreal s = qMax(w / r.width(), h / r.height());
        w = r.width() * s;
        h = r.height() * s;
    }
    const QPointF anchorScene = d->startSceneInv.inverted().map(anchor);
    if (auto* resizable = dynamic_cast<LmResizableGraphicsItem*>(item)) {
        item->setPos(d->startPos);
        resizable->resize(w, h);
        const QRectF nr = item->boundingRect();
        const QPointF newAnchor = d->handlePoint(opposite[d->handle], nr);
        // Moves the item until the anchor is back at its scene point. For an unturned item at x =
        // 100 whose rectangle starts at 0, narrowing from 200 to 150 by the left handle brings the
        // right edge to 250 instead of 300, so x becomes 150.
        item->setPos(item->pos() + (anchorScene - item->mapToScene(newAnchor)));
    } else {
        const qreal sx = r.width() > 0 ? w / r.width() : 1.0;
        const qreal sy = r.height() > 0 ? h / r.height() : 1.0;
        QTransform t;
        t.translate(anchor.x(), anchor.y());
        t.scale(sx, sy);
        t.translate(-anchor.x(), -anchor.y());
        // The scaling about the anchor is applied first, then the transform from the press. With
        // the anchor at x = 200 and a factor of 0.5, local 0 goes to 100 and 200 stays.
        item->setTransform(t * d->startTransform);
    }
    d->delegate->positionHandles();
}

void LmGraphicsDelegateFrame::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    Q_UNUSED(event)
    if (d->handle != HandleNone && d->delegate)
        d->delegate->endGesture();
    // Later moves do nothing until a new press picks a handle.
    d->handle = HandleNone;
}

void LmGraphicsDelegateFrame::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    // The same hit test as the press, so the cursor matches the handle found there.
    switch (handleAt(event->pos())) {
    case HandleTopLeft:
    case HandleBottomRight: setCursor(Qt::SizeFDiagCursor); break;
    case HandleTopRight:
    case HandleBottomLeft: setCursor(Qt::SizeBDiagCursor); break;
    case HandleLeft:
    case HandleRight: setCursor(Qt::SizeHorCursor); break;
    case HandleTop:
    case HandleBottom: setCursor(Qt::SizeVerCursor); break;
    case HandleRotate: setCursor(Qt::CrossCursor); break;
    case HandleMove: setCursor(Qt::SizeAllCursor); break;
    default: unsetCursor(); break;
    }
}
