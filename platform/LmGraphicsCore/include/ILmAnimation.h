#ifndef ILMANIMATION_H
#define ILMANIMATION_H

#include <QList>
#include <QPointF>

class QGraphicsItem;
class LmItem;
class LmUndoCommand;

// The animation plug-in's object as the board view calls it: pointer input and
// selection changes on the active page, and dropping the effects of items.
// The view never deletes it. The order of the operations is fixed.
class ILmAnimation
{
public:
    virtual LmUndoCommand* clearItemsEffect(QList<LmItem*>& items) = 0;
    virtual void mouseRelease(QPointF scenePos) = 0;
    virtual void mouseMove(QPointF scenePos) = 0;
    virtual void mousePress(QPointF scenePos) = 0;
    virtual void selectionChanged(QList<QGraphicsItem*>& items) = 0;
    virtual ~ILmAnimation() {}
};

#endif // ILMANIMATION_H
