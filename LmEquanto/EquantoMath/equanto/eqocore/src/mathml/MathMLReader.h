#ifndef MATHMLREADER_H
#define MATHMLREADER_H

#include "EquantoGlobal.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class AST_TXML_Compound;
class AST_TXML_Tag;
class CFormulaNode;
class CFrameNode;
class CNode;
class CParentNode;
class FXmlBtn;

// Presentation MathML read into the formula tree. Every reader takes the node
// that receives the result (a line in practice) and an element of a parsed
// XML tree, appends what it builds to the end of that node and returns the
// node built, or null. A reading error becomes an error node in the formula
// (an "merror" holding the message) and reading goes on.

// Bounds of one reading. MathML comes from files and the clipboard, so an
// element nested deeper than maxDepth elements, or one with more than
// maxChildren children, is read as an error node instead of its content.
struct EQUANTO_EXPORT MathMLReadLimits
{
    int maxDepth = 200;
    int maxChildren = 50000;
};

// The messages of the error nodes.
EQUANTO_EXPORT QString unexpectedTagMessage(const QString &elementName);
EQUANTO_EXPORT QString tooManyChildrenMessage(const QString &elementName);
EQUANTO_EXPORT QString tooFewChildrenMessage(const QString &elementName);
EQUANTO_EXPORT QString nestingTooDeepMessage(const QString &elementName);

// The frame of one reading: the folder of the document the MathML belongs to
// (pictures named by "image-path" are looked for there and only there) and the
// bounds. Readings outside any scope have no document folder and the default
// bounds. Scopes nest; the innermost one counts.
class EQUANTO_EXPORT MathMLReadScope
{
public:
    explicit MathMLReadScope(const QString &documentFolder, const MathMLReadLimits &limits = MathMLReadLimits());
    ~MathMLReadScope();
    MathMLReadScope(const MathMLReadScope &) = delete;
    MathMLReadScope &operator=(const MathMLReadScope &) = delete;

    struct State;

private:
    std::unique_ptr<State> m_state;
    State *m_previous;
};

// The document folder of the reading in progress; empty when there is none.
EQUANTO_EXPORT QString currentReadDocumentFolder();

// Parses text (sourceName tags the parser's messages) and reads its "math"
// element into frame, whose lines are replaced (an empty "math" gives one
// empty line). True when the text parsed and held a "math" element; false
// otherwise, with frame left as it was.
EQUANTO_EXPORT bool readMathMLText(CFrameNode *frame, const QString &text, const QString &sourceName,
                                   const QString &documentFolder = QString(),
                                   const MathMLReadLimits &limits = MathMLReadLimits());

// The entry of every non-token presentation element: drops the element's
// text children, gives msqrt, mstyle, merror, menclose, mpadded, mphantom,
// mtd and math an inferred mrow around zero or several children, and hands
// the element to the reader of its name.
EQUANTO_EXPORT CNode *readPresentationElement(CParentNode *parent, AST_TXML_Tag *element);
EQUANTO_EXPORT CNode *readMrowElement(CParentNode *parent, AST_TXML_Tag *element);
EQUANTO_EXPORT CNode *readMphantomElement(CParentNode *parent, AST_TXML_Tag *element);
// The formula node of a formula button, inserted at the end of parent at the
// level of the enclosing frame, its slot frames reading the element's
// children in order; the child-count messages follow it.
EQUANTO_EXPORT CFormulaNode *buildTemplateNode(CParentNode *parent, const FXmlBtn *button, AST_TXML_Tag *element,
                                               bool invisible);
EQUANTO_EXPORT CFormulaNode *readByTemplateName(CParentNode *parent, const QString &templateName,
                                                AST_TXML_Tag *element);
EQUANTO_EXPORT CFormulaNode *readByElementTemplate(CParentNode *parent, AST_TXML_Tag *element);
// The row button of elementName holding the whole child list in one line.
EQUANTO_EXPORT CFormulaNode *readRowByTemplate(CParentNode *parent, const QString &elementName,
                                               AST_TXML_Compound *children);
// Appends an "merror" node holding message.
EQUANTO_EXPORT CNode *insertErrorNode(CParentNode *parent, const QString &message);
// The element's attributes that no field takes go into the node's record.
EQUANTO_EXPORT void copyElementAttributes(CNode *node, AST_TXML_Tag *element);
// Whether two texts stand for the same character ("&rarr;" and U+2192).
EQUANTO_EXPORT bool sameCharacter(const QString &a, const QString &b);

// The schema readers. Each appends the node it builds to parent and returns
// it, or null.
// mstyle: its attributes handed down to the elements inside (mathvariant,
// mathcolor ... where the element accepts them), then a row named "mstyle";
// a lone mspace is read straight into parent.
EQUANTO_EXPORT CNode *readMstyleElement(CParentNode *parent, AST_TXML_Tag *element);
// Adds the attributes of list to element and its element descendants where
// the element has no attribute of that name or its other spelling, the
// dictionary allows it for the element and excluded does not name it.
EQUANTO_EXPORT void pushStyleAttributes(AST_TXML_Tag *element, const AST_TXML_Compound *list,
                                        const QStringList &excluded);
// The attribute names an mstyle keeps to itself.
EQUANTO_EXPORT const QStringList &mstyleExcludedAttributes();
EQUANTO_EXPORT CNode *readMfracElement(CParentNode *parent, AST_TXML_Tag *element);
EQUANTO_EXPORT CNode *readMencloseElement(CParentNode *parent, AST_TXML_Tag *element);
EQUANTO_EXPORT CNode *readMfencedElement(CParentNode *parent, AST_TXML_Tag *element);
EQUANTO_EXPORT CNode *readMmultiscriptsElement(CParentNode *parent, AST_TXML_Tag *element);
EQUANTO_EXPORT CNode *readMoverElement(CParentNode *parent, AST_TXML_Tag *element);
EQUANTO_EXPORT CNode *readMunderElement(CParentNode *parent, AST_TXML_Tag *element);
EQUANTO_EXPORT CNode *readMunderoverElement(CParentNode *parent, AST_TXML_Tag *element);
EQUANTO_EXPORT CNode *readMtableElement(CParentNode *parent, AST_TXML_Tag *element);
// Alignments, vertical centre, other attributes, frame and rule lines of a table node.
EQUANTO_EXPORT void readTableAttributes(AST_TXML_Tag *element, CFormulaNode *table);

// The multiscript layouts. flags: 1 post-superscript, 2 post-subscript,
// 4 pre-superscript, 8 pre-subscript (low four bits used). The template's
// identifier and the slot of each part, -1 for an absent one.
struct MultiscriptLayout
{
    QString templateName;
    int base = 0;
    int preSub = -1;
    int preSup = -1;
    int postSub = -1;
    int postSup = -1;
};
EQUANTO_EXPORT const MultiscriptLayout &multiscriptTemplate(int flags);

// Reads a token element (mi, mn, mo, mtext, ms, mspace, mglyph) into text
// nodes appended to parent (and to out when given). Returns the node of an
// mspace that marks a line break; null otherwise.
EQUANTO_EXPORT CNode *readTokenElement(CParentNode *parent, AST_TXML_Tag *element, QList<CNode *> *out = nullptr);

#endif // MATHMLREADER_H
