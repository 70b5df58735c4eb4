#ifndef ITEMCONTROLLER_H
#define ITEMCONTROLLER_H

#include "ItemEffectTypes.h"

#include <QAbstractAnimation>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <QVector>

#include <memory>

class QGraphicsItem;
class ItemControllerPrivate;
class ItemManager;
class LmGraphicsScene;
class LmGraphicsView;
class LmItem;
class LmUndoCommand;
class NumberName;
struct PageEffect;

// The item effect controller: one object for the whole process, created on
// the first instance() call and never deleted. It holds the effect
// vocabulary's name tables and type lists and answers what the effect panel
// asks of a selection; it keeps the registry of effect ids, each page's
// playlist and trigger steps and the markers on the items, and plays the
// steps (the page key, trigger clicks) and the previews.
//
// In class (teaching) items with an entrance effect wait hidden and effects
// change visibility at their ends; while preparing, effects only show.
class ItemController : public QObject
{
    Q_OBJECT

public:
    static ItemController* instance();
    ~ItemController() override;

    // Value to its display name, translated in the context "QObject" when the
    // controller is made (install the catalogue first); a value without an
    // entry shows as its name. Filled once by the constructor.
    static QHash<int, QString> actionNames;
    static QHash<int, QString> triggerNames;
    static QHash<int, QString> directionNames;
    static QHash<int, QString> typeNames;
    // The types of each action, each list led by ET_None.
    static QList<int> inTypes;
    static QList<int> doingTypes;
    static QList<int> outTypes;

    // The effect types offered for action 0, 1 or 2, without ET_None.
    QList<int> effectTypes(int action) const;
    // The three records (in action order) a selection has in common: "type",
    // "direction" and "duration" become invalid where the items differ.
    QList<QVariantHash> commonEffectData(const QList<LmItem*>& items) const;

    // Builds the effect objects and animations of the runs; a child of the controller.
    ItemManager* itemManager() const;

    // --- registry and scenario
    // Stores the view; the pages the controller meets are watched for items
    // leaving them and for their end.
    void setView(LmGraphicsView* view);
    LmGraphicsView* view() const;
    void applyTeaching(bool teaching);
    bool isTeaching() const;
    // Forgets the effects, playlists, steps and markers of every page.
    void clearEffects();
    // The page is about to go: its items leave the registry, the playlists,
    // the steps and the markers (also done when the page is destroyed).
    void removeScene(LmGraphicsScene* page);
    // Effect id to the item that owns the record.
    QHash<QString, LmItem*> effectItems() const;

    // --- playlist, names, steps
    void updatePlaylist(LmGraphicsScene* page);
    void updateItemNames(const QList<LmItem*>& items);
    void updateItemNumbers(const QStringList& order, QStringList& staleMarkers);
    void buildTriggerSteps(const QList<QPair<QString, QList<ItemEffectEntry>>>& groups, LmGraphicsScene* page);
    QList<LmItem*> sceneAnimatableItems(LmGraphicsScene* page) const;
    QList<QPair<QString, QString>> triggerSources();
    void setCurrentScene(LmGraphicsScene* page);
    LmGraphicsScene* currentScene() const;
    // The playlist last built for the page; empty when none.
    Playlist playlist(LmGraphicsScene* page) const;
    // The page's steps of a trigger key ("page_source" or an item's uuid text).
    TriggerSteps triggerSteps(LmGraphicsScene* page, const QString& key) const;
    // The audio and video items (MediaItemType) that enter the page by an
    // effect of its trigger steps, as uuid texts without braces, in step
    // order; empty for a page without steps.
    QStringList ctrlMediaItems(LmGraphicsScene* page) const;
    // Item uuid text to its display name, as last computed.
    QHash<QString, QString> itemNames() const;

    // --- markers
    NumberName* numberName(LmItem* item);
    // The item's marker; null when it has none.
    NumberName* marker(const QString& uuid) const;
    QHash<QString, QRectF> markerRects() const;
    void setNumbersVisible(bool on);
    void setNamesVisible(bool on);
    // Frames the current page's item with that uuid; "-1" or "" removes the frame.
    void highlightItem(const QString& uuid);
    // The frame item (null before the first highlightItem).
    QGraphicsItem* highlight() const;

    // --- editing (each change an undo step on the view when one is set)
    void changeEffectData(const QList<LmItem*>& items, const QVariantHash& record, bool withOrder);
    // One undo step from the items' records before to after.
    void changeEffectEntries(const QList<ItemEffectEntry>& before, const QList<ItemEffectEntry>& after,
                             bool withOrder);
    // Stores records on the page (null: the current page); an empty order
    // keeps the page's, without the ids of removed effects and with new ones
    // appended. Called by the undo steps.
    void applyEffectData(const QList<ItemEffectEntry>& entries, const QStringList& order,
                         LmGraphicsScene* page = nullptr);
    void setEffectAndOrder(const QString& id, const QVariantHash& record, const QStringList& order,
                           LmGraphicsScene* page = nullptr);
    void removeEffect(const QString& id);
    void setEffectType(const QString& id, int type);
    void setEffectTrigger(const QString& id, int trigger);
    void setEffectTriggerSource(const QString& id, const QString& source);
    // Moves the effect one row of shown (the playlist's ids, entry after entry).
    void moveEffect(const QString& id, const QStringList& shown, bool down);
    // The record for every selected animatable item, then a preview; an item
    // that has an effect of the action keeps its trigger and trigger source.
    void applyToSelection(const QVariantHash& record);
    // Every record of the items becomes "no effect"; the pushed step, or null
    // without a view.
    LmUndoCommand* clearItemsEffects(const QList<LmItem*>& items);
    QList<LmItem*> selectedEffectItems(LmGraphicsScene* page) const;
    void selectItems(QList<LmItem*> items);
    void selectEffect(const QString& id);
    void selectEffects(const QList<QString>& ids, const QList<QVariantHash>& records);

    // --- playback
    bool hasNextStep(LmGraphicsScene* page) const;
    bool hasPreviousStep(LmGraphicsScene* page) const;
    void playNextStep();
    void playPreviousStep();
    void triggerClicked(const QString& uuid);
    bool hasInEffect(LmItem* item) const;
    void playStep(const EffectStep& step, bool backward);
    void playGroups(const QList<QHash<QString, LmItem*>>& groups, bool backward);
    void previewAction(const QList<LmItem*>& items, int action);
    void previewEffects(const QStringList& ids, bool follow);
    void stop();
    // A step or preview is playing.
    bool isRunning() const;
    // The run's groups, one parallel group per group of effects; null before
    // the first run. Tests and benchmarks drive it with setCurrentTime.
    QAbstractAnimation* runningGroup() const;

signals:
    void sgnlToast(QString text);
    void sgnlPlaylistChanged(Playlist playlist);
    void sgnlEffectSelected(QList<QString> ids);
    void sgnlSwitchItemPage(QList<QVariantHash> records);
    void sgnlSyncItemPage(QList<QVariantHash> records);

public slots:
    void onViewScaleChanged(double value);
    void onImportComplete(QList<LmGraphicsScene*> lsScene, bool teaching);
    // A page of the open lesson whose content came after the lesson was
    // opened: its effects join those of the pages before (hidden in class
    // when they bring their item in).
    void addBuiltPage(LmGraphicsScene* page);

private:
    void onEffectStateChanged(QAbstractAnimation::State newState, QAbstractAnimation::State oldState);
    void onItemRemoved(QGraphicsItem* item);
    void onItemAdded(QGraphicsItem* item);
    void onSceneDestroyed(QObject* page);
    void watch(LmGraphicsScene* page);
    void forgetItems(LmGraphicsScene* page, const QList<LmItem*>& items, bool alive);
    // The page goes (alive: about to; else destroyed already).
    void forgetPage(LmGraphicsScene* page, bool alive);
    // The page an edit of the items goes to: the current page, else theirs.
    LmGraphicsScene* editedPage(const QList<LmItem*>& items) const;
    void releaseMarkers(const QStringList& uuids);
    // updatePlaylist; without markers the page's markers are left alone
    // (a document's pages before the last one).
    void rebuildPage(LmGraphicsScene* page, bool withMarkers);
    void applyNumbers(const QVector<PageEffect>& effects, QStringList& staleMarkers);

private:
    ItemController();
    Q_DISABLE_COPY(ItemController)
    const std::unique_ptr<ItemControllerPrivate> d;
};

#endif // ITEMCONTROLLER_H
