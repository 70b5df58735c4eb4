/*
 * Holds the drawing and geometry that the item effect renderers share. setFrame() stores the
 * animated number and asks for a repaint; a renderer can then draw through drawLogical(), which
 * works in item coordinates, or drawOnPage(), which works in device pixels and gets its position
 * from a function. Qt draws the item through the effect once handToItem() has installed it.
 */
#include "ItemBase.h"

#include <QGraphicsItem>
#include <QGraphicsView>
#include <QPainter>
#include <QtMath>

#include <limits>

ItemBase::ItemBase(QGraphicsItem* item, const QRectF& pageRect)
    : QGraphicsEffect(nullptr), m_pageRect(pageRect), m_item(item)
{
}

qreal ItemBase::frame() const
{
    return m_frame;
}

void ItemBase::setFrame(qreal value)
{
    m_frame = value;
    // No renderer's bounding rectangle depends on the frame, so a repaint of
    // that area is enough; updateBoundingRect() would also throw away Qt's
    // cached picture of the item and draw the item afresh at every frame.
    update();
}

QGraphicsItem* ItemBase::item() const
{
    return m_item;
}

QRectF ItemBase::pageRect() const
{
    return m_pageRect;
}

void ItemBase::handToItem()
{
    if (!m_item)
        return;
    // The parent is dropped first; otherwise both the animation and the item would delete this
    // object.
    setParent(nullptr);
    m_item->setGraphicsEffect(this);
}

QRectF ItemBase::pageRectOnDevice(const QPainter* painter) const
{
    QPaintDevice* device = painter->device();
    // The device type is checked before the cast, since Qt may also paint into a pixmap, which is
    // no QWidget.
    if (!device || device->devType() != QInternal::Widget)
        return QRectF();
    const auto* view = qobject_cast<const QGraphicsView*>(static_cast<QWidget*>(device)->parentWidget());
    if (!view)
        return QRectF();
    return QRectF(view->mapFromScene(m_pageRect).boundingRect());
}

QPointF ItemBase::itemCentre() const
{
    return m_item ? m_item->boundingRect().center() : QPointF();
}

QRectF ItemBase::pageInViews() const
{
    QRectF all;
    const QGraphicsScene* scene = m_item ? m_item->scene() : nullptr;
    if (!scene)
        return all;
    for (const QGraphicsView* view : scene->views())
        all |= QRectF(view->mapFromScene(m_pageRect).boundingRect());
    return all;
}

void ItemBase::drawLogical(QPainter* painter, qreal scale, qreal angle, qreal opacity)
{
    painter->save();
    QPoint offset;
    const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, PadToEffectiveBoundingRect);
    const QPointF c = itemCentre();
    // Painter transforms apply last to first, so c stays put: with c at (50, 20), scale 2 and no
    // turn, the point (60, 20) lands on (70, 20).
    painter->translate(c);
    painter->rotate(angle);
    painter->scale(scale, scale);
    painter->translate(-c);
    if (opacity >= 0)
        painter->setOpacity(opacity);
    painter->drawPixmap(QPointF(offset), picture);
    painter->restore();
}

void ItemBase::drawOnPage(QPainter* painter, const PagePlace& place)
{
    painter->save();
    QPoint offset;
    // The picture and both rectangles are fetched while the painter still has the item's
    // transform, which the device source rectangle depends on. The reset comes after that, but
    // before the clip, because r and at are already device pixels.
    const QPixmap picture = sourcePixmap(Qt::DeviceCoordinates, &offset, NoPad);
    const QRectF r = pageRectOnDevice(painter);
    const QPointF at = place(r, sourceBoundingRect(Qt::DeviceCoordinates), offset, m_frame);
    painter->setWorldTransform(QTransform());
    painter->setClipRect(r, Qt::ReplaceClip);
    painter->setOpacity(m_frame);
    painter->drawPixmap(at, picture);
    painter->restore();
}

int ItemBase::whole(qreal value)
{
    if (!qIsFinite(value))
        return 0;
    // Converting a double outside int's range is undefined, so it is bounded first: -3.7 gives -3
    // and 1e12 gives 2147483647.
    const qreal limit = std::numeric_limits<int>::max();
    return int(qBound(-limit, value, limit));
}
