#ifndef EQSELECTIONFORMAT_H
#define EQSELECTIONFORMAT_H

#include "EqNodePosition.h"

class CParentNode;
struct TextStyleRecord;

// Size and style changes of the selection. Every token inside the selection
// takes the change; tokens that the selection covers only in part are split at
// its edges first, and neighbour tokens that look alike afterwards merge.

// The change one token takes: a point size, a size step, or a text style
// (-1: each run of characters gets the style of its kind).
enum EqTokenOperation { EqSetTokenSize, EqStepTokenSize, EqSetTokenStyle };

// 0, or -1 for an empty selection. The caret stays on its selection edge.
EQUANTO_EXPORT int applyToSelection(EqTokenOperation operation, double value, NodePosition &caret,
                                    NodeRange &selection);
EQUANTO_EXPORT int formatSelectionSize(double size, NodePosition &caret, NodeRange &selection);
EQUANTO_EXPORT int formatSelectionSizeStep(double step, NodePosition &caret, NodeRange &selection);
EQUANTO_EXPORT int formatSelectionStyle(int style, NodePosition &caret, NodeRange &selection);
// The children from..to-1 of node (to -1: to the end) and everything below
// them; selection (may be null) keeps its edges on their characters when
// tokens of a line merge.
EQUANTO_EXPORT void applyToChildren(EqTokenOperation operation, double value, CParentNode *node, int from, int to,
                                    NodeRange *selection);

// The point size text typed at position would get: a token's own size or its
// level's, the size of the child before a line position, else the line's
// level size.
EQUANTO_EXPORT double pointSizeAtPosition(const NodePosition &position);
// The style record of a style number; record 4 for a number out of the table.
EQUANTO_EXPORT const TextStyleRecord &styleRecordFor(int style);

#endif // EQSELECTIONFORMAT_H
