#ifndef MATHMLWRITER_H
#define MATHMLWRITER_H

#include "EquantoGlobal.h"

#include <QString>

class CFormulaNode;
class CNode;

// The formula tree written as MathML text: one element a line, two blanks of
// indentation per level, token elements on one line. Every node answers
// CNode::writeMathML(out, level, count); count is the number of elements the
// text holds at the writer's level, -1 when a template makes it unknown.

// Adds a count to a running total; -1 on either side stays -1.
EQUANTO_EXPORT int addElementCount(int total, int count);

// The "m:" prefix put before every element name of the math element of a
// MathML text (start and end tags). The text unchanged when it does not
// parse or holds no math element.
EQUANTO_EXPORT QString prefixMathMLNames(const QString &text);

// A node written at level with count discarded.
EQUANTO_EXPORT QString nodeMathML(const CNode *node, int level);

// The formula's template text with its slots written in place of the marks.
EQUANTO_EXPORT void writeFormulaTemplate(const CFormulaNode &node, QString &out, int level, int &count);

// The content-only form of a MathML text: every presentation element and
// unknown element replaced by what it holds, the rest read and written again
// at level. The text unchanged (count -1) when it does not parse or holds no
// math element. onlyEmptyMath (may be null) tells whether nothing but an
// empty math element is left, as for a formula of presentation elements only.
EQUANTO_EXPORT QString contentOnlyMathML(const QString &text, int level, int &count, bool *onlyEmptyMath = nullptr);
// contentOnlyMathML at level 0.
EQUANTO_EXPORT QString normalizeMathMLText(const QString &text);

#endif // MATHMLWRITER_H
