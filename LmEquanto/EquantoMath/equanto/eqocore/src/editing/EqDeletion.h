#ifndef EQDELETION_H
#define EQDELETION_H

#include "EqNodePosition.h"

class CFormulaNode;
class ContentTypingTables;
class CUndoRedo;

// Backspace and Delete on the caret and the selection. A non-empty selection
// is removed. Otherwise characters and one-character tokens go (neighbour
// tokens merging), lines join, and a formula or a read-only token beside the
// caret is first selected (result -1) so that the next key removes it; a
// formula around the caret's line is selected from the start of its first
// slot (Delete: from the end of its last). undo (may be null) takes a
// snapshot before a formula is selected.
// In content formulas, with the content-typing tables (may be null: none of
// this happens): a read-only, immovable operator token becomes the operator
// placeholder, and at the start of a fraction's denominator or a power's
// exponent (Delete: at the end of the numerator or base) the fraction or
// power dissolves into its two operands around the placeholder.
// 0 when something was removed, -1 when nothing was (a node may have been
// selected instead).
EQUANTO_EXPORT int deleteBackward(NodePosition &caret, NodeRange &selection, CUndoRedo *undo,
                                  const ContentTypingTables *tables = nullptr);
EQUANTO_EXPORT int deleteForward(NodePosition &caret, NodeRange &selection, CUndoRedo *undo,
                                 const ContentTypingTables *tables = nullptr);

// Takes away a content bracket group, re-associating the operator tree so
// that its inner application takes the place of the outer one; the caret
// goes beside the inner application's last operand (forward: before its
// first). False when the shape does not allow it; nothing is changed then.
EQUANTO_EXPORT bool unwrapContentBrackets(CFormulaNode *group, NodePosition &caret, bool forward);

#endif // EQDELETION_H
