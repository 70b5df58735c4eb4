#ifndef LMMATHPARAMETERUNDOCOMMAND_H
#define LMMATHPARAMETERUNDOCOMMAND_H

#include "LmSelectionFrame.h"
#include "LmUndoCommand.h"

#include <QList>
#include <QPointer>
#include <QScopedPointer>
#include <QVariant>

class LmCheckDelegateButton;
#include "LmLineStylePopup.h"
class LmMathParameterUndoCommandPrivate;
class LmShapePropertyPopup;
class QGraphicsItem;

// One change of a named parameter on one or several mathematics items,
// recorded after the change was made: the first redo (the push) does
// nothing, later redos apply the values read when the command was made,
// undo applies the old values the caller kept. Items that are not
// mathematics items are skipped and take no value.
class LmMathParameterUndoCommand : public LmUndoCommand
{
public:
    enum Kind { PenWidth = 0, PenColor = 1, PenStyle = 2, IsDraw = 3, LineStyle = 4, ShowAngle = 5 };
    static constexpr int kType = 8;

    LmMathParameterUndoCommand(int kind, QGraphicsItem* item, QVariant oldValue);
    LmMathParameterUndoCommand(int kind, QList<QGraphicsItem*> items, QList<QVariant> oldValues);
    ~LmMathParameterUndoCommand() override;

    void undo() override;
    void redo() override;
    int getType() const override;

    int kind() const;
    QList<QVariant> oldValues() const;
    QList<QVariant> newValues() const;

private:
    QScopedPointer<LmMathParameterUndoCommandPrivate> d;
};

// The frame around several selected mathematics items: the board's frame
// buttons, the outline button and, when all items are of one type, the
// line-style button (segments, lines along instruments) or the angle
// button (angles, triangles, parallelograms). Changes from its pop-ups
// apply to every item and record one undo step.
class LmMathSelectFrame : public LmSelectionFrame
{
    Q_OBJECT
public:
    LmMathSelectFrame();
    ~LmMathSelectFrame() override;

    void setItems(QList<QGraphicsItem*> items);
    QList<QGraphicsItem*> items() const { return m_items; }
    QList<LmDelegateButton*> buttonsForFlags(int flags) override;

    LmDelegateButton* outlineButton() const { return m_outline; }
    LmCheckDelegateButton* angleButton() const { return m_angle; }
    LmDelegateButton* lineStyleButton() const { return m_lineStyle; }

    // The outline pop-up for the frame's items; null without items.
    LmShapePropertyPopup* openOutlinePopup();
    // The angle button's action: every item shows or hides its angles.
    void setShowAngle(bool checked);
    // The line-style button's pop-up; a chosen style goes to every item as
    // one undo step.
    LmLineStylePopup* openLineStylePopup();
    void setLineStyle(int style);

private:
    QList<QGraphicsItem*> mathItems() const;
    void push(LmUndoCommand* command);
    void placePopup(QWidget* popup);

    LmDelegateButton* m_outline = nullptr;
    LmCheckDelegateButton* m_angle = nullptr;
    LmDelegateButton* m_lineStyle = nullptr;
    QList<QVariant> m_oldPens;
    QList<QGraphicsItem*> m_items;
    QPointer<LmLineStylePopup> m_lineStylePopup;
};

#endif // LMMATHPARAMETERUNDOCOMMAND_H
