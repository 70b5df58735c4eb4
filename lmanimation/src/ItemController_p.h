#ifndef ITEMCONTROLLER_P_H
#define ITEMCONTROLLER_P_H

#include "ItemEffectTypes.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>

class QGraphicsItem;
class QGraphicsScene;
class QObject;
class QSequentialAnimationGroup;
class ItemHighlight;
class ItemManager;
class LmGraphicsScene;
class LmGraphicsView;
class LmItem;
class NumberName;

// The top-level items of the items, each once, in the order first met; of a
// page, in stacking order.
QList<QGraphicsItem*> topLevelItems(const QList<QGraphicsItem*>& items);
QList<QGraphicsItem*> topLevelItems(QGraphicsScene* page, Qt::SortOrder order);

// What the controller knows of a registered item without touching it, so an
// item destroyed with its page can be forgotten safely.
struct RegisteredItem
{
    LmGraphicsScene* page = nullptr;
    QGraphicsItem* graphics = nullptr;
    QString uuid;
};

// One effect of a page's playing order with its record, read once.
struct PageEffect
{
    QString id;
    LmItem* owner = nullptr;
    QVariantHash record;
    QString source; // "triggersource"
};

class ItemControllerPrivate
{
public:
    LmGraphicsScene* scene = nullptr;
    LmGraphicsView* view = nullptr;
    ItemManager* manager = nullptr;
    QSequentialAnimationGroup* runner = nullptr;
    QHash<QString, LmItem*> effectItems;
    bool teaching = false;
    bool followRunning = false;
    QHash<LmGraphicsScene*, Playlist> playlists;
    QHash<LmGraphicsScene*, QHash<QString, TriggerSteps>> stepTable;
    QHash<QString, NumberName*> markers;
    QHash<QString, QString> itemNames;
    ItemHighlight* highlight = nullptr;
    bool numbersShown = true;
    bool namesShown = false;

    // The items of effectItems with their pages.
    QHash<LmItem*, RegisteredItem> registered;
    // The page whose markers exist (the one built last).
    LmGraphicsScene* markerPage = nullptr;
    // The item the highlight frame is a child of.
    QGraphicsItem* highlightOwner = nullptr;
    LmGraphicsScene* highlightPage = nullptr;
    // Pages watched for leaving items and their end, by their QObject.
    QHash<QObject*, LmGraphicsScene*> watched;
    // Items destroyed while a run that shows them is stopped: their effect
    // state is not touched.
    QSet<QGraphicsItem*> goneItems;

    // Effect ids the markers show selected.
    QList<QString> lastSelection;
    // Pages of an opened lesson whose playlist and steps are made when they
    // are first asked for (a lesson of many pages opens without them), and
    // what makes them.
    QSet<LmGraphicsScene*> unread;
    std::function<void(LmGraphicsScene*)> derive;

    // Makes the playlist and steps of an unread page.
    void ready(LmGraphicsScene* page)
    {
        if (!unread.isEmpty() && unread.remove(page) && derive)
            derive(page);
    }

    // Enters one effect id of the item on the page.
    void enter(const QString& id, LmItem* item, LmGraphicsScene* page);
    // Registers the item's ids when it can play effects and has some; false otherwise.
    bool registerItem(LmItem* item, LmGraphicsScene* page);
    // The registered effects of a playing order (ids whose items left the
    // page are dropped), with their records.
    QVector<PageEffect> readEffects(const QStringList& order) const;
    // The steps of a trigger key on the page; null when none.
    TriggerSteps* steps(LmGraphicsScene* page, const QString& key);
};

#endif // ITEMCONTROLLER_P_H
