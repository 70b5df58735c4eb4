#ifndef LMTABLEUNDOCOMMANDS_H
#define LMTABLEUNDOCOMMANDS_H

#include "LmTableItemWidget.h"

#include "LmUndoCommand.h"

#include <QPoint>
#include <QPointer>
#include <QVariant>
#include <QVector>

class LmItem;
class LmTableItem;
class LmTablePropertyUI;

// A structural change of one table (insert, delete, merge, split, fit):
// the grid as it was and as it became. Pushed after the change; its first
// redo does nothing.
class LmTableUndoCommand : public LmUndoCommand
{
public:
    enum { Type = LmUndoCommand::TypeUser + 51 };
    LmTableUndoCommand(LmTableItem* item, const LmTableSnapshot& before, const LmTableSnapshot& after,
                       QUndoCommand* parent = nullptr);
    ~LmTableUndoCommand() override;

    int getType() const override;
    void undo() override;
    void redo() override;

private:
    void apply(const LmTableSnapshot& state);

    QPointer<LmTableItem> m_item;
    LmTableSnapshot m_before;
    LmTableSnapshot m_after;
    bool m_skipFirstRedo = true;
};

// A fill colour given to the selected cells of one table. Undo gives each
// recorded cell its own earlier fill back, redo the picked colour, whatever
// is selected by then; the panel's swatch follows.
class LmTabelPropertyUndoCommand : public LmUndoCommand
{
public:
    enum { Type = LmUndoCommand::TypeUser + 52 };
    LmTabelPropertyUndoCommand(LmItem* item, LmTablePropertyUI* panel, const QVariant& selection, int propertyId,
                               const QVariant& oldValue, const QVariant& newValue, QUndoCommand* parent = nullptr);
    ~LmTabelPropertyUndoCommand() override;

    int getType() const override;
    void undo() override;
    void redo() override;
    QVector<QPoint> cells() const;
    // The fills the recorded cells had before the change (same order as cells()).
    void setOldFills(const QVector<QVariant>& fills);

private:
    LmTableItem* table() const;

    LmItem* m_item;
    QPointer<LmTablePropertyUI> m_panel;
    QVariant m_selection;
    bool m_skipFirstRedo = true;
    int m_propertyId = -1;
    QVariant m_oldValue;
    QVariant m_newValue;
    QVector<QPoint> m_cells;
    QVector<QVariant> m_oldFills;
};

#endif // LMTABLEUNDOCOMMANDS_H
