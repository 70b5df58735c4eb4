#ifndef LMMEDIAUNDOCOMMANDS_H
#define LMMEDIAUNDOCOMMANDS_H

#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmUndoCommand.h"

#include <QPointF>
#include <QPointer>
#include <QSizeF>

class QGraphicsItem;

// A media item dragged from one position to another (already there when pushed).
class LmMediaItemMoveUndoCommand : public LmUndoCommand
{
public:
    LmMediaItemMoveUndoCommand(QGraphicsItem* item, const QPointF& oldPos, const QPointF& newPos);
    ~LmMediaItemMoveUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    QGraphicsItem* item() const;
    QGraphicsItem* m_item;
    QPointer<QObject> m_alive;
    QPointF m_oldPos;
    QPointF m_newPos;
};

// A media item resized by its handles: size and position before and after.
class LmMediaItemSizeUndoCommand : public LmUndoCommand
{
public:
    LmMediaItemSizeUndoCommand(QGraphicsItem* item, const QSizeF& oldSize, const QSizeF& newSize,
                               const QPointF& oldPos, const QPointF& newPos);
    ~LmMediaItemSizeUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    void apply(const QSizeF& size, const QPointF& pos);
    QGraphicsItem* m_item;
    QPointer<QObject> m_alive;
    QSizeF m_oldSize;
    QSizeF m_newSize;
    QPointF m_oldPos;
    QPointF m_newPos;
};

// A media item put on its page (removed null) or taken off it (added null).
// An item taken off stops playing and comes back where it was. The command
// owns an item it holds off the page and deletes it when it is discarded.
class LmMediaItemUndoCommand : public LmGraphicsBaseItemUndoCommand
{
public:
    LmMediaItemUndoCommand(LmCoreGraphicsScene* scene, QGraphicsItem* removed, QGraphicsItem* added);
    ~LmMediaItemUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    void takeOff(const QList<QGraphicsItem*>& items);
    void putBack(const QList<QGraphicsItem*>& items);
    void refresh();
};

#endif // LMMEDIAUNDOCOMMANDS_H
