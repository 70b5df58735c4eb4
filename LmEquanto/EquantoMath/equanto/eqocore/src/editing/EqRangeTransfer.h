#ifndef EQRANGETRANSFER_H
#define EQRANGETRANSFER_H

#include "EqNodePosition.h"

class CFrameNode;

// Content moves in and out of a document as a transfer frame: a frame of
// whole lines, owned by whoever holds it.

// Moves the range into target (its lines replaced); the caret ends at the
// seam, where what preceded the range meets what followed it, and the range
// is cleared. other (may be null) is kept valid. -1 (nothing changed) for a
// null target or a range whose edges are not in lines of one frame.
EQUANTO_EXPORT int cutRangeToFrame(CFrameNode *target, NodePosition &caret, NodeRange &range, NodePosition *other);
// A copy of the range into target; the document is not changed. Result as
// cutRangeToFrame.
EQUANTO_EXPORT int copyRangeToFrame(CFrameNode *target, const NodeRange &range);

// Cuts the child before and the child after the caret (each when there is one
// and it is movable) into new transfer frames (null when nothing was taken).
// -1 when scratch is a non-empty selection or an out pointer is missing.
EQUANTO_EXPORT int takeNeighbourNodes(NodePosition &caret, NodeRange &scratch, CFrameNode **before,
                                      CFrameNode **after);
// After a template was inserted before the caret: puts the taken neighbours
// into its empty slots (or back around it) and the caret into the slot that
// waits for input. The frames stay the caller's.
EQUANTO_EXPORT int fillTemplateSlots(NodePosition &caret, NodeRange *selection, CFrameNode *before, CFrameNode *after,
                                     CNode *templateNode);

// Insertion with the seams merged. range (may be null) receives the inserted
// content.
EQUANTO_EXPORT int insertFrameAt(CFrameNode *frame, NodePosition &position, int remeasure, NodeRange *range);
EQUANTO_EXPORT int insertLineContentAt(CLineNode *line, NodePosition &position, int remeasure, NodeRange *range);
EQUANTO_EXPORT int insertNodeAt(CNode *node, NodePosition &position, int remeasure);
EQUANTO_EXPORT int insertNodeAtPosition(CNode *node, NodePosition &position, int remeasure);
// Inserts node and merges its seams; the node that holds the inserted
// content afterwards (a token may have merged into its neighbour), null when
// nothing was inserted.
EQUANTO_EXPORT CNode *insertSingleNodeAt(NodePosition &position, CNode *node);

// The skip-th empty, editable line below node (depth first, document order):
// position becomes (line, 0). -1 when there is none.
EQUANTO_EXPORT int findEmptySlot(CNode *node, NodePosition &position, int skip);
// The number of empty, editable lines below node.
EQUANTO_EXPORT int countEmptySlots(CNode *node);

#endif // EQRANGETRANSFER_H
