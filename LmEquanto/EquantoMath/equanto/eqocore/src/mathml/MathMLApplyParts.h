#ifndef MATHMLAPPLYPARTS_H
#define MATHMLAPPLYPARTS_H

// Helpers shared by the readers of content applications: the application
// reader (MathMLApplyReader.cpp), the qualifier placement
// (MathMLQualifierReader.cpp) and the special operator layouts
// (MathMLOperatorLayouts.cpp). Internal to the formula library.

#include <QString>

class AST_TXML_Compound;
class AST_TXML_Tag;
class CFormulaNode;
class CLineNode;
class CNode;
class CParentNode;
struct ApplyConversion;

namespace ApplyParts {

// Node bits on a node and everything below it (data: the bits as an int).
void addBits(CNode *node, void *data);
void setTreeBits(CNode *node, int bits);
void clearTreeBits(CNode *node, int bits);
// The bits on every node below line.
void setBitsBelow(CParentNode *line, int bits);
// The bits on each child of line.
void flagChildren(CParentNode *line, int bits);
// The i-th element of a node list, null when it is none.
AST_TXML_Tag *elementAt(AST_TXML_Compound *list, int i);
CFormulaNode *asFormula(CNode *node);
// Button templates that bring their own delimiters, and script templates.
bool isSelfDelimiting(const QString &id);
bool isScriptTemplate(const QString &id);
// Whether an operand in a template slot is bracketed.
bool slotTakesBrackets(const QString &id, int slot);
bool isContentBracket(const CNode *node);
// A bracket formula read into the line.
CFormulaNode *readBracket(CParentNode *into);
// The precedence and associativity recorded on a content node.
void contentValues(const CNode *node, int &p, int &a);
bool hasNodes(const CLineNode *line);
CLineNode *newLine(int level);
// The role text of a qualifier slot on a node, with its flag.
void giveRole(CNode *node, int flag, const QString &role);
// Markup read into a line, or a skeleton of presentation markup whose slots
// the caller fills.
void readMarkupInto(CLineNode *line, const QString &markup);
CNode *readSkeleton(CParentNode *line, const QString &markup, bool innerRows = false);
AST_TXML_Tag *childElementNamed(AST_TXML_Tag *tag, const char *name);
// The number of a degree element, 1 when it has none.
int degreeNumber(AST_TXML_Tag *degree);
// A copy of the bound variable of an operator with the relation before it.
CLineNode *boundVariableCopy(ApplyConversion &c, int index, const QString &relation);
// The first element of a node list.
AST_TXML_Tag *firstTag(AST_TXML_Compound *tree);
// The line of slot index of a formula, or the inner line of the empty row
// that slot read.
CLineNode *slotTarget(CNode *node, int index);
// The slot's lines made fixed parts of the layout.
void lockSlot(CNode *node, int index);
// A node of the layout that is no content element of its own.
void makePlain(CNode *node);
// The index of the application's child element of that name, -1 for none.
int childNamed(ApplyConversion &c, const char *name);
// Line index moves to position 1, the others keep their order.
void moveLineToFront(ApplyConversion &c, int index);
// The layout of an operator with a notation of its own (quantifiers, big
// operators, derivatives, vector calculus, transpose, max and min).
CNode *buildOperatorNotation(CLineNode *self, ApplyConversion &c);

} // namespace ApplyParts

#endif // MATHMLAPPLYPARTS_H
