#ifndef EQNODEPOSITION_H
#define EQNODEPOSITION_H

#include "EquantoGlobal.h"

#include <QPointF>
#include <QSizeF>

class CNode;
class CParentNode;
class CLineNode;
class CPlaneText;

// Node flags the editing operations read: a node carrying either is locked.
enum : int { EQ_NODE_IMMOVABLE = 0x800, EQ_NODE_READ_ONLY = 0x1000, EQ_NODE_LOCKED = 0x1800 };

// A caret place: a character gap of a token (0 to the text length) or a child
// gap of a line (0 to the child count). The node is never owned.
struct EQUANTO_EXPORT NodePosition
{
    CNode *node = nullptr;
    int index = 0;

    bool isNull() const { return node == nullptr; }
    bool operator==(const NodePosition &o) const { return node == o.node && index == o.index; }
    bool operator!=(const NodePosition &o) const { return !(*this == o); }
    void clear()
    {
        node = nullptr;
        index = 0;
    }
};

// The selection: empty when start has no node or start equals end.
struct EQUANTO_EXPORT NodeRange
{
    NodePosition start;
    NodePosition end;

    bool isEmpty() const { return start.node == nullptr || start == end; }
    void clear()
    {
        start.clear();
        end.clear();
    }
};

// Keeps the selection in step with the caret for the time of one caret move:
// begin before the caret changes, finish after it has its new place.
class EQUANTO_EXPORT CaretMoveGuard
{
public:
    enum : quint16 { Backward = 0x1, Extend = 0x2, WholeStep = 0x4, CaretOnStart = 0x8, EnterTokens = 0x10 };

    void begin(bool backward, bool extend, bool wholeStep, bool enterTokens, NodePosition *caret,
               NodeRange *selection);
    void finish();
    quint16 flags() const { return m_flags; }

private:
    NodePosition *m_caret = nullptr;
    NodeRange *m_selection = nullptr;
    quint16 m_flags = 0;
};

// A token position at offset 0 or at the text length becomes the line
// position before or after the token; anything else is left alone.
EQUANTO_EXPORT void normalizePosition(NodePosition &position);

// Splits the token of position at its offset; position becomes the line
// position after the head. other (may be null) stays on the same character
// gap. False when position is not in a token of a line.
EQUANTO_EXPORT bool splitTokenAt(NodePosition &position, int remeasureParent, NodePosition *other);
// Splits the line of position (a token position is split first); position
// becomes the start of the new line. False when position is not in a line
// of a frame.
EQUANTO_EXPORT bool splitLineAt(NodePosition &position, int remeasureFrame, NodePosition *other);
// 0 when token took its next sibling's text (position at the join point),
// -1 when nothing was merged.
EQUANTO_EXPORT int mergeTokenWithNext(NodePosition &position, CNode *token, int remeasure, NodePosition *other);
// 0 when line took the next line's children (position at the join point),
// -1 when the lines may not be joined.
EQUANTO_EXPORT int joinLineWithNext(NodePosition &position, CNode *line, int remeasure, NodePosition *other);
// Merges every pair of mergeable neighbour tokens of line, keeping the
// selection edges (selection may be null) on their characters; -1 for an
// empty line.
EQUANTO_EXPORT int mergeTokensInLine(CParentNode *line, struct NodeRange *selection);
EQUANTO_EXPORT void shiftPositionForMerge(CParentNode *line, int index, NodePosition &position);

// The caret place beside node, stepping over locked parts into the first
// slot of a locked formula; 1 when found, 0 (position untouched) otherwise.
EQUANTO_EXPORT int placeCaretBesideNode(CNode *node, bool after, NodePosition &position);
// True when the nodes of two positions do not lie in lines of one frame.
EQUANTO_EXPORT bool inDifferentFrames(const CNode *a, const CNode *b);
// The caret's top-left point in document coordinates and its size (one unit
// wide, as tall as its line). False for a null or foreign position.
EQUANTO_EXPORT bool caretGeometry(const NodePosition &position, QPointF &point, QSizeF &size);

// A content wrapper's innermost content formula (the node itself when it is
// no wrapper).
EQUANTO_EXPORT CNode *innermostContentOf(CNode *node);
// The line that holds position (the node itself for a line position).
EQUANTO_EXPORT CLineNode *lineOfPosition(const NodePosition &position);

#endif // EQNODEPOSITION_H
