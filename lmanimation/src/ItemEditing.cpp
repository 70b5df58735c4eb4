// The effect controller's editing: records changed through undo steps (or
// at once without a view), effects moved in the playing order, the effects
// of items cleared, and the board selection fed to the effect panel.

#include "EffectCommands.h"
#include "EffectMarkers.h"
#include "ItemController.h"
#include "ItemController_p.h"

#include "ItemEffectData.h"
#include "LmGraphicsItem.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmItem.h"
#include "SceneEffectData.h"

#include <algorithm>

namespace {

QString key(const char* k)
{
    return QLatin1String(k);
}

// Items with the same creation index keep the order they came in. Each pointer is read without a
// check, so nulls must be taken out first, as selectItems does.
void sortByCreation(QList<LmItem*>& items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const LmItem* a, const LmItem* b) { return a->getCreateIndex() < b->getCreateIndex(); });
}

// The record still carries its action, because applyEffectData reads the slot to write from the
// record itself. A record without one would go to slot 0.
QVariantHash noEffect(int action)
{
    return {{key(EffectKey::Type), int(ET_None)}, {key(EffectKey::Action), action}};
}

} // namespace

// The controller's own scene wins whatever page the items are on. Without one, the first item that
// lies on an LmGraphicsScene decides; null items are skipped, and the result is null when nothing
// is found.
LmGraphicsScene* ItemController::editedPage(const QList<LmItem*>& items) const
{
    if (d->scene)
        return d->scene;
    for (LmItem* item : items) {
        if (auto* page = qobject_cast<LmGraphicsScene*>(item ? item->scene() : nullptr))
            return page;
    }
    return nullptr;
}

// Gives the same record to all the items; its action picks the slot, 0 when it names none. Null
// items are dropped from both lists, so before and after stay in step.
void ItemController::changeEffectData(const QList<LmItem*>& items, const QVariantHash& record, bool withOrder)
{
    const int action = record.value(key(EffectKey::Action), 0).toInt();
    QList<ItemEffectEntry> before, after;
    for (LmItem* item : items) {
        if (!item)
            continue;
        // The old record is read here, before anything is written, since the undo command needs it
        // to go back.
        before << ItemEffectEntry{item, item->itemEffectData()->getEffectData(action)};
        after << ItemEffectEntry{item, record};
    }
    changeEffectEntries(before, after, withOrder);
}

// With a view and a page the change goes into an undo command; otherwise it is applied directly
// and the old records are not used. An empty change leaves no undo step.
void ItemController::changeEffectEntries(const QList<ItemEffectEntry>& before, const QList<ItemEffectEntry>& after,
                                         bool withOrder)
{
    if (after.isEmpty())
        return;
    QList<LmItem*> items;
    for (const ItemEffectEntry& entry : after)
        items << entry.item;
    LmGraphicsScene* page = editedPage(items);
    if (d->view && page) {
        const QStringList order = withOrder ? page->sceneEffectData()->getItemEffectList() : QStringList();
        d->view->pushUndoCommand(new EffectDataChangeCmd(before, after, order, page), true);
    } else {
        applyEffectData(after, QStringList(), page);
    }
}

// Writes the records, brings the playing order and effectItems in line with them, then rebuilds
// the page and tells the panel. Without a page argument the controller's scene is used; with
// neither, nothing happens. A non-empty order replaces the one worked out here, while an empty one
// means that the worked-out order holds.
void ItemController::applyEffectData(const QList<ItemEffectEntry>& entries, const QStringList& order,
                                     LmGraphicsScene* page)
{
    if (!page)
        page = d->scene;
    if (!page)
        return;
    // Playing ends before any record changes, so no run goes on with steps made from the old
    // records.
    stop();
    QStringList pageOrder = page->sceneEffectData()->getItemEffectList();
    for (const ItemEffectEntry& entry : entries) {
        if (!entry.item)
            continue;
        const int action = entry.data.value(key(EffectKey::Action), 0).toInt();
        ItemEffectData* data = entry.item->itemEffectData();
        data->setEffectData(action, entry.data);
        const QString id = data->getID(action);
        // A cleared effect leaves both the order and effectItems, a new one joins at the end, and
        // one already listed keeps its place. From the order a, b, clearing a and adding c gives
        // b, c.
        if (entry.data.value(key(EffectKey::Type)).toInt() == ET_None) {
            pageOrder.removeOne(id);
            d->effectItems.remove(id);
        } else if (!pageOrder.contains(id)) {
            pageOrder << id;
            d->enter(id, entry.item, page);
        }
    }
    page->sceneEffectData()->setItemEffectList(order.isEmpty() ? pageOrder : order);
    // An order given back by an undo step names the effects it registers.
    for (const ItemEffectEntry& entry : entries) {
        if (!entry.item)
            continue;
        // This also reaches ids that the first loop passed over because the order already held
        // them.
        for (const QString& id : entry.item->itemEffectData()->getValidID())
            d->enter(id, entry.item, page);
    }
    rebuildPage(page, page == d->scene || !d->scene);

    const QList<LmItem*> selected = selectedEffectItems(page);
    if (!selected.isEmpty())
        emit sgnlSyncItemPage(commonEffectData(selected));
    // The ids are sent even when nothing is selected, so that listeners get an empty list; the
    // common records above are sent only for a real selection.
    QList<QString> ids;
    for (LmItem* item : selected)
        ids << item->itemEffectData()->getValidID();
    emit sgnlEffectSelected(ids);
}

// Takes the order exactly as given and merges nothing into it, unlike applyEffectData. The id must
// already be in effectItems, otherwise neither the record nor the order changes.
void ItemController::setEffectAndOrder(const QString& id, const QVariantHash& record, const QStringList& order,
                                       LmGraphicsScene* page)
{
    if (!page)
        page = d->scene;
    LmItem* item = d->effectItems.value(id);
    if (!page || !item)
        return;
    item->itemEffectData()->setEffectData(record.value(key(EffectKey::Action), 0).toInt(), record);
    page->sceneEffectData()->setItemEffectList(order);
    rebuildPage(page, page == d->scene || !d->scene);
}

// Removal is a change to an empty record in the effect's own slot. The present order goes along
// with it, because applying the record takes the id out of the list and its place would otherwise
// be lost.
void ItemController::removeEffect(const QString& id)
{
    LmItem* item = d->effectItems.value(id);
    if (!item)
        return;
    const int action = item->itemEffectData()->getData(id).value(key(EffectKey::Action), 0).toInt();
    changeEffectData({item}, noEffect(action), true);
}

// The direction is set anew with the type, since the old one may mean nothing to the new effect:
// ET_ShuttersIn gets 12, other types get 0. The preview comes last so that it follows the changed
// record.
void ItemController::setEffectType(const QString& id, int type)
{
    LmItem* item = d->effectItems.value(id);
    if (!item)
        return;
    QVariantHash record = item->itemEffectData()->getData(id);
    record.insert(key(EffectKey::Type), type);
    record.insert(key(EffectKey::Direction), type == ET_ShuttersIn ? int(ED_Horizontal) : int(ED_L2R));
    changeEffectData({item}, record, false);
    previewAction({item}, record.value(key(EffectKey::Action), 0).toInt());
}

// The whole record is read, one value replaced and all of it written back, because the slot is
// replaced as a unit.
void ItemController::setEffectTrigger(const QString& id, int trigger)
{
    LmItem* item = d->effectItems.value(id);
    if (!item)
        return;
    QVariantHash record = item->itemEffectData()->getData(id);
    record.insert(key(EffectKey::Trigger), trigger);
    changeEffectData({item}, record, false);
}

void ItemController::setEffectTriggerSource(const QString& id, const QString& source)
{
    LmItem* item = d->effectItems.value(id);
    if (!item)
        return;
    QVariantHash record = item->itemEffectData()->getData(id);
    // An entrance effect may not wait for a click on its own item. The user gets a message and the
    // record stays as it was.
    if (source == LmItem::uuidText(item->uuid()) && record.value(key(EffectKey::Action), 0).toInt() == EA_In) {
        emit sgnlToast(tr("ErrorTriggerSource"));
        return;
    }
    record.insert(key(EffectKey::TriggerSource), source);
    changeEffectData({item}, record, false);
}

// Moves an effect one row up or down among the rows in shown, which need not be neighbours in the
// page's order. Crossing into rows with another trigger source means taking over that source, so a
// move can change the record, the order or both.
void ItemController::moveEffect(const QString& id, const QStringList& shown, bool down)
{
    LmItem* item = d->effectItems.value(id);
    LmGraphicsScene* page = editedPage({item});
    const int row = shown.indexOf(id);
    // The first row has no row above it.
    if (!item || !page || row < 0 || (!down && row == 0))
        return;
    const QStringList orderBefore = page->sceneEffectData()->getItemEffectList();
    const QVariantHash a = item->itemEffectData()->getData(id);
    QVariantHash b;
    int from = 0, to = 0;
    // Below the last row there is no neighbour, so b stays empty. An effect with a trigger item
    // then loses it and falls to the page key, while the order is left alone.
    if (!(down && row == shown.size() - 1)) {
        const QString neighbour = shown.at(down ? row + 1 : row - 1);
        from = orderBefore.indexOf(id);
        to = orderBefore.indexOf(neighbour);
        if (LmItem* other = d->effectItems.value(neighbour))
            b = other->itemEffectData()->getData(neighbour);
        if (b.value(key(EffectKey::TriggerSource)).toString() == LmItem::uuidText(item->uuid())
            && a.value(key(EffectKey::Action), 0).toInt() != EA_In) {
            emit sgnlToast(tr("ErrorTriggerSource"));
            return;
        }
    }
    QVariantHash record = a;
    QStringList order = orderBefore;
    const bool aSource = !a.value(key(EffectKey::TriggerSource)).toString().isEmpty();
    const bool bSource = !b.value(key(EffectKey::TriggerSource)).toString().isEmpty();
    // The effect takes its neighbour's source. If the neighbour has none, a source of its own is
    // cleared; if neither has one, the record stays unchanged.
    if (bSource)
        record.insert(key(EffectKey::TriggerSource), b.value(key(EffectKey::TriggerSource)));
    else if (aSource)
        record.insert(key(EffectKey::TriggerSource), QVariant());
    // Places are exchanged only when both effects have a source or both have none; otherwise the
    // change of source is the whole move. With the order a, x, b and the rows a, b, moving a down
    // swaps positions 0 and 2 and gives b, x, a. An id missing from the order has index -1 and is
    // not swapped.
    if (aSource == bSource && from >= 0 && to >= 0 && from < order.size() && to < order.size())
        order.swapItemsAt(from, to);
    if (d->view) {
        d->view->pushUndoCommand(new EffectOrderChangeCmd(id, a, orderBefore, record, order, page), true);
    } else {
        setEffectAndOrder(id, record, order, page);
    }
}

// Each selected item gets its own copy of the record, as what starts the effect may differ from
// item to item. Without a scene the selection is empty and no record changes.
void ItemController::applyToSelection(const QVariantHash& record)
{
    const QList<LmItem*> items = selectedEffectItems(d->scene);
    const int action = record.value(key(EffectKey::Action), 0).toInt();
    const bool none = record.value(key(EffectKey::Type)).toInt() == ET_None;
    QList<ItemEffectEntry> before, after;
    for (LmItem* item : items) {
        const QVariantHash old = item->itemEffectData()->getEffectData(action);
        QVariantHash mine = record;
        // A change of an effect the item has keeps what starts it; only a
        // new effect starts on the page key.
        if (!none && old.value(key(EffectKey::Type)).toInt() != ET_None) {
            // If the old record has trigger 2 and the new one 0, the item keeps 2. A key the old
            // record lacks keeps the new record's value.
            for (const char* k : {EffectKey::Trigger, EffectKey::TriggerSource}) {
                if (old.contains(key(k)))
                    mine.insert(key(k), old.value(key(k)));
            }
        }
        before << ItemEffectEntry{item, old};
        after << ItemEffectEntry{item, mine};
    }
    changeEffectEntries(before, after, false);
    previewAction(items, action);
}

// Returns the command it pushed, or null when the effects were cleared directly for want of a view
// or page. With both present a command is pushed and returned even if no slot was in use.
LmUndoCommand* ItemController::clearItemsEffects(const QList<LmItem*>& items)
{
    QList<ItemEffectEntry> before, after;
    for (LmItem* item : items) {
        if (!item)
            continue;
        // Only the slots in use: an unused slot's empty record names no
        // action and would be written back into the entrance slot.
        for (int action = EA_In; action <= EA_Out; ++action) {
            QVariantHash record = item->itemEffectData()->getEffectData(action);
            if (record.value(key(EffectKey::Type)).toInt() == ET_None)
                continue;
            // applyEffectData takes a missing action as 0, so the slot number is filled in to
            // bring the old record back to the slot it came from.
            if (!record.contains(key(EffectKey::Action)))
                record.insert(key(EffectKey::Action), action);
            before << ItemEffectEntry{item, record};
            after << ItemEffectEntry{item, noEffect(action)};
        }
    }
    LmGraphicsScene* page = editedPage(items);
    if (d->view && page) {
        auto* command = new EffectDataChangeCmd(before, after, page->sceneEffectData()->getItemEffectList(), page);
        d->view->pushUndoCommand(command, true);
        return command;
    }
    applyEffectData(after, QStringList(), page);
    return nullptr;
}

// Only top-level items that are both LmItem and LmGraphicsItem and support animation are taken.
// They come back in creation order, not in the order of selection; a null page gives an empty
// list.
QList<LmItem*> ItemController::selectedEffectItems(LmGraphicsScene* page) const
{
    QList<LmItem*> result;
    if (!page)
        return result;
    for (QGraphicsItem* top : topLevelItems(page->selectedItems())) {
        auto* lm = dynamic_cast<LmItem*>(top);
        if (lm && dynamic_cast<LmGraphicsItem*>(top) && lm->supportItemAnimation())
            result << lm;
    }
    sortByCreation(result);
    return result;
}

// The list is taken by value because it is cleaned and sorted here. An empty list clears the
// effect selection; while teaching, the call does nothing.
void ItemController::selectItems(QList<LmItem*> items)
{
    if (d->teaching)
        return;
    stop();
    items.removeAll(nullptr);
    sortByCreation(items);
    QList<QString> ids;
    QList<QVariantHash> records;
    if (!items.isEmpty()) {
        records = commonEffectData(items);
        QList<ItemEffectEntry> fresh;
        QStringList freshIds;
        for (LmItem* item : qAsConst(items)) {
            for (const QString& id : item->itemEffectData()->getValidID()) {
                ids << id;
                if (!d->effectItems.contains(id)) {
                    fresh << ItemEffectEntry{item, item->itemEffectData()->getData(id)};
                    freshIds << id;
                }
            }
        }
        // Effects of pasted or new items join the end of the playing order.
        LmGraphicsScene* page = editedPage(items);
        // The new effects must be registered before selectEffects runs, because it finds markers
        // through effectItems.
        if (!fresh.isEmpty() && page)
            applyEffectData(fresh, page->sceneEffectData()->getItemEffectList() + freshIds, page);
    }
    selectEffects(ids, records);
}

// Selects one id but passes on all the records of its item. An unknown id clears the selection.
void ItemController::selectEffect(const QString& id)
{
    if (LmItem* item = d->effectItems.value(id))
        selectEffects({id}, item->itemEffectData()->getAllData());
    else
        selectEffects({}, {});
}

void ItemController::selectEffects(const QList<QString>& ids, const QList<QVariantHash>& records)
{
    // Goes from effect id to item to the marker under the item's uuid. Effects of one item share a
    // marker, so it is listed once; ids without an item or marker are passed over.
    auto markersOf = [this](const QList<QString>& list) {
        QList<NumberName*> found;
        for (const QString& id : list) {
            LmItem* item = d->effectItems.value(id);
            NumberName* marker = item ? d->markers.value(LmItem::uuidText(item->uuid())) : nullptr;
            if (marker && !found.contains(marker))
                found << marker;
        }
        return found;
    };
    // The old markers are cleared before lastSelection is overwritten, as that list is the only
    // record here of which ones were lit.
    for (NumberName* marker : markersOf(d->lastSelection))
        marker->setSelectedIds({});
    d->lastSelection = ids;
    emit sgnlSwitchItemPage(records);
    for (NumberName* marker : markersOf(ids))
        marker->setSelectedIds(ids);
    emit sgnlEffectSelected(ids);
}
