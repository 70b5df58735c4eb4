/*
 * Keeps the registry that ties effect ids to their items, and keeps what is derived from it in
 * step as pages and items come and go. Pages enter through onImportComplete() or addBuiltPage(),
 * which watch the page, register its top-level items and either rebuild its playlist and steps at
 * once or leave it in unread until they are asked for. The page's signals then lead to
 * onItemAdded(), onItemRemoved() and onSceneDestroyed(). An alive flag runs through the
 * forgetting: when it is false, item pointers may be compared but not followed.
 */
#include "ItemController.h"
#include "AnimationLog.h"
#include "EffectMarkers.h"
#include "ItemController_p.h"
#include "ItemManager.h"

#include "ItemEffectData.h"
#include "LmGraphicsItem.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmItem.h"

#include <QCoreApplication>
#include <QSequentialAnimationGroup>

#include <algorithm>

Q_LOGGING_CATEGORY(lmAnimationLog, "lm.animation")

QHash<int, QString> ItemController::actionNames;
// The name tables and type lists stay empty until the first instance() call runs the constructor.
QHash<int, QString> ItemController::triggerNames;
QHash<int, QString> ItemController::directionNames;
QHash<int, QString> ItemController::typeNames;
QList<int> ItemController::inTypes;
QList<int> ItemController::doingTypes;
QList<int> ItemController::outTypes;

namespace {

// One row of a name table. The text is a literal that QT_TRANSLATE_NOOP merely marks for the
// catalogue; translated() does the lookup later.
struct Name
{
    int value;
    const char* text;
};

// The source texts of the catalogue are the values' names.
const Name actionTexts[] = {
    {EA_In, QT_TRANSLATE_NOOP("QObject", "EA_In")},
    {EA_Doing, QT_TRANSLATE_NOOP("QObject", "EA_Doing")},
    {EA_Out, QT_TRANSLATE_NOOP("QObject", "EA_Out")},
};

const Name triggerTexts[] = {
    {ETR_Page, QT_TRANSLATE_NOOP("QObject", "ETR_Page")},
    {ETR_Sync, QT_TRANSLATE_NOOP("QObject", "ETR_Sync")},
    {ETR_After, QT_TRANSLATE_NOOP("QObject", "ETR_After")},
};

const Name directionTexts[] = {
    {ED_L2R, QT_TRANSLATE_NOOP("QObject", "ED_L2R")},
    {ED_L2R_OUT, QT_TRANSLATE_NOOP("QObject", "ED_L2R_OUT")},
    {ED_R2L, QT_TRANSLATE_NOOP("QObject", "ED_R2L")},
    {ED_R2L_OUT, QT_TRANSLATE_NOOP("QObject", "ED_R2L_OUT")},
    {ED_T2B, QT_TRANSLATE_NOOP("QObject", "ED_T2B")},
    {ED_T2B_OUT, QT_TRANSLATE_NOOP("QObject", "ED_T2B_OUT")},
    {ED_B2T, QT_TRANSLATE_NOOP("QObject", "ED_B2T")},
    {ED_B2T_OUT, QT_TRANSLATE_NOOP("QObject", "ED_B2T_OUT")},
    {ED_TL2BR, QT_TRANSLATE_NOOP("QObject", "ED_TL2BR")},
    {ED_BR2TL, QT_TRANSLATE_NOOP("QObject", "ED_BR2TL")},
    {ED_TR2BL, QT_TRANSLATE_NOOP("QObject", "ED_TR2BL")},
    {ED_BL2TR, QT_TRANSLATE_NOOP("QObject", "ED_BL2TR")},
    {ED_Horizontal, QT_TRANSLATE_NOOP("QObject", "ED_Horizontal")},
    {ED_Verticality, QT_TRANSLATE_NOOP("QObject", "ED_Verticality")},
};

const Name typeTexts[] = {
    {ET_None, QT_TRANSLATE_NOOP("QObject", "ET_None")},
    {ET_DanIn, QT_TRANSLATE_NOOP("QObject", "ET_DanIn")},
    {ET_ShuttersIn, QT_TRANSLATE_NOOP("QObject", "ET_ShuttersIn")},
    {ET_EraseIn, QT_TRANSLATE_NOOP("QObject", "ET_EraseIn")},
    {ET_FloatIn, QT_TRANSLATE_NOOP("QObject", "ET_FloatIn")},
    {ET_ScaleIn, QT_TRANSLATE_NOOP("QObject", "ET_ScaleIn")},
    {ET_RotateIn, QT_TRANSLATE_NOOP("QObject", "ET_RotateIn")},
    {ET_DropIn, QT_TRANSLATE_NOOP("QObject", "ET_DropIn")},
    {ET_FlashDoing, QT_TRANSLATE_NOOP("QObject", "ET_FlashDoing")},
    {ET_ShakeDoing, QT_TRANSLATE_NOOP("QObject", "ET_ShakeDoing")},
    {ET_HeartbeatDoning, QT_TRANSLATE_NOOP("QObject", "ET_HeartbeatDoning")},
    {ET_RotateDoing, QT_TRANSLATE_NOOP("QObject", "ET_RotateDoing")},
    {ET_BounceDoing, QT_TRANSLATE_NOOP("QObject", "ET_BounceDoing")},
    {ET_DanOut, QT_TRANSLATE_NOOP("QObject", "ET_DanOut")},
    {ET_ShuttersOut, QT_TRANSLATE_NOOP("QObject", "ET_ShuttersOut")},
    {ET_EraseOut, QT_TRANSLATE_NOOP("QObject", "ET_EraseOut")},
    {ET_FloatOut, QT_TRANSLATE_NOOP("QObject", "ET_FloatOut")},
    {ET_ScaleOut, QT_TRANSLATE_NOOP("QObject", "ET_ScaleOut")},
    {ET_RotateOut, QT_TRANSLATE_NOOP("QObject", "ET_RotateOut")},
    {ET_JumpOut, QT_TRANSLATE_NOOP("QObject", "ET_JumpOut")},
};

// N is deduced from the array, so a new row needs no count changed. A text without a translation
// comes back as it is, which is how a value shows as its name.
template <size_t N>
QHash<int, QString> translated(const Name (&names)[N])
{
    QHash<int, QString> table;
    for (const Name& n : names)
        table.insert(n.value, QCoreApplication::translate("QObject", n.text));
    return table;
}

// Whether the effect id of item brings the item in (it waits hidden in class).
bool bringsIn(LmItem* item, const QString& id)
{
    // A record without an action reads as 0, which is EA_In, so it counts as an entrance.
    static const QString action = QLatin1String(EffectKey::Action);
    return item->itemEffectData()->getData(id).value(action).toInt() == EA_In;
}

// The keys a selection's common record compares.
const char* const commonKeys[] = {EffectKey::Type, EffectKey::Direction, EffectKey::Duration};

} // namespace

// The tops keep the order in which they are first met: a child of A, then A, then B gives A, B.
// The set is there to make the duplicate test quick.
QList<QGraphicsItem*> topLevelItems(const QList<QGraphicsItem*>& items)
{
    QList<QGraphicsItem*> tops;
    QSet<QGraphicsItem*> seen;
    for (QGraphicsItem* item : items) {
        QGraphicsItem* top = item->topLevelItem();
        if (!seen.contains(top)) {
            seen.insert(top);
            tops << top;
        }
    }
    return tops;
}

// With Qt::DescendingOrder the topmost item of the page comes first.
QList<QGraphicsItem*> topLevelItems(QGraphicsScene* page, Qt::SortOrder order)
{
    return topLevelItems(page->items(order));
}

// Returns true only if the item now has at least one id in effectItems. An id that is already
// there passes to this item.
bool ItemControllerPrivate::registerItem(LmItem* item, LmGraphicsScene* page)
{
    QGraphicsItem* graphics = item ? item->toGraphicsItem() : nullptr;
    if (!graphics || !dynamic_cast<LmGraphicsItem*>(graphics) || !item->supportItemAnimation())
        return false;
    const QStringList ids = item->itemEffectData()->getValidID();
    if (ids.isEmpty())
        return false; // nothing to forget later either
    for (const QString& id : ids)
        effectItems.insert(id, item);
    // The graphics pointer and the uuid text are stored now because forgetItems() needs them when
    // the item itself may no longer exist.
    registered.insert(item, RegisteredItem{page, graphics, LmItem::uuidText(item->uuid())});
    return true;
}

// Adds a single id. Unlike registerItem(), it makes no checks, so the item must be non-null, and
// it leaves an existing registration as it is.
void ItemControllerPrivate::enter(const QString& id, LmItem* item, LmGraphicsScene* page)
{
    effectItems.insert(id, item);
    if (!registered.contains(item))
        registered.insert(item, RegisteredItem{page, item->toGraphicsItem(), LmItem::uuidText(item->uuid())});
}

// The result points into stepTable, so use it at once and do not keep it across a change to the
// table. Null means that the page, or the key on that page, has no steps.
TriggerSteps* ItemControllerPrivate::steps(LmGraphicsScene* page, const QString& key)
{
    // This has to come before the lookup, because a page may still be waiting in unread with
    // nothing in stepTable.
    ready(page);
    auto pageIt = stepTable.find(page);
    if (pageIt == stepTable.end())
        return nullptr;
    auto it = pageIt->find(key);
    return it == pageIt->end() ? nullptr : &it.value();
}

ItemController* ItemController::instance()
{
    static ItemController* controller = new ItemController;
    return controller;
}

ItemController::ItemController() : d(new ItemControllerPrivate)
{
    actionNames = translated(actionTexts);
    triggerNames = translated(triggerTexts);
    directionNames = translated(directionTexts);
    typeNames = translated(typeTexts);
    inTypes = {ET_None, ET_DanIn, ET_ShuttersIn, ET_EraseIn, ET_FloatIn, ET_ScaleIn, ET_RotateIn, ET_DropIn};
    doingTypes = {ET_None, ET_FlashDoing, ET_ShakeDoing, ET_HeartbeatDoning, ET_RotateDoing, ET_BounceDoing};
    outTypes = {ET_None, ET_DanOut, ET_ShuttersOut, ET_EraseOut, ET_FloatOut, ET_ScaleOut, ET_RotateOut, ET_JumpOut};
    d->manager = new ItemManager(this);
    // Lets the private part have a waiting page's playlist and steps made on demand; false leaves
    // the markers alone, as they belong to another page.
    d->derive = [this](LmGraphicsScene* page) { rebuildPage(page, false); };
    // Needed for Playlist to travel as a signal argument through queued connections.
    qRegisterMetaType<Playlist>("Playlist");
}

ItemController::~ItemController() = default;

QList<int> ItemController::effectTypes(int action) const
{
    return d->manager->effectTypes(action);
}

QList<QVariantHash> ItemController::commonEffectData(const QList<LmItem*>& items) const
{
    QList<const ItemEffectData*> data;
    for (LmItem* item : items) {
        if (item && item->itemEffectData())
            data << item->itemEffectData();
    }
    // Without a usable item the panel still gets three records, one for each action, that say "no
    // effect".
    if (data.isEmpty()) {
        const QVariantHash none{{QLatin1String(EffectKey::Type), int(ET_None)}};
        return {none, none, none};
    }
    // Starts from a copy of the first item's records and compares the others with it. The list is
    // indexed by action, so it must be in action order. Keys outside commonKeys keep the first
    // item's values.
    QList<QVariantHash> common = data.first()->getAllData();
    for (int i = 1; i < data.size(); ++i) {
        for (int action = EA_In; action <= EA_Out; ++action) {
            const QVariantHash other = data.at(i)->getEffectData(action);
            QVariantHash& result = common[action];
            for (const char* key : commonKeys) {
                const QString k = QLatin1String(key);
                const QVariant mine = result.value(k);
                // Once a key differs it stays invalid: types 3, 3, 5 give 3 after the second item
                // and invalid after the third, and a later 3 does not equal the invalid value
                // either.
                result.insert(k, mine == other.value(k) ? mine : QVariant());
            }
        }
    }
    return common;
}

ItemManager* ItemController::itemManager() const
{
    return d->manager;
}

void ItemController::setView(LmGraphicsView* view)
{
    d->view = view;
}

LmGraphicsView* ItemController::view() const
{
    return d->view;
}

bool ItemController::isTeaching() const
{
    return d->teaching;
}

QHash<QString, LmItem*> ItemController::effectItems() const
{
    return d->effectItems;
}

void ItemController::onImportComplete(QList<LmGraphicsScene*> lsScene, bool teaching)
{
    clearEffects();
    // Nulls go first, since the loops follow each pointer and last() must be a real page.
    lsScene.removeAll(nullptr);
    for (LmGraphicsScene* page : qAsConst(lsScene)) {
        watch(page);
        for (QGraphicsItem* top : topLevelItems(page, Qt::DescendingOrder))
            d->registerItem(dynamic_cast<LmItem*>(top), page);
    }
    // Markers are those of the page built last: only its own are made. The
    // other pages' playlists and steps are made when they are asked for.
    for (LmGraphicsScene* page : qAsConst(lsScene)) {
        if (page == lsScene.last())
            rebuildPage(page, true);
        else
            d->unread.insert(page);
    }
    // Comes last because applyTeaching() walks effectItems, which the loops above have filled.
    if (teaching)
        applyTeaching(true);
}

void ItemController::addBuiltPage(LmGraphicsScene* page)
{
    // A page that is already watched was taken in before, so a repeated call changes nothing.
    if (!page || d->watched.contains(page))
        return;
    watch(page);
    const QList<QGraphicsItem*> tops = topLevelItems(page, Qt::DescendingOrder);
    for (QGraphicsItem* top : tops)
        d->registerItem(dynamic_cast<LmItem*>(top), page);
    if (page == d->scene)
        rebuildPage(page, true);
    else
        d->unread.insert(page);
    // The page's entrance items are hidden here rather than by applyTeaching(), which would stop a
    // running step and go over the items of the other pages too.
    if (!d->teaching)
        return;
    for (QGraphicsItem* top : tops) {
        auto* lm = dynamic_cast<LmItem*>(top);
        if (!lm || !d->registered.contains(lm))
            continue;
        for (const QString& id : lm->itemEffectData()->getValidID()) {
            if (bringsIn(lm, id))
                top->hide();
        }
    }
}

void ItemController::applyTeaching(bool teaching)
{
    d->teaching = teaching;
    stop();
    d->numbersShown = false;
    d->namesShown = false;
    for (NumberName* marker : qAsConst(d->markers)) {
        marker->setNumbersVisible(false);
        marker->setNameVisible(false);
    }
    // An item is visited once for each of its effects. In class the loop hides but does not show,
    // so the order of the hash does not matter: an item with an entrance and an exit ends up
    // hidden whichever id comes first.
    for (auto it = d->effectItems.cbegin(); it != d->effectItems.cend(); ++it) {
        QGraphicsItem* graphics = it.value()->toGraphicsItem();
        if (!teaching)
            graphics->show();
        else if (bringsIn(it.value(), it.key()))
            graphics->hide();
    }
}

// Pages stay in watched with their signals connected, and the current page is kept, so registering
// can start again right away.
void ItemController::clearEffects()
{
    stop();
    // The markers' pages still exist (a page's end abandons its markers).
    releaseMarkers(d->markers.keys());
    d->stepTable.clear();
    d->playlists.clear();
    d->unread.clear();
    d->effectItems.clear();
    d->itemNames.clear();
    d->registered.clear();
    d->markerPage = nullptr;
}

void ItemController::watch(LmGraphicsScene* page)
{
    if (d->watched.contains(page))
        return;
    // The key is the page as a QObject, the value its typed pointer. destroyed() is emitted when
    // only the QObject part is left, so a cast could not recover the page there; the table can.
    d->watched.insert(page, page);
    connect(page, &LmCoreGraphicsScene::sigItemRemoved, this, &ItemController::onItemRemoved);
    connect(page, &LmCoreGraphicsScene::sigItemAdded, this, &ItemController::onItemAdded);
    connect(page, &QObject::destroyed, this, &ItemController::onSceneDestroyed);
}

void ItemController::removeScene(LmGraphicsScene* page)
{
    if (!page)
        return;
    // The page is forgotten while its items can still be used. Disconnecting afterwards keeps its
    // later destruction from coming back here.
    forgetPage(page, true);
    if (d->watched.remove(page))
        disconnect(page, nullptr, this, nullptr);
}

void ItemController::onSceneDestroyed(QObject* object)
{
    // The page's items are gone already: only pointers are compared here.
    if (LmGraphicsScene* page = d->watched.take(object))
        forgetPage(page, false);
}

void ItemController::forgetPage(LmGraphicsScene* page, bool alive)
{
    // The items are collected first, because forgetItems() takes them out of registered and must
    // not do so during this loop.
    QList<LmItem*> items;
    for (auto it = d->registered.cbegin(); it != d->registered.cend(); ++it) {
        if (it->page == page)
            items << it.key();
    }
    forgetItems(page, items, alive);
    // forgetItems() deals with registered items only, and returns at once when there are none. A
    // frame or marker on an item without effects is therefore handled here.
    if (d->highlightPage == page) {
        if (alive) {
            highlightItem(QString());
        } else {
            d->highlight = nullptr; // went with the item it framed
            d->highlightOwner = nullptr;
            d->highlightPage = nullptr;
        }
    }
    if (d->markerPage == page) {
        if (alive) {
            releaseMarkers(d->markers.keys());
        } else {
            for (NumberName* marker : qAsConst(d->markers)) {
                marker->abandon();
                delete marker;
            }
            d->markers.clear();
        }
        d->markerPage = nullptr;
    }
    d->playlists.remove(page);
    d->stepTable.remove(page);
    d->unread.remove(page);
    if (d->scene == page)
        d->scene = nullptr;
}

void ItemController::onItemRemoved(QGraphicsItem* item)
{
    // The page is taken from sender(), so this works only as a slot; a direct call finds no page
    // and returns.
    auto* page = qobject_cast<LmGraphicsScene*>(sender());
    auto* lm = dynamic_cast<LmItem*>(item);
    if (!page || !lm)
        return;
    const QString uuid = LmItem::uuidText(lm->uuid());
    const bool known = d->registered.contains(lm);
    if (known)
        forgetItems(page, {lm}, true);
    // Covers an item that has a marker but no registered effect; for a known item forgetItems()
    // has already released it.
    if (d->markers.contains(uuid))
        releaseMarkers({uuid});
    if (d->highlightOwner == item)
        highlightItem(QString());
    // The shown page's numbers close up.
    if (!d->teaching && d->markerPage == page)
        updatePlaylist(page);
}

void ItemController::onItemAdded(QGraphicsItem* item)
{
    auto* page = qobject_cast<LmGraphicsScene*>(sender());
    auto* lm = dynamic_cast<LmItem*>(item);
    // Items with a parent are passed over, as the registry holds top-level items.
    if (!page || !lm || item->parentItem() || !lm->itemEffectData()->hasEffects())
        return;
    // Registration stands first in the condition so that it happens in class as well; only the
    // rebuild depends on the mode and on the page being the one with markers.
    if (d->registerItem(lm, page) && !d->teaching && d->markerPage == page)
        updatePlaylist(page);
}

// Removes the items from the registry, the run, the frame, the markers, the steps and the
// playlist. The items must be registered, because their graphics pointers and uuids come from
// there. With alive false the pointers serve as keys only.
void ItemController::forgetItems(LmGraphicsScene* page, const QList<LmItem*>& items, bool alive)
{
    if (items.isEmpty())
        return;
    QSet<LmItem*> gone;
    QSet<QGraphicsItem*> graphics;
    QSet<QString> uuids;
    for (LmItem* item : items) {
        const RegisteredItem known = d->registered.take(item);
        gone.insert(item);
        graphics.insert(known.graphics);
        uuids.insert(known.uuid);
    }
    // A run that shows one of them ends first.
    if (d->runner && d->runner->state() != QAbstractAnimation::Stopped) {
        // goneItems is filled just for the length of stop(), so that the end of the run can tell
        // which items no longer exist.
        if (!alive)
            d->goneItems = graphics;
        stop();
        d->goneItems.clear();
    }
    // The ids are gathered while erasing because playlist rows name their effect by id and hold no
    // item pointer to compare.
    QSet<QString> ids;
    for (auto it = d->effectItems.begin(); it != d->effectItems.end();) {
        if (gone.contains(it.value())) {
            ids.insert(it.key());
            it = d->effectItems.erase(it);
        } else {
            ++it;
        }
    }
    if (d->highlightOwner && graphics.contains(d->highlightOwner)) {
        if (alive)
            highlightItem(QString());
        else
            d->highlight = nullptr; // went with its parent
        d->highlightOwner = nullptr;
    }
    if (!alive) {
        // Their markers went with them or are abandoned with the page.
        for (auto it = d->markers.begin(); it != d->markers.end();) {
            if (uuids.contains(it.key())) {
                it.value()->abandon();
                delete it.value();
                it = d->markers.erase(it);
            } else {
                ++it;
            }
        }
    } else {
        releaseMarkers(QStringList(uuids.cbegin(), uuids.cend()));
    }
    // Steps keep their places; entries of the items leave them.
    auto pageSteps = d->stepTable.find(page);
    // Groups and steps that become empty are kept: if the second of three steps loses its last
    // entry there are still three, and an index to the third still finds it.
    if (pageSteps != d->stepTable.end()) {
        for (TriggerSteps& trigger : *pageSteps) {
            for (EffectStep& step : trigger.steps) {
                for (EffectGroup& group : step) {
                    group.erase(std::remove_if(group.begin(), group.end(),
                                               [&](const ItemEffectEntry& e) { return gone.contains(e.item); }),
                                group.end());
                }
            }
        }
    }
    auto list = d->playlists.find(page);
    if (list != d->playlists.end()) {
        // Rows are removed but the playlist entries stay, even when nothing is left in them.
        for (PlaylistEntry& entry : *list) {
            entry.second.erase(std::remove_if(entry.second.begin(), entry.second.end(),
                                              [&](const QVariantHash& row) {
                                                  return ids.contains(row.value(QLatin1String(RowKey::Id)).toString());
                                              }),
                               entry.second.end());
        }
    }
}

void ItemController::releaseMarkers(const QStringList& uuids)
{
    for (const QString& uuid : uuids) {
        // take() removes the marker from the table before it is deleted, so the table holds no
        // dangling pointer. A uuid without a marker gives null and is skipped.
        if (NumberName* marker = d->markers.take(uuid)) {
            marker->release();
            delete marker;
        }
    }
}
