#ifndef EQCARETMOVES_H
#define EQCARETMOVES_H

#include "EqNodePosition.h"

class CParentNode;

// Caret moves over the formula tree. Each takes the caret and the selection
// and keeps them in step through a CaretMoveGuard: with extend the selection
// follows the caret, without it a non-empty selection is only collapsed.
// Results: 0 when the caret moved (or a selection collapsed), -1 when
// nothing changed.

// One step left or right: a character, a child, or, with wholeStep, a whole
// child; with enterTokens as well, whole steps stop at word separators inside
// text tokens.
EQUANTO_EXPORT int stepCaretHorizontal(NodePosition &caret, NodeRange &selection, bool backward, bool extend,
                                       bool wholeStep, bool enterTokens);
// To the start or end of the caret's top-level line; with wholeStep to the
// start of the document's first line or the end of its last.
EQUANTO_EXPORT int stepCaretToEdge(CParentNode *root, NodePosition &caret, NodeRange &selection, bool backward,
                                   bool extend, bool wholeStep);
// The children on both sides of a line position (null where there is none).
EQUANTO_EXPORT void neighboursAt(const CParentNode *line, int index, CNode *&left, CNode *&right);
// The index a word step inside text reaches from index, -1 when no separator
// lies that way. Stops at the nearest separator.
EQUANTO_EXPORT int wordStepInText(const QString &text, int index, bool backward);

#endif // EQCARETMOVES_H
