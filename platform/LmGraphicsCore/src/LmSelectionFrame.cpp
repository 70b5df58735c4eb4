/*
 * Draws a dashed frame around a set of graphics items, puts action buttons at its corners and lets
 * the user drag the set. setEnclosedItems drives it: it combines the items' flags, gets matching
 * buttons from buttonsForFlags, lays them out with updateGeometry and shows the frame. Remove and
 * duplicate build an undo command and hand it to the scene's view, or run it once when there is no
 * view. A drag moves the items live from press to release and ends in a single command.
 */
#include "LmSelectionFrame.h"

#include "LmCoreGraphicsScene.h"
#include "LmDelegateButton.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsItem.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmItem.h"
#include "UndoCommands_p.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QSet>

class LmSelectionFramePrivate
{
public:
    // Bare pointers that the frame does not own; the list has to be replaced before one of these
    // items is deleted.
    QList<QGraphicsItem*> items;
    QList<QPointer<LmDelegateButton>> own;      // the base's buttons
    QList<QPointer<LmDelegateButton>> buttons;  // the buttons shown
    // Also listed in own; the QPointer turns null by itself when that list is rebuilt.
    QPointer<LmDelegateButton> groupButton;
    // Flag word that the buttons in own were built for; -1 until the first build.
    int builtFlags = -1;
    bool moving = false;
    QPointF pressScene;
    // Distance already applied to the items since the press.
    QPointF moved;
};

LmSelectionFrame::LmSelectionFrame() : d(new LmSelectionFramePrivate)
{
    setData(LmDataHelperItem, true);
    setZValue(1e6);
    // Other mouse buttons are not accepted, so the scene offers their presses to the items
    // underneath.
    setAcceptedMouseButtons(Qt::LeftButton);
    setVisible(false);
}

LmSelectionFrame::~LmSelectionFrame() = default;

void LmSelectionFrame::setEnclosedItems(const QList<QGraphicsItem*>& items)
{
    d->items = items;
    if (items.isEmpty()) {
        setVisible(false);
        return;
    }
    // Starts with the full set and keeps the bits that each delegate grants: if one item allows
    // remove and duplicate and another just remove, remove is left. Items without a delegate do
    // not restrict anything.
    int flags = LmGraphicsFlagAll;
    for (QGraphicsItem* item : items) {
        auto* g = dynamic_cast<LmGraphicsItem*>(item);
        if (g && g->delegate())
            flags &= g->delegate()->lmflags();
    }
    const QList<LmDelegateButton*> shown = buttonsForFlags(flags);
    // Hides the buttons of the last selection that are not shown again. Those deleted by
    // buttonsForFlags are null here and skipped.
    for (const QPointer<LmDelegateButton>& b : qAsConst(d->buttons)) {
        if (b && !shown.contains(b.data()))
            b->setVisible(false);
    }
    d->buttons.clear();
    for (LmDelegateButton* b : shown) {
        if (!b)
            continue;
        if (!b->parentItem())
            b->setParentItem(this);
        b->setVisible(true);
        d->buttons.append(b);
    }
    // Must follow the loop above, which makes each button visible, the group button too.
    if (d->groupButton)
        d->groupButton->setVisible(groupableCount() >= 2);
    updateGeometry();
    setVisible(true);
}

QList<QGraphicsItem*> LmSelectionFrame::enclosedItems() const
{
    return d->items;
}

QList<LmDelegateButton*> LmSelectionFrame::buttonsForFlags(int flags)
{
    // An unchanged flag word reuses the buttons, so selecting similar items does not rebuild them.
    if (flags == d->builtFlags) {
        QList<LmDelegateButton*> list;
        for (const QPointer<LmDelegateButton>& b : qAsConst(d->own)) {
            if (b)
                list << b.data();
        }
        return list;
    }
    for (const QPointer<LmDelegateButton>& b : qAsConst(d->own))
        delete b.data();
    d->own.clear();
    d->builtFlags = flags;
    if (flags & LmGraphicsFlagRemove) {
        auto* b = new LmDelegateButton(QStringLiteral(":/LmGraphicsCore/res/remove.svg"), nullptr, this, Qt::TopRightSection);
        b->setObjectName(QStringLiteral("remove"));
        // The queued connection runs this from the event loop, after the button's own mouse
        // handling has returned.
        connect(b, &LmDelegateButton::clicked, this, [this]() {
            LmCoreGraphicsScene* scene = lmscene();
            if (!scene || d->items.isEmpty())
                return;
            // The set is copied before the frame is emptied, and the frame lets go of the items
            // before the command takes them out.
            const QSet<QGraphicsItem*> items(d->items.begin(), d->items.end());
            setEnclosedItems(QList<QGraphicsItem*>());
            auto* command = new LmGraphicsBaseItemUndoCommand(scene, items, QSet<QGraphicsItem*>());
            if (scene->getView()) {
                scene->getView()->pushUndoCommand(command, true);
            } else {
                // Without a view there is no one to take the command, so it is carried out once
                // and cannot be undone.
                command->redo();
                delete command;
            }
            emit sigItemsRemoved();
        }, Qt::QueuedConnection);
        addFrameButton(b);
    }
    if (flags & LmGraphicsFlagDuplicate) {
        auto* b = new LmDelegateButton(QStringLiteral(":/LmGraphicsCore/res/duplicate.svg"), nullptr, this, Qt::BottomRightSection);
        b->setObjectName(QStringLiteral("duplicate"));
        connect(b, &LmDelegateButton::clicked, this, [this]() {
            LmCoreGraphicsScene* scene = lmscene();
            if (!scene)
                return;
            QSet<QGraphicsItem*> copies;
            for (QGraphicsItem* item : qAsConst(d->items)) {
                auto* lm = dynamic_cast<LmItem*>(item);
                LmItem* copy = lm ? lm->deepCopy() : nullptr;
                QGraphicsItem* g = copy ? copy->toGraphicsItem() : nullptr;
                // A copy that is no graphics item cannot enter the scene and is deleted here; the
                // other items are still duplicated.
                if (!g) {
                    delete copy;
                    continue;
                }
                // A new id keeps the copy distinct from its source, and the offset of 20 by 20
                // keeps it from covering the source exactly.
                copy->setUuid(QUuid::createUuid());
                g->setPos(item->pos() + QPointF(20, 20));
                copies.insert(g);
            }
            if (copies.isEmpty())
                return;
            auto* command = new LmGraphicsBaseItemUndoCommand(scene, QSet<QGraphicsItem*>(), copies);
            if (scene->getView()) {
                scene->getView()->pushUndoCommand(command, true);
            } else {
                command->redo();
                delete command;
            }
        }, Qt::QueuedConnection);
        addFrameButton(b);
    }
    // Grouping does not depend on the flag word: it is offered while at least
    // two of the items may be grouped.
    auto* g = new LmDelegateButton(QStringLiteral(":/LmGraphicsCore/res/group.svg"), nullptr, this, Qt::TopLeftSection);
    g->setObjectName(QStringLiteral("group"));
    connect(g, &LmDelegateButton::clicked, this, [this]() {
        LmCoreGraphicsScene* scene = lmscene();
        if (scene && scene->getView())
            scene->getView()->requestGrouping(true);
    }, Qt::QueuedConnection);
    d->groupButton = g;
    addFrameButton(g);
    QList<LmDelegateButton*> list;
    for (const QPointer<LmDelegateButton>& b : qAsConst(d->own)) {
        if (b)
            list << b.data();
    }
    return list;
}

int LmSelectionFrame::groupableCount() const
{
    int n = 0;
    for (QGraphicsItem* item : qAsConst(d->items)) {
        if (dynamic_cast<LmItem*>(item) && item->data(LmDataGroupable).toBool())
            ++n;
    }
    return n;
}

void LmSelectionFrame::addFrameButton(LmDelegateButton* button)
{
    d->own.append(button);
}

QList<LmDelegateButton*> LmSelectionFrame::buttons() const
{
    QList<LmDelegateButton*> list;
    for (const QPointer<LmDelegateButton>& b : d->buttons) {
        if (b)
            list << b.data();
    }
    return list;
}

void LmSelectionFrame::hideFrameItems()
{
    setVisible(false);
}

void LmSelectionFrame::updateGeometry()
{
    // A null rectangle united with another gives the other one, so the first item sets the start
    // value.
    QRectF r;
    for (QGraphicsItem* item : qAsConst(d->items))
        r = r.united(item->sceneBoundingRect());
    // The scene has to be told before the rectangle changes, because boundingRect is derived from
    // it. Scene coordinates serve as the frame's own, so the frame must stay unmoved at the scene
    // origin.
    prepareGeometryChange();
    setRect(r);
    // Buttons of one corner line up along the frame's edge, first at the corner.
    QHash<int, int> perSection;
    for (const QPointer<LmDelegateButton>& b : qAsConst(d->buttons)) {
        if (!b)
            continue;
        // Counts from 0 within each section. With the right edge at 100 and the top at 0, the
        // first top-right button sits at (122, -22) and the second, 44 further left, at (78, -22).
        const int n = perSection[b->section()]++;
        QPointF p;
        switch (b->section()) {
        case Qt::TopRightSection: p = QPointF(r.right() + 22 - 44 * n, r.top() - 22); break;
        case Qt::TopLeftSection: p = QPointF(r.left() - 22 + 44 * n, r.top() - 22); break;
        default: p = QPointF(r.right() + 22 - 44 * n, r.bottom() + 22); break;
        }
        b->setPos(p);
    }
}

// Prefers the view known to the scene and falls back to the first one attached; null when there is
// neither.
QGraphicsView* LmSelectionFrame::viewPort() const
{
    if (LmCoreGraphicsScene* scene = lmscene()) {
        if (scene->getView())
            return scene->getView();
    }
    if (!scene() || scene()->views().isEmpty())
        return nullptr;
    return scene()->views().first();
}

LmGraphicsScene* LmSelectionFrame::lmscene() const
{
    return qobject_cast<LmGraphicsScene*>(scene());
}

QRectF LmSelectionFrame::boundingRect() const
{
    return rect().adjusted(-6, -6, 6, 6);
}

void LmSelectionFrame::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    painter->save();
    QPen pen(QColor(0x1e, 0x90, 0xff), 1.5, Qt::DashLine);
    // A cosmetic pen keeps its width on screen at each zoom level.
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(QColor(0x1e, 0x90, 0xff, 20));
    painter->drawRect(rect());
    painter->restore();
}

void LmSelectionFrame::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    d->moving = !d->items.isEmpty();
    // One item that may not move holds back the whole set, so the items keep their positions
    // relative to each other.
    for (QGraphicsItem* item : qAsConst(d->items)) {
        auto* g = dynamic_cast<LmGraphicsItem*>(item);
        if (g && g->delegate() && !g->delegate()->canMove())
            d->moving = false;
    }
    d->pressScene = event->scenePos();
    d->moved = QPointF();
    // Accepting the press makes the frame the mouse grabber, so the moves and the release arrive
    // here.
    event->accept();
}

void LmSelectionFrame::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!d->moving)
        return;
    // Takes off what was applied before. Pressed at x = 100, a move to 110 gives 10 and the next
    // one to 115 gives 115 - 100 - 10 = 5.
    const QPointF delta = event->scenePos() - d->pressScene - d->moved;
    for (QGraphicsItem* item : qAsConst(d->items))
        item->moveBy(delta.x(), delta.y());
    d->moved += delta;
    updateGeometry();
}

void LmSelectionFrame::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    Q_UNUSED(event)
    if (d->moving && !d->moved.isNull()) {
        // The items already stand at their new place. A click, or a drag that ends with no net
        // offset, pushes no command.
        LmCoreGraphicsScene* scene = lmscene();
        if (scene && scene->getView())
            scene->getView()->pushUndoCommand(new LmMoveItemsUndoCommand(scene, d->items, d->moved), true);
    }
    d->moving = false;
}
