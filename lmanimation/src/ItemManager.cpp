/*
 * Builds what plays one stored item effect. The record is read into bounded values, a renderer is
 * chosen by effect type, and a QPropertyAnimation is made to drive the renderer's "frame". Target
 * and parent tie the two together until the item takes the renderer. What the playback's state
 * handler needs later travels as dynamic properties on the animation, so no state is kept here
 * between calls.
 */
#include "ItemManager.h"
#include "EffectValues.h"
#include "ItemController.h"
#include "ItemEffects.h"
#include "ItemEffectTypes.h"

#include "ItemEffectData.h"
#include "LmItem.h"

#include <QGraphicsItem>
#include <QPropertyAnimation>

namespace {

// The renderer the effect type asks for; null for a type outside 1-19.
ItemBase* createRenderer(int type, QGraphicsItem* item, const QRectF& pageRect, int direction)
{
    // Entrance and exit share a renderer class because the run of "frame", 0 to 1 or 1 to 0,
    // already tells them apart. Only ItemErase and ItemFloat are also told which one it is, since
    // their side depends on it.
    switch (type) {
    case ET_DanIn:
    case ET_DanOut:
        return new ItemTransparent(item);
    case ET_ShuttersIn:
    case ET_ShuttersOut:
        return new ItemShutters(item, direction);
    case ET_EraseIn:
    case ET_EraseOut:
        return new ItemErase(item, direction, type == ET_EraseIn);
    case ET_FloatIn:
    case ET_FloatOut:
        return new ItemFloat(item, pageRect, direction, type == ET_FloatIn);
    case ET_ScaleIn:
    case ET_ScaleOut:
        return new ItemScale(item);
    case ET_RotateIn:
    case ET_RotateOut:
        return new ItemRotate(item, true);
    case ET_RotateDoing:
        return new ItemRotate(item, false);
    case ET_DropIn:
        return new ItemDrop(item, pageRect);
    case ET_FlashDoing:
        return new ItemFlashing(item);
    case ET_ShakeDoing:
        return new ItemShaking(item);
    case ET_HeartbeatDoning:
        return new ItemHeartbeating(item);
    case ET_BounceDoing:
        return new ItemFlip(item);
    case ET_JumpOut:
        return new ItemTranslate(item, pageRect, direction);
    default:
        return nullptr;
    }
}

// The range test relies on the enum keeping the types whose renderers count milliseconds together.
// Another type placed between these two would run up to its duration instead of to 1.
bool isCounting(int type)
{
    return type >= ET_FlashDoing && type <= ET_BounceDoing;
}

// The slot (action) whose effect id is id; -1 when none.
int slotOf(const ItemEffectData* data, const QString& id)
{
    for (int action = EA_In; action <= EA_Out; ++action) {
        if (data->getID(action) == id)
            return action;
    }
    return -1;
}

} // namespace

ItemManager::ItemManager(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<ItemBase*>("ItemBase*");
}

QList<int> ItemManager::effectTypes(int action) const
{
    QList<int> types;
    switch (action) {
    case EA_In: types = ItemController::inTypes; break;
    case EA_Doing: types = ItemController::doingTypes; break;
    case EA_Out: types = ItemController::outTypes; break;
    default: return types;
    }
    // The first entry is taken to be ET_None, so the controller's lists must keep it in front.
    // Only the local copy is shortened.
    if (!types.isEmpty())
        types.removeFirst();
    return types;
}

void ItemManager::createEffectAnimation(const QRectF& pageRect, const QString& effectId, LmItem* item, bool backward,
                                        QObject*& effect, QPropertyAnimation*& animation) const
{
    const ItemEffectData* data = item ? item->itemEffectData() : nullptr;
    // Returns with effect and animation untouched, so the caller has to set both to null
    // beforehand.
    if (!data)
        return;
    QGraphicsItem* graphicsItem = item->toGraphicsItem();
    const QString uuid = LmItem::uuidText(item->uuid());
    const QVariantHash stored = data->getData(effectId);
    EffectValues values = EffectValues::read(stored);
    values.logFaults(QStringLiteral("%1 of item %2").arg(effectId, uuid));
    // An unusable action is the slot the record is kept in.
    if (values.action < 0)
        values.action = qMax(0, slotOf(data, effectId));

    ItemBase* renderer = createRenderer(values.type, graphicsItem, pageRect, values.direction);

    // The animation plays the bounded values; the stored record stays as read.
    const QVariantHash played{{QLatin1String(EffectKey::Action), values.action},
                              {QLatin1String(EffectKey::Duration), values.duration}};
    animation = createFrameAnimation(played, isCounting(values.type));
    // A step back runs the same values at once.
    if (backward)
        animation->setDuration(1);
    // A type without a renderer still yields an animation, only without a target; the properties
    // below are set on it all the same.
    if (renderer) {
        animation->setTargetObject(renderer);
        // Until its item takes it, the renderer goes with its animation.
        renderer->setParent(animation);
        effect = renderer;
    }
    animation->setProperty(EffectProperty::ItemId, uuid);
    animation->setProperty(EffectProperty::Backward, backward);
    animation->setProperty(EffectProperty::EffectId, effectId);
    // Despite its name this property carries the action (in, doing, out), not the effect type;
    // onEffectStateChanged() reads it that way.
    animation->setProperty(EffectProperty::Type, values.action);
    animation->setProperty(EffectProperty::Item, QVariant::fromValue(graphicsItem));
    animation->setProperty(EffectProperty::Effect, QVariant::fromValue(renderer));
}

QPropertyAnimation* ItemManager::createFrameAnimation(const QVariantHash& record, bool counting) const
{
    const EffectValues values = EffectValues::read(record);
    values.logFaults(QStringLiteral("(frame animation)"));
    auto* animation = new QPropertyAnimation;
    animation->setDuration(values.duration);
    // Held as qreal so that start and end value have the same type, which QVariantAnimation needs
    // to interpolate. A counting effect of 2000 ms runs from 0 to 2000, one unit per millisecond;
    // an exit that does not count runs from 1 to 0.
    const qreal end = counting ? values.duration : 1;
    const bool exit = values.action == EA_Out;
    animation->setStartValue(exit ? end : 0.0);
    animation->setEndValue(exit ? 0.0 : end);
    animation->setPropertyName("frame");
    return animation;
}
