#ifndef LMTOOLTYPES_H
#define LMTOOLTYPES_H

// The registry of tool-button types: the "type" property by which the
// teaching board's toolbar, its tools panel and the split screen's bars
// order their buttons (LmBoardTool::setToolSortList, LmToolButtonSpec). A
// plug-in's button takes its number from here, never a bare number, so no
// two tools claim the same place; lmToolTypeClashes() finds two entries
// with one number or one name, and tst_tooltypes checks the registry and
// the sources that name types.
//
// A new tool: add a constant below and its row to lmToolTypes().

#include <QString>
#include <QStringList>

#include <vector>

namespace LmToolType {
constexpr int Select = 0;            // the toolbar's own select button
constexpr int Pen = 1;               // pen, on the toolbar and the split screen's bars
constexpr int Eraser = 2;            // eraser, likewise
constexpr int SplitExport = 3;       // the split screen's export to the main board
constexpr int Material = 7;          // pictures, audio and video
constexpr int Split = 10;            // split screen
constexpr int MindMap = 19;
constexpr int Timer = 20;
constexpr int StageCurtain = 21;
constexpr int Magnifier = 23;
constexpr int MemoryBoard = 26;      // the small blackboard
constexpr int Function = 27;         // the function plotter
constexpr int QuestionBank = 28;
constexpr int ResourceLibrary = 29;
constexpr int ChineseCharacters = 30;
constexpr int Pinyin = 31;
constexpr int FourLine = 32;         // the English four-line card
constexpr int ChemicalEquation = 33;
constexpr int MathFormula = 35;
constexpr int WebSketchpad = 37;
constexpr int RushAnswer = 38;       // the camera box's tools
constexpr int RandomPick = 39;
constexpr int StandardClass = 40;
constexpr int Evaluation = 41;
constexpr int WebPage = 42;
constexpr int Attendance = 43;
constexpr int ExhibitionStand = 44;  // the document camera
constexpr int Clock = 45;            // the maintainer's guide's sample plug-in (docs/examples), not shipped
} // namespace LmToolType

struct LmToolTypeInfo
{
    int type;
    const char* name;  // the constant's name in LmToolType
};

inline const std::vector<LmToolTypeInfo>& lmToolTypes()
{
    using namespace LmToolType;
    static const std::vector<LmToolTypeInfo> types{
        {Select, "Select"},
        {Pen, "Pen"},
        {Eraser, "Eraser"},
        {SplitExport, "SplitExport"},
        {Material, "Material"},
        {Split, "Split"},
        {MindMap, "MindMap"},
        {Timer, "Timer"},
        {StageCurtain, "StageCurtain"},
        {Magnifier, "Magnifier"},
        {MemoryBoard, "MemoryBoard"},
        {Function, "Function"},
        {QuestionBank, "QuestionBank"},
        {ResourceLibrary, "ResourceLibrary"},
        {ChineseCharacters, "ChineseCharacters"},
        {Pinyin, "Pinyin"},
        {FourLine, "FourLine"},
        {ChemicalEquation, "ChemicalEquation"},
        {MathFormula, "MathFormula"},
        {WebSketchpad, "WebSketchpad"},
        {RushAnswer, "RushAnswer"},
        {RandomPick, "RandomPick"},
        {StandardClass, "StandardClass"},
        {Evaluation, "Evaluation"},
        {WebPage, "WebPage"},
        {Attendance, "Attendance"},
        {ExhibitionStand, "ExhibitionStand"},
        {Clock, "Clock"},
    };
    return types;
}

// One line for every two entries that share a number or a name, and for a
// negative number; empty when the registry is sound.
template <typename Types>
QStringList lmToolTypeClashes(const Types& types)
{
    QStringList clashes;
    int i = 0;
    for (const LmToolTypeInfo& a : types) {
        if (a.type < 0)
            clashes << QStringLiteral("%1: type %2 is negative").arg(QLatin1String(a.name)).arg(a.type);
        int j = 0;
        for (const LmToolTypeInfo& b : types) {
            if (j++ <= i)
                continue;
            if (a.type == b.type)
                clashes << QStringLiteral("%1 and %2: type %3")
                               .arg(QLatin1String(a.name), QLatin1String(b.name))
                               .arg(a.type);
            if (QLatin1String(a.name) == QLatin1String(b.name))
                clashes << QStringLiteral("two entries named %1").arg(QLatin1String(a.name));
        }
        ++i;
    }
    return clashes;
}

#endif // LMTOOLTYPES_H
