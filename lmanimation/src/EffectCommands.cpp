/*
 * Applies effect edits forwards and backwards by handing recorded snapshots to the shared
 * ItemController. The constructors store the page with setLmScene, and undo and redo get it back
 * through pageOf, skipping the controller when that yields null. The base class call follows in
 * either case.
 */
#include "EffectCommands.h"
#include "ItemController.h"

#include "LmGraphicsScene.h"

namespace {

LmGraphicsScene* pageOf(const LmUndoCommand* command)
{
    return qobject_cast<LmGraphicsScene*>(command->lmScene());
}

} // namespace

EffectDataChangeCmd::EffectDataChangeCmd(const QList<ItemEffectEntry>& before, const QList<ItemEffectEntry>& after,
                                         const QStringList& orderBefore, LmGraphicsScene* page)
    : m_before(before), m_after(after), m_orderBefore(orderBefore)
{
    setLmScene(page);
}

void EffectDataChangeCmd::redo()
{
    // The empty list means redo passes no recorded order, as this command keeps only the order
    // before the change; undo passes that one.
    if (LmGraphicsScene* page = pageOf(this))
        ItemController::instance()->applyEffectData(m_after, QStringList(), page);
    LmUndoCommand::redo();
}

void EffectDataChangeCmd::undo()
{
    if (LmGraphicsScene* page = pageOf(this))
        ItemController::instance()->applyEffectData(m_before, m_orderBefore, page);
    LmUndoCommand::undo();
}

EffectOrderChangeCmd::EffectOrderChangeCmd(const QString& effectId, const QVariantHash& before,
                                           const QStringList& orderBefore, const QVariantHash& after,
                                           const QStringList& orderAfter, LmGraphicsScene* page)
    : m_id(effectId), m_before(before), m_orderBefore(orderBefore), m_after(after), m_orderAfter(orderAfter)
{
    setLmScene(page);
}

void EffectOrderChangeCmd::redo()
{
    // Record and order go to the controller in one call, so both come from the same side of the
    // change.
    if (LmGraphicsScene* page = pageOf(this))
        ItemController::instance()->setEffectAndOrder(m_id, m_after, m_orderAfter, page);
    LmUndoCommand::redo();
}

void EffectOrderChangeCmd::undo()
{
    if (LmGraphicsScene* page = pageOf(this))
        ItemController::instance()->setEffectAndOrder(m_id, m_before, m_orderBefore, page);
    LmUndoCommand::undo();
}
