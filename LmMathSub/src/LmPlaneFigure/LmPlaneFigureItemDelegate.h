#ifndef LMPLANEFIGUREITEMDELEGATE_H
#define LMPLANEFIGUREITEMDELEGATE_H

#include "LmMathGraphicsItemDelegate.h"

#include <QList>
#include <QPointer>

class LmCheckDelegateButton;
class LmHandleEllipseItem;
#include "LmLineStylePopup.h"

// The frame, buttons and drag handles of a plane figure: the adjust button
// shows the handles, the angle button the angle labels, the line-style
// button the style pop-up of a segment. The shown handles are children of
// the frame and are kept on the figure's points.
class LmPlaneFigureItemDelegate : public LmMathGraphicsItemDelegate
{
    Q_OBJECT
public:
    LmPlaneFigureItemDelegate(QGraphicsItem* item, QObject* parent, int flags);
    ~LmPlaneFigureItemDelegate() override;

    void setHandles(const QList<LmHandleEllipseItem*>& handles);
    void updateHandles();
    void removeHandles();
    const QList<LmHandleEllipseItem*>& handles() const { return m_handles; }

    void freeControls() override;
    QVariant itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value) override;
    void setLocked(bool locked) override;
    void buildButtons() override;

    LmCheckDelegateButton* adjustButton() const { return m_adjust; }
    LmCheckDelegateButton* angleButton() const { return m_angle; }
    LmDelegateButton* lineStyleButton() const { return m_lineStyle; }
    LmLineStylePopup* lineStylePopup() const { return m_popup.data(); }

    // The buttons' actions.
    void adjust(bool checked);
    void toggleAngle(bool checked);
    LmLineStylePopup* openLineStylePopup();
    // A style chosen in the pop-up: applied as one undo step.
    void chooseLineStyle(int style);
    // Checks the angle button exactly when the figure shows its angles.
    void syncAngleButton();

private:
    void dropHandle(LmHandleEllipseItem* handle);
    void push(LmUndoCommand* command);

    QList<LmHandleEllipseItem*> m_handles;
    LmCheckDelegateButton* m_adjust = nullptr;
    LmCheckDelegateButton* m_angle = nullptr;
    LmDelegateButton* m_lineStyle = nullptr;
    QPointer<LmLineStylePopup> m_popup;
};

#endif // LMPLANEFIGUREITEMDELEGATE_H
