/*
 * Holds the words of several small languages (calculation keywords, XML declaration names,
 * frame-geometry functions and instructions) and the value words of attributes. Callers depend on
 * the positions in these arrays: the two lexeme functions pair a position with a number from 2
 * upwards, and the instruction names follow their enum, so an entry cannot move without changing
 * what callers receive. attributeValueList stands apart: it builds a fresh list for an id on each
 * call, partly from arrays declared by other tables.
 */
#include "EqKeywordTables.h"

#include "EqColourFontTables.h"
#include "EqContentOperatorTables.h"

// Index plus 2 is the automaton position: "begin" at index 0 is 2, "rational" at index 8 is 10. A
// word put in the middle would shift the later ones.
const QString calcLanguageKeywords[CALC_KEYWORD_COUNT] = {
    QStringLiteral("begin"), QStringLiteral("end"), QStringLiteral("if"),
    QStringLiteral("then"), QStringLiteral("else"), QStringLiteral("function"),
    QStringLiteral("group"), QStringLiteral("polynomial"), QStringLiteral("rational")};

const QString xmlDeclarationNames[2] = {QStringLiteral("xml"), QStringLiteral("doctype")};

// max stands before min here, whereas LPC_MIN (12) comes before LPC_MAX (13). A lexeme therefore
// cannot become an instruction code by adding a constant: abs goes from 2 to 10, but max from 4 to
// 13.
const QString frameFunctionNames[FRAME_FUNCTION_COUNT] = {
    QStringLiteral("abs"), QStringLiteral("average"), QStringLiteral("max"), QStringLiteral("min")};

// Indexed by the FrameInstruction value: entry 4 is LPC_PUSHVAL, entry 13 LPC_MAX. A caller has to
// keep the index within 0..13.
const QString frameInstructionNames[FRAME_INSTRUCTION_COUNT] = {
    QStringLiteral("LPC_NONE"), QStringLiteral("LPC_ASIGN"), QStringLiteral("LPC_POP"),
    QStringLiteral("LPC_PUSH"), QStringLiteral("LPC_PUSHVAL"), QStringLiteral("LPC_MINUS"),
    QStringLiteral("LPC_ADD"), QStringLiteral("LPC_SUB"), QStringLiteral("LPC_MUL"),
    QStringLiteral("LPC_DIV"), QStringLiteral("LPC_ABS"), QStringLiteral("LPC_AVERAGE"),
    QStringLiteral("LPC_MIN"), QStringLiteral("LPC_MAX")};

int xmlDeclarationLexeme(const QString &name)
{
    // The whole name has to match: "DocType" gives 3, while "xmlns" and an empty name end at 1.
    if (name.compare(xmlDeclarationNames[0], Qt::CaseInsensitive) == 0)
        return 2;
    if (name.compare(xmlDeclarationNames[1], Qt::CaseInsensitive) == 0)
        return 3;
    return 1;
}

// Case matters, unlike in xmlDeclarationLexeme: "max" at index 2 gives 4, "Max" gives ordinary. To
// tell a function from another identifier, the caller passes an ordinary outside 2..5.
int frameFunctionLexeme(const QString &identifier, int ordinary)
{
    for (int i = 0; i < FRAME_FUNCTION_COUNT; ++i) {
        if (identifier == frameFunctionNames[i])
            return i + 2;
    }
    return ordinary;
}

namespace {

QStringList namedSpaces()
{
    return {QStringLiteral("veryverythinmathspace"), QStringLiteral("verythinmathspace"),
            QStringLiteral("thinmathspace"), QStringLiteral("mediummathspace"),
            QStringLiteral("thickmathspace"), QStringLiteral("verythickmathspace"),
            QStringLiteral("veryverythickmathspace")};
}

// Copies the first n entries in order. Nothing checks n against the array, so it must not exceed
// the array's length.
QStringList fromArray(const QString *items, int n)
{
    QStringList list;
    list.reserve(n);
    for (int i = 0; i < n; ++i)
        list << items[i];
    return list;
}

} // namespace

QStringList attributeValueList(int id)
{
    switch (id) {
    case 100:
        return {QStringLiteral("normal"), QStringLiteral("bold"), QStringLiteral("italic"),
                QStringLiteral("bold-italic"), QStringLiteral("double-struck"),
                QStringLiteral("bold-fraktur"), QStringLiteral("script"),
                QStringLiteral("bold-script"), QStringLiteral("fraktur"),
                QStringLiteral("sans-serif"), QStringLiteral("bold-sans-serif"),
                QStringLiteral("sans-serif-italic"), QStringLiteral("sans-serif-bold-italic"),
                QStringLiteral("monospace")};
    case 101:
        return {QStringLiteral("normal"), QStringLiteral("small"), QStringLiteral("big")};
    case 102:
        return fromArray(mathColorNames, MATH_COLOR_COUNT);
    case 103:
        return namedSpaces();
    case 104:
        return {QStringLiteral("thin"), QStringLiteral("medium"), QStringLiteral("thick")};
    case 105:
    case 121:
        return {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")};
    case 106:
        return {QStringLiteral("prefix"), QStringLiteral("infix"), QStringLiteral("postfix")};
    case 107:
        return {QStringLiteral("real"), QStringLiteral("integer"), QStringLiteral("rational"),
                QStringLiteral("complex-cartesian"), QStringLiteral("complex-polar"),
                QStringLiteral("constant")};
    // Holds the six words of list 107 and seven more, but in another order: "integer" is at index
    // 1 there and at 0 here, so an index into one list must not be used with the other.
    case 108:
        return {QStringLiteral("integer"), QStringLiteral("real"), QStringLiteral("rational"),
                QStringLiteral("complex-cartesian"), QStringLiteral("complex-polar"),
                QStringLiteral("complex"), QStringLiteral("constant"), QStringLiteral("function"),
                QStringLiteral("interval"), QStringLiteral("list"), QStringLiteral("matrix"),
                QStringLiteral("set"), QStringLiteral("vector")};
    case 109:
        return {QStringLiteral("normal"), QStringLiteral("multiset")};
    case 110:
        return {QStringLiteral("above"), QStringLiteral("below"), QStringLiteral("two-sided")};
    case 111:
        return {QStringLiteral("closed"), QStringLiteral("open"), QStringLiteral("open-closed"),
                QStringLiteral("closed-open")};
    case 112:
        return {QStringLiteral("lexicographic"), QStringLiteral("numeric")};
    case 113:
        return {QStringLiteral("function-model"), QStringLiteral("prefix"), QStringLiteral("infix")};
    case 114:
        return {QStringLiteral("local"), QStringLiteral("global")};
    case 115:
        return {QStringLiteral("MathML-Presentation"), QStringLiteral("MathML-Content"),
                QStringLiteral("TeX"), QStringLiteral("OpenMath")};
    case 116:
        // The type is spelled out because a bare braced list cannot be an operand of +. With
        // "infinity" in front, each named space sits one place later than in list 103:
        // "thinmathspace" moves from index 2 to 3.
        return QStringList{QStringLiteral("infinity")} + namedSpaces();
    case 117:
        return fromArray(contentFunctionNames, CONTENT_FUNCTION_NAME_COUNT);
    case 118:
        return {QStringLiteral("longdiv"), QStringLiteral("actuarial"), QStringLiteral("radical"),
                QStringLiteral("box"), QStringLiteral("roundedbox"), QStringLiteral("circle"),
                QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("top"),
                QStringLiteral("bottom"), QStringLiteral("updiagonalstrike"),
                QStringLiteral("downdiagonalstrike"), QStringLiteral("verticalstrike"),
                QStringLiteral("horizontalstrike"), QStringLiteral("joint-status"),
                QStringLiteral("top-left"), QStringLiteral("top-right"),
                QStringLiteral("bottom-left"), QStringLiteral("bottom-right"),
                QStringLiteral("box-dashed")};
    case 119:
    case 120:
        return {QStringLiteral("top"), QStringLiteral("bottom"), QStringLiteral("center"),
                QStringLiteral("baseline"), QStringLiteral("axis")};
    case 122:
        return {QStringLiteral("none"), QStringLiteral("solid"), QStringLiteral("dashed")};
    case 123:
        return {QStringLiteral("auto"), QStringLiteral("newline"),
                QStringLiteral("indentingnewline"), QStringLiteral("nobreak"),
                QStringLiteral("goodbreak"), QStringLiteral("badbreak")};
    case 124:
        return {QStringLiteral("inline"), QStringLiteral("block")};
    case 125:
        return {QStringLiteral("scroll"), QStringLiteral("elide"), QStringLiteral("truncate"),
                QStringLiteral("scale")};
    // Ids such as 99 or 126 end here without an error, so a caller has to test for the empty list
    // itself.
    default:
        return QStringList();
    }
}
