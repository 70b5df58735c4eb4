#ifndef MATHMLWRITER_H
#define MATHMLWRITER_H

#include "EquantoGlobal.h"

#include <QString>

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

#endif // MATHMLWRITER_H
