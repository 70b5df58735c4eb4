#ifndef MATHMLWRITER_H
#define MATHMLWRITER_H

#include "EquantoGlobal.h"

#include <QString>
#include <QVector>

class AST_TXML_Tag;
class CFormulaNode;
class CFrameNode;
class CNode;
class CParentNode;
class CPlaneText;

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

// A node's text appended to out (count: its elements). Lines and frames below
// the document append their elements and children straight to out; any other
// node writes its own text, which is appended.
EQUANTO_EXPORT void appendNodeMathML(const CNode *node, QString &out, int level, int &count);
// Asks the memory for what a walk over a parent's children reads next.
EQUANTO_EXPORT void prefetchChildren(const CParentNode &node);
// The children of a parent appended to out in turn (written: their count).
EQUANTO_EXPORT void appendChildMathML(const CParentNode &node, QString &out, int level, int &written);

// The carrier of each role below a formula (null where none): the first
// template part, in the order of a walk through the tree, whose template text
// is the role; text nodes are passed over, and so are the subtrees of content
// formulas whose hidden line keeps a template slot. One walk for all roles.
EQUANTO_EXPORT void findRoleCarriers(const CParentNode &node, const QVector<QString> &roles,
                                     QVector<CNode *> &carriers);

// The texts of a text node's token elements appended to text, unless one of
// them reports attributes of its look (its colour, background or size),
// which is then the answer (text as it was).
EQUANTO_EXPORT bool appendTokenSlotText(const CPlaneText &token, QString &text);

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
// The cells of a document's line table (the only element of math: an mtable
// with linebreak "true" whose rows hold one mtd each), one per line; empty
// when math holds no such table. The content-only form keeps that table.
EQUANTO_EXPORT QVector<AST_TXML_Tag *> documentLineCells(AST_TXML_Tag *math);

// Whether the content-only rewrite would keep a text the writer gave as it
// is, told without parsing it: a math element comes first, every element
// inside it is math or a content element, no text but blanks lies directly
// inside it and at least one element does, nothing follows it, and the text
// is plainly well formed (names that close what they opened, quoted
// attribute values). False whenever that is not certain: a comment, a CDATA
// section, a declaration or anything else the check does not take apart.
EQUANTO_EXPORT bool isPlainlyContentOnly(const QString &text);

// The frame's MathML written once at level, and its content-only form from
// that text (the same text, shared, when isPlainlyContentOnly holds; the full
// rewrite otherwise). count is the first write's, or the rewrite's when that
// is known.
EQUANTO_EXPORT void writeMathMLForms(const CFrameNode &frame, int level, QString &plain, QString &contentOnly,
                                     int &count);

#endif // MATHMLWRITER_H
