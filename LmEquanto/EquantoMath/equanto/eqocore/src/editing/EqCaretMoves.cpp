/*
 * Finds where the caret goes for a horizontal step or a jump to a line's edge, and moves the
 * selection with it. A step inside a text token is settled on the spot; one that starts in a line
 * goes to a Step, whose line, frame and formula searches call one another down into children and,
 * past an edge, up through climbFrom. Places at either end of a token are turned into places in
 * the line around it, so that one spot has one form. The caret and selection are written between a
 * guard's begin and finish, and only once a place is known.
 */
#include "EqCaretMoves.h"

#include "CParentNode.h"
#include "CPlaneText.h"

#include <QString>

namespace {

// Steps climb and descend through the tree; none goes deeper than this.
const int kStepDepthLimit = 10000;

bool isWordSeparator(QChar ch)
{
    // All separators are ASCII and the underscore is one of them; a character outside this list,
    // such as a tab or a multiplication sign, counts as part of a word.
    static const QString separators = QStringLiteral(" ~!@#$%^&*()-=_/\\[]{}?<>,.:;|\"'");
    return separators.contains(ch);
}

bool isReadOnly(const CNode *node)
{
    return node && node->hasFlag(EQ_NODE_READ_ONLY);
}

// Joins the type test and the cast: null comes back for a null node as well as for any other node
// type, so callers test just the result.
CPlaneText *asToken(CNode *node)
{
    return node && node->nodeType == NODE_TOKEN ? static_cast<CPlaneText *>(node) : nullptr;
}

int childCountOf(const CNode *node)
{
    // Every node type other than a token is cast to CParentNode here, so a new childless type
    // would need its own case.
    return node && node->nodeType != NODE_TOKEN ? static_cast<const CParentNode *>(node)->childCount() : 0;
}

// One horizontal move in progress: the flags, the node the caret started in
// and the place found. Searches that descend into a child (climb false) fail
// at the child's edge instead of leaving it.
struct Step
{
    bool backward = false;
    bool extend = false;
    bool wholeStep = false;
    bool enterTokens = false;
    // Set only when the search starts in a line. Whole steps pass entire children in that line
    // alone; lines reached later fall back to the character rules.
    const CNode *origin = nullptr;
    NodePosition found;
    // Number of step calls now nested, kept by DepthScope; climbing nests calls just as descending
    // does.
    int depth = 0;

    bool place(CNode *node, int index)
    {
        found = NodePosition{node, index};
        return true;
    }
    bool lineStep(CParentNode *line, int index, bool climb);
    bool frameStep(CParentNode *frame, int index, bool climb);
    bool formulaStep(CParentNode *formula, int index, bool climb);
    bool child(CParentNode *line, int k, CNode *c);
    bool climbFrom(CNode *node);
};

// Counts one level for as long as a step function runs, so each of its early returns gives the
// level back.
struct DepthScope
{
    explicit DepthScope(int &d)
        : depth(d)
    {
        ++depth;
    }
    ~DepthScope() { --depth; }
    int &depth;
};

// The rules for one child c at index k of line, looked at by the line step;
// true when the caret found its place.
bool Step::child(CParentNode *line, int k, CNode *c)
{
    // The line place on the far side of the child: with the child at 2, a forward step lands on 3
    // and a backward step on 2.
    const int beside = backward ? k : k + 1;
    CPlaneText *token = asToken(c);
    if (wholeStep) {
        if (token && enterTokens) {
            const int n = token->text.size();
            // The token is entered from its near end: in "a+bc" a forward step stops at 1, before
            // the plus, and a backward one at 2, after it. With no separator the result is -1 and
            // the token is handled as a whole below.
            const int at = wordStepInText(token->text, backward ? n : 0, backward);
            if (at >= 0)
                return place(token, at);
        }
        if (line == origin)
            return place(line, beside);
    }
    if (token) {
        // A read-only token is never entered. In a read-only line there is no place beside it
        // either, so false sends the scan on to the next child.
        if (isReadOnly(token))
            return isReadOnly(line) ? false : place(line, beside);
        if (token->text.size() <= 1)
            return place(line, beside);
        // One character in from the near end, since the end itself is the line place the caret
        // comes from: "sin" is entered at 1 going forward and at 2 going backward.
        return place(token, backward ? token->text.size() - 1 : 1);
    }
    if (c->nodeType == NODE_FORMULA) {
        // An extended selection takes the formula as one unit instead of reaching into its frames.
        if (extend)
            return place(line, beside);
        // With climb false a formula that offers no place fails here, and the calling line scan
        // goes on to the child after it.
        return formulaStep(static_cast<CParentNode *>(c), backward ? childCountOf(c) : 0, false);
    }
    return false;
}

bool Step::lineStep(CParentNode *line, int index, bool climb)
{
    DepthScope scope(depth);
    if (depth > kStepDepthLimit)
        return false;
    // While extending, the children of a read-only line are not tried at all; the search can only
    // leave the line.
    if (!(extend && isReadOnly(line))) {
        if (backward) {
            for (int k = qMin(index, line->childCount()) - 1; k >= 0; --k)
                if (child(line, k, line->childAt(k)))
                    return true;
        } else {
            for (int k = qMax(index, 0); k < line->childCount(); ++k)
                if (child(line, k, line->childAt(k)))
                    return true;
        }
    }
    return climb && climbFrom(line);
}

// Past the edge of node: the search goes on in its parent.
bool Step::climbFrom(CNode *node)
{
    CParentNode *parent = node->parent;
    if (!parent)
        return false;
    // The index is a gap between children: the gap before node going backward, the one after it
    // going forward. The scans below read it the same way.
    const int at = parent->indexOf(node) + (backward ? 0 : 1);
    switch (parent->nodeType) {
    case NODE_FRAME:
        return frameStep(parent, at, true);
    case NODE_FORMULA:
        return formulaStep(parent, at, true);
    case NODE_LINE:
        // A writable line takes the caret right beside the node just left; a read-only one offers
        // no such place, so its next children are searched.
        if (isReadOnly(parent))
            return lineStep(parent, at, true);
        return place(parent, at);
    default:
        return false;
    }
}

bool Step::frameStep(CParentNode *frame, int index, bool climb)
{
    DepthScope scope(depth);
    if (depth > kStepDepthLimit)
        return false;
    const int count = frame->childCount();
    for (int j = backward ? qMin(index, count) - 1 : qMax(index, 0); backward ? j >= 0 : j < count;
         j += backward ? -1 : 1) {
        CNode *line = frame->childAt(j);
        if (line->nodeType != NODE_LINE)
            continue;
        auto *l = static_cast<CParentNode *>(line);
        // A writable line is entered at its near edge without looking at its children, so an empty
        // line can hold the caret too.
        if (!isReadOnly(l))
            return place(l, backward ? l->childCount() : 0);
        if (lineStep(l, backward ? l->childCount() : 0, false))
            return true;
    }
    return climb && climbFrom(frame);
}

bool Step::formulaStep(CParentNode *formula, int index, bool climb)
{
    DepthScope scope(depth);
    if (depth > kStepDepthLimit)
        return false;
    // Extending skips the other frames of the formula and goes straight to the climb, so the
    // selection leaves the formula as a whole.
    if (!extend) {
        const int count = formula->childCount();
        for (int k = backward ? qMin(index, count) - 1 : qMax(index, 0); backward ? k >= 0 : k < count;
             k += backward ? -1 : 1) {
            CNode *frame = formula->childAt(k);
            if (frame->nodeType != NODE_FRAME)
                continue;
            if (frameStep(static_cast<CParentNode *>(frame), backward ? childCountOf(frame) : 0, false))
                return true;
        }
    }
    if (!climb)
        return false;
    CParentNode *parent = formula->parent;
    if (!parent || parent->nodeType != NODE_LINE)
        return false;
    return climbFrom(formula);
}

// A selection move without extend only collapses the selection.
bool collapse(NodePosition &caret, NodeRange &selection, bool backward)
{
    if (selection.isEmpty())
        return false;
    caret = backward ? selection.start : selection.end;
    selection.clear();
    return true;
}

// A token place at either end of its text as the line place beside it.
void normalized(NodePosition &position)
{
    if (CPlaneText *token = asToken(position.node)) {
        if (token->parent && token->parent->nodeType == NODE_LINE
            && (position.index <= 0 || position.index >= token->text.size()))
            normalizePosition(position);
    }
}

} // namespace

int wordStepInText(const QString &text, int index, bool backward)
{
    const int n = text.size();
    if (index < 0 || index > n)
        return -1;
    if (backward) {
        for (int p = index - 1; p >= 0; --p) {
            // A separator touching the index is itself stepped over, otherwise the step would not
            // move. In "ab cd", 5 goes back to 3, and 3 goes back to 2.
            if (isWordSeparator(text.at(p)))
                return p + 1 - (p == index - 1 ? 1 : 0);
        }
        return -1;
    }
    for (int p = index; p < n; ++p) {
        if (isWordSeparator(text.at(p)))
            return p == index ? p + 1 : p;
    }
    return -1;
}

void neighboursAt(const CParentNode *line, int index, CNode *&left, CNode *&right)
{
    left = right = nullptr;
    if (!line || index < 0 || index > line->childCount())
        return;
    // The index may equal the child count, the place after the last child, so childAt is also
    // asked for one past the end.
    right = line->childAt(index);
    left = index > 0 ? line->childAt(index - 1) : nullptr;
}

int stepCaretHorizontal(NodePosition &caret, NodeRange &selection, bool backward, bool extend, bool wholeStep,
                        bool enterTokens)
{
    if (!caret.node)
        return -1;
    if (!extend && collapse(caret, selection, backward))
        return 0;
    const NodeRange before = selection;
    const NodePosition start = caret;
    CaretMoveGuard guard;
    guard.begin(backward, extend, wholeStep, enterTokens, &caret, &selection);
    Step step;
    step.backward = backward;
    step.extend = extend;
    step.wholeStep = wholeStep;
    step.enterTokens = enterTokens;
    bool moved = false;
    if (CPlaneText *token = asToken(caret.node)) {
        const int n = token->text.size();
        const int i = caret.index;
        if (token->parent && token->parent->nodeType == NODE_LINE && i > 0 && i < n) {
            int to = -1;
            // Tests whether the next place is still strictly inside the text. In "abc" a forward
            // step from 1 gives 2, but from 2 it leaves to the line place after the token.
            if (backward ? i > 1 : i + 1 < n) {
                if (!wholeStep)
                    to = backward ? i - 1 : i + 1;
                else if (enterTokens)
                    to = wordStepInText(token->text, i, backward);
            }
            if (to > 0 && to < n)
                step.found = NodePosition{token, to};
            else
                step.found = NodePosition{token->parent, token->parent->indexOf(token) + (backward ? 0 : 1)};
            moved = true;
        } else {
            // At either end of its text the caret stands in the line.
            normalized(caret);
        }
    }
    if (!moved && caret.node->nodeType == NODE_LINE) {
        step.origin = caret.node;
        moved = step.lineStep(static_cast<CParentNode *>(caret.node), caret.index, true);
    }
    if (moved) {
        normalized(step.found);
        caret = step.found;
        guard.finish();
        return 0;
    }
    // The caret may have been normalized above, so both values are put back to keep a failed step
    // without effect.
    caret = start;
    selection = before;
    return -1;
}

int stepCaretToEdge(CParentNode *root, NodePosition &caret, NodeRange &selection, bool backward, bool extend,
                    bool wholeStep)
{
    if (!root || !caret.node)
        return -1;
    if (!extend) {
        if (collapse(caret, selection, backward))
            return 0;
    } else if (!selection.isEmpty() && caret == (backward ? selection.end : selection.start)) {
        // A stale anchor: the move starts from the selection's other edge.
        caret = backward ? selection.start : selection.end;
        selection.clear();
    }
    // Compared in normalized form, so a caret at the end of the line's last token is recognised as
    // already at the line's end.
    NodePosition here = caret;
    normalized(here);
    NodePosition target;
    if (wholeStep) {
        CNode *line = backward ? root->firstChild() : root->lastChild();
        if (!line || line->nodeType != NODE_LINE)
            return -1;
        target = NodePosition{line, backward ? 0 : childCountOf(line)};
    } else {
        CNode *top = here.node;
        // Climbs to the ancestor directly under root; a caret outside root's tree ends with null
        // and the move fails.
        while (top && top->parent != root)
            top = top->parent;
        if (!top || top->nodeType != NODE_LINE)
            return -1;
        target = NodePosition{top, backward ? 0 : childCountOf(top)};
    }
    if (here == target)
        return -1;
    CaretMoveGuard guard;
    guard.begin(backward, extend, wholeStep, false, &caret, &selection);
    caret = target;
    guard.finish();
    return 0;
}
