/*
 * Turns edits of a graphics page into Qt undo steps: adding, removing and replacing items,
 * property values, masks, stacking order, geometry, moves and delegate state. The subclasses'
 * redo() and undo() call the LmUndoCommand version first, which records the direction, runs child
 * commands and marks the scene modified, and then make their own change. Constructors only store
 * the state to switch between, so a step takes effect when redo() runs; some commands can let the
 * first redo() pass because the edit is already on the page. The scene is held through a QPointer,
 * which turns null when the page is destroyed, while items are held as plain pointers.
 */
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsItem.h"
#include "LmGraphicsItemDelegate.h"
#include "LmCoreGraphicsScene.h"
#include "LmItem.h"
#include "LmPropertyBase.h"
#include "LmPropertyUndoCommand.h"
#include "LmResizableGraphicsItem.h"
#include "UndoCommands_p.h"

#include <QGraphicsItem>
#include <QPointer>

// ---------------------------------------------------------------- LmUndoCommand

class LmUndoCommandPrivate
{
public:
    QPointer<LmCoreGraphicsScene> scene;
    bool applied = false;
};

LmUndoCommand::LmUndoCommand(QUndoCommand* parent) : QUndoCommand(parent), d_undo(new LmUndoCommandPrivate) {}

LmUndoCommand::~LmUndoCommand() = default;

int LmUndoCommand::getType() const
{
    return TypeNone;
}

void LmUndoCommand::setLmScene(LmCoreGraphicsScene* scene)
{
    d_undo->scene = scene;
}

LmCoreGraphicsScene* LmUndoCommand::lmScene() const
{
    return d_undo->scene.data();
}

bool LmUndoCommand::isApplied() const
{
    return d_undo->applied;
}

void LmUndoCommand::redo()
{
    // The flag is set before the child commands run and does not depend on whether a subclass then
    // manages to change anything.
    d_undo->applied = true;
    QUndoCommand::redo();
    // Also done in undo(): stepping back changes the page too, so it counts as a modification and
    // not as a return to a saved state.
    if (d_undo->scene)
        d_undo->scene->setModified(true);
}

void LmUndoCommand::undo()
{
    d_undo->applied = false;
    QUndoCommand::undo();
    if (d_undo->scene)
        d_undo->scene->setModified(true);
}

// ------------------------------------------------ LmGraphicsBaseItemUndoCommand

class LmGraphicsBaseItemUndoCommandPrivate
{
public:
    QPointer<LmCoreGraphicsScene> scene;
    bool hadScene = false;
    // The two lists hold no null and share no item; both constructors see to that, and the
    // destructor relies on it when it frees just one of them.
    QList<QGraphicsItem*> removed;
    QList<QGraphicsItem*> added;
    // Separate from the base class flag: this one changes only when redo() or undo() found a live
    // scene, so it tells which list is really off the page. The base flag flips even when the page
    // is gone.
    bool applied = false;

    // Items the command holds off the page are the command's.
    static void freeOffPage(const QList<QGraphicsItem*>& items)
    {
        // No scene and no parent means nothing else will delete the item. An item on a scene
        // belongs to that scene and a child item to its parent, so deleting either here would free
        // it twice.
        for (QGraphicsItem* item : items) {
            if (!item->scene() && !item->parentItem())
                delete item;
        }
    }
};

namespace {

QList<QGraphicsItem*> uniqueItems(const QSet<QGraphicsItem*>& set)
{
    // Drops nulls and fixes one order for later replays. A QSet has no defined order, so callers
    // cannot count on the sequence in which items return to the page.
    QList<QGraphicsItem*> list;
    for (QGraphicsItem* item : set) {
        if (item)
            list << item;
    }
    return list;
}

} // namespace

LmGraphicsBaseItemUndoCommand::LmGraphicsBaseItemUndoCommand(LmCoreGraphicsScene* scene, QGraphicsItem* removed,
                                                             QGraphicsItem* added, QUndoCommand* parent)
    : LmUndoCommand(parent), d(new LmGraphicsBaseItemUndoCommandPrivate)
{
    setLmScene(scene);
    d->scene = scene;
    d->hadScene = scene != nullptr;
    if (removed)
        d->removed << removed;
    // An item given as both removed and added counts as removed only; a null on either side makes
    // a pure insertion or a pure deletion.
    if (added && added != removed)
        d->added << added;
}

LmGraphicsBaseItemUndoCommand::LmGraphicsBaseItemUndoCommand(LmCoreGraphicsScene* scene,
                                                             const QSet<QGraphicsItem*>& removed,
                                                             const QSet<QGraphicsItem*>& added, QUndoCommand* parent)
    : LmUndoCommand(parent), d(new LmGraphicsBaseItemUndoCommandPrivate)
{
    setLmScene(scene);
    d->scene = scene;
    d->hadScene = scene != nullptr;
    d->removed = uniqueItems(removed);
    // Same rule as for single items: with removed {A, B} and added {B, C} the lists become A, B
    // and C, so redo() takes B off and does not put it back.
    for (QGraphicsItem* item : uniqueItems(added)) {
        if (!d->removed.contains(item))
            d->added << item;
    }
}

LmGraphicsBaseItemUndoCommand::~LmGraphicsBaseItemUndoCommand()
{
    // Only items the command is sure to hold are touched: once removed from the
    // page (after redo) or never put on it (before redo / after undo).
    if (d->applied)
        LmGraphicsBaseItemUndoCommandPrivate::freeOffPage(d->removed);
    else
        LmGraphicsBaseItemUndoCommandPrivate::freeOffPage(d->added);
}

int LmGraphicsBaseItemUndoCommand::getType() const
{
    return TypeItem;
}

void LmGraphicsBaseItemUndoCommand::redo()
{
    LmUndoCommand::redo();
    LmCoreGraphicsScene* scene = d->scene.data();
    if (!scene) {
        // The page is gone: the step cannot be replayed; keep ownership unchanged.
        return;
    }
    // Removal comes before insertion. Items that are no longer on this scene are skipped, so a
    // page already in the target state is left as it is.
    for (QGraphicsItem* item : qAsConst(d->removed)) {
        if (item->scene() == scene) {
            item->setSelected(false);
            scene->removeItem(item, false);
        }
    }
    for (QGraphicsItem* item : qAsConst(d->added)) {
        // An item belongs to one scene at a time, so it is first taken off any other scene. The
        // cast selects the project's own removeItem overload where the scene has one, and plain
        // QGraphicsScene::removeItem otherwise.
        if (item->scene() != scene) {
            if (auto* other = qobject_cast<LmCoreGraphicsScene*>(item->scene()))
                other->removeItem(item, false);
            else if (item->scene())
                item->scene()->removeItem(item);
            scene->addItem(item);
        }
    }
    // Reached only with a live scene. From here on the destructor is responsible for the removed
    // items instead of the added ones.
    d->applied = true;
    scene->updateSelectionFrame();
}

void LmGraphicsBaseItemUndoCommand::undo()
{
    LmUndoCommand::undo();
    LmCoreGraphicsScene* scene = d->scene.data();
    if (!scene)
        return;
    // Mirrors redo() with the lists swapped: the added items leave first, then the removed ones
    // return, and ownership of the off-page items switches back to the added list.
    for (QGraphicsItem* item : qAsConst(d->added)) {
        if (item->scene() == scene) {
            item->setSelected(false);
            scene->removeItem(item, false);
        }
    }
    for (QGraphicsItem* item : qAsConst(d->removed)) {
        if (item->scene() != scene)
            scene->addItem(item);
    }
    d->applied = false;
    scene->updateSelectionFrame();
}

QList<QGraphicsItem*> LmGraphicsBaseItemUndoCommand::removedItems() const
{
    return d->removed;
}

QList<QGraphicsItem*> LmGraphicsBaseItemUndoCommand::addedItems() const
{
    return d->added;
}

// ----------------------------------------------------------- LmPropertyUndoCommand

class LmPropertyUndoCommandPrivate
{
public:
    // Plain pointer without tracking, so the item has to outlive the command; the panel below may
    // be destroyed earlier, as its QPointer then reads null.
    LmItem* item = nullptr;
    QPointer<LmPropertyBase> panel;
    int id = -1;
    QVariant oldValue;
    QVariant newValue;
    bool skipFirstRedo = false;
};

LmPropertyUndoCommand::LmPropertyUndoCommand(LmItem* item, const int& propertyId, const QVariant& oldValue,
                                             const QVariant& newValue, LmPropertyBase* panel, bool skipFirstRedo,
                                             QUndoCommand* parent)
    : LmUndoCommand(parent), d(new LmPropertyUndoCommandPrivate)
{
    d->item = item;
    d->panel = panel;
    d->id = propertyId;
    d->oldValue = oldValue;
    d->newValue = newValue;
    d->skipFirstRedo = skipFirstRedo;
    // Without an item there is no scene either, and the base class then has nothing to mark as
    // modified.
    if (item)
        setLmScene(item->scene());
}

LmPropertyUndoCommand::~LmPropertyUndoCommand() = default;

int LmPropertyUndoCommand::getType() const
{
    return TypeProperty;
}

void LmPropertyUndoCommand::redo()
{
    LmUndoCommand::redo();
    // QUndoStack::push() calls redo() at once, which is redundant when the value has already been
    // set. With old value 2 and new value 5, the push writes nothing, undo() writes 2 and the next
    // redo() writes 5. The base call above still runs, so the step counts as applied.
    if (d->skipFirstRedo) {
        d->skipFirstRedo = false;
        return;
    }
    if (d->item)
        d->item->setLmProperty(d->id, d->newValue);
    if (d->panel)
        d->panel->setLmProperty(d->id, d->newValue);
}

void LmPropertyUndoCommand::undo()
{
    LmUndoCommand::undo();
    if (d->item)
        d->item->setLmProperty(d->id, d->oldValue);
    if (d->panel)
        d->panel->setLmProperty(d->id, d->oldValue);
}

LmItem* LmPropertyUndoCommand::item() const
{
    return d->item;
}

int LmPropertyUndoCommand::propertyId() const
{
    return d->id;
}

QVariant LmPropertyUndoCommand::oldValue() const
{
    return d->oldValue;
}

QVariant LmPropertyUndoCommand::newValue() const
{
    return d->newValue;
}

// ------------------------------------------------------------- internal commands

LmMaskUndoCommand::LmMaskUndoCommand(LmCoreGraphicsScene* scene, const QList<LmGraphicsItem*>& items, bool show,
                                     bool keepPaths)
    : m_items(items), m_show(show), m_keepPaths(keepPaths)
{
    setLmScene(scene);
    // Snapshot taken at construction, so the command must be created before the masks change.
    // Entry i belongs to m_items[i], and undo() depends on the two lists staying parallel.
    for (LmGraphicsItem* item : items)
        m_before << State{item->isMaskShown(), item->maskPath()};
}

void LmMaskUndoCommand::redo()
{
    LmUndoCommand::redo();
    for (LmGraphicsItem* item : qAsConst(m_items))
        item->showMaskLayer(m_show, m_keepPaths, false);
}

void LmMaskUndoCommand::undo()
{
    LmUndoCommand::undo();
    for (int i = 0; i < m_items.size(); ++i) {
        // Visibility is restored first and the saved path is added afterwards; an empty path means
        // there was nothing to put back.
        m_items[i]->showMaskLayer(m_before[i].shown, false, false);
        if (!m_before[i].revealed.isEmpty())
            m_items[i]->addMaskPath(m_before[i].revealed, true);
    }
}

LmZOrderUndoCommand::LmZOrderUndoCommand(LmCoreGraphicsScene* scene, const QHash<QGraphicsItem*, qreal>& before,
                                         const QHash<QGraphicsItem*, qreal>& after)
    : m_before(before), m_after(after)
{
    setLmScene(scene);
}

void LmZOrderUndoCommand::apply(const QHash<QGraphicsItem*, qreal>& z)
{
    // The keys are plain item pointers, so nothing is touched once the scene has gone.
    if (!lmScene())
        return;
    // The values are absolute and independent of each other, so the hash's arbitrary order does
    // not matter and repeating a step gives the same result.
    for (auto it = z.constBegin(); it != z.constEnd(); ++it)
        it.key()->setZValue(it.value());
}

void LmZOrderUndoCommand::redo()
{
    LmUndoCommand::redo();
    apply(m_after);
}

void LmZOrderUndoCommand::undo()
{
    LmUndoCommand::undo();
    apply(m_before);
}

LmTransformUndoCommand::LmTransformUndoCommand(LmCoreGraphicsScene* scene, QGraphicsItem* item,
                                               const LmItemGeometry& before, const LmItemGeometry& after)
    : m_item(item), m_before(before), m_after(after)
{
    setLmScene(scene);
}

LmItemGeometry LmTransformUndoCommand::capture(QGraphicsItem* item)
{
    LmItemGeometry g;
    g.pos = item->pos();
    g.transform = item->transform();
    g.rotation = item->rotation();
    // For items that cannot be resized the size keeps its default, and apply() sets a size only if
    // it is valid and differs from the current one.
    if (auto* r = dynamic_cast<LmResizableGraphicsItem*>(item))
        g.size = r->size();
    return g;
}

void LmTransformUndoCommand::apply(QGraphicsItem* item, const LmItemGeometry& g)
{
    if (auto* r = dynamic_cast<LmResizableGraphicsItem*>(item)) {
        if (g.size.isValid() && r->size() != g.size)
            r->resize(g.size.width(), g.size.height());
    }
    // Qt keeps transform() and rotation() apart, so both are stored and set. Position follows the
    // resize, so the recorded position is the final one even if resizing shifts the item.
    item->setTransform(g.transform);
    item->setRotation(g.rotation);
    item->setPos(g.pos);
    if (auto* lg = dynamic_cast<LmGraphicsItem*>(item)) {
        // Handles are placed last because they have to match the finished geometry.
        if (LmGraphicsItemDelegate* dg = lg->delegate())
            dg->positionHandles();
    }
}

void LmTransformUndoCommand::redo()
{
    LmUndoCommand::redo();
    if (m_skipFirstRedo) {
        m_skipFirstRedo = false;
        return;
    }
    if (lmScene())
        apply(m_item, m_after);
}

void LmTransformUndoCommand::undo()
{
    LmUndoCommand::undo();
    if (lmScene())
        apply(m_item, m_before);
}

LmMoveItemsUndoCommand::LmMoveItemsUndoCommand(LmCoreGraphicsScene* scene, const QList<QGraphicsItem*>& items,
                                               const QPointF& delta)
    : m_items(items), m_delta(delta)
{
    setLmScene(scene);
}

void LmMoveItemsUndoCommand::redo()
{
    LmUndoCommand::redo();
    // The move is relative, so replaying one that is already on the page would double it: with a
    // delta of (10, -5), an item dragged from (30, 20) to (40, 15) would land at (50, 10).
    if (m_skipFirstRedo) {
        m_skipFirstRedo = false;
        return;
    }
    if (!lmScene())
        return;
    for (QGraphicsItem* item : qAsConst(m_items))
        item->moveBy(m_delta.x(), m_delta.y());
    lmScene()->updateSelectionFrame();
}

void LmMoveItemsUndoCommand::undo()
{
    LmUndoCommand::undo();
    if (!lmScene())
        return;
    // Subtracts the same delta instead of restoring stored positions, so the items keep their
    // offsets to one another.
    for (QGraphicsItem* item : qAsConst(m_items))
        item->moveBy(-m_delta.x(), -m_delta.y());
    lmScene()->updateSelectionFrame();
}

LmDelegateStateUndoCommand::LmDelegateStateUndoCommand(LmCoreGraphicsScene* scene, QGraphicsItem* item, Kind kind,
                                                       const QVariant& before, const QVariant& after)
    : m_item(item), m_kind(kind), m_before(before), m_after(after)
{
    setLmScene(scene);
}

void LmDelegateStateUndoCommand::apply(const QVariant& value)
{
    if (!lmScene())
        return;
    // The color lives on the item itself, while the other kinds go through its delegate and are
    // dropped when there is none. The variant must fit the kind: a QColor, a bool for Lock,
    // otherwise a map.
    if (m_kind == Color) {
        if (auto* lm = dynamic_cast<LmItem*>(m_item)) {
            lm->setColor(value.value<QColor>());
            m_item->update();
        }
        return;
    }
    auto* lg = dynamic_cast<LmGraphicsItem*>(m_item);
    LmGraphicsItemDelegate* dg = lg ? lg->delegate() : nullptr;
    if (!dg)
        return;
    if (m_kind == Lock)
        dg->setLocked(value.toBool());
    else
        dg->setSuperLinkInfo(value.toMap(), false);
}

void LmDelegateStateUndoCommand::redo()
{
    LmUndoCommand::redo();
    apply(m_after);
}

void LmDelegateStateUndoCommand::undo()
{
    LmUndoCommand::undo();
    apply(m_before);
}
