/*
 * Places the buttons around a topic box's selection frame and routes a delete of the box to
 * whoever must carry it out. The base class does the work on the frame first; this code then lifts
 * the frame or hangs the buttons on it. The list holds guarded pointers because the buttons are
 * child items of the frame and can go with it, so each use checks for null.
 */
#include "LmNodeDelegate.h"

#include "LmNode.h"
#include "LmNodeItem.h"

#include "LmDelegateButton.h"
#include "LmGraphicsDelegateFrame.h"
#include "LmGraphicsItem.h"

LmNodeDelegate::LmNodeDelegate(QGraphicsItem* item, QObject* parent, int flags)
    : LmGraphicsItemDelegate(item, parent, flags)
{
    setIsCanTransformUndo(false);
    setIsPaintFrame(false);
    // A box neither moves, resizes nor turns through its frame.
    setOperationMode(OperationNone);
}

LmNodeDelegate::~LmNodeDelegate()
{
    // The buttons are children of the frame, which the base deletes.
    m_buttons.clear();
}

void LmNodeDelegate::showControls()
{
    LmGraphicsItemDelegate::showControls();
    raiseFrame();
}

void LmNodeDelegate::positionHandles()
{
    LmGraphicsItemDelegate::positionHandles();
    LmGraphicsDelegateFrame* f = frame();
    if (!f)
        return;
    const QRectF r = f->rect();
    for (const QPointer<LmDelegateButton>& button : qAsConst(m_buttons)) {
        if (!button)
            continue;
        // The positions below are in frame coordinates, so a button left on another parent would
        // land in the wrong place.
        if (button->parentItem() != f)
            button->setParentItem(f);
        button->setVisible(true);
        const QRectF b = button->boundingRect();
        const qreal s = button->scale();
        QPointF topLeft;
        switch (button->section()) {
        case Qt::LeftSection:
            // The 3 makes the button overlap the frame's edge: with the edge at 0 and a button 16
            // wide at scale 1, it covers -13 to 3.
            topLeft = QPointF(r.left() + 3 - b.width() * s, r.y() + (r.height() - b.height() * s) / 2);
            break;
        case Qt::TopSection:
            topLeft = QPointF(r.x() + (r.width() - b.width() * s) / 2, r.top() + 3 - b.height() * s);
            break;
        case Qt::RightSection:
            topLeft = QPointF(r.right() - 3, r.y() + (r.height() - b.height() * s) / 2);
            break;
        case Qt::BottomSection:
            topLeft = QPointF(r.x() + (r.width() - b.width() * s) / 2, r.bottom() - 3);
            break;
        default:
            continue;
        }
        // The button's own origin need not be its top-left corner.
        button->setPos(topLeft - b.topLeft() * s);
    }
}

void LmNodeDelegate::remove(bool undo, bool isClear)
{
    auto* box = dynamic_cast<LmNodeItem*>(delegated());
    if (!box)
        return;
    LmNode* node = box->node();
    if (m_isRoot) {
        // The central topic cannot go without its diagram, so the container's delegate does the
        // removal; without one nothing is removed.
        auto* container = dynamic_cast<LmGraphicsItem*>(box->mindMapItem());
        if (container && container->delegate())
            container->delegate()->remove(undo, isClear);
        return;
    }
    if (node)
        node->removeNode();
}

void LmNodeDelegate::buildButtons()
{
    // Marks the board's own buttons as built (a box has none).
    LmGraphicsItemDelegate::buildButtons();
}

void LmNodeDelegate::freeControls()
{
    LmGraphicsItemDelegate::freeControls();
    // Runs after the base has freed its controls: a button that went with the frame reads as null
    // here, and deleting null does nothing.
    for (const QPointer<LmDelegateButton>& button : qAsConst(m_buttons))
        delete button.data();
    m_buttons.clear();
}

QList<LmDelegateButton*> LmNodeDelegate::nodeButtons() const
{
    QList<LmDelegateButton*> list;
    for (const QPointer<LmDelegateButton>& button : m_buttons) {
        if (button)
            list << button.data();
    }
    return list;
}

LmDelegateButton* LmNodeDelegate::makeButton(Qt::WindowFrameSection section, const QString& svg)
{
    auto* button = new LmDelegateButton(svg, delegated(), frame(), section);
    button->setButtonSize(16, 16);
    return button;
}

void LmNodeDelegate::appendButton(LmDelegateButton* button)
{
    m_buttons.append(button);
}

void LmNodeDelegate::raiseFrame()
{
    if (LmGraphicsDelegateFrame* f = frame())
        f->setZValue(f->zValue() + 100);
}
