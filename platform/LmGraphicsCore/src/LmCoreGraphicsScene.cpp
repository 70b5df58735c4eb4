#include "LmCoreGraphicsScene.h"

#include <QHash>

#include "LmDelegateButton.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsDelegateFrame.h"
#include "LmGraphicsItem.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsView.h"
#include "LmObjectCore.h"
#include "LmSelectionFrame.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <algorithm>

class LmCoreGraphicsScenePrivate
{
public:
    QPointer<LmGraphicsView> view;
    bool modified = false;
    quint64 revision = 0;
    int stylus = LmStylusSelect;
    QList<LmObjectCore*> cores;
    QList<LmObjectCore*> inputCores;     // cores that took the current press
    bool coresOnly = false;              // the press went to cores, not to the items
    QGraphicsItem* movingItem = nullptr; // board item moved by the current press
    // Elements past a section's bound, by section, in a document of their own.
    QDomDocument keptDoc;
    QHash<QString, QList<QDomElement>> kept;
    QHash<QString, QList<QDomElement>> refused;
    QStringList refusedWhy;

    static LmGraphicsItemDelegate* delegateOf(QGraphicsItem* item)
    {
        auto* g = dynamic_cast<LmGraphicsItem*>(item);
        return g ? g->delegate() : nullptr;
    }
};

namespace {

// A right click on a board item opens the item's own entries: those of the
// topmost item under the pointer or, for a part of an item (a box of a
// diagram, a handle), of the nearest item above it that has any. Items
// without entries get the event as usual.
class LmItemMenuFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::GraphicsSceneContextMenu)
            return false;
        auto* scene = static_cast<QGraphicsScene*>(watched);
        auto* e = static_cast<QGraphicsSceneContextMenuEvent*>(event);
        QTransform device;
        if (auto* view = qobject_cast<QGraphicsView*>(e->widget() ? e->widget()->parentWidget() : nullptr))
            device = view->viewportTransform();
        const QList<QGraphicsItem*> under =
            scene->items(e->scenePos(), Qt::IntersectsItemShape, Qt::DescendingOrder, device);
        QGraphicsItem* top = nullptr;
        for (QGraphicsItem* item : under) {
            if (item->isVisible() && item->isEnabled()) {
                top = item;
                break;
            }
        }
        for (QGraphicsItem* item = top; item; item = item->parentItem()) {
            auto* lm = dynamic_cast<LmItem*>(item);
            QMenu* menu = lm ? lm->getSpecailRightMenu() : nullptr;
            if (!menu)
                continue;
            // The entries may delete the item, or the menu with its owner.
            QPointer<QMenu> shown(menu);
            menu->exec(e->screenPos());
            if (shown && !shown->parent())
                delete shown.data();
            e->accept();
            return true;
        }
        return false;
    }
};

} // namespace

LmCoreGraphicsScene::LmCoreGraphicsScene(QObject* parent) : QGraphicsScene(parent), d_core(new LmCoreGraphicsScenePrivate)
{
    installEventFilter(new LmItemMenuFilter(this));
}

LmCoreGraphicsScene::~LmCoreGraphicsScene()
{
    blockSignals(true);
    // Cores may outlive the page (their Qt parent can be another object) or die
    // with it as its Qt children: either way they must forget the page now.
    for (LmObjectCore* core : qAsConst(d_core->cores))
        core->detachScene();
    d_core->cores.clear();
    QGraphicsScene::clear();
}

LmGraphicsView* LmCoreGraphicsScene::getView() const
{
    return d_core->view.data();
}

void LmCoreGraphicsScene::setView(LmGraphicsView* view)
{
    d_core->view = view;
}

bool LmCoreGraphicsScene::isModified() const
{
    return d_core->modified;
}

void LmCoreGraphicsScene::setModified(bool modified)
{
    if (modified) {
        ++d_core->revision;
        emit sigContentChanged();
    }
    if (d_core->modified == modified)
        return;
    d_core->modified = modified;
    emit sigModifiedChanged(modified);
}

quint64 LmCoreGraphicsScene::contentRevision() const
{
    return d_core->revision;
}

void LmCoreGraphicsScene::setStylus(int stylus)
{
    d_core->stylus = stylus;
    for (LmObjectCore* core : qAsConst(d_core->cores))
        core->setStylus(stylus);
}

int LmCoreGraphicsScene::stylus() const
{
    return d_core->stylus;
}

void LmCoreGraphicsScene::addItem(QGraphicsItem* item)
{
    if (!item || item->scene() == this)
        return;
    addItemKnown(item, isHelperItem(item));
}

void LmCoreGraphicsScene::addItemKnown(QGraphicsItem* item, bool helper)
{
    QGraphicsScene::addItem(item);
    if (!helper) {
        setModified(true);
        emit sigItemAdded(item);
    }
}

void LmCoreGraphicsScene::removeItem(QGraphicsItem* item, bool deleteItem)
{
    if (!item)
        return;
    if (item->scene() == this) {
        if (auto* g = dynamic_cast<LmGraphicsItem*>(item)) {
            if (LmGraphicsItemDelegate* dg = g->delegate())
                dg->removeItem();
        }
        const bool helper = isHelperItem(item);
        QGraphicsScene::removeItem(item);
        if (!helper) {
            setModified(true);
            emit sigItemRemoved(item);
        }
    }
    if (deleteItem)
        delete item;
}

void LmCoreGraphicsScene::clearItems(bool undo)
{
    const QList<QGraphicsItem*> items = boardItems();
    if (items.isEmpty())
        return;
    if (undo && getView()) {
        getView()->pushUndoCommand(new LmGraphicsBaseItemUndoCommand(this, QSet<QGraphicsItem*>(items.begin(), items.end()),
                                                                     QSet<QGraphicsItem*>()), true);
        return;
    }
    for (QGraphicsItem* item : items)
        removeItem(item, true);
}

void LmCoreGraphicsScene::updateSelectionFrame() {}

QList<LmObjectCore*> LmCoreGraphicsScene::objectCores() const
{
    QList<LmObjectCore*> cores = d_core->cores;
    std::stable_sort(cores.begin(), cores.end(), [](LmObjectCore* a, LmObjectCore* b) {
        return a->objectCoreOrder() < b->objectCoreOrder();
    });
    return cores;
}

LmObjectCore* LmCoreGraphicsScene::objectCore(const QString& exportName) const
{
    for (LmObjectCore* core : d_core->cores) {
        if (core->exportName() == exportName)
            return core;
    }
    return nullptr;
}

LmObjectCore* LmCoreGraphicsScene::coreForItemType(int type) const
{
    for (LmObjectCore* core : d_core->cores) {
        if (core->ownsItemType(type))
            return core;
    }
    return nullptr;
}

LmObjectCore* LmCoreGraphicsScene::coreForStylus(int stylus) const
{
    for (LmObjectCore* core : d_core->cores) {
        if (core->surportTypeList().contains(stylus))
            return core;
    }
    return nullptr;
}

void LmCoreGraphicsScene::registerObjectCore(LmObjectCore* core)
{
    if (core && !d_core->cores.contains(core))
        d_core->cores.append(core);
}

void LmCoreGraphicsScene::unregisterObjectCore(LmObjectCore* core)
{
    d_core->cores.removeAll(core);
    d_core->inputCores.removeAll(core);
}

QList<QGraphicsItem*> LmCoreGraphicsScene::boardItems(Qt::SortOrder order) const
{
    QList<QGraphicsItem*> result;
    const QList<QGraphicsItem*> all = items(order);
    for (QGraphicsItem* item : all) {
        if (!item->parentItem() && isBoardItem(item))
            result << item;
    }
    return result;
}

bool LmCoreGraphicsScene::isBoardItem(const QGraphicsItem* item)
{
    if (!item || isHelperItem(item))
        return false;
    QGraphicsItem* mutableItem = const_cast<QGraphicsItem*>(item);
    return dynamic_cast<LmItem*>(mutableItem) || dynamic_cast<LmGraphicsItem*>(mutableItem);
}

bool LmCoreGraphicsScene::isHelperItem(const QGraphicsItem* item)
{
    if (!item)
        return false;
    const int t = item->type();
    return t == LmGraphicsDelegateFrame::Type || t == LmDelegateButton::Type || t == LmSelectionFrame::Type
           || item->data(LmDataHelperItem).toBool();
}

QString LmCoreGraphicsScene::exportName() const
{
    return QStringLiteral("page");
}

namespace {

// Whether pos lies on a selected item of page or on a handle of the selection.
// Bounding rectangles count: a frame's handles stand outside its outline.
bool onSelection(const QGraphicsScene* page, const QPointF& pos)
{
    const QList<QGraphicsItem*> under = page->items(pos, Qt::IntersectsItemBoundingRect);
    for (QGraphicsItem* item : under) {
        if (LmCoreGraphicsScene::isHelperItem(item) || LmCoreGraphicsScene::isHelperItem(item->topLevelItem())
            || item->topLevelItem()->isSelected())
            return true;
    }
    return false;
}

} // namespace

void LmCoreGraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    d_core->inputCores.clear();
    d_core->coresOnly = false;
    // A tap away from the selected items and their handles ends their
    // selection, also when a core or an instrument takes the press (the
    // page then never sees it).
    if (event->button() == Qt::LeftButton && !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))
        && !selectedItems().isEmpty() && !onSelection(this, event->scenePos())) {
        clearSelection();
        updateSelectionFrame();
    }
    if (event->button() == Qt::LeftButton) {
        // Every core that lists the stylus gets the press in turn (a core whose
        // QObject side has the property "inputCoreFirst" set before the others).
        // The stylus is read again before each: a core may change it while it
        // handles the press (an instrument under the pen takes it to selection).
        QList<LmObjectCore*> order;
        for (LmObjectCore* core : qAsConst(d_core->cores)) {
            auto* object = dynamic_cast<QObject*>(core);
            if (object && object->property("inputCoreFirst").toBool())
                order << core;
        }
        for (LmObjectCore* core : qAsConst(d_core->cores)) {
            if (!order.contains(core))
                order << core;
        }
        for (LmObjectCore* core : qAsConst(order)) {
            if (!d_core->cores.contains(core) || !core->surportTypeList().contains(d_core->stylus))
                continue;
            if (core->inputDevicePress(event->scenePos(), 1.0))
                d_core->inputCores << core;
        }
        // The items beneath get the press when no core took it, or when the
        // stylus now is the selection stylus.
        if (!d_core->inputCores.isEmpty() && d_core->stylus != LmStylusSelect) {
            d_core->coresOnly = true;
            event->accept();
            return;
        }
    }
    QGraphicsScene::mousePressEvent(event);
    // A press on a board item starts moving it through its delegate (items that
    // Qt moves itself only get the undo step).
    d_core->movingItem = nullptr;
    QGraphicsItem* grabber = mouseGrabberItem();
    QGraphicsItem* item = grabber ? grabber->topLevelItem() : nullptr;
    if (event->button() == Qt::LeftButton && item && isBoardItem(item)) {
        LmGraphicsItemDelegate* dg = LmCoreGraphicsScenePrivate::delegateOf(item);
        if (dg && (dg->canMove() || (item->flags() & QGraphicsItem::ItemIsMovable))) {
            d_core->movingItem = item;
            dg->beginGesture();
        }
    }
}

void LmCoreGraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const QList<LmObjectCore*> cores = d_core->inputCores;
    for (LmObjectCore* core : cores) {
        if (d_core->inputCores.contains(core))
            core->inputDeviceMove(event->scenePos(), 1.0);
    }
    if (d_core->coresOnly) {
        event->accept();
        return;
    }
    QGraphicsItem* item = d_core->movingItem;
    if (item) {
        QGraphicsItem* grabber = mouseGrabberItem();
        if (!grabber || grabber->topLevelItem() != item) {
            d_core->movingItem = nullptr;
        } else if (!(item->flags() & QGraphicsItem::ItemIsMovable) && (event->buttons() & Qt::LeftButton)) {
            const QPointF delta = event->scenePos() - event->lastScenePos();
            item->moveBy(delta.x(), delta.y());
            event->accept();
            return;
        }
    }
    QGraphicsScene::mouseMoveEvent(event);
}

void LmCoreGraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    const QList<LmObjectCore*> cores = d_core->inputCores;
    const bool coresOnly = d_core->coresOnly;
    d_core->inputCores.clear();
    d_core->coresOnly = false;
    for (LmObjectCore* core : cores) {
        if (d_core->cores.contains(core))
            core->inputDeviceRelease();
    }
    if (coresOnly) {
        event->accept();
        return;
    }
    QGraphicsItem* item = d_core->movingItem;
    d_core->movingItem = nullptr;
    if (item) {
        QGraphicsItem* grabber = mouseGrabberItem();
        if (grabber && grabber->topLevelItem() == item) {
            if (LmGraphicsItemDelegate* dg = LmCoreGraphicsScenePrivate::delegateOf(item))
                dg->endGesture();
        }
    }
    QGraphicsScene::mouseReleaseEvent(event);
}

void LmCoreGraphicsScene::keepSectionElements(const QString& section, const QList<QDomElement>& elements)
{
    QList<QDomElement>& list = d_core->kept[section];
    list.clear();
    for (const QDomElement& e : elements)
        list << d_core->keptDoc.importNode(e, true).toElement();
    if (list.isEmpty())
        d_core->kept.remove(section);
}

void LmCoreGraphicsScene::keepRefusedElement(const QString& section, const QDomElement& element, const QString& why)
{
    if (element.isNull())
        return;
    d_core->refused[section] << d_core->keptDoc.importNode(element, true).toElement();
    if (!why.isEmpty())
        d_core->refusedWhy << why;
}

QStringList LmCoreGraphicsScene::refusedReasons() const
{
    return d_core->refusedWhy;
}

QList<QDomElement> LmCoreGraphicsScene::keptSectionElements(const QString& section) const
{
    if (d_core->refused.isEmpty())
        return d_core->kept.value(section);
    return d_core->refused.value(section) + d_core->kept.value(section);
}

void LmCoreGraphicsScene::forgetKeptElements()
{
    d_core->kept.clear();
    d_core->refused.clear();
    d_core->refusedWhy.clear();
    d_core->keptDoc = QDomDocument();
}

void LmCoreGraphicsScene::restoreModifiedState(bool modified)
{
    if (d_core->modified == modified)
        return;
    d_core->modified = modified;
    emit sigModifiedChanged(modified);
}

int LmCoreGraphicsScene::keptElementCount() const
{
    int count = 0;
    for (const QList<QDomElement>& list : qAsConst(d_core->kept))
        count += list.size();
    return count;
}
