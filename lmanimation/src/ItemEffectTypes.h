#ifndef ITEMEFFECTTYPES_H
#define ITEMEFFECTTYPES_H

// The words every part of the animation plug-in speaks about item effects in:
// triggers, directions and effect types (the actions are the board core's
// EffectAction), the keys of an effect record, the dynamic properties of an
// effect animation, and the list element records travel in.

#include "ItemEffectData.h"

#include <QList>
#include <QPair>
#include <QMetaType>
#include <QVariantHash>

class LmItem;

// How the effects of one trigger source are cut into steps (record key "trigger").
enum EffectTrigger {
    ETR_Page = 0,  // starts on the next-page click
    ETR_Sync = 1,  // together with the previous effect
    ETR_After = 2, // after the previous effect
};

// Record key "direction". Stored are only the edge codes 0, 2, 4, 6 and the
// blinds codes 12, 13; an exit effect shows the name of the next odd code.
enum EffectDirection {
    ED_L2R = 0,
    ED_L2R_OUT = 1,
    ED_R2L = 2,
    ED_R2L_OUT = 3,
    ED_T2B = 4,
    ED_T2B_OUT = 5,
    ED_B2T = 6,
    ED_B2T_OUT = 7,
    ED_TL2BR = 8,
    ED_BR2TL = 9,
    ED_TR2BL = 10,
    ED_BL2TR = 11,
    ED_Horizontal = 12,
    ED_Verticality = 13,
};

// Record key "type"; 0 means the slot has no effect.
enum EffectType {
    ET_None = 0,
    ET_DanIn = 1,
    ET_ShuttersIn = 2,
    ET_EraseIn = 3,
    ET_FloatIn = 4,
    ET_ScaleIn = 5,
    ET_RotateIn = 6,
    ET_DropIn = 7,
    ET_FlashDoing = 8,
    ET_ShakeDoing = 9,
    ET_HeartbeatDoning = 10,
    ET_RotateDoing = 11,
    ET_BounceDoing = 12,
    ET_DanOut = 13,
    ET_ShuttersOut = 14,
    ET_EraseOut = 15,
    ET_FloatOut = 16,
    ET_ScaleOut = 17,
    ET_RotateOut = 18,
    ET_JumpOut = 19,
};

// The longest running time the effect panel offers; longer records play this long.
constexpr int EffectMaxDuration = 15000;

// Keys of an effect record (a QVariantHash kept by ItemEffectData).
namespace EffectKey {
constexpr char Action[] = "action";               // int, EffectAction
constexpr char Type[] = "type";                   // int, EffectType
constexpr char Direction[] = "direction";         // int or invalid, EffectDirection
constexpr char Duration[] = "duration";           // int, milliseconds
constexpr char Trigger[] = "trigger";             // int, EffectTrigger
constexpr char TriggerSource[] = "triggersource"; // uuid text of the item whose click starts it
} // namespace EffectKey

// Dynamic properties of an effect animation, read back when its state changes.
namespace EffectProperty {
constexpr char ItemId[] = "property_item_id";     // QString, the item's uuid text
constexpr char Backward[] = "property_backward";  // bool, played backwards
constexpr char EffectId[] = "property_effect_id"; // QString
constexpr char Type[] = "property_type";          // the record's "action"
constexpr char Item[] = "property_item";          // QGraphicsItem*
constexpr char Effect[] = "property_effect";      // ItemBase*
constexpr char FrameVisible[] = "frame_visible";  // bool, a preview's selection frame
} // namespace EffectProperty

// One record with the item it belongs to (the item is not owned).
struct ItemEffectEntry
{
    LmItem* item = nullptr;
    QVariantHash data;
};

// Effects of one trigger source cut into steps: the entries of a group play
// together, the groups of a step one after another.
using EffectGroup = QList<ItemEffectEntry>;
using EffectStep = QList<EffectGroup>;

// The steps of one trigger key and the index of the step that plays next.
struct TriggerSteps
{
    QList<EffectStep> steps;
    int next = 0;
};

// Trigger key of the effects the page key plays; other keys are the uuid
// texts of trigger items.
constexpr char PageSourceKey[] = "page_source";

// A page's effects as the effect panel lists them: (title, rows) pairs, one
// per trigger item, then the page key's entry. A row is the effect record
// with "id", "item_name", "item_index" and "number" added.
using PlaylistEntry = QPair<QString, QList<QVariantHash>>;
using Playlist = QList<PlaylistEntry>;

// Type ids of the media plug-in's video and audio items, whose playing the
// effects may control.
namespace MediaItemType {
constexpr int Video = 65542;
constexpr int Audio = 65543;
} // namespace MediaItemType

// Keys a playlist row adds to the record.
namespace RowKey {
constexpr char Id[] = "id";
constexpr char ItemName[] = "item_name";
constexpr char ItemIndex[] = "item_index";
constexpr char Number[] = "number";
} // namespace RowKey

Q_DECLARE_METATYPE(ItemEffectEntry)
Q_DECLARE_METATYPE(Playlist)

#endif // ITEMEFFECTTYPES_H
