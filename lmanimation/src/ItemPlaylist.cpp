// The effect controller's derived views of a page: playlist, item names,
// number labels and trigger steps, and the markers on the items.

#include "EffectMarkers.h"
#include "ItemController.h"
#include "ItemController_p.h"

#include "ItemEffectData.h"
#include "LmGraphicsItem.h"
#include "LmGraphicsScene.h"
#include "LmItem.h"
#include "SceneEffectData.h"

#include <QCoreApplication>
#include <QMap>
#include <QSet>

#include <algorithm>

namespace {

// The keys as strings made once: a lesson's effects look them up thousands of times.
struct Keys
{
    const QString id = QLatin1String(RowKey::Id);
    const QString itemName = QLatin1String(RowKey::ItemName);
    const QString itemIndex = QLatin1String(RowKey::ItemIndex);
    const QString number = QLatin1String(RowKey::Number);
    const QString trigger = QLatin1String(EffectKey::Trigger);
    const QString triggerSource = QLatin1String(EffectKey::TriggerSource);
};

const Keys& keys()
{
    static const Keys k;
    return k;
}

// The effect's record with the row's keys added.
QVariantHash makeRow(const PageEffect& effect, const QString& name, const QVariant& number)
{
    // Works on a copy, so the stored record does not gain the row's keys. The owner must not be
    // null, which readEffects() ensures. An invalid number marks an effect that runs together with
    // the one before it.
    const Keys& k = keys();
    QVariantHash row = effect.record;
    row.reserve(row.size() + 4);
    row.insert(k.id, effect.id);
    row.insert(k.itemName, name);
    row.insert(k.itemIndex, effect.owner->getCreateIndex());
    row.insert(k.number, number);
    return row;
}

} // namespace

QList<LmItem*> ItemController::sceneAnimatableItems(LmGraphicsScene* page) const
{
    QList<LmItem*> result;
    if (!page)
        return result;
    // Only top-level items are looked at, so an item nested in another one is neither named nor
    // offered as a trigger.
    for (QGraphicsItem* top : topLevelItems(page, Qt::AscendingOrder)) {
        auto* lm = dynamic_cast<LmItem*>(top);
        if (lm && dynamic_cast<LmGraphicsItem*>(top) && lm->supportItemAnimation())
            result << lm;
    }
    // Creation order decides the numbers in the item names. The sort is stable, so items with
    // equal indexes keep the order they were found in.
    std::stable_sort(result.begin(), result.end(),
                     [](const LmItem* a, const LmItem* b) { return a->getCreateIndex() < b->getCreateIndex(); });
    return result;
}

void ItemController::updateItemNames(const QList<LmItem*>& items)
{
    // Sorted by creation index within each type name. It is a multimap because two items may share
    // an index, and a plain map would lose one of them.
    QMap<QString, QMultiMap<qint64, LmItem*>> byType;
    for (LmItem* item : items) {
        if (auto* graphics = dynamic_cast<LmGraphicsItem*>(item))
            byType[graphics->animationTypeName()].insert(item->getCreateIndex(), item);
    }
    // The table holds the names of one item list at a time, so a call for another page replaces
    // the names of the page before.
    d->itemNames.clear();
    for (auto type = byType.cbegin(); type != byType.cend(); ++type) {
        // Counting starts again for each type: two items of one type with the indexes 4 and 9 get
        // the numbers 1 and 2, whatever other types lie between.
        int counter = 1;
        for (LmItem* item : type.value())
            d->itemNames.insert(LmItem::uuidText(item->uuid()), QStringLiteral("%1%2").arg(type.key()).arg(counter++));
    }
}

// Resolves the page's effect ids to owners and records in one pass, so that numbers, rows and
// steps can share the result. It may be shorter than order, so positions in it are not positions
// in the page's list.
QVector<PageEffect> ItemControllerPrivate::readEffects(const QStringList& order) const
{
    QVector<PageEffect> effects;
    effects.reserve(order.size());
    for (const QString& id : order) {
        LmItem* owner = effectItems.value(id);
        if (!owner)
            continue; // not registered (its item left the page)
        PageEffect effect{id, owner, owner->itemEffectData()->getData(id), QString()};
        effect.source = effect.record.value(keys().triggerSource).toString();
        effects << effect;
    }
    return effects;
}

void ItemController::updateItemNumbers(const QStringList& order, QStringList& staleMarkers)
{
    applyNumbers(d->readEffects(order), staleMarkers);
}

// staleMarkers goes in as the uuids of markers that may be dropped and comes out without those
// still in use; releasing the rest is left to the caller.
void ItemController::applyNumbers(const QVector<PageEffect>& effects, QStringList& staleMarkers)
{
    int counter = 0;
    int lastTriggered = -1;
    QHash<LmItem*, QVector<QPair<QString, int>>> numbers;
    QList<LmItem*> numbered;
    for (int i = 0; i < effects.size(); ++i) {
        const PageEffect& effect = effects.at(i);
        if (!numbers.contains(effect.owner))
            numbered << effect.owner;
        QVector<QPair<QString, int>>& pairs = numbers[effect.owner];
        if (!effect.source.isEmpty()) {
            if (lastTriggered == -1)
                pairs.prepend({effect.id, TriggerNumber});
            else
                pairs.append({effect.id, TriggerNumber});
            lastTriggered = i;
        } else if (effect.record.value(keys().trigger).toInt() == ETR_Sync && i > 0) {
            // Shares the number of the effect it runs with: triggers page, sync, page give 1, 1,
            // 2. A Sync effect at the very start has nothing to join and takes a new number in the
            // branch below.
            pairs.append({effect.id, counter});
        } else {
            pairs.append({effect.id, ++counter});
        }
    }
    for (LmItem* item : qAsConst(numbered)) {
        const QString uuid = LmItem::uuidText(item->uuid());
        staleMarkers.removeAll(uuid);
        NumberName* marker = numberName(item);
        marker->setNumbers(numbers.value(item));
        // Labels belong to preparing a lesson, so they stay hidden while teaching even if they are
        // switched on.
        marker->setNumbersVisible(!d->teaching && d->numbersShown);
        marker->repositionTip();
    }
}

void ItemController::updatePlaylist(LmGraphicsScene* page)
{
    rebuildPage(page, true);
}

// Derives everything kept for a page from its effect list: playlist, names, trigger steps and, if
// asked, the markers. The markers exist once for all pages, so withMarkers also makes this page
// their owner.
void ItemController::rebuildPage(LmGraphicsScene* page, bool withMarkers)
{
    if (!page)
        return;
    d->unread.remove(page);
    watch(page);
    const QVector<PageEffect> effects = d->readEffects(page->sceneEffectData()->getItemEffectList());
    // Set before the check for an empty list, so that a page without effects also counts as the
    // one whose markers are shown and setCurrentScene() does not rebuild it each time.
    if (withMarkers)
        d->markerPage = page;
    if (effects.isEmpty()) {
        d->stepTable.remove(page);
        if (withMarkers)
            releaseMarkers(d->markers.keys());
        // An empty playlist is stored rather than none, because setCurrentScene() takes an entry
        // as the sign that the page has been built.
        d->playlists.insert(page, Playlist());
        emit sgnlPlaylistChanged(Playlist());
        return;
    }

    // Begins with every marker there is, those of another page included. applyNumbers() and the
    // loop over related strike out the ones in use, and what remains is released.
    QStringList stale = d->markers.keys();
    if (withMarkers)
        applyNumbers(effects, stale);
    const QList<LmItem*> items = sceneAnimatableItems(page);
    updateItemNames(items);
    QHash<LmItem*, QString> uuids; // each item's uuid text, made once
    for (LmItem* item : items)
        uuids.insert(item, LmItem::uuidText(item->uuid()));
    // An effect's owner need not be among the animatable items, so its uuid text is made on the
    // spot when the table lacks it.
    auto uuidOf = [&uuids](LmItem* item) {
        auto it = uuids.constFind(item);
        return it != uuids.cend() ? *it : LmItem::uuidText(item->uuid());
    };
    auto nameOf = [this, &uuidOf](LmItem* item) { return d->itemNames.value(uuidOf(item)); };

    // The effects each trigger source starts, in page order.
    QHash<QString, QVector<int>> bySource;
    for (int i = 0; i < effects.size(); ++i) {
        if (!effects.at(i).source.isEmpty())
            bySource[effects.at(i).source] << i;
    }
    // Set only for effects listed under a source that was found on the page. An effect whose
    // source is not there stays false and falls into the page's own list below, so it can still be
    // played.
    QVector<bool> triggered(effects.size(), false);
    Playlist playlist;
    QList<QPair<QString, QList<ItemEffectEntry>>> triggerGroups;
    QList<LmItem*> related;
    for (LmItem* source : items) {
        const QString sourceUuid = uuidOf(source);
        // Each item's name label is cleared first; only items that take part in a trigger get
        // theirs back further down.
        if (NumberName* marker = withMarkers ? d->markers.value(sourceUuid) : nullptr) {
            marker->setName(QString());
            marker->setNameVisible(false);
        }
        const QVector<int> started = bySource.value(sourceUuid);
        if (started.isEmpty())
            continue;
        QList<QVariantHash> rows;
        QList<ItemEffectEntry> entries;
        for (int i : started) {
            const PageEffect& effect = effects.at(i);
            const QVariantHash row = makeRow(effect, nameOf(effect.owner), TriggerNumber);
            // Both the item clicked and the item that moves get a name label; one that triggers
            // itself is entered once.
            for (LmItem* r : {source, effect.owner}) {
                if (!related.contains(r))
                    related << r;
            }
            rows << row;
            entries << ItemEffectEntry{effect.owner, row};
            triggered[i] = true;
        }
        playlist << PlaylistEntry(d->itemNames.value(sourceUuid), rows);
        triggerGroups << qMakePair(sourceUuid, entries);
    }

    if (withMarkers) {
        for (LmItem* item : qAsConst(related)) {
            const QString uuid = uuidOf(item);
            stale.removeAll(uuid);
            NumberName* marker = numberName(item);
            marker->setName(d->itemNames.value(uuid));
            marker->setNameVisible(!d->teaching && d->namesShown);
            marker->repositionTip();
        }
        // Has to wait until both passes have struck out their markers, or labels still in use
        // would be released.
        releaseMarkers(stale);
    }

    QList<QVariantHash> rows;
    QList<ItemEffectEntry> entries;
    // Counts only effects that start a new number: triggers page, sync, page give 1, no number, 2.
    int counter = 0;
    for (int i = 0; i < effects.size(); ++i) {
        if (triggered.at(i))
            continue;
        const PageEffect& effect = effects.at(i);
        const QVariant number =
            effect.record.value(keys().trigger).toInt() == ETR_Sync ? QVariant() : QVariant(++counter);
        const QVariantHash row = makeRow(effect, nameOf(effect.owner), number);
        rows << row;
        entries << ItemEffectEntry{effect.owner, row};
    }
    playlist << PlaylistEntry(QCoreApplication::translate("QObject", "SOURCE_NAME_PAGE"), rows);
    // The page's group comes last and is added even without rows. Its key is the one the page-key
    // steps are looked up by.
    triggerGroups << qMakePair(QString::fromLatin1(PageSourceKey), entries);

    d->playlists.insert(page, playlist);
    buildTriggerSteps(triggerGroups, page);
    // Emitted after playlist and steps are both stored, so a receiver that asks for them gets the
    // new state.
    if (!d->teaching)
        emit sgnlPlaylistChanged(playlist);
}

// Folds each source's flat list into steps. A step is what one key press or click plays, its
// groups follow one another, and the entries of a group run together. Page A, Sync B, another
// trigger C and Page D give two steps: {A, B} then {C}, and {D}.
void ItemController::buildTriggerSteps(const QList<QPair<QString, QList<ItemEffectEntry>>>& groups,
                                       LmGraphicsScene* page)
{
    QHash<QString, TriggerSteps> table;
    for (const auto& source : groups) {
        TriggerSteps trigger;
        EffectStep step;
        EffectGroup group;
        for (const ItemEffectEntry& entry : source.second) {
            const int how = entry.data.value(keys().trigger).toInt();
            if (how == ETR_Page) {
                // A Page trigger closes the step before it. For the first entry there is nothing
                // to close, so no empty step arises.
                if (!group.isEmpty()) {
                    step << group;
                    trigger.steps << step;
                    step.clear();
                    group.clear();
                }
            } else if (how != ETR_Sync && !group.isEmpty()) {
                step << group;
                group.clear();
            }
            group << entry;
        }
        // Closes the last step. Testing the group is enough, since each entry goes into it after
        // any closing, so a begun step never stands here with an empty group.
        if (!group.isEmpty()) {
            step << group;
            trigger.steps << step;
        }
        table.insert(source.first, trigger);
    }
    // Replaces the page's whole table, so the play positions kept in the old one are lost with
    // each rebuild.
    d->stepTable.insert(page, table);
}

// Offers every animatable item of the current page, whether or not it has effects. The names are
// made afresh first, so they match the page's present items.
QList<QPair<QString, QString>> ItemController::triggerSources()
{
    const QList<LmItem*> items = sceneAnimatableItems(d->scene);
    updateItemNames(items);
    QList<QPair<QString, QString>> sources;
    for (LmItem* item : items) {
        const QString uuid = LmItem::uuidText(item->uuid());
        sources << qMakePair(uuid, d->itemNames.value(uuid));
    }
    return sources;
}

void ItemController::setCurrentScene(LmGraphicsScene* page)
{
    d->scene = page;
    d->ready(page);
    if (d->teaching)
        return;
    // The markers shown are those of the page built last: while preparing,
    // a page met again gets its own.
    if (page && d->markerPage != page && d->playlists.contains(page)) {
        // Emits sgnlPlaylistChanged itself, hence the return: the signal below would repeat it.
        updatePlaylist(page);
        return;
    }
    emit sgnlPlaylistChanged(d->playlists.value(page));
}

LmGraphicsScene* ItemController::currentScene() const
{
    return d->scene;
}

Playlist ItemController::playlist(LmGraphicsScene* page) const
{
    d->ready(page);
    return d->playlists.value(page);
}

TriggerSteps ItemController::triggerSteps(LmGraphicsScene* page, const QString& key) const
{
    d->ready(page);
    // Hands out a copy; changing its next does not move the playback.
    return d->stepTable.value(page).value(key);
}

QHash<QString, QString> ItemController::itemNames() const
{
    return d->itemNames;
}

NumberName* ItemController::numberName(LmItem* item)
{
    const QString uuid = LmItem::uuidText(item->uuid());
    // A reference into the hash: the lookup adds a null entry for a new uuid, and the assignment
    // below fills it. marker() only looks up and creates nothing.
    NumberName*& marker = d->markers[uuid];
    if (!marker)
        marker = new NumberName(item->toGraphicsItem(), nullptr);
    return marker;
}

NumberName* ItemController::marker(const QString& uuid) const
{
    return d->markers.value(uuid);
}

QHash<QString, QRectF> ItemController::markerRects() const
{
    QHash<QString, QRectF> rects;
    for (NumberName* marker : qAsConst(d->markers)) {
        const QHash<QString, QRectF> own = marker->numberRects();
        for (auto it = own.cbegin(); it != own.cend(); ++it)
            rects.insert(it.key(), it.value());
    }
    return rects;
}

void ItemController::setNumbersVisible(bool on)
{
    // Kept as well as applied, so that markers made or renumbered later follow the same setting.
    d->numbersShown = on;
    for (NumberName* marker : qAsConst(d->markers))
        marker->setNumbersVisible(on);
}

void ItemController::setNamesVisible(bool on)
{
    d->namesShown = on;
    for (NumberName* marker : qAsConst(d->markers))
        marker->setNameVisible(on);
}

void ItemController::highlightItem(const QString& uuid)
{
    if (!d->highlight)
        d->highlight = new ItemHighlight;
    // There is one frame, moved from item to item. Without its parent it would remain in the scene
    // as a top-level item, so it is also removed from there before it is placed again.
    d->highlight->setParentItem(nullptr);
    d->highlight->hide();
    if (d->highlight->scene())
        d->highlight->scene()->removeItem(d->highlight);
    d->highlightOwner = nullptr;
    d->highlightPage = nullptr;
    // Both values mean no highlight. The old frame is already gone by now, and a uuid not found on
    // the page has the same result.
    if (uuid.isEmpty() || uuid == QLatin1String("-1"))
        return;
    for (LmItem* item : sceneAnimatableItems(d->scene)) {
        if (LmItem::uuidText(item->uuid()) != uuid)
            continue;
        QGraphicsItem* graphics = item->toGraphicsItem();
        watch(d->scene); // the frame goes with its item's page
        d->highlight->setParentItem(graphics);
        // Two units outside the item on each side: bounds of 100 by 50 give a frame of 104 by 54.
        d->highlight->setRect(graphics->boundingRect().adjusted(-2, -2, 2, 2));
        d->highlight->show();
        d->highlightOwner = graphics;
        d->highlightPage = d->scene;
        return;
    }
}

QGraphicsItem* ItemController::highlight() const
{
    return d->highlight;
}

void ItemController::onViewScaleChanged(double value)
{
    Q_UNUSED(value)
    for (NumberName* marker : qAsConst(d->markers))
        marker->repositionTip();
}

QStringList ItemController::ctrlMediaItems(LmGraphicsScene* page) const
{
    QStringList result;
    d->ready(page);
    const auto table = d->stepTable.constFind(page);
    if (table == d->stepTable.cend())
        return result;
    // The table is a hash by trigger source, so the order of the result across sources is not
    // fixed; within one source it follows the steps.
    for (const TriggerSteps& steps : table.value()) {
        for (const EffectStep& step : steps.steps) {
            for (const EffectGroup& part : step) {
                for (const ItemEffectEntry& entry : part) {
                    auto* graphics = entry.item ? entry.item->toGraphicsItem() : nullptr;
                    // Only video and audio items count, and of those only the entries whose action
                    // is 0.
                    if (!graphics || (graphics->type() != MediaItemType::Video && graphics->type() != MediaItemType::Audio))
                        continue;
                    if (entry.data.value(QLatin1String(EffectKey::Action)) == QVariant(0))
                        result << entry.item->uuid().toString(QUuid::WithoutBraces);
                }
            }
        }
    }
    return result;
}
