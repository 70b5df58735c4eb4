#ifndef LMSELECTIONFRAME_H
#define LMSELECTIONFRAME_H

#include "LmGraphicsCoreGlobal.h"

#include <QGraphicsRectItem>
#include <QObject>
#include <QScopedPointer>

class QGraphicsView;
class LmDelegateButton;
class LmGraphicsScene;
class LmSelectionFramePrivate;

// The frame around several selected items of a page: dragging it moves them all
// (one undo step), its buttons remove, duplicate or group them.
class LMGRAPHICSCORE_EXPORT LmSelectionFrame : public QObject, public QGraphicsRectItem
{
    Q_OBJECT
public:
    LmSelectionFrame();
    ~LmSelectionFrame() override;

    enum { Type = LmItemKind::SelectionFrame };
    int type() const override { return Type; }

    void setEnclosedItems(const QList<QGraphicsItem*>& items);
    QList<QGraphicsItem*> enclosedItems() const;
    // The buttons for a flag word (the AND of the items' flag words), asked
    // each time the frame takes its items. The base builds its own buttons
    // again when the flag word changed and answers them; a derived frame
    // answers them followed by its own. Answered buttons are shown around
    // the frame (one without a parent item becomes the frame's child), the
    // frame's other buttons are hidden.
    virtual QList<LmDelegateButton*> buttonsForFlags(int flags);
    QList<LmDelegateButton*> buttons() const;
    void hideFrameItems();
    void updateGeometry();
    QGraphicsView* viewPort() const;
    LmGraphicsScene* lmscene() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void sigItemsRemoved();

protected:
    void addFrameButton(LmDelegateButton* button);
    // Enclosed board items that may join a group.
    int groupableCount() const;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QScopedPointer<LmSelectionFramePrivate> d;
};

#endif // LMSELECTIONFRAME_H
