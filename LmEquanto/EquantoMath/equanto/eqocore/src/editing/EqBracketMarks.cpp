// The bracket marks of content input: "(" and ")" leave marks instead of
// characters, and a bracket typed against a mark of the other side closes the
// pair into a bracketed group.
#include "CRootNode.h"

#include "CFormulaNode.h"
#include "EqCaretMoves.h"
#include "EqGlobals.h"

#include <QVector>

namespace {

bool contentInputOn()
{
    return globalsStorage().optionSet(OPT_CONTENT_INPUT);
}

// True when (line, index) is the very start (or, with last, the very end) of
// everything below formula.
bool atEdgeOf(CNode *line, int index, const CNode *formula, bool last)
{
    const CParentNode *l = static_cast<const CParentNode *>(line);
    if (last ? index != l->childCount() : index != 0)
        return false;
    const CNode *node = line;
    while (node && node != formula) {
        const CParentNode *p = node->parentNode();
        if (!p || (last ? p->lastChild() : p->firstChild()) != node)
            return false;
        node = p;
    }
    return node == formula;
}

struct PathStep
{
    CNode *line = nullptr;
    int index = 0;
    bool inside = false;
};

// The path of one side from its place up through the editable formulas:
// false when the place names no line or token, or leads nowhere.
bool bracketPath(NodePosition place, bool closing, QVector<PathStep> &path)
{
    path.clear();
    if (place.isNull())
        return false;
    CNode *line = place.node;
    int index = place.index;
    if (line->nodeType == NODE_TOKEN) {
        CParentNode *p = line->parentNode();
        if (!p || p->nodeType != NODE_LINE)
            return false;
        index = p->indexOf(line) + (closing ? 1 : 0);
        line = p;
    }
    if (line->nodeType != NODE_LINE)
        return false;
    // A line outside any editable formula continues in the single frame of the
    // formula it starts (or ends) with.
    if (!line->enclosingContentFormula(false)) {
        CParentNode *l = static_cast<CParentNode *>(line);
        CNode *edge = closing ? l->lastChild() : l->firstChild();
        CFormulaNode *f = edge && edge->nodeType == NODE_FORMULA ? static_cast<CFormulaNode *>(edge) : nullptr;
        CLineNode *inner = f ? f->singleFrameContent() : nullptr;
        if (!inner || !inner->enclosingContentFormula(false))
            return false;
        line = inner;
        index = closing ? inner->childCount() : 0;
    }
    bool inside = false;
    while (line && line->nodeType == NODE_LINE) {
        int formulaIndex = -1;
        CNode *formula = line->enclosingContentFormula(false, &formulaIndex);
        if (!formula)
            break;
        inside = inside || !(atEdgeOf(line, index, formula, false) || atEdgeOf(line, index, formula, true));
        path.append(PathStep{line, index, inside});
        CParentNode *up = formula->parentNode();
        if (!up || up->nodeType != NODE_LINE || !up->enclosingContentFormula(false)) {
            // The line holding the outermost editable formula ends the path.
            if (up && up->nodeType == NODE_LINE)
                path.append(PathStep{up, up->indexOf(formula) + (closing ? 1 : 0), inside});
            break;
        }
        index = up->indexOf(formula) + (closing ? 1 : 0);
        line = up;
    }
    return !path.isEmpty();
}

} // namespace

NodePosition CLRBracketSelection::markForSide(int side) const
{
    if (!markers.isEmpty() && markSide == side) {
        const CNodeMarkerEntry &e = markers.entries.constLast();
        return NodePosition{e.node, e.position};
    }
    if (pendingSide == side)
        return pendingMark;
    return NodePosition();
}

void CLRBracketSelection::popMark()
{
    if (markers.isEmpty())
        return;
    const CNodeMarkerEntry e = markers.entries.takeLast();
    if (e.node && markOwner && markOwner->containsNode(e.node))
        e.node->removeKey(e.position);
    if (markers.isEmpty())
        markSide = SideNone;
}

void CLRBracketSelection::unmarkAll()
{
    for (const CNodeMarkerEntry &e : qAsConst(markers.entries))
        if (e.node && markOwner && markOwner->containsNode(e.node))
            e.node->removeKey(e.position);
}

int CRootNode::cancelBracketMarks()
{
    if (!contentInputOn())
        return 0;
    unmarkAll();
    markers.clear();
    markSide = SideNone;
    pendingSide = SideNone;
    pendingMark.clear();
    editFlags &= ~EditTyping;
    return 0;
}

int CRootNode::handleBracketKey(QChar ch)
{
    // Marks whose place left the tree (or lost its mark) are dropped.
    QVector<CNodeMarkerEntry> kept;
    for (const CNodeMarkerEntry &e : qAsConst(markers.entries))
        if (e.node && containsNode(e.node) && e.node->findKeyFlag(e.position, markSide) > 0)
            kept.append(e);
    markers.entries = kept;
    if (markers.isEmpty())
        markSide = SideNone;

    if (ch != QLatin1Char('(') && ch != QLatin1Char(')'))
        return -1;
    ensureCaret();
    const int opening = ch == QLatin1Char('(') ? SideOpening : SideClosing;
    pendingSide = opening;
    if (markers.isEmpty()) {
        markSide = opening;
    } else if (markSide != opening) {
        pendingMark = caret;
        buildBracketGroup(opening == SideOpening);
        pendingSide = SideNone;
        pendingMark.clear();
        popMark();
        return 0;
    }
    if (caret.node) {
        caret.node->setKeyFlag(caret.index, opening);
        markers.entries.append(CNodeMarkerEntry{caret.node, caret.index});
    }
    pendingSide = SideNone;
    pendingMark.clear();
    return 0;
}

int CRootNode::buildBracketGroup(bool typedOpening)
{
    QVector<PathStep> open, close;
    if (!bracketPath(markForSide(SideOpening), false, open) || !bracketPath(markForSide(SideClosing), true, close))
        return -1;
    // The closing path up to the first line the opening path holds.
    int common = -1, openAt = -1;
    for (int i = 0; i < close.size() && common < 0; ++i)
        for (int j = 0; j < open.size(); ++j)
            if (open.at(j).line == close.at(i).line) {
                common = i;
                openAt = j;
                break;
            }
    if (common < 0 || open.at(openAt).index >= close.at(common).index)
        return -1;
    // The group: the outermost content formula around the common line.
    CNode *groupNode = open.at(openAt).line->enclosingFormula(false);
    if (groupNode)
        groupNode = CFormulaNode::outermostSoleContent(groupNode, nullptr);
    if (!groupNode || !groupNode->parentNode() || groupNode->parentNode()->nodeType != NODE_LINE)
        return -1;
    // A side inside an operand: the operand next to the mark and the
    // application around it change places with the group, which turns the
    // operator tree round the bracket.
    struct Owners
    {
        CNode *operand = nullptr;
        CNode *application = nullptr;
    };
    auto ownersOf = [](const QVector<PathStep> &path, bool closing, Owners &owners) {
        for (const PathStep &step : path) {
            if (!step.inside)
                continue;
            auto *line = static_cast<CParentNode *>(step.line);
            CNode *child = line->childAt(step.index - (closing ? 1 : 0));
            if (!child || child->nodeType != NODE_FORMULA
                || child != (closing ? line->firstChild() : line->lastChild()))
                return false;
            CNode *around = line->enclosingFormula(false);
            if (!around || around->nodeType != NODE_FORMULA)
                return false;
            owners.operand = static_cast<CFormulaNode *>(child)->bracketOwner(nullptr);
            owners.application = static_cast<CFormulaNode *>(around)->bracketOwner(nullptr);
            return owners.operand && owners.application && owners.operand != owners.application;
        }
        return false;
    };
    Owners openOwners, closeOwners;
    if (open.at(openAt).inside && !ownersOf(open, false, openOwners))
        return -1;
    if (close.at(common).inside && !ownersOf(close, true, closeOwners))
        return -1;
    QVector<CNode *> touched{groupNode};
    CNode *result = groupNode;
    if (openOwners.operand) {
        result = rotateThreeNodes(openOwners.operand, openOwners.application, result, false);
        touched << openOwners.operand << openOwners.application;
    }
    if (closeOwners.operand) {
        result = rotateThreeNodes(closeOwners.operand, closeOwners.application, result, false);
        touched << closeOwners.operand << closeOwners.application;
    }
    // Brackets where the new nesting needs them, laid out again.
    for (CNode *n : qAsConst(touched)) {
        if (n->nodeType != NODE_FORMULA)
            continue;
        auto *f = static_cast<CFormulaNode *>(n);
        f->adjustFractionSlots();
        f->refreshContentBrackets();
    }
    if (result && result->nodeType == NODE_FORMULA) {
        CNode *top = result;
        while (top->parentNode() && top->parentNode() != this)
            top = top->parentNode();
        top->recalcTree();
        recalcSize(1);
    }

    // The caret beside the node the typed bracket refers to.
    CNode *t = nullptr;
    bool asOpening = typedOpening;
    if (caret.node && caret.node->nodeType == NODE_TOKEN) {
        t = caret.node;
    } else if (caret.node && caret.node->nodeType == NODE_LINE) {
        CParentNode *l = static_cast<CParentNode *>(caret.node);
        if (caret.index <= 0) {
            t = l->firstChild();
            asOpening = true;
        } else if (caret.index >= l->childCount()) {
            t = l->lastChild();
            asOpening = false;
        } else {
            t = l->childAt(asOpening ? caret.index : caret.index - 1);
        }
    }
    if (t && t->nodeType == NODE_FORMULA)
        t = CFormulaNode::outermostSoleContent(t, nullptr);
    // Optionally the caret stands right after (before) the group in the line
    // of the mark being closed, when the way there is editable.
    if (t && globalsStorage().optionSet(OPT_ALT_PREFIX_COMPAT)) {
        const NodePosition mark = markForSide(markSide);
        CNode *markLine = mark.node && mark.node->nodeType == NODE_TOKEN ? mark.node->parentNode() : mark.node;
        for (CNode *n = t; n && n->parentNode(); n = n->parentNode()) {
            if (n->parentNode() != markLine)
                continue;
            if (n->flagWord & EQ_NODE_LOCKED)
                break;
            caret = NodePosition{markLine, static_cast<CParentNode *>(markLine)->indexOf(n) + (asOpening ? 0 : 1)};
            selection.clear();
            return 0;
        }
    }
    CParentNode *tLine = t ? t->parentNode() : nullptr;
    if (t && tLine) {
        caret = NodePosition{tLine, tLine->indexOf(t) + (asOpening ? 0 : 1)};
        selection.clear();
        stepCaretHorizontal(caret, selection, asOpening, false, false, true);
    }
    return 0;
}
