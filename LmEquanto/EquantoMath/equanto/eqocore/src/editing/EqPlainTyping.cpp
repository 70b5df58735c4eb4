/*
 * Puts typed and pasted text into the equation tree, reusing a neighbouring token where its look
 * fits and making a new one where it does not. A typed character first has any selected content
 * cut away, then goes to insertTokenText, directly or by way of a toolbar lookup. Longer text is
 * split at its line breaks, cut into runs by LFInsertStyle and handed run by run to the same
 * insertTokenText. That function leaves the caret behind the text it placed, and the next run
 * relies on this.
 */
#include "EqPlainTyping.h"

#include "CParentNode.h"
#include "CPlaneText.h"
#include "EqGlobals.h"
#include "EqRangeTransfer.h"
#include "EqTextStyles.h"
#include "FBtnModel.h"

#include <QLocale>

#include <memory>

namespace {

const int kStyleVariable = 2;
const int kStyleNumber = 4;
const int kStyleFunction = 7;
const int kStyleOperator = 8;

// Rows are states 1 to 4, columns the classes 1 to 3 of charClass, and a 0 ends the run. For "x1",
// state 1 goes to 2 on the letter; row 2 has 0 for a digit, so the run stops with "x" and the
// digit is left for the next run.
const int kInsertCells[] = {
    2, 3, 4, // start
    2, 0, 0, // letters
    0, 3, 0, // digits
    0, 0, 4, // others
};
const int kInsertAccepting[] = {0, 'a', '1', '.'};

CPlaneText *asToken(CNode *node)
{
    return node && node->nodeType == NODE_TOKEN ? static_cast<CPlaneText *>(node) : nullptr;
}

QChar decimalPoint()
{
    return QLocale().decimalPoint();
}

CPlaneText *newToken(const QString &text, int style, double size, const CNodeInfo *info, const CNodeExInfo *exInfo)
{
    static const CNodeInfo noInfo;
    static const CNodeExInfo noExInfo;
    auto *token = new CPlaneText(text, style, info ? *info : noInfo, exInfo ? *exInfo : noExInfo);
    if (size > 0)
        token->setFontSize(size);
    return token;
}

} // namespace

LFInsertStyle::LFInsertStyle()
{
    setTables(4, 3, kInsertCells, kInsertAccepting);
    reset();
}

LFInsertStyle::~LFInsertStyle() = default;

void LFInsertStyle::step()
{
    if (state == 1)
        lexeme.clear();
    else if (state >= 2 && state <= 4)
        lexeme += current;
}

int LFInsertStyle::charClass(QChar c)
{
    if (c.isNull())
        return 0;
    if (c.isLetter() || c == QLatin1Char('_'))
        return 1;
    if (c.isDigit())
        return 2;
    return 3;
}

void LFInsertStyle::reset()
{
    restart();
    lexeme.clear();
}

bool tokenMatchesStyle(const CPlaneText &token, double size, int style)
{
    if (token.hasOwnInfo())
        return false;
    if (size > 0 && token.fontSize() != size)
        return false;
    if (token.styleNo == style)
        return true;
    // The rule is one-sided: a variable or function token takes text of number style, so "x" can
    // become "x1", but a number token "1" does not take a letter.
    return (token.styleNo == kStyleVariable || token.styleNo == kStyleFunction)
           && (style == kStyleVariable || style == kStyleNumber || style == kStyleFunction);
}

CPlaneText *insertTokenText(NodePosition &caret, const QString &text, int style, double size, const CNodeInfo *info,
                            const CNodeExInfo *exInfo, int remeasure)
{
    if (text.isEmpty())
        return nullptr;
    const bool isDecimalPoint = text.size() == 1 && text.at(0) == decimalPoint();
    CPlaneText *receiver = nullptr;
    if (info && (info->flagWord & EQ_INSERT_VERBATIM)) {
        if (style == -1)
            style = textStyleForChar(text.at(0));
        if (asToken(caret.node) && !splitTokenAt(caret, 0, nullptr))
            return nullptr;
        if (!caret.node || caret.node->nodeType != NODE_LINE)
            return nullptr;
        auto *line = static_cast<CParentNode *>(caret.node);
        receiver = newToken(text, style, size, info, exInfo);
        // The bit is an order to this function, not a property of the token. Left set, it would
        // make setAutomaticStyle, which tests the same 0x1 bit, give the token EQ_STYLE_MATHEXTRA.
        receiver->clearFlag(EQ_INSERT_VERBATIM);
        line->insertChild(qBound(0, caret.index, line->childCount()), receiver);
        caret.index = line->indexOf(receiver) + 1;
    } else {
        bool autoStyled = false;
        if (style == -1) {
            style = textStyleForChar(text.at(0));
            autoStyled = true;
        }
        if (CPlaneText *token = asToken(caret.node)) {
            int wanted = style;
            // A decimal sign typed in a number is judged as part of it: where "." is the locale's
            // sign, "35" with the caret at 1 becomes "3.5" in one token.
            if (token->styleNo == kStyleNumber && isDecimalPoint)
                wanted = kStyleNumber;
            if (tokenMatchesStyle(*token, size, wanted) && caret.index >= 0 && caret.index <= token->text.size()) {
                token->insertText(caret.index, text);
                caret.index += text.size();
                receiver = token;
            } else if (!splitTokenAt(caret, 0, nullptr)) {
                return nullptr;
            }
        }
        if (!receiver) {
            if (!caret.node || caret.node->nodeType != NODE_LINE)
                return nullptr;
            auto *line = static_cast<CParentNode *>(caret.node);
            caret.index = qBound(0, caret.index, line->childCount());
            CPlaneText *before = asToken(line->childAt(caret.index - 1));
            CPlaneText *after = asToken(line->childAt(caret.index));
            int beforeStyle = style;
            // Only a style chosen here gives way to the number's. insertTextAt passes a style
            // already chosen for each run, so this does not apply to its text.
            if (before && autoStyled && style != kStyleNumber && before->styleNo == kStyleNumber && isDecimalPoint)
                beforeStyle = kStyleNumber;
            int afterStyle = style;
            if (after && after->styleNo == kStyleNumber && isDecimalPoint)
                afterStyle = kStyleNumber;
            if (before && tokenMatchesStyle(*before, size, beforeStyle)) {
                before->appendText(text);
                receiver = before;
            } else if (after && tokenMatchesStyle(*after, size, afterStyle)) {
                after->insertText(0, text);
                // A line position here would lie in front of the new text, so the caret moves into
                // the token: "ab" put before "xy" leaves it at offset 2 of "abxy".
                caret.node = after;
                caret.index = text.size();
                receiver = after;
            } else {
                receiver = newToken(text, style, size, info, exInfo);
                line->insertChild(caret.index, receiver);
                ++caret.index;
            }
        }
    }
    // With remeasure 0 the measuring is left to the caller; insertTextAt does it for its runs
    // after the last one.
    if (remeasure && receiver)
        receiver->recalcSize(remeasure);
    return receiver;
}

CPlaneText *insertCharAt(NodePosition &caret, QChar c, int style, double size)
{
    return insertTokenText(caret, QString(c), style, size, nullptr, nullptr, 1);
}

CPlaneText *insertTypedSymbol(NodePosition &caret, QChar c, double size)
{
    FBtnToolbarSet *set = globalsStorage().toolbarSet();
    FXmlBtn *button = nullptr;
    FBtnAttr attributes;
    if (set && set->buttonForTypedText(QString(c), button, attributes) >= 0 && button) {
        QString text;
        int style = -1;
        CNodeInfo info;
        CNodeExInfo exInfo;
        // Only the first character of the button's text goes in, with the button's style and info;
        // a verbatim bit in that info makes it a token of its own.
        if (CPlaneText::setFromButton(*button, text, style, info, exInfo) >= 0 && !text.isEmpty())
            return insertTokenText(caret, text.left(1), style, size, &info, &exInfo, 1);
    }
    return insertTokenText(caret, QString(c), -1, size, nullptr, nullptr, 1);
}

int typePlainChar(QChar c, NodePosition &caret, NodeRange &selection)
{
    if (!selection.isEmpty()) {
        // The cut content goes away with this local frame. The cut also moves the caret to the
        // seam, which is where the character belongs.
        CFrameNode removed;
        cutRangeToFrame(&removed, caret, selection, nullptr);
    }
    const CPlaneText *typed = c.isLetterOrNumber() ? insertCharAt(caret, c, -1, 0) : insertTypedSymbol(caret, c, 0);
    return typed ? 0 : -1;
}

CNode *insertTextAt(NodePosition &caret, const QString &text, int style, double size, const CNodeInfo *info)
{
    if (asToken(caret.node) && !splitTokenAt(caret, 0, nullptr))
        return nullptr;
    if (!caret.node || caret.node->nodeType != NODE_LINE)
        return nullptr;
    auto *firstLine = static_cast<CParentNode *>(caret.node);
    // Kept as nodes, not indexes, because the insertions and line breaks below shift indexes and
    // may move the node after the caret into another line.
    CNode *before = firstLine->childAt(caret.index - 1);
    CNode *after = firstLine->childAt(caret.index);
    const bool verbatim = info && (info->flagWord & EQ_INSERT_VERBATIM);
    CPlaneText *last = nullptr;
    QVector<CNode *> touched;
    int at = 0;
    const int length = text.size();
    // An empty text makes one pass that inserts nothing. "a", LF, "b" takes two passes with one
    // split; "a", LF stops right after the split, with the caret in the new line.
    while (at <= length) {
        // One piece: up to the next CR LF, LF or CR, or the end.
        int end = at;
        while (end < length && text.at(end) != QLatin1Char('\n') && text.at(end) != QLatin1Char('\r'))
            ++end;
        const QString piece = text.mid(at, end - at);
        if (verbatim) {
            if (!piece.isEmpty())
                last = insertTokenText(caret, piece, style, size, info, nullptr, 1);
        } else {
            LFInsertStyle automaton;
            int offset = 0;
            while (offset < piece.size()) {
                automaton.reset();
                const int kind = automaton.run(piece.midRef(offset));
                // Without progress offset would never advance, so the rest of this piece is
                // dropped and the outer loop goes on with the next line.
                if (kind == 0 || automaton.consumed == 0)
                    break;
                const int runStyle = style != -1 ? style : plainTextStyleForChar(QChar(kind));
                if (CPlaneText *t = insertTokenText(caret, automaton.lexeme, runStyle, size, info, nullptr, 0)) {
                    last = t;
                    touched << t;
                }
                offset += automaton.consumed;
            }
        }
        if (end >= length)
            break;
        // The break goes with the piece: CR LF counts once.
        at = end + 1;
        if (text.at(end) == QLatin1Char('\r') && at < length && text.at(at) == QLatin1Char('\n'))
            ++at;
        if (asToken(caret.node))
            splitTokenAt(caret, 0, nullptr);
        if (!splitLineAt(caret, 0, nullptr))
            break;
        touched << caret.node;
        if (at >= length)
            break;
    }
    // The runs went in unmeasured. Tokens are measured first, then the caret's line, and the
    // line's parent last, once the seams are merged.
    for (CNode *node : touched) {
        if (node->nodeType == NODE_TOKEN && node->parent)
            node->recalcSize(0);
    }
    CParentNode *line = lineOfPosition(caret);
    if (line)
        line->recalcSize(0);
    // The seams with what stood beside the caret; a merge that swallows the
    // node after leaves nothing to merge on that side.
    NodePosition join;
    bool afterTaken = false;
    if (before && before->nodeType == NODE_TOKEN) {
        // Read before the merge, which changes next. It is true when no child was added between
        // the two, for example because the text was appended to before.
        const bool nextIsAfter = before->next == after;
        afterTaken = mergeTokenWithNext(join, before, 0, &caret) == 0 && nextIsAfter;
    }
    if (!afterTaken && after && after->previous && after->previous->nodeType == NODE_TOKEN)
        mergeTokenWithNext(join, after->previous, 0, &caret);
    if (line && line->parent)
        line->parent->recalcSize(1);
    return last;
}
