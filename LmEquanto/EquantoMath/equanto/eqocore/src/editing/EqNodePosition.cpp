#include "EqNodePosition.h"

#include "CFormulaNode.h"
#include "CParentNode.h"
#include "CPlaneText.h"

#include <QtGlobal>

namespace {

// Deeper than any tree the readers build; a walk that goes further stops.
const int kWalkLimit = 100000;

bool isLocked(const CNode *node)
{
    return node && node->hasFlag(EQ_NODE_LOCKED);
}

CPlaneText *asToken(CNode *node)
{
    return node && node->nodeType == NODE_TOKEN ? static_cast<CPlaneText *>(node) : nullptr;
}

CParentNode *asParent(CNode *node)
{
    return node && node->nodeType != NODE_TOKEN ? static_cast<CParentNode *>(node) : nullptr;
}

// The node in which positions of node's kind are compared for one frame.
const CNode *frameContainer(const CNode *node)
{
    if (node->nodeType == NODE_TOKEN)
        return node->parent ? node->parent->parent : nullptr;
    if (node->nodeType == NODE_LINE)
        return node->parent;
    return node;
}

} // namespace

CLineNode *lineOfPosition(const NodePosition &position)
{
    CNode *node = position.node;
    if (node && node->nodeType == NODE_TOKEN)
        node = node->parent;
    return node && node->nodeType == NODE_LINE ? static_cast<CLineNode *>(node) : nullptr;
}

CNode *innermostContentOf(CNode *node)
{
    for (int guard = 0; node && guard < kWalkLimit; ++guard) {
        if (node->nodeType != NODE_FORMULA || !node->hasFlag(FBTN_CONTENT))
            return node;
        auto *formula = static_cast<CParentNode *>(node);
        if (formula->childCount() != 1)
            return node;
        auto *frame = asParent(formula->firstChild());
        if (!frame || frame->nodeType != NODE_FRAME || frame->childCount() != 1)
            return node;
        auto *line = asParent(frame->firstChild());
        if (!line || line->nodeType != NODE_LINE || line->childCount() != 1)
            return node;
        CNode *inner = line->firstChild();
        if (!inner || inner->nodeType != NODE_FORMULA)
            return node;
        node = inner;
    }
    return node;
}

void normalizePosition(NodePosition &position)
{
    CPlaneText *token = asToken(position.node);
    if (!token || !token->parent)
        return;
    if (position.index <= 0) {
        position.index = token->parent->indexOf(token);
        position.node = token->parent;
    } else if (position.index >= token->text.size()) {
        position.index = token->parent->indexOf(token) + 1;
        position.node = token->parent;
    }
}

bool splitTokenAt(NodePosition &position, int remeasureParent, NodePosition *other)
{
    CPlaneText *token = asToken(position.node);
    CParentNode *line = token ? token->parent : nullptr;
    if (!line || line->nodeType != NODE_LINE)
        return false;
    const int at = line->indexOf(token);
    const int offset = position.index;
    if (offset > 0 && offset < token->text.size()) {
        auto *tail = new CPlaneText(*token, offset, 0);
        tail->setLevel(token->level);
        line->insertChild(at + 1, tail);
        token->recalcSize(0);
        tail->recalcSize(0);
        if (remeasureParent)
            line->recalcSize(remeasureParent);
        if (other) {
            if (other->node == token && other->index >= offset) {
                other->node = tail;
                other->index -= offset;
            } else if (other->node == line && at < other->index) {
                ++other->index;
            }
        }
        position.node = line;
        position.index = at + 1;
    } else {
        position.node = line;
        position.index = offset <= 0 ? at : at + 1;
    }
    if (other)
        normalizePosition(*other);
    return true;
}

bool splitLineAt(NodePosition &position, int remeasureFrame, NodePosition *other)
{
    if (asToken(position.node) && !splitTokenAt(position, -1, other))
        return false;
    CParentNode *line = asParent(position.node);
    if (!line || line->nodeType != NODE_LINE || !line->parent || line->parent->nodeType != NODE_FRAME)
        return false;
    CParentNode *frame = line->parent;
    const int split = qBound(0, position.index, line->childCount());
    auto *tail = new CLineNode(*static_cast<CLineNode *>(line), split, -1);
    tail->setLevel(line->level);
    frame->insertChild(frame->indexOf(line) + 1, tail);
    line->recalcSize(0);
    tail->recalcSize(0);
    if (other && other->node == line && other->index > split) {
        other->node = tail;
        other->index -= split;
    }
    position.node = tail;
    position.index = 0;
    frame->recalcSize(remeasureFrame);
    return true;
}

int mergeTokenWithNext(NodePosition &position, CNode *token, int remeasure, NodePosition *other)
{
    CPlaneText *head = asToken(token);
    CPlaneText *tail = head ? asToken(head->next) : nullptr;
    CParentNode *line = head ? head->parent : nullptr;
    if (!tail || !line || !head->canMergeWith(*tail))
        return -1;
    const int tailIndex = line->indexOf(tail);
    const int length = head->text.size();
    if (other) {
        if (other->node == tail) {
            other->node = head;
            other->index += length;
        } else if (other->node == line && other->index > tailIndex) {
            --other->index;
        }
    }
    position.node = head;
    position.index = length;
    head->appendTokenText(*tail);
    line->deleteChildAt(tailIndex);
    head->recalcSize(remeasure);
    if (remeasure == 0)
        line->recalcSize(0);
    if (other)
        normalizePosition(*other);
    return 0;
}

int joinLineWithNext(NodePosition &position, CNode *lineNode, int remeasure, NodePosition *other)
{
    CParentNode *line = asParent(lineNode);
    if (!line || line->nodeType != NODE_LINE || !line->parent)
        return -1;
    CParentNode *next = asParent(line->next);
    if (!next || next->nodeType != NODE_LINE || isLocked(line) || isLocked(next))
        return -1;
    const int count = line->childCount();
    position.node = line;
    position.index = count;
    if (other && other->node == next) {
        other->node = line;
        other->index += count;
    }
    QList<CNode *> moved;
    next->copyChildren(moved, 0, -1, true);
    line->insertChildren(moved, count);
    CParentNode *frame = line->parent;
    frame->deleteChildAt(frame->indexOf(next));
    if (count > 0 && mergeTokenWithNext(position, line->childAt(count - 1), remeasure, other) == 0)
        return 0;
    line->recalcSize(0);
    frame->recalcSize(remeasure);
    return 0;
}

void shiftPositionForMerge(CParentNode *line, int index, NodePosition &position)
{
    if (!line || position.node != line)
        return;
    if (position.index == index) {
        CPlaneText *survivor = asToken(line->childAt(index - 1));
        if (survivor) {
            position.node = survivor;
            position.index = survivor->text.size();
        }
    } else if (position.index > index) {
        --position.index;
    }
}

int mergeTokensInLine(CParentNode *line, NodeRange *selection)
{
    if (!line || line->childCount() == 0)
        return -1;
    int i = 0;
    while (i + 1 < line->childCount()) {
        CPlaneText *head = asToken(line->childAt(i));
        CPlaneText *tail = asToken(line->childAt(i + 1));
        if (!head || !tail || !head->canMergeWith(*tail)) {
            ++i;
            continue;
        }
        if (selection) {
            for (NodePosition *edge : {&selection->start, &selection->end}) {
                if (edge->node == tail) {
                    edge->node = head;
                    edge->index += head->text.size();
                } else {
                    shiftPositionForMerge(line, i + 1, *edge);
                }
            }
        }
        head->appendTokenText(*tail);
        line->deleteChildAt(i + 1);
        head->recalcSize(0);
    }
    if (selection) {
        normalizePosition(selection->start);
        normalizePosition(selection->end);
    }
    return 0;
}

int placeCaretBesideNode(CNode *node, bool after, NodePosition &position)
{
    CNode *current = node;
    for (int guard = 0; current && guard < kWalkLimit; ++guard) {
        CNode *target = nullptr;
        if (!isLocked(current) && current->parent && !isLocked(current->parent)) {
            target = current;
        } else {
            if (current->nodeType != NODE_FORMULA)
                return 0;
            CNode *inner = innermostContentOf(current);
            if (!isLocked(inner) && inner->parent && !isLocked(inner->parent)) {
                target = inner;
            } else {
                CLineNode *slot = static_cast<CParentNode *>(inner)->lineInFrameAt(0, 0);
                if (!slot)
                    return 0;
                if (slot->childCount() == 0) {
                    if (isLocked(slot))
                        return 0;
                    position.node = slot;
                    position.index = 0;
                    return 1;
                }
                current = after ? slot->lastChild() : slot->firstChild();
                continue;
            }
        }
        position.node = target->parent;
        position.index = target->parent->indexOf(target) + (after ? 1 : 0);
        return 1;
    }
    return 0;
}

bool inDifferentFrames(const CNode *a, const CNode *b)
{
    if (a == b)
        return false;
    if (!a || !b)
        return true;
    if ((a->nodeType == NODE_TOKEN && a->parent == b) || (b->nodeType == NODE_TOKEN && b->parent == a))
        return false;
    return frameContainer(a) != frameContainer(b);
}

void CaretMoveGuard::begin(bool backward, bool extend, bool wholeStep, bool enterTokens, NodePosition *caret,
                           NodeRange *selection)
{
    m_caret = caret;
    m_selection = selection;
    m_flags = 0;
    if (backward)
        m_flags |= Backward;
    if (extend)
        m_flags |= Extend;
    if (wholeStep)
        m_flags |= WholeStep;
    if (enterTokens)
        m_flags |= EnterTokens;
    if (!extend || !caret || !selection)
        return;
    const bool wasEmpty = selection->isEmpty();
    // Any empty selection is anchored at the caret: one left with equal
    // edges elsewhere (a place that may since have left the tree) would
    // otherwise become the far edge.
    if (wasEmpty) {
        selection->start = *caret;
        selection->end = *caret;
    }
    if ((!wasEmpty && selection->start == *caret) || (wasEmpty && backward))
        m_flags |= CaretOnStart;
}

namespace {

// Climbs from edge's node to the first ancestor that shares a frame with
// anchor; the edge becomes the gap before (after = false) or after the child
// the climb came through. False when the climb reached the root.
bool liftEdge(NodePosition &edge, const CNode *anchor, bool after)
{
    CNode *child = edge.node;
    for (int guard = 0; child && child->parent && guard < kWalkLimit; ++guard) {
        CParentNode *ancestor = child->parent;
        if (!inDifferentFrames(anchor, ancestor) && ancestor->nodeType == NODE_LINE) {
            edge.node = ancestor;
            edge.index = ancestor->indexOf(child) + (after ? 1 : 0);
            return true;
        }
        child = ancestor;
    }
    return false;
}

int positionLimit(const CNode *node)
{
    if (const CPlaneText *token = node && node->nodeType == NODE_TOKEN ? static_cast<const CPlaneText *>(node) : nullptr)
        return token->text.size();
    return node ? static_cast<const CParentNode *>(node)->childCount() : 0;
}

} // namespace

void CaretMoveGuard::finish()
{
    if (!(m_flags & Extend) || !m_caret || !m_selection)
        return;
    NodePosition &caret = *m_caret;
    NodeRange &selection = *m_selection;
    if (m_flags & CaretOnStart) {
        selection.start = caret;
        if (inDifferentFrames(caret.node, selection.end.node) && !liftEdge(selection.end, caret.node, true)) {
            selection.end = caret;
            selection.end.index = qMin(caret.index + 1, positionLimit(caret.node));
        }
    } else {
        selection.end = caret;
        if (inDifferentFrames(selection.start.node, caret.node) && !liftEdge(selection.start, caret.node, false)) {
            selection.start = caret;
            selection.start.index = qMax(caret.index - 1, 0);
        }
    }
    if ((m_flags & WholeStep) && !(m_flags & Backward) && (m_flags & CaretOnStart)) {
        const NodePosition &s = selection.start;
        const NodePosition &e = selection.end;
        bool crossed = false;
        if (s.node && s.node == e.node)
            crossed = s.index > e.index;
        else if (s.node && e.node && s.node->parent == e.node)
            crossed = static_cast<CParentNode *>(e.node)->indexOf(s.node) >= e.index;
        else if (s.node && e.node && e.node->parent == s.node)
            crossed = static_cast<CParentNode *>(s.node)->indexOf(e.node) < s.index;
        if (crossed) {
            std::swap(selection.start, selection.end);
            m_flags &= quint16(~CaretOnStart);
        }
    }
}

bool caretGeometry(const NodePosition &position, QPointF &point, QSizeF &size)
{
    CNode *node = position.node;
    if (!node)
        return false;
    if (CPlaneText *token = asToken(node)) {
        CParentNode *line = token->parent;
        if (!line)
            return false;
        const int offset = qBound(0, position.index, token->text.size());
        const double width = offset > 0 ? token->prefixRect(offset).width() : 0.0;
        point = QPointF(token->absolutePosition().x() + width, line->absolutePosition().y());
        size = QSizeF(1, line->height);
        return true;
    }
    if (node->nodeType != NODE_LINE)
        return false;
    auto *line = static_cast<CParentNode *>(node);
    const QPointF origin = line->absolutePosition();
    double x = origin.x();
    if (position.index > 0) {
        if (const CNode *before = line->childAt(qMin(position.index, line->childCount()) - 1))
            x += before->x + before->width;
    }
    point = QPointF(x, origin.y());
    size = QSizeF(1, line->height);
    return true;
}
