#include "EqDeletion.h"

#include "CRootNode.h"

#include "CFormulaNode.h"
#include "CParentNode.h"
#include "CPlaneText.h"
#include "CUndoRedo.h"
#include "EqCaretMoves.h"
#include "EqContentTyping.h"
#include "EqRangeTransfer.h"
#include "MathMLContentHelpers.h"
#include "MathMLContentReader.h"
#include "MathMLText.h"

#include <QDataStream>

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

bool isTemplate(const CParentNode *formula, const char *name)
{
    return static_cast<const CFormulaNode *>(formula)->buttonId == QLatin1String(name);
}

// The fraction or power rebuilt around the operator placeholder: its
// operator becomes "nop" and the token between the two operands the
// placeholder. When that cannot be done the formula is rebuilt as it was.
int dissolve(CParentNode *formula, int code, NodePosition &caret, bool backward, const ContentTypingTables *tables)
{
    auto *line = static_cast<CLineNode *>(formula->parent);
    caret = NodePosition{line, 0};
    CNode *node = formula;
    auto *made = static_cast<CFormulaNode *>(line->switchContentOperator(node, code, false));
    if (!made)
        return -1;
    CLineNode *operands = made->singleFrameContent();
    CPlaneText *between = operands && operands->childCount() > 1 ? asToken(operands->childAt(1)) : nullptr;
    if (between && refillOperatorToken(between, operands, caret, !backward, tables)) {
        line->recalcSize(1);
        return 0;
    }
    CNode *again = made;
    if (CNode *back = line->switchContentOperator(again, code, true)) {
        back->recalcTree();
        line->recalcSize(1);
    }
    caret = NodePosition{line, 0};
    return -1;
}

// The empty-frame rule: an "@empty_frame" formula at index e of line whose
// neighbour operator token (before it for Backspace, after it for Delete)
// becomes the placeholder.
int emptyFrameRule(CParentNode *formula, CParentNode *line, int e, NodePosition &caret, bool backward,
                   const ContentTypingTables *tables)
{
    if (!isTemplate(formula, "@empty_frame") || line->nodeType != NODE_LINE)
        return -1;
    if (!backward && e + 1 >= line->childCount())
        return -1;
    auto *operands = static_cast<CLineNode *>(line);
    CNode *beside = line->childAt(backward ? e - 1 : e + 1);
    bool made = false;
    if (CPlaneText *token = asToken(beside)) {
        made = refillOperatorToken(token, operands, caret, !backward, tables);
    } else if (backward && e == 1 && isReadOnly(beside) && beside->nodeType == NODE_FORMULA
               && isTemplate(static_cast<CParentNode *>(beside), "@sup")) {
        // A read-only power standing as the operator in front of its operand.
        made = refillOperatorFormula(static_cast<CFormulaNode *>(beside), operands, caret, false, tables);
    }
    if (!made)
        return -1;
    line->recalcSize(1);
    return 0;
}

// At the edge of a line that nothing can join: the formula around it is
// selected when it may be (not immovable, in an editable line, and the caret
// not in the slot that dissolves the template); otherwise, in content, the
// fraction or power whose dissolving slot this is dissolves.
int atLineEdge(NodePosition &caret, NodeRange &selection, bool backward, const ContentTypingTables *tables)
{
    CParentNode *formula = nullptr, *outer = nullptr;
    int slot = 0, index = 0;
    if (!slotOwner(caret.node, formula, slot, outer, index))
        return -1;
    const bool dissolvingSlot = isTwoSlotTemplate(formula) && (backward ? slot > 0 : slot == 0);
    if (!isImmovable(formula) && !isReadOnly(outer) && !dissolvingSlot) {
        selection.start = NodePosition{outer, index};
        selection.end = NodePosition{outer, index + 1};
        caret = backward ? selection.end : selection.start;
        return -1;
    }
    if (!tables)
        return -1;
    const auto atEdge = [backward](CParentNode *line, int i) {
        return backward ? i == 0 : i == line->childCount() - 1;
    };
    if (!atEdge(outer, index))
        return emptyFrameRule(formula, outer, index, caret, backward, tables);
    // Climb to the fraction or power whose second slot (Delete: first) this
    // edge is.
    for (int guard = 0; guard < 64; ++guard) {
        const bool editableLine = !isImmovable(outer) && !isReadOnly(outer);
        const int wanted = backward ? 1 : 0;
        if (slot == wanted && editableLine && isTemplate(formula, "@fraction"))
            return dissolve(formula, 54, caret, backward, tables);
        if (slot == wanted && editableLine && isTemplate(formula, "@sup"))
            return dissolve(formula, 59, caret, backward, tables);
        if (!slotOwner(outer, formula, slot, outer, index))
            return -1;
        if (!atEdge(outer, index)) {
            if (!isImmovable(formula) && !isReadOnly(outer))
                return -1;
            return emptyFrameRule(formula, outer, index, caret, backward, tables);
        }
    }
    return -1;
}


// ---------------------------------------------------------------------------
// Content bracket groups

CFormulaNode *asFormula(CNode *node)
{
    return node && node->nodeType == NODE_FORMULA ? static_cast<CFormulaNode *>(node) : nullptr;
}

bool isContentFormula(const CNode *node)
{
    return node && node->nodeType == NODE_FORMULA && node->isContentNode();
}

bool isBracketGroup(const CNode *node)
{
    return isContentFormula(node) && static_cast<const CFormulaNode *>(node)->buttonId == QLatin1String("()");
}

bool isApplyFormula(const CNode *node)
{
    return isContentFormula(node) && isApplyTag(node->content.elementName);
}

// The formula whose single operand line holds node; null when none.
CFormulaNode *operandOwner(CNode *node)
{
    CNode *line = node ? node->parent : nullptr;
    if (!line || line->nodeType != NODE_LINE || !line->parent)
        return nullptr;
    CFormulaNode *owner = asFormula(line->parent->parent);
    return owner && isContentFormula(owner) && owner->singleFrameContent() == line ? owner : nullptr;
}

// From node up through the content formulas that hold it as their only node.
CNode *topmostSoleContent(CNode *node)
{
    CNode *top = node;
    for (CFormulaNode *f = operandOwner(top); f && f->singleSlotNode() == top; f = operandOwner(top))
        top = f;
    return top;
}

// The owner of the operand line holding node, stepping out of a bracket
// group that is the only formula of a content formula.
CFormulaNode *applicationHolding(CNode *node)
{
    CFormulaNode *d = operandOwner(node);
    if (d && isBracketGroup(d)) {
        CFormulaNode *outer = operandOwner(d);
        if (outer && outer->singleSlotNode() == d)
            d = outer;
    }
    return d;
}

CFormulaNode *innermostApplication(CFormulaNode *f)
{
    return f ? f->innermostSoleContent() : nullptr;
}

// The bracket group at the right end (Delete: the left end) of a formula.
CFormulaNode *bracketGroupAtEnd(CNode *node, bool backward)
{
    for (int guard = 0; guard < 64 && isContentFormula(node); ++guard) {
        // Descend through wrappers that hold one formula.
        CFormulaNode *f = static_cast<CFormulaNode *>(node);
        while (f && !isBracketGroup(f) && f->singleSlotFormula() && isContentFormula(f->singleSlotFormula()))
            f = f->singleSlotFormula();
        if (isBracketGroup(f))
            return f;
        CLineNode *operands = f ? f->singleFrameContent() : nullptr;
        if (!operands || operands->childCount() == 0)
            return nullptr;
        node = backward ? operands->lastChild() : operands->firstChild();
        if (!node || node->nodeType != NODE_FORMULA)
            return nullptr;
    }
    return nullptr;
}

// The application moved, placed as an operand of above on side (-1 first
// operand, 1 last), shows without brackets: the move keeps the tree what
// the display says.
bool fitsBelow(const CNode *moved, const CNode *above, int side)
{
    return !contentBracketsNeeded(quint8(above->content.contentFlagA), above->content.contentFlagB,
                                  quint8(moved->content.contentFlagA), side);
}

// A formula after the nodes around it moved: its innermost content formula
// re-brackets its operands and takes or gives up its own brackets; a bracket
// that gives way is replaced by its content.
void normaliseContent(CNode *node)
{
    CFormulaNode *f = asFormula(node);
    if (!f || !f->parent)
        return;
    CFormulaNode *inner = f->innermostSoleContent();
    inner->adjustFractionSlots();
    CLineNode *give = inner->refreshContentBrackets();
    CParentNode *line = inner->parent;
    if (!give || !line || line->nodeType != NODE_LINE)
        return;
    QList<CNode *> taken;
    give->copyChildren(taken, 0, -1, true);
    const int at = line->indexOf(inner);
    line->insertChildren(taken, at + 1);
    static_cast<CLineNode *>(line)->deleteChildAt(at);
}

} // namespace

bool unwrapContentBrackets(CFormulaNode *group, NodePosition &caret, bool forward)
{
    // 1. A content bracket group standing in a line.
    if (!isBracketGroup(group) || !group->parent || group->parent->nodeType != NODE_LINE)
        return false;
    auto *bracketLine = static_cast<CLineNode *>(group->parent);
    // 2. The application whose operands go free (i), its operand line (a)
    // and the top of what stands in the outer application (p). Either the
    // brackets hold that application, or the application holds the brackets
    // around its operands.
    CFormulaNode *i = nullptr;
    CLineNode *a = nullptr;
    CNode *p = nullptr;
    const bool holdsOne = group->singleSlotFormula() != nullptr;
    if (holdsOne) {
        i = innermostApplication(group->singleSlotFormula());
        a = i ? i->singleFrameContent() : nullptr;
        p = topmostSoleContent(group);
    } else {
        if (bracketLine->childCount() != 1 || !bracketLine->parent)
            return false;
        i = asFormula(bracketLine->parent->parent);
        if (!i || i->singleFrameContent() != bracketLine)
            return false;
        a = group->innermostSoleContent()->singleFrameContent();
        p = topmostSoleContent(i);
    }
    // 3.
    if (!i || !p || !p->parent || p->parent->nodeType != NODE_LINE || !a || i->childCount() != 1
        || !isApplyFormula(i) || a->childCount() == 1)
        return false;
    // 4.
    CFormulaNode *d = applicationHolding(p);
    if (!d || !d->parent || d->parent->nodeType != NODE_LINE || !isApplyFormula(d))
        return false;
    CLineNode *dOperands = d->singleFrameContent();
    const int k = dOperands ? dOperands->indexOf(d == operandOwner(p) ? p : p->parent->parent->parent) : -1;
    if (k < 0)
        return false;
    CNode *g = topmostSoleContent(d);
    CFormulaNode *m = applicationHolding(g);
    if (m && (!m->parent || m->parent->nodeType != NODE_LINE))
        m = nullptr;
    CLineNode *mOperands = m ? m->singleFrameContent() : nullptr;
    const int j = m && isApplyTag(m->content.elementName) && mOperands ? mOperands->indexOf(g) : -1;
    // 5. and 6.: the operands that move. The application around the outer
    // one takes the freed operand next to it only where it binds at least
    // as tightly as the freed operator (in a*(b+c)=d the relation keeps
    // the whole sum).
    CNode *t = nullptr, *t2 = nullptr;
    if (k > 0) {
        if (k != dOperands->childCount() - 1 || !asFormula(a->firstChild()))
            return false;
        t = a->firstChild();
        if (m && j == 0 && asFormula(a->lastChild()) && fitsBelow(m, i, 1))
            t2 = a->lastChild();
    } else {
        if (!asFormula(a->lastChild()))
            return false;
        t = a->lastChild();
        if (m && mOperands && j == mOperands->childCount() - 1 && asFormula(a->firstChild()) && fitsBelow(m, i, -1))
            t2 = a->firstChild();
    }
    // 7. The brackets go; the caret stands where the outer application
    // stood.
    auto *dLine = static_cast<CParentNode *>(d->parent);
    caret = NodePosition{dLine, dLine->indexOf(d)};
    if (holdsOne) {
        auto *iLine = static_cast<CLineNode *>(i->parent);
        iLine->takeChildAt(iLine->indexOf(i));
        i->setFlag(EQ_NODE_READ_ONLY, bracketLine->hasFlag(EQ_NODE_READ_ONLY));
        i->setFlag(EQ_NODE_IMMOVABLE, bracketLine->hasFlag(EQ_NODE_IMMOVABLE));
        CNode *old = nullptr;
        bracketLine->replaceChildAt(bracketLine->indexOf(group), i, &old);
        delete old;
    } else {
        // The operands leave the brackets for the application's own line.
        replaceLineContent(bracketLine, a);
        a = bracketLine;
    }
    // 8. The rotations re-associate the operator tree.
    auto passReadOnly = [](CNode *n) {
        if (CFormulaNode *f = asFormula(n))
            if (!f->hasFlag(FBTN_CONTENT))
                f->propagateReadOnly();
    };
    CNode *result = rotateThreeNodes(t, i, d, false);
    for (CNode *n : {t, static_cast<CNode *>(i), static_cast<CNode *>(d)})
        passReadOnly(n);
    if (t2) {
        result = rotateThreeNodes(t2, result, m, false);
        for (CNode *n : {t2, result, static_cast<CNode *>(m)})
            passReadOnly(n);
    }
    // 9. Brackets where the new nesting needs them, laid out again.
    for (CNode *n : {t, static_cast<CNode *>(d), t2, static_cast<CNode *>(m), result})
        normaliseContent(n);
    if (CFormulaNode *f = asFormula(result)) {
        f->recalcTree();
        if (f->parent)
            f->parent->recalcSize(1);
    }
    // 10. The caret beside the last (Delete: first) operand of the inner
    // application.
    CNode *beside = forward ? a->firstChild() : a->lastChild();
    if (CFormulaNode *f = asFormula(beside)) {
        int index = -1;
        CNode *target = f->innermostSoleContent();
        if (CParentNode *line = target->enclosingLine(false, &index)) {
            caret = NodePosition{line, index + (forward ? 0 : 1)};
            return true;
        }
    }
    if (result && result->parent)
        caret = NodePosition{result->parent, result->parent->indexOf(result)};
    return true;
}

void placeCaretBesidePlaceholder(CPlaneText *placeholder, NodePosition &caret, bool forward)
{
    if (!placeholder)
        return;
    if (CNode *sibling = forward ? placeholder->previous : placeholder->next)
        placeCaretBesideNode(sibling, forward, caret);
}

bool refillOperatorFormula(CFormulaNode *formula, CLineNode *line, NodePosition &caret, bool forward,
                           const ContentTypingTables *tables)
{
    if (!formula || !line || line->firstChild() != formula)
        return false;
    const CPlaneText *v = nullptr;
    CFormulaNode *q = placeholderHolder(line, tables, &v);
    if (!q)
        return false;
    // The placeholder, locked as every operator token is.
    auto *token = new CPlaneText(*v);
    token->setFlag(EQ_NODE_LOCKED);
    CNode *old = nullptr;
    line->replaceChildAt(0, token, &old);
    delete old;
    token->recalcSize(1);
    // The application is left with an empty operator and one operand.
    q->content.contentFlagA = qint8(operatorPrecedenceClass(177, 1, QString()));
    q->content.contentFlagB = qint8(operatorAssociativity(177, QString()));
    q->adjustFractionSlots();
    q->refreshContentBrackets();
    q->recalcTree();
    auto *qLine = static_cast<CParentNode *>(q->parent);
    qLine->recalcSize(1);
    caret = NodePosition{qLine, qLine->indexOf(q) + (forward ? 0 : 1)};
    // Brackets may have taken the operand line's content in.
    if (CPlaneText *first = asToken(line->firstChild()))
        placeCaretBesidePlaceholder(first, caret, forward);
    return true;
}

namespace {

// The root a node belongs to.
CRootNode *rootOf(CNode *node)
{
    CNode *n = node;
    while (n && n->parent)
        n = n->parent;
    return n && n->nodeType == NODE_FRAME && static_cast<CFrameNode *>(n)->isRootFrame() ? static_cast<CRootNode *>(n)
                                                                                            : nullptr;
}

// After a formula was selected by Backspace or Delete: a content bracket
// group at its edge is taken away. The document is kept in a private
// snapshot first; a failed unwrap puts it back from there (not through the
// undo stack, so nothing broken lands on redo). 0 when the brackets went.
int unwrapBesideCaret(CNode *formula, NodePosition &caret, NodeRange &selection, bool backward)
{
    CFormulaNode *group = bracketGroupAtEnd(formula, backward);
    CRootNode *root = rootOf(formula);
    if (!group || !root)
        return -1;
    QByteArray snapshot;
    {
        QDataStream out(&snapshot, QIODevice::WriteOnly);
        root->storeTree(out);
    }
    NodePosition collapsed = backward ? selection.end : selection.start;
    selection.clear();
    if (unwrapContentBrackets(group, collapsed, !backward)) {
        caret = collapsed;
        return 0;
    }
    QDataStream in(snapshot);
    root->loadTree(in);
    if (&caret != &root->caret)
        caret = root->caret;
    // As before the attempt: the formula selected.
    selectBeside(caret, selection, backward);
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

int deleteBeside(NodePosition &caret, NodeRange &selection, CUndoRedo *undo, bool backward,
                 const ContentTypingTables *tables)
{
    auto *line = static_cast<CParentNode *>(caret.node);
    CNode *node = line->childAt(backward ? caret.index - 1 : caret.index);
    if (CPlaneText *token = asToken(node)) {
        if (isReadOnly(token)) {
            // A read-only operator of a content formula becomes the operator
            // placeholder (only with the content-typing tables); a read-only
            // token that may move is selected first.
            if (!isImmovable(token)) {
                selectBeside(caret, selection, backward);
                return -1;
            }
            NodePosition place = caret;
            if (!refillOperatorToken(token, static_cast<CLineNode *>(line), place, !backward, tables))
                return -1;
            caret = place;
            if (caret.node)
                caret.node->recalcSize(1);
            return 0;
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
    if (tables && node && node->nodeType == NODE_FORMULA && !selection.isEmpty())
        return unwrapBesideCaret(node, caret, selection, backward);
    return -1;
}

int deleteAtCaret(NodePosition &caret, NodeRange &selection, CUndoRedo *undo, bool backward,
                  const ContentTypingTables *tables)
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
        return deleteBeside(caret, selection, undo, backward, tables);
    // At the line's edge: join with the line beside it.
    CNode *first = backward ? line->previous : line;
    if (first && first->nodeType == NODE_LINE && first->next && joinLineWithNext(caret, first, 1, nullptr) == 0)
        return 0;
    return atLineEdge(caret, selection, backward, tables);
}

} // namespace

int deleteBackward(NodePosition &caret, NodeRange &selection, CUndoRedo *undo, const ContentTypingTables *tables)
{
    return deleteAtCaret(caret, selection, undo, true, tables);
}

int deleteForward(NodePosition &caret, NodeRange &selection, CUndoRedo *undo, const ContentTypingTables *tables)
{
    return deleteAtCaret(caret, selection, undo, false, tables);
}
