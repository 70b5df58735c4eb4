#ifndef LMGRAPHICSBASEITEMUNDOCOMMAND_H
#define LMGRAPHICSBASEITEMUNDOCOMMAND_H

#include "LmUndoCommand.h"

#include <QList>
#include <QSet>

class QGraphicsItem;
class LmGraphicsBaseItemUndoCommandPrivate;

// Items entering and leaving a page. redo removes the "removed" items from the
// page and adds the "added" ones; undo does the reverse. An item on the page
// belongs to the page; an item the command holds off the page (removed items
// after redo, added items after undo) is deleted with the command.
class LMGRAPHICSCORE_EXPORT LmGraphicsBaseItemUndoCommand : public LmUndoCommand
{
public:
    LmGraphicsBaseItemUndoCommand(LmCoreGraphicsScene* scene, QGraphicsItem* removed,
                                  QGraphicsItem* added, QUndoCommand* parent = nullptr);
    LmGraphicsBaseItemUndoCommand(LmCoreGraphicsScene* scene, const QSet<QGraphicsItem*>& removed,
                                  const QSet<QGraphicsItem*>& added, QUndoCommand* parent = nullptr);
    ~LmGraphicsBaseItemUndoCommand() override;

    int getType() const override;
    void redo() override;
    void undo() override;

    QList<QGraphicsItem*> removedItems() const;
    QList<QGraphicsItem*> addedItems() const;

private:
    QScopedPointer<LmGraphicsBaseItemUndoCommandPrivate> d;
};

#endif // LMGRAPHICSBASEITEMUNDOCOMMAND_H
