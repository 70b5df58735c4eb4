#include "EqDeletion.h"

#include "CFormulaNode.h"
#include "CParentNode.h"
#include "CPlaneText.h"
#include "CUndoRedo.h"
#include "EqCaretMoves.h"
#include "EqRangeTransfer.h"

#include <memory>

namespace {

CPlaneText *asToken(CNode *node)
{
    return node && node->nodeType == NODE_TOKEN ? static_cast<CPlaneText *>(node) : nullptr;
}

bool isReadOnly(const CNode *node)
{
    return node && node->hasFlag(EQ_NODE_READ_ONLY);
}

bool isImmovable(const CNode *node)
{
    return node && node->hasFlag(EQ_NODE_IMMOVABLE);
}

// Removes a non-empty selection; false when there is none (or it cannot be
// taken, the document then unchanged).
bool removeSelection(NodePosition &caret, NodeRange &selection, int &result)
{
    if (selection.isEmpty())
        return false;
    CFrameNode taken;
    result = cutRangeToFrame(&taken, caret, selection, nullptr);
    return true;
}

// The two nodes now beside a line position merged when they are tokens that
// can merge; the caret goes to the join point.
void mergeAround(NodePosition &caret)
{
    auto *line = static_cast<CParentNode *>(caret.node);
    CNode *left = nullptr, *right = nullptr;
    neighboursAt(line, caret.index, left, right);
    CPlaneText *a = asToken(left);
    CPlaneText *b = asToken(right);
    if (a && b && a->canMergeWith(*b) && mergeTokenWithNext(caret, a, 0, nullptr) == 0)
        return;
    line->recalcSize(1);
}

// One extending step over the node beside the caret; the caret ends on the
// selection edge away from the caret's side.
void selectBeside(NodePosition &caret, NodeRange &selection, bool backward)
{
    if (stepCaretHorizontal(caret, selection, backward, true, false, false) == 0 && !selection.isEmpty())
        caret = backward ? selection.end : selection.start;
}

// The formula whose slot line is line, the slot index and its place in its
// own line; false when line is no slot of a formula standing in a line.
bool slotOwner(CNode *line, CParentNode *&formula, int &slot, CParentNode *&outer, int &index)
{
    CParentNode *frame = line ? line->parent : nullptr;
    formula = frame ? frame->parent : nullptr;
    if (!frame || frame->nodeType != NODE_FRAME || !formula || formula->nodeType != NODE_FORMULA)
        return false;
    outer = formula->parent;
    if (!outer || outer->nodeType != NODE_LINE)
        return false;
    slot = formula->indexOf(frame);
    index = outer->indexOf(formula);
    return true;
}

bool isTwoSlotTemplate(const CParentNode *formula)
{
    const QString &name = static_cast<const CFormulaNode *>(formula)->buttonId;
    return name == QLatin1String("@fraction") || name == QLatin1String("@sup");
}

// At the edge of a line that nothing can join: the formula around it is
// selected when it may be (not immovable, in an editable line, and the caret
// not in the slot that dissolves the template).
int selectEnclosingFormula(NodePosition &caret, NodeRange &selection, bool backward)
{
    CParentNode *formula = nullptr, *outer = nullptr;
    int slot = 0, index = 0;
    if (!slotOwner(caret.node, formula, slot, outer, index))
        return -1;
    const bool dissolvingSlot = isTwoSlotTemplate(formula) && (backward ? slot > 0 : slot == 0);
    if (isImmovable(formula) || isReadOnly(outer) || dissolvingSlot)
        return -1;
    selection.start = NodePosition{outer, index};
    selection.end = NodePosition{outer, index + 1};
    caret = backward ? selection.end : selection.start;
    return -1;
}

int deleteInToken(NodePosition &caret, bool backward)
{
    auto *token = static_cast<CPlaneText *>(caret.node);
    CParentNode *line = token->parent;
    if (backward) {
        token->removeChar(--caret.index);
        token->recalcSize(1);
        if (caret.index > 0)
            return 0;
        const int at = line->indexOf(token);
        CPlaneText *before = asToken(token->previous);
        if (before && before->canMergeWith(*token) && mergeTokenWithNext(caret, before, 1, nullptr) == 0)
            return 0;
        caret = NodePosition{line, at};
        return 0;
    }
    token->removeChar(caret.index);
    token->recalcSize(1);
    if (caret.index < token->text.size())
        return 0;
    CPlaneText *after = asToken(token->next);
    if (after && token->canMergeWith(*after) && mergeTokenWithNext(caret, token, 1, nullptr) == 0)
        return 0;
    caret = NodePosition{line, line->indexOf(token) + 1};
    return 0;
}

int deleteBeside(NodePosition &caret, NodeRange &selection, CUndoRedo *undo, bool backward)
{
    auto *line = static_cast<CParentNode *>(caret.node);
    CNode *node = line->childAt(backward ? caret.index - 1 : caret.index);
    if (CPlaneText *token = asToken(node)) {
        if (isReadOnly(token)) {
            // A read-only operator of a content formula becomes an operator
            // placeholder only with the content-typing tables; without them
            // it stays.
            if (!isImmovable(token))
                selectBeside(caret, selection, backward);
            return -1;
        }
        if (token->text.size() <= 1) {
            line->deleteChildAt(line->indexOf(token));
            if (backward)
                --caret.index;
            mergeAround(caret);
            return 0;
        }
        token->removeChar(backward ? token->text.size() - 1 : 0);
        token->recalcSize(1);
        return 0;
    }
    if (undo)
        undo->takeSnapshot(true);
    selectBeside(caret, selection, backward);
    return -1;
}

int deleteAtCaret(NodePosition &caret, NodeRange &selection, CUndoRedo *undo, bool backward)
{
    int result = -1;
    if (removeSelection(caret, selection, result))
        return result;
    if (!caret.node)
        return -1;
    if (CPlaneText *token = asToken(caret.node)) {
        if (!token->parent || token->parent->nodeType != NODE_LINE)
            return -1;
        if (caret.index > 0 && caret.index < token->text.size())
            return deleteInToken(caret, backward);
        if (caret.index == token->text.size() && backward && caret.index > 0)
            return deleteInToken(caret, backward);
        if (caret.index == 0 && !backward && caret.index < token->text.size())
            return deleteInToken(caret, backward);
        normalizePosition(caret);
    }
    if (caret.node->nodeType != NODE_LINE)
        return -1;
    auto *line = static_cast<CParentNode *>(caret.node);
    caret.index = qBound(0, caret.index, line->childCount());
    if (backward ? caret.index > 0 : caret.index < line->childCount())
        return deleteBeside(caret, selection, undo, backward);
    // At the line's edge: join with the line beside it.
    CNode *first = backward ? line->previous : line;
    if (first && first->nodeType == NODE_LINE && first->next && joinLineWithNext(caret, first, 1, nullptr) == 0)
        return 0;
    return selectEnclosingFormula(caret, selection, backward);
}

} // namespace

int deleteBackward(NodePosition &caret, NodeRange &selection, CUndoRedo *undo)
{
    return deleteAtCaret(caret, selection, undo, true);
}

int deleteForward(NodePosition &caret, NodeRange &selection, CUndoRedo *undo)
{
    return deleteAtCaret(caret, selection, undo, false);
}
