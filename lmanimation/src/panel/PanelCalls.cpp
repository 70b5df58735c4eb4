/*
 * Passes the side panel's requests straight on to the ItemController singleton, arguments and
 * results unchanged, unless a replacement object has been set. The methods are virtual, so a
 * caller that goes through current() reaches the replacement's overrides without knowing about it.
 */
#include "PanelCalls.h"
#include "ItemController.h"

namespace {

// Borrowed, not owned: nothing here deletes it, so an object set here must stay alive until
// another one or null takes its place.
PanelCalls* s_current = nullptr;

ItemController* items()
{
    return ItemController::instance();
}

} // namespace

PanelCalls* PanelCalls::current()
{
    // Built on the first call and kept until the program ends; it answers whenever s_current is
    // null.
    static PanelCalls controller;
    return s_current ? s_current : &controller;
}

void PanelCalls::setCurrent(PanelCalls* calls)
{
    s_current = calls;
}

void PanelCalls::applyToSelection(const QVariantHash& record)
{
    items()->applyToSelection(record);
}

void PanelCalls::selectEffect(const QString& id)
{
    items()->selectEffect(id);
}

void PanelCalls::previewEffects(const QStringList& ids, bool follow)
{
    items()->previewEffects(ids, follow);
}

void PanelCalls::removeEffect(const QString& id)
{
    items()->removeEffect(id);
}

void PanelCalls::setEffectTrigger(const QString& id, int trigger)
{
    items()->setEffectTrigger(id, trigger);
}

void PanelCalls::setEffectTriggerSource(const QString& id, const QString& source)
{
    items()->setEffectTriggerSource(id, source);
}

void PanelCalls::highlightItem(const QString& uuid)
{
    items()->highlightItem(uuid);
}

QList<QPair<QString, QString>> PanelCalls::triggerSources()
{
    return items()->triggerSources();
}

QList<int> PanelCalls::effectTypes(int action)
{
    return items()->effectTypes(action);
}

void PanelCalls::setEffectType(const QString& id, int type)
{
    items()->setEffectType(id, type);
}

void PanelCalls::moveEffect(const QString& id, const QStringList& shown, bool down)
{
    items()->moveEffect(id, shown, down);
}

void PanelCalls::setNumbersVisible(bool on)
{
    items()->setNumbersVisible(on);
}

void PanelCalls::setNamesVisible(bool on)
{
    items()->setNamesVisible(on);
}
