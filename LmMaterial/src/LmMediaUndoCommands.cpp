/*
 * Undo steps for moving, resizing, inserting and removing media items on a page. The move and
 * resize commands keep the item with its values before and after the change, and write one set or
 * the other. The insert and remove command leaves the change itself to its base class and works
 * around it: items about to leave are handled first, items that have arrived afterwards, and then
 * the page is redrawn.
 */
#include "LmMediaUndoCommands.h"

#include "LmGraphicsMediaItem.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsItemDelegate.h"
#include "LmItemKinds.h"
#include "LmResizableGraphicsItem.h"

#include <QGraphicsObject>

namespace {

// Null for a null item, for an item on no scene and for a scene of another class.
LmCoreGraphicsScene* pageOf(QGraphicsItem* item)
{
    return item ? qobject_cast<LmCoreGraphicsScene*>(item->scene()) : nullptr;
}

} // namespace

// ---------------------------------------------------------------- move

LmMediaItemMoveUndoCommand::LmMediaItemMoveUndoCommand(QGraphicsItem* item, const QPointF& oldPos,
                                                       const QPointF& newPos)
    : m_item(item), m_alive(item ? item->toGraphicsObject() : nullptr), m_oldPos(oldPos), m_newPos(newPos)
{
    setLmScene(pageOf(item));
}

LmMediaItemMoveUndoCommand::~LmMediaItemMoveUndoCommand() = default;

QGraphicsItem* LmMediaItemMoveUndoCommand::item() const
{
    // An item that is a QObject is only touched while it lives.
    if (m_item && m_item->toGraphicsObject() && !m_alive)
        return nullptr;
    return m_item;
}

void LmMediaItemMoveUndoCommand::undo()
{
    LmUndoCommand::undo();
    if (QGraphicsItem* it = item())
        it->setPos(m_oldPos);
}

// The position is written as an absolute value, so a redo on an item already dragged to the new
// place leaves it there.
void LmMediaItemMoveUndoCommand::redo()
{
    LmUndoCommand::redo();
    if (QGraphicsItem* it = item())
        it->setPos(m_newPos);
}

// ---------------------------------------------------------------- size

LmMediaItemSizeUndoCommand::LmMediaItemSizeUndoCommand(QGraphicsItem* item, const QSizeF& oldSize,
                                                       const QSizeF& newSize, const QPointF& oldPos,
                                                       const QPointF& newPos)
    : m_item(item),
      m_alive(item ? item->toGraphicsObject() : nullptr),
      m_oldSize(oldSize),
      m_newSize(newSize),
      m_oldPos(oldPos),
      m_newPos(newPos)
{
    setLmScene(pageOf(item));
}

LmMediaItemSizeUndoCommand::~LmMediaItemSizeUndoCommand() = default;

// Shared by undo and redo, which differ only in the pair of values they pass.
void LmMediaItemSizeUndoCommand::apply(const QSizeF& size, const QPointF& pos)
{
    if (!m_item || (m_item->toGraphicsObject() && !m_alive))
        return;
    // An item that cannot be resized skips this step but still gets its position.
    if (auto* resizable = dynamic_cast<LmResizableGraphicsItem*>(m_item))
        resizable->resize(size.width(), size.height());
    // Set after the resize, so the stored position holds whatever the resize did to it.
    m_item->setPos(pos);
    if (auto* media = dynamic_cast<LmGraphicsMediaItem*>(m_item)) {
        if (LmGraphicsItemDelegate* dg = media->delegate())
            dg->update();
    }
}

void LmMediaItemSizeUndoCommand::undo()
{
    LmUndoCommand::undo();
    apply(m_oldSize, m_oldPos);
}

void LmMediaItemSizeUndoCommand::redo()
{
    LmUndoCommand::redo();
    apply(m_newSize, m_newPos);
}

// ---------------------------------------------------------------- insert or remove

LmMediaItemUndoCommand::LmMediaItemUndoCommand(LmCoreGraphicsScene* scene, QGraphicsItem* removed,
                                               QGraphicsItem* added)
    : LmGraphicsBaseItemUndoCommand(scene, removed, added)
{
}

LmMediaItemUndoCommand::~LmMediaItemUndoCommand() = default;

// Has to run before the base class acts, while the items are still on the page. The position is
// kept in the item's own data, where putBack finds it later.
void LmMediaItemUndoCommand::takeOff(const QList<QGraphicsItem*>& items)
{
    for (QGraphicsItem* item : items) {
        // An item that is elsewhere keeps the position stored for it earlier.
        if (item->scene() != lmScene())
            continue;
        item->setData(LmDataStoredPos, item->pos());
        if (auto* media = dynamic_cast<LmGraphicsMediaItem*>(item))
            media->stopMedia();
    }
}

// Runs after the base class has acted. An item with no stored position, or one that did not arrive
// on the page, stays as it is.
void LmMediaItemUndoCommand::putBack(const QList<QGraphicsItem*>& items)
{
    for (QGraphicsItem* item : items) {
        const QVariant stored = item->data(LmDataStoredPos);
        if (stored.isValid() && item->scene() == lmScene())
            item->setPos(stored.toPointF());
    }
}

void LmMediaItemUndoCommand::refresh()
{
    if (LmCoreGraphicsScene* page = lmScene()) {
        page->update(page->sceneRect());
        page->updateSelectionFrame();
    }
}

void LmMediaItemUndoCommand::redo()
{
    // With no page, an item on no scene would match the null page in takeOff and have its stored
    // position overwritten.
    if (lmScene())
        takeOff(removedItems());
    LmGraphicsBaseItemUndoCommand::redo();
    putBack(addedItems());
    refresh();
}

// Mirror of redo: the added items leave and the removed ones return.
void LmMediaItemUndoCommand::undo()
{
    if (lmScene())
        takeOff(addedItems());
    LmGraphicsBaseItemUndoCommand::undo();
    putBack(removedItems());
    refresh();
}
