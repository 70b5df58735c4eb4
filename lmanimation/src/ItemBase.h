#ifndef ITEMBASE_H
#define ITEMBASE_H

#include <QGraphicsEffect>
#include <QRectF>

#include <functional>

class QGraphicsItem;

// The base of the item effect renderers: a graphics effect that draws its
// item's own picture moved, clipped, scaled, turned or faded as a function of
// one number, "frame" (0 to 1 for entrance and exit effects, elapsed
// milliseconds for emphasis effects). It never changes the item itself.
//
// Ownership: the item manager gives a new renderer to its animation as Qt
// child; handToItem() installs it on the item, which owns it from then on
// and deletes it when the effect is removed. A renderer whose animation never
// ran goes with the animation.
class ItemBase : public QGraphicsEffect
{
    Q_OBJECT
    Q_PROPERTY(qreal frame READ frame WRITE setFrame)

public:
    // pageRect: the board view's scene rectangle, for the renderers that move
    // the item across the page; a null rectangle for the others.
    ItemBase(QGraphicsItem* item, const QRectF& pageRect);

    qreal frame() const;
    // Stores the value and has the view repaint the effect's area.
    virtual void setFrame(qreal value);

    QGraphicsItem* item() const;
    QRectF pageRect() const;

    // Installs the renderer as its item's graphics effect; the item owns it.
    void handToItem();

protected:
    // The page rectangle in the painter's device pixels when the device is a
    // board view's viewport; a null rectangle (clipping to it shows nothing)
    // for any other device.
    QRectF pageRectOnDevice(const QPainter* painter) const;
    // The centre of the item's own bounding rectangle.
    QPointF itemCentre() const;
    // The page on every view of the item's scene, in view pixels: what the
    // page-crossing renderers may cover. (The views ask boundingRectFor()
    // in their own pixels.)
    QRectF pageInViews() const;

    // The item's picture in item coordinates, drawn after turning it by angle
    // degrees and scaling it by scale about the item's centre; an opacity
    // below 0 leaves the painter's own.
    void drawLogical(QPainter* painter, qreal scale, qreal angle, qreal opacity);

    // Where a page-crossing renderer puts the item's device picture: from the
    // page on the device r, the device source rectangle s, the picture's own
    // place offset and the frame f.
    using PagePlace = std::function<QPointF(const QRectF& r, const QRectF& s, QPoint offset, qreal f)>;
    // The device picture at place, clipped to the page on the device and
    // faded by the frame, on the identity transform.
    void drawOnPage(QPainter* painter, const PagePlace& place);

    // Truncation toward zero, kept within int.
    static int whole(qreal value);

private:
    QRectF m_pageRect;
    double m_frame = 0;
    QGraphicsItem* m_item;
};

Q_DECLARE_METATYPE(ItemBase*)

#endif // ITEMBASE_H
