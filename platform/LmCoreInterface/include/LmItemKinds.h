#ifndef LMITEMKINDS_H
#define LMITEMKINDS_H

// Every kind of board item: its type id (QGraphicsItem::type()), the page
// section its core writes (the core's exportName()) and the element name of
// one item (the item's exportName()); and every item data key with a meaning
// on the board. A new kind or key is added here; the item kinds test fails
// when two kinds share a type id, a section or an element name, or two data
// keys share a value.

#include <QString>
#include <QStringList>

// Board item type ids start above this value (QGraphicsItem::UserType is 65536).
constexpr int LmItemTypeBase = 65536;

// Item data keys (QGraphicsItem::data).
enum LmItemDataKey {
    LmDataNoHandles = 2,        // true: the delegate keeps no handles
    LmDataKind = 5,             // int: 2 board item, 6 decoration button, 7 core helper item
    LmDataUuid = 6,             // the item's uuid (QUuid)
    LmDataHasFrame = 13,        // the item shows a selection frame
    LmDataResizable = 14,
    LmDataMovable = 16,         // the item may be moved by the mouse
    LmDataSelectable = 17,      // the item may be selected by the mouse
    LmDataCanCopy = 18,
    LmDataCanLock = 22,
    LmDataMaskShown = 23,       // bool: the mask layer covers the item
    LmDataExportable = 25,
    LmDataGroupable = 26,
    LmDataCanDelete = 28,
    LmDataFrameOperation = 29,
    LmDataInGroup = 30,
    LmDataCanAnimate = 31,
    LmDataStoredPos = 356,      // QPointF: where an item taken off its page by undo goes back to
    LmDataHelperItem = 99       // true on frames, handles and buttons of the core
};

// Values of LmDataKind.
enum LmItemKindValue {
    LmKindBoardItem = 2,
    LmKindDecorationButton = 6,
    LmKindCoreHelper = 7
};

namespace LmItemKind {
// Helper items of the board core (never written; kept clear of the low ids
// that board items use).
constexpr int DelegateFrame = LmItemTypeBase + 3001;
constexpr int DelegateButton = LmItemTypeBase + 3002;
constexpr int SelectionFrame = LmItemTypeBase + 3003;
// Board items.
constexpr int Text = 65622;
constexpr int Stroke = 65700;
constexpr int Group = 65803;
constexpr int Picture = 65538;
constexpr int MindMap = 65572;
constexpr int MindNode = 65573;
constexpr int MindEdge = 65574;
constexpr int MindNodeItem = 65575;
constexpr int StageCurtain = 65620;
constexpr int ActivityItem = 65624;
constexpr int ActivityPictureItem = 65625;
constexpr int WebSketchpad = 65621;
constexpr int DocumentCard = 65623;
constexpr int QuestionBank = 65619;

// Page sections (the cores' exportName()).
constexpr char TextSection[] = "LmTextItem";
constexpr char StrokeSection[] = "LmPen";
constexpr char GroupSection[] = "group";
constexpr char MaterialSection[] = "material";
constexpr char MindMapSection[] = "mindMap";
constexpr char StageCurtainSection[] = "LmStageCurtaint";
constexpr char ActivitySection[] = "ActivitieItem";
constexpr char WebSketchpadSection[] = "LmWebSketchpad";
constexpr char DocumentSection[] = "document";
constexpr char QuestionBankSection[] = "QuestionBank";
// Item elements (the items' exportName()).
constexpr char TextElement[] = "LmGraphicsTextItem";
constexpr char StrokeElement[] = "LmStrokeItem";
constexpr char GroupElement[] = "GroupItem";
constexpr char PictureElement[] = "pixItem";
constexpr char MindMapElement[] = "mindItem";
constexpr char StageCurtainElement[] = "LmStageCurtainItem";
constexpr char WebSketchpadElement[] = "LmWebSketchpadItem";
constexpr char DocumentElement[] = "DocumentItem";
constexpr char QuestionBankElement[] = "LmQuestionBankItem";
// Activity items are written inside their activity's element of the
// "ActivitieItem" section, not by the page core's item list.
constexpr char ActivityPictureElement[] = "ActivitieBasePixmap";
// Parts of a diagram, written inside their diagram's element.
constexpr char MindNodeElement[] = "node";
constexpr char MindEdgeElement[] = "edge";
constexpr char MindNodeItemElement[] = "nodeItem";
} // namespace LmItemKind

// One kind: its type id, its class, and where it is written (null for
// helper items, which are never written).
struct LmItemKindInfo
{
    int type;
    const char* className;
    const char* section;
    const char* element;
};

constexpr LmItemKindInfo lmItemKinds[] = {
    {LmItemKind::DelegateFrame, "LmGraphicsDelegateFrame", nullptr, nullptr},
    {LmItemKind::DelegateButton, "LmDelegateButton", nullptr, nullptr},
    {LmItemKind::SelectionFrame, "LmSelectionFrame", nullptr, nullptr},
    {LmItemKind::Text, "LmTextItem", LmItemKind::TextSection, LmItemKind::TextElement},
    {LmItemKind::Stroke, "LmStrokeItem", LmItemKind::StrokeSection, LmItemKind::StrokeElement},
    {LmItemKind::Group, "LmGroupItem", LmItemKind::GroupSection, LmItemKind::GroupElement},
    {LmItemKind::Picture, "LmGraphicsImageItem", LmItemKind::MaterialSection, LmItemKind::PictureElement},
    {LmItemKind::MindMap, "LmMindMapItem", LmItemKind::MindMapSection, LmItemKind::MindMapElement},
    {LmItemKind::MindNode, "LmNode", nullptr, LmItemKind::MindNodeElement},
    {LmItemKind::MindEdge, "LmEdge", nullptr, LmItemKind::MindEdgeElement},
    {LmItemKind::MindNodeItem, "LmNodeItem", nullptr, LmItemKind::MindNodeItemElement},
    {LmItemKind::StageCurtain, "LmStageCurtainItem", LmItemKind::StageCurtainSection, LmItemKind::StageCurtainElement},
    {LmItemKind::ActivityItem, "LmActivitieBaseItem", LmItemKind::ActivitySection, nullptr},
    {LmItemKind::ActivityPictureItem, "LmActivitieBasePixmapItem", nullptr, LmItemKind::ActivityPictureElement},
    {LmItemKind::WebSketchpad, "LmGraphicsWebSketchpadItem", LmItemKind::WebSketchpadSection,
     LmItemKind::WebSketchpadElement},
    {LmItemKind::DocumentCard, "LmDocumentItem", LmItemKind::DocumentSection, LmItemKind::DocumentElement},
    {LmItemKind::QuestionBank, "LmQuestionBankItem", LmItemKind::QuestionBankSection,
     LmItemKind::QuestionBankElement},
};

struct LmItemDataKeyInfo
{
    int key;
    const char* name;
};

constexpr LmItemDataKeyInfo lmItemDataKeys[] = {
    {LmDataNoHandles, "NoHandles"},       {LmDataKind, "Kind"},
    {LmDataUuid, "Uuid"},                 {LmDataHasFrame, "HasFrame"},
    {LmDataResizable, "Resizable"},       {LmDataMovable, "Movable"},
    {LmDataSelectable, "Selectable"},     {LmDataCanCopy, "CanCopy"},
    {LmDataCanLock, "CanLock"},           {LmDataMaskShown, "MaskShown"},
    {LmDataExportable, "Exportable"},     {LmDataGroupable, "Groupable"},
    {LmDataCanDelete, "CanDelete"},       {LmDataFrameOperation, "FrameOperation"},
    {LmDataInGroup, "InGroup"},           {LmDataCanAnimate, "CanAnimate"},
    {LmDataHelperItem, "HelperItem"},     {LmDataStoredPos, "StoredPos"},
};

// What two entries of the tables share, one line per clash; empty when every
// type id, section, element and data key is used once, and every board
// item's type id lies above LmItemTypeBase.
template <class Kinds, class Keys>
QStringList lmItemKindClashes(const Kinds& kinds, const Keys& keys)
{
    QStringList clashes;
    auto same = [](const char* a, const char* b) { return a && b && QString::fromLatin1(a) == QString::fromLatin1(b); };
    int i = 0;
    for (const LmItemKindInfo& a : kinds) {
        if (a.type <= LmItemTypeBase)
            clashes << QStringLiteral("%1: type id %2 is not above %3").arg(a.className).arg(a.type).arg(LmItemTypeBase);
        int j = 0;
        for (const LmItemKindInfo& b : kinds) {
            if (j++ <= i)
                continue;
            if (a.type == b.type)
                clashes << QStringLiteral("%1 and %2: type id %3").arg(a.className, b.className).arg(a.type);
            if (same(a.section, b.section))
                clashes << QStringLiteral("%1 and %2: section \"%3\"").arg(a.className, b.className, a.section);
            if (same(a.element, b.element))
                clashes << QStringLiteral("%1 and %2: element \"%3\"").arg(a.className, b.className, a.element);
        }
        ++i;
    }
    i = 0;
    for (const LmItemDataKeyInfo& a : keys) {
        int j = 0;
        for (const LmItemDataKeyInfo& b : keys) {
            if (j++ > i && a.key == b.key)
                clashes << QStringLiteral("data keys %1 and %2: %3").arg(a.name, b.name).arg(a.key);
        }
        ++i;
    }
    return clashes;
}

#endif // LMITEMKINDS_H
