// The effect controller's playback: page-key and trigger steps, the engine
// of sequential groups of parallel effects, what each effect does to its
// item when it starts and ends, and the previews.

#include "AnimationLog.h"
#include "EffectMarkers.h"
#include "ItemBase.h"
#include "ItemController.h"
#include "ItemController_p.h"
#include "ItemManager.h"

#include "ItemEffectData.h"
#include "LmGraphicsDelegateFrame.h"
#include "LmGraphicsItem.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmItem.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

// next is the index of the step to play next, so a value equal to the list's size means that all
// steps have been played.
bool ItemController::hasNextStep(LmGraphicsScene* page) const
{
    const TriggerSteps* steps = d->steps(page, QString::fromLatin1(PageSourceKey));
    return steps && steps->next >= 0 && steps->next < steps->steps.size();
}

bool ItemController::hasPreviousStep(LmGraphicsScene* page) const
{
    const TriggerSteps* steps = d->steps(page, QString::fromLatin1(PageSourceKey));
    return steps && steps->next > 0;
}

// With three steps, next goes 0, 1, 2, 3 and then stays there until a step back. It is raised
// before playing, so hasNextStep() already answers for the time after this step.
void ItemController::playNextStep()
{
    TriggerSteps* steps = d->steps(d->scene, QString::fromLatin1(PageSourceKey));
    if (!steps || steps->next < 0 || steps->next >= steps->steps.size())
        return;
    const EffectStep step = steps->steps.at(steps->next);
    ++steps->next;
    playStep(step, false);
}

// Plays the step just before next again, backward: with next at 3, next becomes 2 and the step at
// index 2 is undone.
void ItemController::playPreviousStep()
{
    TriggerSteps* steps = d->steps(d->scene, QString::fromLatin1(PageSourceKey));
    if (!steps || steps->next <= 0)
        return;
    // An index left over from a longer list steps back from the list's end.
    steps->next = qMin(steps->next, steps->steps.size()) - 1;
    // Reached when the list has become empty: qMin() gives 0 and the subtraction -1, so the index
    // is put back to 0.
    if (steps->next < 0) {
        steps->next = 0;
        return;
    }
    playStep(steps->steps.at(steps->next), true);
}

void ItemController::triggerClicked(const QString& uuid)
{
    // Comes before the lookup, so a click ends a running effect even if the clicked item starts
    // nothing itself.
    stop();
    TriggerSteps* steps = d->steps(d->scene, uuid);
    if (!steps || steps->steps.isEmpty())
        return;
    // Unlike the page's steps, a trigger's steps form a cycle: with two steps the clicks play 0,
    // 1, 0 and so on. An index outside the list starts over at 0.
    if (steps->next < 0 || steps->next >= steps->steps.size())
        steps->next = 0;
    const EffectStep step = steps->steps.at(steps->next);
    if (++steps->next >= steps->steps.size())
        steps->next = 0;
    playStep(step, false);
}

bool ItemController::hasInEffect(LmItem* item) const
{
    return item && item->itemEffectData()->getEffectData(EA_In).value(QLatin1String(EffectKey::Type)).toInt() != ET_None;
}

// Reduces each entry to effect id and item. The record is read from the item again when the
// animation is made, so playback uses the stored values of that moment, not those of the playlist
// row. The hash drops the order within a group, which doesn't matter because its effects run in
// parallel.
void ItemController::playStep(const EffectStep& step, bool backward)
{
    QList<QHash<QString, LmItem*>> groups;
    for (const EffectGroup& group : step) {
        QHash<QString, LmItem*> ids;
        for (const ItemEffectEntry& entry : group)
            ids.insert(entry.data.value(QLatin1String(RowKey::Id)).toString(), entry.item);
        groups << ids;
    }
    playGroups(groups, backward);
}

void ItemController::playGroups(const QList<QHash<QString, LmItem*>>& groups, bool backward)
{
    // Checked before the runner is touched, so a call with nothing to play leaves a current run
    // going.
    if (groups.isEmpty() || groups.first().isEmpty())
        return;
    // Stopping calls the handler connected below, which empties the runner, so the new groups are
    // not added behind old ones.
    if (d->runner && d->runner->state() != QAbstractAnimation::Stopped) {
        d->runner->stop();
    } else if (!d->runner) {
        d->runner = new QSequentialAnimationGroup(this);
        // Connected once, when the runner is made, and called at a natural end as well as after
        // stop(). Qt stops the current child before the group reports its own stop, so
        // onEffectStateChanged() has dealt with the items before clear() deletes the animations.
        connect(d->runner, &QAbstractAnimation::stateChanged, this, [this](QAbstractAnimation::State state) {
            if (state != QAbstractAnimation::Stopped)
                return;
            // Effects that never started go with their animations.
            d->runner->clear();
            d->followRunning = false;
        });
    }
    const QRectF pageRect = d->scene ? d->scene->sceneRect() : QRectF();
    for (const auto& group : groups) {
        auto* parallel = new QParallelAnimationGroup;
        for (auto it = group.cbegin(); it != group.cend(); ++it) {
            // Only registered effects play.
            if (!it.value() || d->effectItems.value(it.key()) != it.value())
                continue;
            // Must start as null, because createEffectAnimation() leaves both alone when it makes
            // nothing.
            QObject* effect = nullptr;
            QPropertyAnimation* animation = nullptr;
            d->manager->createEffectAnimation(pageRect, it.key(), it.value(), backward, effect, animation);
            if (!animation)
                continue;
            connect(animation, &QAbstractAnimation::stateChanged, this, &ItemController::onEffectStateChanged);
            parallel->addAnimation(animation);
        }
        d->runner->addAnimation(parallel);
    }
    // The runner is used again for the next run, so it must not delete itself when it stops.
    d->runner->start(QAbstractAnimation::KeepWhenStopped);
}

// Prepares the item when its effect starts and settles its final state when it stops. It depends
// on sender(), so it works only as a slot connected to the animation's signal.
void ItemController::onEffectStateChanged(QAbstractAnimation::State newState, QAbstractAnimation::State)
{
    auto* animation = qobject_cast<QPropertyAnimation*>(sender());
    if (!animation || newState == QAbstractAnimation::Paused)
        return;
    auto* item = animation->property(EffectProperty::Item).value<QGraphicsItem*>();
    // The property holds a bare pointer, so it is only compared here; nothing below may touch an
    // item listed in goneItems.
    if (!item || d->goneItems.contains(item))
        return;
    auto* effect = qobject_cast<ItemBase*>(animation->targetObject());
    const bool backward = animation->property(EffectProperty::Backward).toBool();
    const int action = animation->property(EffectProperty::Type).toInt();
    const QString effectId = animation->property(EffectProperty::EffectId).toString();
    const QString uuid = animation->property(EffectProperty::ItemId).toString();
    auto* board = dynamic_cast<LmGraphicsItem*>(item);
    LmGraphicsDelegateFrame* frame = board && board->delegate() ? board->delegate()->frame() : nullptr;
    NumberName* marker = d->markers.value(uuid);

    if (newState == QAbstractAnimation::Running) {
        // From here on the renderer belongs to the item and no longer goes with its animation.
        if (effect)
            effect->handToItem();
        if (d->teaching) {
            item->show();
            // The two cases that end with the item hidden: an exit played forward and an entrance
            // taken back.
            if (board && ((action == EA_Out && !backward) || (action == EA_In && backward)))
                board->animationStateChange(true, false);
        } else {
            if (marker) {
                marker->saveVisibility();
                marker->setNumbersVisible(false);
                marker->setNameVisible(false);
            }
            if (frame) {
                // Remembered on the animation so that a frame that was already hidden is not shown
                // when the effect stops.
                animation->setProperty(EffectProperty::FrameVisible, frame->isVisible());
                frame->hide();
            }
        }
        if (d->followRunning)
            emit sgnlEffectSelected({effectId});
        return;
    }

    // Stopped: the item draws normally again (another effect that took its
    // place meanwhile stays).
    if (effect && item->graphicsEffect() == effect)
        item->setGraphicsEffect(nullptr);
    // While teaching, an entrance taken back and a finished exit leave the item hidden; the
    // opposite cases leave it visible. An effect of the doing kind matches neither branch and
    // changes nothing.
    if (d->teaching) {
        if (action == EA_In) {
            if (backward)
                item->hide();
            else if (board)
                board->animationStateChange(false, false);
        } else if (action == EA_Out) {
            if (!backward)
                item->hide();
            else if (board)
                board->animationStateChange(false, false);
        }
    } else {
        if (marker)
            marker->restoreVisibility();
        if (frame && animation->property(EffectProperty::FrameVisible).toBool())
            frame->show();
    }
    if (d->followRunning)
        emit sgnlEffectSelected({});
}

// Puts the given action's effect of each item into a single group, so they all play at once.
void ItemController::previewAction(const QList<LmItem*>& items, int action)
{
    QHash<QString, LmItem*> group;
    for (LmItem* item : items) {
        if (item)
            group.insert(item->itemEffectData()->getID(action), item);
    }
    playGroups({group}, false);
}

void ItemController::previewEffects(const QStringList& ids, bool follow)
{
    if (ids.isEmpty())
        return;
    QList<QHash<QString, LmItem*>> groups;
    QHash<QString, LmItem*> group;
    for (const QString& id : ids) {
        LmItem* item = d->effectItems.value(id);
        if (!item)
            continue; // no longer registered
        const QVariantHash record = item->itemEffectData()->getData(id);
        // A Sync effect joins the current group and any other trigger opens a new one, so the
        // preview does not wait for page keys. Triggers page, sync, page give the groups {1, 2}
        // and {3}. The check for an empty group keeps the first effect from adding an empty one.
        if (record.value(QLatin1String(EffectKey::Trigger)).toInt() != ETR_Sync && !group.isEmpty()) {
            groups << group;
            group.clear();
        }
        group.insert(id, item);
    }
    if (!group.isEmpty())
        groups << group;
    // Returns before stop(), so ids that are no longer registered do not interrupt a current run.
    if (groups.isEmpty())
        return;
    // Stopping a run that still goes clears the flag; it is set for the new run.
    stop();
    d->followRunning = follow;
    playGroups(groups, false);
}

void ItemController::stop()
{
    if (d->runner && d->runner->state() != QAbstractAnimation::Stopped) {
        d->runner->stop();
        d->followRunning = false;
    }
}

bool ItemController::isRunning() const
{
    return d->runner && d->runner->state() != QAbstractAnimation::Stopped;
}

// Null until something has been played; after that it is the same object for each run, while its
// child animations last only until the run stops.
QAbstractAnimation* ItemController::runningGroup() const
{
    return d->runner;
}
