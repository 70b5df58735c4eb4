#ifndef MATHMLREADERINTERNAL_H
#define MATHMLREADERINTERNAL_H

// What the readers of one reading share: the reading's bounds, button
// lookups and the marks they set on XML elements. Not exported.

#include "MathMLReader.h"

#include <QList>
#include <QString>
#include <QVector>

#include <memory>

class AST_TXML_Compound;
class CFormulaNode;
class CNode;
class CParentNode;
class FXmlBtn;

namespace MathMLReading {

// Marks of the XML elements that the readers set and test.
enum : quint32 {
    TAG_READ_WHEN_EMPTY = 0x20000000,
    TAG_FLATTEN_ROW = 0x40000000,
    TAG_KEEP_AS_ROW = 0x80000000
};

const MathMLReadLimits &limits();
// The button whose MathML name is elementName; null when none.
const FXmlBtn *buttonForElement(const QString &elementName);
// The first button of an identifier; null when none.
const FXmlBtn *buttonForId(const QString &id);
// A formula button of an identifier; null when none or another kind.
const FXmlBtn *formulaButtonForId(const QString &id);
// The level of the frame around parent (0 when none).
int frameLevel(CParentNode *parent);

// The nodes that a plain token element (no attribute, text only) of the
// given key made earlier in the innermost reading scope, kept as copies;
// null outside a scope or for a key not seen yet. Within one reading the
// settings, styles and buttons stay as they are, so the same element at the
// same level makes the same nodes.
const QVector<CNode *> *keptTokenNodes(const QString &key);
// Keeps copies (taken over) under key in the innermost scope; outside one,
// or for a key kept already, they are deleted.
void keepTokenNodes(const QString &key, const QVector<CNode *> &copies);

// A copy of a kept node and its children whose text nodes keep their style
// numbers (the copy constructor turns a token's own look into an own style).
// Kept nodes hold no picture token.
CNode *copyKeptNodes(const CNode &node);

// What an empty "mrow" element read into parent makes (with keepIfEmpty, one
// read even when it stays empty), built without the element.
CFormulaNode *readEmptyMrow(CParentNode *parent, bool keepIfEmpty = false);
// The same for an "mrow" without attributes whose child list holds only
// elements (no text): the elements are read into its line, and the list
// keeps them.
CFormulaNode *readMrowOf(CParentNode *parent, AST_TXML_Compound *elements, bool keepIfEmpty = false);

// A presentation skeleton written as MathML, parsed: each text is parsed once
// in a reading scope, and every use gets its own copy of that tree (outside a
// scope, a new parse). Null when the text does not parse.
std::unique_ptr<AST_TXML_Compound> parsedSkeleton(const QString &text);

} // namespace MathMLReading

#endif // MATHMLREADERINTERNAL_H
