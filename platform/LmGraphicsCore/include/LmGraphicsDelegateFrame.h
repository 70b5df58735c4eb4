#ifndef LMGRAPHICSDELEGATEFRAME_H
#define LMGRAPHICSDELEGATEFRAME_H

#include "LmGraphicsCoreGlobal.h"

#include <QGraphicsRectItem>
#include <QMarginsF>
#include <QObject>
#include <QScopedPointer>

class LmGraphicsItemDelegate;
class LmGraphicsDelegateFramePrivate;

// The frame a delegate draws around its item: the outline, eight resize handles,
// a rotation handle above the top edge, and the delegate's buttons along the edges.
// It lives in the item's scene (not as a child item), always on top.
class LMGRAPHICSCORE_EXPORT LmGraphicsDelegateFrame : public QObject, public QGraphicsRectItem
{
    Q_OBJECT
public:
    enum Handle {
        HandleNone = 0, HandleMove, HandleTopLeft, HandleTop, HandleTopRight, HandleRight,
        HandleBottomRight, HandleBottom, HandleBottomLeft, HandleLeft, HandleRotate
    };

    explicit LmGraphicsDelegateFrame(LmGraphicsItemDelegate* delegate);
    ~LmGraphicsDelegateFrame() override;

    enum { Type = LmItemKind::DelegateFrame };
    int type() const override { return Type; }

    LmGraphicsItemDelegate* delegate() const;
    // Extra room around the item (drawn outlines).
    void setFrameMargins(qreal left, qreal top, qreal right, qreal bottom);
    QMarginsF frameMargins() const;
    // Whether the handles are shown (false: outline only).
    void setHandlesVisible(bool visible);
    bool handlesVisible() const;
    // Follows the item's scene geometry.
    void updateGeometry();
    // Handle under a point in frame coordinates.
    Handle handleAt(const QPointF& pos) const;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    QScopedPointer<LmGraphicsDelegateFramePrivate> d;
};

#endif // LMGRAPHICSDELEGATEFRAME_H
