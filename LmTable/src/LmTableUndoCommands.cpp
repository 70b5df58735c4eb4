/*
 * Records table changes for undo in two ways: snapshots of the whole grid for structural changes,
 * and fills cell by cell for a colour change. Both expect the change to be in the grid already, so
 * the first redo() runs the base class, clears m_skipFirstRedo and stops. After that, undo() and
 * redo() write the recorded state back through the item's grid.
 */
#include "LmTableUndoCommands.h"

#include "LmTableItem.h"
#include "LmTablePropertyUI.h"

#include <QBrush>
#include <QModelIndexList>

// ---------------------------------------------------------------- LmTableUndoCommand

LmTableUndoCommand::LmTableUndoCommand(LmTableItem* item, const LmTableSnapshot& before,
                                       const LmTableSnapshot& after, QUndoCommand* parent)
    : LmUndoCommand(parent), m_item(item), m_before(before), m_after(after)
{
    if (item)
        setLmScene(item->scene());
}

LmTableUndoCommand::~LmTableUndoCommand() = default;

int LmTableUndoCommand::getType() const
{
    return Type;
}

// m_item is a QPointer, so once the table is deleted this does nothing. slotUpdateItem() comes
// after restore() so that it meets the restored grid.
void LmTableUndoCommand::apply(const LmTableSnapshot& state)
{
    if (!m_item)
        return;
    m_item->grid()->restore(state);
    m_item->slotUpdateItem();
}

void LmTableUndoCommand::undo()
{
    LmUndoCommand::undo();
    apply(m_before);
}

void LmTableUndoCommand::redo()
{
    LmUndoCommand::redo();
    if (m_skipFirstRedo) {
        m_skipFirstRedo = false;
        return;
    }
    apply(m_after);
}

// ---------------------------------------------------------------- LmTabelPropertyUndoCommand

LmTabelPropertyUndoCommand::LmTabelPropertyUndoCommand(LmItem* item, LmTablePropertyUI* panel,
                                                       const QVariant& selection, int propertyId,
                                                       const QVariant& oldValue, const QVariant& newValue,
                                                       QUndoCommand* parent)
    : LmUndoCommand(parent), m_item(item), m_panel(panel), m_selection(selection), m_propertyId(propertyId),
      m_oldValue(oldValue), m_newValue(newValue)
{
    // Cells by position: the model's indexes would not outlive a later
    // change of the table.
    for (const QModelIndex& index : selection.value<QModelIndexList>())
        m_cells << QPoint(index.column(), index.row());
    if (LmTableItem* t = table())
        setLmScene(t->scene());
}

LmTabelPropertyUndoCommand::~LmTabelPropertyUndoCommand() = default;

int LmTabelPropertyUndoCommand::getType() const
{
    return Type;
}

QVector<QPoint> LmTabelPropertyUndoCommand::cells() const
{
    return m_cells;
}

// Needed before the first undo(), which hands this list to the grid beside m_cells: entry i is the
// fill of cell i.
void LmTabelPropertyUndoCommand::setOldFills(const QVector<QVariant>& fills)
{
    m_oldFills = fills;
}

// Null when the item is null or not a table; undo() and redo() then leave the grid alone.
LmTableItem* LmTabelPropertyUndoCommand::table() const
{
    return dynamic_cast<LmTableItem*>(m_item);
}

void LmTabelPropertyUndoCommand::redo()
{
    LmUndoCommand::redo();
    LmTableItem* t = table();
    if (m_skipFirstRedo) {
        m_skipFirstRedo = false;
        return;
    }
    if (t) {
        // The grid takes one fill for each cell, so the picked colour is repeated: three recorded
        // cells give three equal brushes.
        QVector<QVariant> fills(m_cells.size(), QVariant(QBrush(m_newValue.value<QColor>())));
        t->grid()->setCellBackgrounds(m_cells, fills);
    }
    // The panel may be deleted while the command lives on; the cells are recoloured all the same.
    if (m_panel)
        m_panel->setLmProperty(m_propertyId, m_newValue);
}

void LmTabelPropertyUndoCommand::undo()
{
    LmUndoCommand::undo();
    if (LmTableItem* t = table())
        t->grid()->setCellBackgrounds(m_cells, m_oldFills);
    if (m_panel)
        m_panel->setLmProperty(m_propertyId, m_oldValue);
}
