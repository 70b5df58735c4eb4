/*
 * Moves, copies and inserts pieces of the equation tree by detaching whole lines or children and
 * closing the seams. A cut splits the lines at both edges, lifts out what lies between and joins
 * the rest; a copy runs the same cut on a duplicate of the frame. Insertion splits, inserts, then
 * merges adjoining tokens or lines. For templates, takeNeighbourNodes first cuts out the nodes
 * beside the caret, and fillTemplateSlots then puts them into the template's empty lines or back
 * around it.
 */
#include "EqRangeTransfer.h"

#include "EqCaretMoves.h"

#include "CParentNode.h"
#include "CPlaneText.h"

#include <QtGlobal>

#include <array>
#include <memory>

namespace {

const int kSlotDepthLimit = 100000;

CPlaneText *asToken(CNode *node)
{
    return node && node->nodeType == NODE_TOKEN ? static_cast<CPlaneText *>(node) : nullptr;
}

// Document order of a position inside its frame: line, child, offset.
std::array<int, 3> orderKey(const NodePosition &p, const CParentNode *frame)
{
    const CLineNode *line = lineOfPosition(p);
    if (p.node->nodeType == NODE_TOKEN)
        return {frame->indexOf(line), line->indexOf(p.node), p.index};
    return {frame->indexOf(line), p.index, 0};
}

// A position inside its node's bounds.
bool isValidPosition(const NodePosition &p)
{
    if (!p.node || p.index < 0)
        return false;
    if (const CPlaneText *token = asToken(p.node))
        return token->parent && token->parent->nodeType == NODE_LINE && p.index <= token->text.size();
    return p.node->nodeType == NODE_LINE && p.index <= static_cast<CParentNode *>(p.node)->childCount();
}

// The frame holding both edges in its lines, the edges in document order;
// null when they are not in lines of one frame.
CParentNode *rangeFrame(NodeRange &range)
{
    if (!isValidPosition(range.start) || !isValidPosition(range.end))
        return nullptr;
    CLineNode *a = lineOfPosition(range.start);
    CLineNode *b = lineOfPosition(range.end);
    if (!a || !b || !a->parent || a->parent != b->parent || a->parent->nodeType != NODE_FRAME)
        return nullptr;
    CParentNode *frame = a->parent;
    // Reversed edges are swapped in the range passed in, so the callers can count on start coming
    // first.
    if (orderKey(range.end, frame) < orderKey(range.start, frame))
        std::swap(range.start, range.end);
    return frame;
}

// The neighbours of a line position.
void neighbours(const NodePosition &p, CNode *&before, CNode *&after)
{
    auto *line = static_cast<CParentNode *>(p.node);
    before = p.index > 0 ? line->childAt(p.index - 1) : nullptr;
    after = line->childAt(p.index);
}

bool toLinePosition(NodePosition &position)
{
    // A line position passes through unchanged. Otherwise the token is cut at the caret and the
    // position lands in the line, between the halves.
    if (asToken(position.node) && !splitTokenAt(position, 0, nullptr))
        return false;
    return position.node && position.node->nodeType == NODE_LINE;
}

void remeasureAbove(CParentNode *node, int remeasure, bool relayout)
{
    // Content moved to another nesting level needs its whole subtree laid out again; at the same
    // level, measuring the node and its parent is enough.
    if (relayout)
        node->recalcTree();
    node->recalcSize(0);
    if (node->parent)
        node->parent->recalcSize(remeasure);
}

// Returns 0 once the wanted slot is found, which ends the recursion at every level; -1 means keep
// looking. With a null position nothing is ever found, so the walk goes on to the end and count
// holds the total. With skip 1 the first empty line lowers skip to 0 and the second is returned.
// Only descendants are tested: node itself is no slot, even when it is an empty line.
int slotWalk(CNode *node, NodePosition *position, int &skip, int &count, int depth)
{
    if (!node || node->nodeType == NODE_TOKEN || depth > kSlotDepthLimit)
        return -1;
    for (CNode *child : static_cast<CParentNode *>(node)->children()) {
        if (child->nodeType == NODE_TOKEN)
            continue;
        if (child->nodeType == NODE_LINE && static_cast<CParentNode *>(child)->childCount() == 0
            && !child->hasFlag(EQ_NODE_READ_ONLY)) {
            ++count;
            if (!position)
                continue;
            if (skip > 0) {
                --skip;
                continue;
            }
            position->node = child;
            position->index = 0;
            return 0;
        }
        if (slotWalk(child, position, skip, count, depth + 1) == 0)
            return 0;
    }
    return -1;
}

} // namespace

int findEmptySlot(CNode *node, NodePosition &position, int skip)
{
    int count = 0;
    return slotWalk(node, &position, skip, count, 0);
}

int countEmptySlots(CNode *node)
{
    int count = 0, skip = 0;
    slotWalk(node, nullptr, skip, count, 0);
    return count;
}

int cutRangeToFrame(CFrameNode *target, NodePosition &caret, NodeRange &range, NodePosition *other)
{
    if (!target)
        return -1;
    CParentNode *frame = rangeFrame(range);
    if (!frame)
        return -1;
    NodePosition end = range.end;
    NodePosition start = range.start;
    // The end is split first: what precedes it stays in the original line, so start remains valid.
    // Cutting "bc" from "abcd" gives the lines "abc" and "d", then "a", "bc" and "d".
    if (!splitLineAt(end, 0, other))
        return -1;
    // A start in the token the end split cut stays in its head.
    if (!splitLineAt(start, 0, other))
        return -1;
    CParentNode *tail = static_cast<CParentNode *>(end.node);
    const int first = frame->indexOf(start.node);
    const int last = frame->indexOf(tail);
    QList<CNode *> taken;
    // Detaches the lines from first up to, but not including, the tail; in the example above that
    // is the single line "bc".
    frame->copyChildren(taken, first, last, true);
    caret = end;
    range.clear();
    target->deleteAllChildren();
    target->insertChildren(taken, 0);
    target->recalcSize(0);
    CNode *head = tail->previous;
    // The join rewrites caret to the seam, which is between "a" and "d" in the example.
    if (head)
        joinLineWithNext(caret, head, 0, other);
    frame->recalcSize(1);
    return 0;
}

int copyRangeToFrame(CFrameNode *target, const NodeRange &range)
{
    if (!target)
        return -1;
    NodeRange ordered = range;
    CParentNode *frame = rangeFrame(ordered);
    if (!frame)
        return -1;
    // The whole frame is duplicated and then cut, so the cutting rules exist only once; the
    // unique_ptr disposes of what is left of the duplicate.
    std::unique_ptr<CFrameNode> copy(new CFrameNode(*static_cast<CFrameNode *>(frame)));
    // The range names nodes of the original, so each edge is translated by line index and child
    // index to its twin in the copy. The index within the node carries over unchanged.
    auto mapEdge = [&](const NodePosition &edge) {
        CLineNode *line = lineOfPosition(edge);
        CParentNode *copiedLine = copy->lineAt(frame->indexOf(line));
        NodePosition mapped;
        if (!copiedLine)
            return mapped;
        mapped.node = edge.node->nodeType == NODE_TOKEN ? copiedLine->childAt(line->indexOf(edge.node)) : copiedLine;
        mapped.index = edge.index;
        return mapped;
    };
    NodeRange mapped;
    mapped.start = mapEdge(ordered.start);
    mapped.end = mapEdge(ordered.end);
    NodePosition scratch;
    return cutRangeToFrame(target, scratch, mapped, nullptr);
}

int takeNeighbourNodes(NodePosition &caret, NodeRange &scratch, CFrameNode **before, CFrameNode **after)
{
    if (!before || !after || !scratch.isEmpty())
        return -1;
    *before = nullptr;
    *after = nullptr;
    if (asToken(caret.node))
        splitTokenAt(caret, 1, nullptr);
    if (!caret.node || caret.node->nodeType != NODE_LINE)
        return 0;
    // Lets one caret step select the neighbour, then cuts that selection out. Null means that the
    // step failed or selected nothing, or that the cut was refused; a returned frame belongs to
    // the caller.
    auto take = [&](bool backward) -> CFrameNode * {
        scratch.start = caret;
        scratch.end = caret;
        if (stepCaretHorizontal(caret, scratch, backward, true, true, false) != 0 || scratch.isEmpty()) {
            scratch.clear();
            return nullptr;
        }
        auto *frame = new CFrameNode();
        if (cutRangeToFrame(frame, caret, scratch, nullptr) != 0) {
            delete frame;
            scratch.clear();
            return nullptr;
        }
        return frame;
    };
    CNode *left = nullptr, *right = nullptr;
    neighbours(caret, left, right);
    if (left && !left->hasFlag(EQ_NODE_IMMOVABLE))
        *before = take(true);
    // The first cut splits and joins lines, so the caret and its neighbours are looked up again
    // instead of reusing left and right.
    if (caret.node && caret.node->nodeType == NODE_LINE) {
        neighbours(caret, left, right);
        if (right && !right->hasFlag(EQ_NODE_IMMOVABLE))
            *after = take(false);
    }
    scratch.clear();
    return 0;
}

int fillTemplateSlots(NodePosition &caret, NodeRange *selection, CFrameNode *before, CFrameNode *after,
                      CNode *templateNode)
{
    if (!templateNode)
        return 0;
    // The caret moves into the template: a selection still set names content
    // the template replaced, and would turn the steps below into collapses.
    NodeRange scratch;
    NodeRange &range = selection ? *selection : scratch;
    range.clear();
    if (!before && !after) {
        templateNode->recalcTree();
        findEmptySlot(templateNode, caret, 0);
        return 0;
    }
    const int emptySlots = countEmptySlots(templateNode);
    if (emptySlots == 0) {
        // With no slot inside, the neighbours go back around the template: step back over it and
        // insert the first, then step forward over it and insert the second.
        stepCaretHorizontal(caret, range, true, false, true, false);
        if (before)
            insertFrameAt(before, caret, 1, nullptr);
        stepCaretHorizontal(caret, range, false, false, true, false);
        if (after)
            insertFrameAt(after, caret, 1, nullptr);
        return 0;
    }
    if (emptySlots == 1) {
        findEmptySlot(templateNode, caret, 0);
        if (before)
            insertFrameAt(before, caret, 1, nullptr);
        if (after)
            insertFrameAt(after, caret, 1, nullptr);
        return 0;
    }
    NodePosition first, second, third;
    // All slots are located before anything is inserted. A filled line no longer counts as empty,
    // so after filling the first of three, skip 1 could find the third instead of the second.
    findEmptySlot(templateNode, first, 0);
    findEmptySlot(templateNode, second, 1);
    const bool hasThird = emptySlots > 2 && findEmptySlot(templateNode, third, 2) == 0;
    if (before) {
        caret = first;
        insertFrameAt(before, caret, 1, nullptr);
        caret = second;
        if (after)
            insertFrameAt(after, caret, 1, nullptr);
        // Two slots are spoken for, so the caret waits in the third; with only two it stays where
        // the work on the second left it.
        if (hasThird)
            caret = third;
    } else {
        // after is not null here, because the case without either frame has already returned. The
        // first slot stays empty and gets the caret for the input to come.
        insertFrameAt(after, second, 1, nullptr);
        caret = first;
    }
    return 0;
}

int insertLineContentAt(CLineNode *source, NodePosition &position, int remeasure, NodeRange *range)
{
    if (!source || !toLinePosition(position))
        return -1;
    auto *line = static_cast<CParentNode *>(position.node);
    position.index = qBound(0, position.index, line->childCount());
    CNode *before = nullptr, *after = nullptr;
    neighbours(position, before, after);
    const int count = source->childCount();
    const bool relayout = source->level != line->level;
    source->recalcTree();
    QList<CNode *> moved;
    source->copyChildren(moved, 0, -1, true);
    line->insertChildren(moved, position.index);
    const NodePosition old = position;
    position.index += count;
    // Provisional edges: the merges below can swallow children and shift indexes, so the edges are
    // adjusted again at each seam.
    if (range) {
        range->start = old;
        range->end = position;
    }
    bool headMerged = false;
    if (before) {
        NodePosition join;
        headMerged = mergeTokenWithNext(join, before, 1, nullptr) == 0;
        if (headMerged)
            position = join;
        // Without a merge the content starts right behind before. Two children inserted at index 1
        // of [A, B] give the range 1 to 3 when nothing merges, B now being child 3.
        if (range)
            range->start = headMerged ? join : NodePosition{line, line->indexOf(before) + 1};
    }
    const bool tailSeam = before && after && after->parent == line;
    if (tailSeam) {
        NodePosition join;
        const bool tailMerged =
            after->previous && mergeTokenWithNext(join, after->previous, headMerged ? 0 : 1, nullptr) == 0;
        if (tailMerged)
            position = join;
        if (range)
            range->end = tailMerged ? join : NodePosition{line, line->indexOf(after)};
    } else if (range) {
        range->end = NodePosition{line, after && after->parent == line ? line->indexOf(after) : line->childCount()};
    }
    remeasureAbove(line, remeasure, relayout);
    return 0;
}

int insertFrameAt(CFrameNode *frame, NodePosition &position, int remeasure, NodeRange *range)
{
    if (!frame)
        return -1;
    if (frame->childCount() == 1 && frame->firstChild()->nodeType == NODE_LINE)
        return insertLineContentAt(static_cast<CLineNode *>(frame->firstChild()), position, remeasure, range);
    // Several lines need the receiving line split. With "ab" and "cd" around the caret, the lines
    // "1" and "2" first give "ab", "1", "2", "cd" and, after both joins, "ab1" and "2cd".
    if (!splitLineAt(position, 0, nullptr))
        return -1;
    auto *tail = static_cast<CParentNode *>(position.node);
    CParentNode *receiver = tail->parent;
    CNode *head = tail->previous;
    const bool relayout = frame->level != receiver->level;
    frame->recalcTree();
    QList<CNode *> lines;
    frame->copyChildren(lines, 0, -1, true);
    if (!lines.isEmpty()) {
        CNode *first = lines.first();
        CNode *last = lines.last();
        receiver->insertChildren(lines, receiver->indexOf(tail));
        if (range) {
            range->start = NodePosition{first, 0};
            range->end = position;
        }
        NodePosition join;
        // The last line is joined first, so that the range's end edge is settled before the join
        // at the head may have to move it.
        if (joinLineWithNext(join, last, 0, nullptr) == 0) {
            position = join;
            if (range)
                range->end = join;
        }
        if (head) {
            NodePosition startJoin;
            // The end edge, when it lies in the first inserted line, moves with it.
            if (joinLineWithNext(startJoin, head, 0, range ? &range->end : nullptr) == 0) {
                position = startJoin;
                if (range)
                    range->start = startJoin;
            }
        }
    } else if (range) {
        range->start = position;
        range->end = position;
    }
    remeasureAbove(receiver, remeasure, relayout);
    return 0;
}

int insertNodeAt(CNode *node, NodePosition &position, int remeasure)
{
    if (!node || !toLinePosition(position))
        return -1;
    auto *line = static_cast<CParentNode *>(position.node);
    position.index = qBound(0, position.index, line->childCount());
    CNode *before = nullptr, *after = nullptr;
    neighbours(position, before, after);
    line->insertChild(position.index, node);
    node->recalcSize(0);
    ++position.index;
    if (before)
        mergeTokenWithNext(position, before, 0, nullptr);
    // after->previous is read only now because the first merge may have absorbed node, which makes
    // before the left neighbour.
    if (after && after->parent == line && (!before || before->parent == line) && after->previous)
        mergeTokenWithNext(position, after->previous, 0, nullptr);
    if (position.node)
        position.node->recalcSize(remeasure);
    return 0;
}

int insertNodeAtPosition(CNode *node, NodePosition &position, int remeasure)
{
    if (!node || !toLinePosition(position))
        return -1;
    auto *line = static_cast<CParentNode *>(position.node);
    // No seam is merged here and position is not moved past the new node, unlike in insertNodeAt.
    line->insertChild(qBound(0, position.index, line->childCount()), node);
    node->recalcSize(remeasure);
    return 0;
}

CNode *insertSingleNodeAt(NodePosition &position, CNode *node)
{
    if (!node || !toLinePosition(position))
        return nullptr;
    auto *line = static_cast<CParentNode *>(position.node);
    position.index = qBound(0, position.index, line->childCount());
    CNode *before = nullptr, *after = nullptr;
    neighbours(position, before, after);
    line->insertChild(position.index, node);
    ++position.index;
    node->recalcSize(0);
    line->recalcSize(0);
    // Tracks where the content ends up: in node itself, in the token before when that absorbed it,
    // or in the token holding the seam with the node after.
    CNode *holder = node;
    if (before && mergeTokenWithNext(position, before, 0, nullptr) == 0)
        holder = before;
    if (after && after->parent == line && after->previous && mergeTokenWithNext(position, after->previous, 0, nullptr) == 0)
        holder = position.node;
    if (line->parent)
        line->parent->recalcSize(0);
    return holder;
}
