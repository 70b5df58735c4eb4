/*
 * Gives a graphics item its on-canvas editing controls: a frame with handles, a set of buttons,
 * and the lock, colour, link and transform state behind them. The controls are built lazily by
 * createControls(), placed around the frame by positionHandles() and destroyed by freeControls(),
 * for instance when the item changes scene. Changes made by the user go as undo commands to the
 * view of an LmCoreGraphicsScene; where there is no such view, most of them are applied directly.
 * A transform is bracketed by beginGesture() and endGesture(), which compare the geometry before
 * and after to decide whether an undo step is due.
 */
#include "LmGraphicsItemDelegate.h"

#include "LmCoreGraphicsScene.h"
#include "LmDelegateButton.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsDelegateFrame.h"
#include "LmGraphicsItem.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmItem.h"
#include "UndoCommands_p.h"

#include <QGraphicsView>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionGraphicsItem>

// State behind the delegate. The frame and buttons are held through QPointer because the scene or
// a parent item can delete them first; the pointers then read null, so deleting through them later
// does nothing.
class LmGraphicsItemDelegatePrivate
{
public:
    // Not owned: the delegate's destructor frees the controls but leaves the item alone.
    QGraphicsItem* item = nullptr;
    int flags = 0;
    QSizeF minSize = QSizeF(10, 10);
    LmGraphicsItemDelegate::OperationMode mode = LmGraphicsItemDelegate::OperationNormal;
    QPointer<LmGraphicsDelegateFrame> frame;
    QList<QPointer<LmDelegateButton>> buttons;
    // True once buildButtons() has run for the current flags; cleared whenever the buttons are
    // deleted, so that the next createControls() makes them anew.
    bool buttonsBuilt = false;
    bool locked = false;
    QVariantMap link;
    bool transformUndo = true;
    bool paintFrame = true;
    bool inGesture = false;
    // Meaningful only while inGesture is true; beginGesture() overwrites it each time.
    LmItemGeometry gestureStart;
    // Second reference to a button that is also in the buttons list. showControls() uses it to
    // tell which button stays visible on a locked item.
    QPointer<LmDelegateButton> lockButton;
};

LmGraphicsItemDelegate::LmGraphicsItemDelegate(QGraphicsItem* item, QObject* parent, int flags)
    : QObject(parent), d(new LmGraphicsItemDelegatePrivate)
{
    d->item = item;
    d->flags = flags;
}

LmGraphicsItemDelegate::~LmGraphicsItemDelegate()
{
    freeControls();
}

QGraphicsItem* LmGraphicsItemDelegate::delegated() const
{
    return d->item;
}

int LmGraphicsItemDelegate::lmflags() const
{
    return d->flags;
}

// Replaces the flag word and, if buttons exist, deletes and rebuilds them at once when there is a
// frame. Without a frame they are left unbuilt until createControls() needs them.
void LmGraphicsItemDelegate::setLmFlags(int flags)
{
    if (d->flags == flags)
        return;
    d->flags = flags;
    // Read before the rebuild, because fresh buttons do not yet reflect the lock state;
    // showControls() at the end applies it, but only if the controls were on view.
    const bool visible = controlsVisible();
    // Buttons follow the flag word: rebuild them when they exist.
    if (d->buttonsBuilt) {
        for (const QPointer<LmDelegateButton>& b : qAsConst(d->buttons))
            delete b.data();
        d->buttons.clear();
        d->buttonsBuilt = false;
        if (d->frame)
            buildButtons();
    }
    if (d->frame)
        d->frame->update();
    if (visible)
        showControls();
}

void LmGraphicsItemDelegate::setMinSize(const QSizeF& size)
{
    // A size with a negative side is ignored and the previous minimum stays: (-1, 5) changes
    // nothing, while (0, 0) is accepted. The item itself is not resized here.
    if (size.isValid())
        d->minSize = size;
}

void LmGraphicsItemDelegate::setMinSize(qreal width, qreal height)
{
    setMinSize(QSizeF(width, height));
}

QSizeF LmGraphicsItemDelegate::getMinSize() const
{
    return d->minSize;
}

void LmGraphicsItemDelegate::setOperationMode(OperationMode mode)
{
    d->mode = mode;
    if (d->frame)
        d->frame->update();
}

void LmGraphicsItemDelegate::setOperationMode(int mode)
{
    // The range test relies on OperationNone being the lowest enumerator and OperationMoveOnly the
    // highest. A number outside that range leaves the mode as it was.
    if (mode >= OperationNone && mode <= OperationMoveOnly)
        setOperationMode(OperationMode(mode));
}

LmGraphicsItemDelegate::OperationMode LmGraphicsItemDelegate::operationMode() const
{
    return d->mode;
}

// Makes sure that frame and buttons exist and stand in the item's scene, without showing them: a
// new frame starts hidden. Does nothing while the item has no scene, so callers must check the
// frame afterwards, as showControls() does. Calling it repeatedly is harmless, since existing
// parts are kept.
void LmGraphicsItemDelegate::createControls()
{
    if (!d->item || !d->item->scene())
        return;
    if (!d->frame) {
        d->frame = new LmGraphicsDelegateFrame(this);
        // Helper items enter the scene directly: they are not board content.
        QGraphicsScene* scene = d->item->scene();
        scene->QGraphicsScene::addItem(d->frame);
        // A frame left in another scene is taken out of it before it joins the item's current one,
        // as a graphics item can belong to one scene only.
        d->frame->setVisible(false);
    } else if (d->frame->scene() != d->item->scene()) {
        if (d->frame->scene())
            d->frame->scene()->QGraphicsScene::removeItem(d->frame);
        d->item->scene()->QGraphicsScene::addItem(d->frame);
    }
    if (!d->buttonsBuilt)
        buildButtons();
    positionHandles();
}

void LmGraphicsItemDelegate::showControls()
{
    if (!d->frame)
        createControls();
    if (!d->frame)
        return;
    d->frame->setVisible(true);
    // The handles need both an unlocked item and OperationNormal; in the other modes the frame
    // appears without them.
    d->frame->setHandlesVisible(!d->locked && d->mode == OperationNormal);
    for (const QPointer<LmDelegateButton>& b : qAsConst(d->buttons)) {
        // On a locked item the lock button alone remains, since it is the user's way to unlock it
        // again.
        if (b)
            b->setVisible(!d->locked || b == d->lockButton);
    }
    positionHandles();
}

void LmGraphicsItemDelegate::hideControls()
{
    // Hiding the frame hides its child buttons too. Nothing is deleted, so the next showControls()
    // reuses the same controls.
    if (d->frame)
        d->frame->setVisible(false);
}

void LmGraphicsItemDelegate::freeControls()
{
    // Buttons are deleted one by one before the frame, because addButton() lets a button keep a
    // parent other than the frame, and such a button would not go with it.
    for (const QPointer<LmDelegateButton>& b : qAsConst(d->buttons))
        delete b.data();
    d->buttons.clear();
    d->buttonsBuilt = false;
    delete d->frame.data();
    d->frame = nullptr;
}

// Refreshes the frame's geometry first, then lays the buttons out around its rectangle, 22 units
// outside the edges. Buttons sharing a section are lined up in list order.
void LmGraphicsItemDelegate::positionHandles()
{
    if (!d->frame)
        return;
    d->frame->updateGeometry();
    const QRectF r = d->frame->rect();
    const qreal gap = 22;
    QMap<int, int> perSection;
    for (const QPointer<LmDelegateButton>& b : qAsConst(d->buttons)) {
        if (!b)
            continue;
        // Yields 0 for the first button of a section, then 1, 2 and so on; deleted buttons were
        // skipped above and take no place. With buttons 24 wide, step is 30, so two in the top
        // right section stand at right + 22 and right + 52.
        const int n = perSection[b->section()]++;
        const qreal step = b->buttonSize().width() + 6;
        QPointF p;
        switch (b->section()) {
        case Qt::TopLeftSection: p = QPointF(r.left() - gap - n * step, r.top() - gap); break;
        case Qt::TopSection: p = QPointF(r.center().x() + n * step, r.top() - gap); break;
        case Qt::TopRightSection: p = QPointF(r.right() + gap + n * step, r.top() - gap); break;
        case Qt::RightSection: p = QPointF(r.right() + gap, r.center().y() + n * step); break;
        case Qt::BottomRightSection: p = QPointF(r.right() + gap + n * step, r.bottom() + gap); break;
        case Qt::BottomSection: p = QPointF(r.center().x() + n * step, r.bottom() + gap); break;
        case Qt::BottomLeftSection: p = QPointF(r.left() - gap - n * step, r.bottom() + gap); break;
        case Qt::LeftSection: p = QPointF(r.left() - gap, r.center().y() + n * step); break;
        // Any section not listed above stacks downwards along the right side, starting at the
        // height of the top row.
        default: p = QPointF(r.right() + gap, r.top() - gap + n * step); break;
        }
        b->setPos(p);
    }
}

void LmGraphicsItemDelegate::buildButtons()
{
    d->buttonsBuilt = true;
    if (!d->frame)
        return;
    if (d->flags & LmGraphicsFlagRemove) {
        auto* b = new LmDelegateButton(QStringLiteral(":/LmGraphicsCore/res/remove.svg"), d->item, nullptr, Qt::TopRightSection);
        b->setObjectName(QStringLiteral("remove"));
        // Queued, so that the removal runs after the button has finished delivering its click:
        // when the item leaves the scene, itemChange() frees the controls, this button among them.
        connect(b, &LmDelegateButton::clicked, this, [this]() { remove(true, false); }, Qt::QueuedConnection);
        addButton(b);
    }
    if (d->flags & LmGraphicsFlagDuplicate) {
        auto* b = new LmDelegateButton(QStringLiteral(":/LmGraphicsCore/res/duplicate.svg"), d->item, nullptr, Qt::BottomRightSection);
        b->setObjectName(QStringLiteral("duplicate"));
        connect(b, &LmDelegateButton::clicked, this, [this]() { duplicate(); }, Qt::QueuedConnection);
        addButton(b);
    }
    if (d->flags & LmGraphicsFlagLockButton) {
        // The icon is chosen from the current state, since a rebuild can happen while the item is
        // locked; setLocked() swaps it afterwards.
        auto* b = new LmDelegateButton(d->locked ? QStringLiteral(":/LmGraphicsCore/res/lock.svg")
                                                 : QStringLiteral(":/LmGraphicsCore/res/unlock.svg"),
                                       d->item, nullptr, Qt::TopLeftSection);
        b->setObjectName(QStringLiteral("lock"));
        d->lockButton = b;
        connect(b, &LmDelegateButton::clicked, this, [this]() {
            LmCoreGraphicsScene* scene = qobject_cast<LmCoreGraphicsScene*>(d->item->scene());
            // With a view the toggle becomes an undoable command holding the old and new state;
            // otherwise the lock is flipped directly.
            if (scene && scene->getView())
                scene->getView()->pushUndoCommand(new LmDelegateStateUndoCommand(scene, d->item, LmDelegateStateUndoCommand::Lock,
                                                                                 d->locked, !d->locked), true);
            else
                setLocked(!d->locked);
        }, Qt::QueuedConnection);
        addButton(b);
    }
    if (d->flags & LmGraphicsFlagColor) {
        auto* b = new LmDelegateButton(QStringLiteral(":/LmGraphicsCore/res/color.svg"), d->item, nullptr, Qt::BottomLeftSection);
        b->setObjectName(QStringLiteral("color"));
        // Only announces the wish for a colour; the item changes when setItemColor() is called.
        connect(b, &LmDelegateButton::clicked, this, [this]() { emit sigColorRequested(d->item); });
        addButton(b);
    }
}

// Registers a button, ignoring null and one already listed. From then on the delegate owns it:
// freeControls() and a change of flags delete it. A button without a parent item is put under the
// frame, so that it moves and hides with it.
void LmGraphicsItemDelegate::addButton(LmDelegateButton* button)
{
    if (!button || d->buttons.contains(button))
        return;
    if (!button->parentItem() && d->frame)
        button->setParentItem(d->frame);
    d->buttons.append(button);
    positionHandles();
}

QList<LmDelegateButton*> LmGraphicsItemDelegate::buttons() const
{
    QList<LmDelegateButton*> list;
    for (const QPointer<LmDelegateButton>& b : d->buttons) {
        if (b)
            list << b.data();
    }
    return list;
}

LmGraphicsDelegateFrame* LmGraphicsItemDelegate::frame() const
{
    return d->frame.data();
}

bool LmGraphicsItemDelegate::controlsVisible() const
{
    return d->frame && d->frame->isVisible();
}

// Prefers the view that the board scene names itself and falls back to the first view attached to
// the scene. Null when the item has no scene or the scene has no view.
QGraphicsView* LmGraphicsItemDelegate::viewPort() const
{
    if (!d->item || !d->item->scene())
        return nullptr;
    if (auto* scene = qobject_cast<LmCoreGraphicsScene*>(d->item->scene())) {
        if (scene->getView())
            return scene->getView();
    }
    const QList<QGraphicsView*> views = d->item->scene()->views();
    return views.isEmpty() ? nullptr : views.first();
}

LmGraphicsScene* LmGraphicsItemDelegate::castLmGraphicsScene() const
{
    return d->item ? qobject_cast<LmGraphicsScene*>(d->item->scene()) : nullptr;
}

QVariant LmGraphicsItemDelegate::itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value)
{
    switch (change) {
    case QGraphicsItem::ItemPositionChange:
        // Answering the present position cancels the move in Qt. The lock is lifted during a
        // gesture, so changes made between beginGesture() and endGesture() get through.
        if (d->locked && d->item && !d->inGesture)
            return d->item->pos();
        break;
    case QGraphicsItem::ItemSelectedHasChanged:
        if (!value.toBool())
            hideControls();
        break;
    case QGraphicsItem::ItemSceneChange:
        // Controls live in the item's scene; they go when the item leaves it.
        freeControls();
        break;
    case QGraphicsItem::ItemPositionHasChanged:
    case QGraphicsItem::ItemTransformHasChanged:
    case QGraphicsItem::ItemRotationHasChanged:
    case QGraphicsItem::ItemScaleHasChanged:
        // Hidden controls need no update here, because showControls() positions them again.
        if (controlsVisible())
            positionHandles();
        break;
    default:
        break;
    }
    return value;
}

void LmGraphicsItemDelegate::postpaint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(widget)
    if (!d->paintFrame || !d->item || !d->item->isSelected() || controlsVisible())
        return;
    painter->save();
    QPen pen(QColor(0x1e, 0x90, 0xff), 0, Qt::DashLine);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option ? option->rect : d->item->boundingRect().toRect());
    painter->restore();
}

void LmGraphicsItemDelegate::setLocked(bool locked)
{
    if (d->locked == locked)
        return;
    d->locked = locked;
    if (d->lockButton)
        d->lockButton->setFileName(locked ? QStringLiteral(":/LmGraphicsCore/res/lock.svg")
                                          : QStringLiteral(":/LmGraphicsCore/res/unlock.svg"));
    // Running showControls() again re-evaluates which handles and buttons the new lock state
    // allows. Hidden controls stay hidden.
    if (controlsVisible())
        showControls();
    emit sigLockChanged(locked);
}

bool LmGraphicsItemDelegate::isLocked() const
{
    return d->locked;
}

void LmGraphicsItemDelegate::remove(bool undo, bool isClear)
{
    Q_UNUSED(isClear)
    QGraphicsItem* item = d->item;
    auto* scene = item ? qobject_cast<LmCoreGraphicsScene*>(item->scene()) : nullptr;
    if (!scene)
        return;
    LmGraphicsView* view = scene->getView();
    // Emitted while the item is still in its scene, so directly connected receivers can still
    // query it.
    emit sigRemoved();
    if (undo && view) {
        // The macro joins the clearing of the item's effects and the removal into one undo step,
        // so a single undo covers both.
        view->beginMacro(QStringLiteral("remove"));
        if (auto* lm = dynamic_cast<LmItem*>(item)) {
            QList<LmItem*> items{lm};
            // The animation object pushes its own step into the open macro.
            view->clearItemsEffect(items);
        }
        view->pushUndoCommand(new LmGraphicsBaseItemUndoCommand(scene, item, nullptr), true);
        view->endMacro();
        return;
    }
    // Without undo the item goes for good, and this delegate with it.
    scene->removeItem(item, true);
}

// Drops the controls only; the item stays where it is. Taking it off the scene is the work of
// remove().
void LmGraphicsItemDelegate::removeItem()
{
    freeControls();
}

QGraphicsItem* LmGraphicsItemDelegate::duplicate(const QPointF& offset)
{
    auto* lm = dynamic_cast<LmItem*>(d->item);
    auto* scene = d->item ? qobject_cast<LmCoreGraphicsScene*>(d->item->scene()) : nullptr;
    if (!lm || !scene)
        return nullptr;
    LmItem* copy = lm->deepCopy();
    QGraphicsItem* item = copy ? copy->toGraphicsItem() : nullptr;
    if (!item) {
        // A copy that has no graphics item cannot be placed, so it is deleted here; deleting null
        // is harmless when deepCopy() gave nothing.
        delete copy;
        return nullptr;
    }
    // The copy gets an identity of its own, distinct from the original's.
    copy->setUuid(QUuid::createUuid());
    item->setPos(d->item->pos() + offset);
    auto* command = new LmGraphicsBaseItemUndoCommand(scene, nullptr, item);
    if (scene->getView()) {
        scene->getView()->pushUndoCommand(command, true);
    } else {
        // Without a view there is no undo stack to take the command, so it is run once by hand and
        // then deleted.
        command->redo();
        delete command;
    }
    // Moves the selection from the original, and whatever else was selected, to the copy alone.
    scene->clearSelection();
    item->setSelected(true);
    emit sigDuplicated(item);
    return item;
}

void LmGraphicsItemDelegate::setItemColor(const QColor& color)
{
    auto* lm = dynamic_cast<LmItem*>(d->item);
    // An invalid colour, such as a default-constructed QColor, is ignored, as is an item that is
    // not an LmItem.
    if (!lm || !color.isValid())
        return;
    auto* scene = qobject_cast<LmCoreGraphicsScene*>(d->item->scene());
    if (scene && scene->getView()) {
        scene->getView()->pushUndoCommand(new LmDelegateStateUndoCommand(scene, d->item, LmDelegateStateUndoCommand::Color,
                                                                         lm->color(), color), true);
    } else {
        lm->setColor(color);
        d->item->update();
    }
}

QVariantMap LmGraphicsItemDelegate::getSuperLinkInfo() const
{
    return d->link;
}

void LmGraphicsItemDelegate::setSuperLinkInfo(const QVariantMap& link, bool undo)
{
    auto* scene = d->item ? qobject_cast<LmCoreGraphicsScene*>(d->item->scene()) : nullptr;
    // With undo and a view, the old and new maps go into a command and this call stores nothing
    // itself. Otherwise the map is replaced at once and sigLinkChanged() is emitted, even if the
    // contents are equal.
    if (undo && scene && scene->getView()) {
        scene->getView()->pushUndoCommand(new LmDelegateStateUndoCommand(scene, d->item, LmDelegateStateUndoCommand::Link,
                                                                         d->link, link), true);
        return;
    }
    d->link = link;
    emit sigLinkChanged();
}

void LmGraphicsItemDelegate::setIsCanTransformUndo(bool on)
{
    // Consulted in endGesture(): when off, a gesture still changes the item but leaves no undo
    // step.
    d->transformUndo = on;
}

bool LmGraphicsItemDelegate::isCanTransformUndo() const
{
    return d->transformUndo;
}

void LmGraphicsItemDelegate::setIsPaintFrame(bool on)
{
    d->paintFrame = on;
}

bool LmGraphicsItemDelegate::isPaintFrame() const
{
    return d->paintFrame;
}

void LmGraphicsItemDelegate::update()
{
    if (d->item)
        d->item->update();
    positionHandles();
}

bool LmGraphicsItemDelegate::canMove() const
{
    if (!d->item || d->locked || d->mode == OperationNone)
        return false;
    const QVariant movable = d->item->data(LmDataMovable);
    // An item that carries no LmDataMovable value counts as movable; only a stored value that
    // converts to false forbids it.
    return !movable.isValid() || movable.toBool();
}

void LmGraphicsItemDelegate::beginGesture()
{
    if (!d->item)
        return;
    // Also suspends the position lock in itemChange() until endGesture() clears it.
    d->inGesture = true;
    d->gestureStart = LmTransformUndoCommand::capture(d->item);
}

void LmGraphicsItemDelegate::endGesture()
{
    if (!d->item || !d->inGesture)
        return;
    d->inGesture = false;
    const LmItemGeometry after = LmTransformUndoCommand::capture(d->item);
    const LmItemGeometry& before = d->gestureStart;
    if (after.pos == before.pos && after.transform == before.transform && after.size == before.size
        && qFuzzyCompare(after.rotation + 1, before.rotation + 1))
        return;
    auto* scene = qobject_cast<LmCoreGraphicsScene*>(d->item->scene());
    if (d->transformUndo && scene && scene->getView())
        scene->getView()->pushUndoCommand(new LmTransformUndoCommand(scene, d->item, before, after), true);
    positionHandles();
}
