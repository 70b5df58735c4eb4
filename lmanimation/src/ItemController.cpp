#include "ItemController.h"
#include "AnimationLog.h"
#include "ItemManager.h"

#include "ItemEffectData.h"
#include "LmItem.h"

#include <QCoreApplication>

Q_LOGGING_CATEGORY(lmAnimationLog, "lm.animation")

QHash<int, QString> ItemController::actionNames;
QHash<int, QString> ItemController::triggerNames;
QHash<int, QString> ItemController::directionNames;
QHash<int, QString> ItemController::typeNames;
QList<int> ItemController::inTypes;
QList<int> ItemController::doingTypes;
QList<int> ItemController::outTypes;

namespace {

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

template <size_t N>
QHash<int, QString> translated(const Name (&names)[N])
{
    QHash<int, QString> table;
    for (const Name& n : names)
        table.insert(n.value, QCoreApplication::translate("QObject", n.text));
    return table;
}

// The keys a selection's common record compares.
const char* const commonKeys[] = {EffectKey::Type, EffectKey::Direction, EffectKey::Duration};

} // namespace

class ItemControllerPrivate
{
public:
    ItemManager* manager = nullptr;
};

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
    if (data.isEmpty()) {
        const QVariantHash none{{QLatin1String(EffectKey::Type), int(ET_None)}};
        return {none, none, none};
    }
    QList<QVariantHash> common = data.first()->getAllData();
    for (int i = 1; i < data.size(); ++i) {
        for (int action = EA_In; action <= EA_Out; ++action) {
            const QVariantHash other = data.at(i)->getEffectData(action);
            QVariantHash& result = common[action];
            for (const char* key : commonKeys) {
                const QString k = QLatin1String(key);
                const QVariant mine = result.value(k);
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
