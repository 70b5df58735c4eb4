#ifndef EQDELETION_H
#define EQDELETION_H

#include "EqNodePosition.h"

class CFormulaNode;
class CLineNode;
class CPlaneText;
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
// placeholder (so does a read-only power standing as the operator in front
// of its operand, for Backspace at the start of that operand), and at the
// start of a fraction's denominator or a power's
// exponent (Delete: at the end of the numerator or base) the fraction or
// power dissolves into its two operands around the placeholder.
// 0 when something was removed, -1 when nothing was (a node may have been
// selected instead).
EQUANTO_EXPORT int deleteBackward(NodePosition &caret, NodeRange &selection, CUndoRedo *undo,
                                  const ContentTypingTables *tables = nullptr);
EQUANTO_EXPORT int deleteForward(NodePosition &caret, NodeRange &selection, CUndoRedo *undo,
                                 const ContentTypingTables *tables = nullptr);

// Takes away a content bracket group, re-associating the operator tree so
// that it reads as the display does without the brackets. The group holds
// an application, or stands alone in an application's operand line around
// its operands; the application around the group takes the operand next to
// it, and an application around that one takes the operand at the far end
// only where it binds at least as tightly as the freed operator. The caret
// goes beside the freed application's last operand (forward: before its
// first). False when the shape does not allow it; nothing is changed then.
EQUANTO_EXPORT bool unwrapContentBrackets(CFormulaNode *group, NodePosition &caret, bool forward);

// The operator formula at the start of a content application's operand line
// (line, index 0) gives way to a new operator placeholder: the application's
// operator becomes the empty one with one operand. The caret goes after the
// application (forward: before it), then beside the placeholder when the
// placeholder still starts the line. False (nothing changed) when the line
// is no operand line of a content application, or without a placeholder in
// the tables.
EQUANTO_EXPORT bool refillOperatorFormula(CFormulaNode *formula, CLineNode *line, NodePosition &caret, bool forward,
                                          const ContentTypingTables *tables);

// The caret before the placeholder's next sibling (forward: after its
// previous one); unchanged without that sibling.
EQUANTO_EXPORT void placeCaretBesidePlaceholder(CPlaneText *placeholder, NodePosition &caret, bool forward);

#endif // EQDELETION_H
