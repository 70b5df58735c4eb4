#ifndef LMMATHGRAPHICSITEMDELEGATE_H
#define LMMATHGRAPHICSITEMDELEGATE_H

#include "LmGraphicsItemDelegate.h"

#include <QPointer>
#include <QVector>

class LmCheckDelegateButton;
class LmDelegateButton;
class LmMathGraphicsItem;
class LmShapePropertyPopup;
class LmUndoCommand;
class QWidget;

// The delegate of the mathematics items: the board's frame and buttons plus
// the outline button, whose pop-up changes the pen live and records each
// finished change as one undo step.
class LmMathGraphicsItemDelegate : public LmGraphicsItemDelegate
{
    Q_OBJECT
public:
    LmMathGraphicsItemDelegate(QGraphicsItem* item, QObject* parent, int flags);
    ~LmMathGraphicsItemDelegate() override;

    void freeControls() override;
    void buildButtons() override;

    LmDelegateButton* addPushButton(const QString& normalSvg, const QString& pressedSvg);
    LmCheckDelegateButton* addCheckButton(const QString& normalSvg, const QString& pressedSvg);
    const QVector<LmDelegateButton*>& ownButtons() const { return m_buttons; }

    // Opens the outline pop-up for the item; answers it (null without a view).
    LmShapePropertyPopup* openOutlinePopup(LmMathGraphicsItem* item);
    // Where a pop-up goes: right edge at the first button's bottom-right
    // corner, top 10 pixels below it (global coordinates).
    static QRect popupGeometry(QGraphicsItem* firstButton, QGraphicsView* view, const QSize& size);

private:
    void push(LmUndoCommand* command);

    QVector<LmDelegateButton*> m_buttons;
    int m_pressedWidth = 1;
};

#endif // LMMATHGRAPHICSITEMDELEGATE_H
