#ifndef MATHMLTEXT_H
#define MATHMLTEXT_H

#include "EquantoGlobal.h"

#include <QString>
#include <QVector>

class AST_TXML_Compound;
class AST_TXML_Tag;

// Element-name predicates of the MathML reader and writer; all compare
// case-sensitively.
EQUANTO_EXPORT bool isApplyTag(const QString &name);
EQUANTO_EXPORT bool isContentTokenTag(const QString &name);  // cn, ci, csymbol
EQUANTO_EXPORT bool isDecimalBase(const QString &text);      // "10"
EQUANTO_EXPORT bool isMfencedTag(const QString &name);
EQUANTO_EXPORT bool isMfracTag(const QString &name);
EQUANTO_EXPORT bool isMactionTag(const QString &name);
EQUANTO_EXPORT bool isMglyphTag(const QString &name);
EQUANTO_EXPORT bool isMmultiscriptsTag(const QString &name);
EQUANTO_EXPORT bool isMphantomTag(const QString &name);
EQUANTO_EXPORT bool isMoverTag(const QString &name);
EQUANTO_EXPORT bool isMathTag(const QString &name);
EQUANTO_EXPORT bool isMrowTag(const QString &name);
EQUANTO_EXPORT bool isMstyleTag(const QString &name);
EQUANTO_EXPORT bool isMtableTag(const QString &name);
EQUANTO_EXPORT bool isMtdTag(const QString &name);
EQUANTO_EXPORT bool isMiTag(const QString &name);
EQUANTO_EXPORT bool isMoTag(const QString &name);
EQUANTO_EXPORT bool isMspaceTag(const QString &name);
EQUANTO_EXPORT bool isMsTag(const QString &name);
EQUANTO_EXPORT bool isMunderTag(const QString &name);
EQUANTO_EXPORT bool isMunderoverTag(const QString &name);
// mi, mn, mo, ms, mtext, mspace.
EQUANTO_EXPORT bool isPresentationTokenTag(const QString &name);
// An attribute name: maxsize, minsize, lspace, rspace, width.
EQUANTO_EXPORT bool isLengthAttribute(const QString &name);
// "mi" whose text begins with a letter and is one character long; any length
// while the option "multiple-character mi upright" is clear.
EQUANTO_EXPORT bool isDefaultItalicIdentifier(const QString &elementName, const QString &text);

// Helpers over the XML tree; null nodes answer null or false.
EQUANTO_EXPORT AST_TXML_Tag *elementChildAt(const AST_TXML_Tag *tag, int i);
EQUANTO_EXPORT AST_TXML_Tag *elementGrandchildAt(const AST_TXML_Tag *tag, int i, int j);
EQUANTO_EXPORT AST_TXML_Compound *elementGrandchildChildren(const AST_TXML_Tag *tag, int i, int j);
// No child list, or text children only.
EQUANTO_EXPORT bool hasOnlyTextChildren(const AST_TXML_Tag *tag);
// The element also carries the other spelling of the attribute (mathcolor and
// color, mathsize and fontsize, fontweight/fontstyle/fontfamily and
// mathvariant).
EQUANTO_EXPORT bool hasAliasAttribute(const AST_TXML_Tag *tag, const QString &attributeName);
// Wraps every child of a table that is not a row into an "mtr", and every
// element of a row that is not a cell into an "mtd"; rowCellCounts receives
// the number of cells of each row. False for a null table or one without a
// child list.
EQUANTO_EXPORT bool normalizeMtable(AST_TXML_Tag *table, QVector<int> &rowCellCounts);
// The same for the one child of a list when it is an "mtable"; false else.
EQUANTO_EXPORT bool normalizeSoleMtable(AST_TXML_Compound *children, QVector<int> &rowCellCounts);

// Element texts: two blanks of indentation per level; the attribute text is
// preceded by one blank unless it is empty or begins with one.
EQUANTO_EXPORT void makeMathMLTag(QString &out, const QString &name, const QString &content,
                                  const QString &attributes, int level, bool contentOnly);
EQUANTO_EXPORT void makeMathMLOpenTag(QString &out, const QString &name, const QString &after,
                                      const QString &attributes, int level);
EQUANTO_EXPORT void makeMathMLCloseTag(QString &out, const QString &name, const QString &before, int level);
// The same start and end appended to out, for a writer that writes an
// element's start, its children and its end in turn into one text.
EQUANTO_EXPORT void appendMathMLOpenTag(QString &out, const QString &name, const QString &attributes, int level);
EQUANTO_EXPORT void appendMathMLCloseTag(QString &out, const QString &name, int level);
EQUANTO_EXPORT void makeMathMLInlineTag(QString &out, const QString &name, const QString &content,
                                        const QString &attributes, int level);
EQUANTO_EXPORT void makeMathMLInlineOpenTag(QString &out, const QString &name, const QString &after,
                                            const QString &attributes, int level);
EQUANTO_EXPORT void makeMathMLInlineCloseTag(QString &out, const QString &name, const QString &before);
EQUANTO_EXPORT void makeMathMLEmptyTag(QString &out, const QString &name, const QString &attributes, int level);
EQUANTO_EXPORT void makeMathMLLine(QString &out, const QString &name, const QString &attributes, int level);

// The MathML namespace of the W3C recommendation.
EQUANTO_EXPORT QString mathMLNamespace();
EQUANTO_EXPORT void makeMathElement(QString &out, const QString &content, bool block, int level, bool contentOnly);
EQUANTO_EXPORT void makeMathBlockElement(QString &out, const QString &content, int level, bool contentOnly);
EQUANTO_EXPORT void makeMathBlockElementWithNamespace(QString &out, const QString &content, int level,
                                                      bool contentOnly);
EQUANTO_EXPORT void makeMrowElement(QString &out, const QString &content, int level, bool contentOnly);
EQUANTO_EXPORT void makeInlineMrowElement(QString &out, const QString &content, int level);
EQUANTO_EXPORT void makeMtableElement(QString &out, const QString &content, const QString &attributes, int level,
                                      bool contentOnly);
EQUANTO_EXPORT void makeMtrElement(QString &out, const QString &content, int level, bool contentOnly);
EQUANTO_EXPORT void makeMtdElement(QString &out, const QString &content, const QString &attributes, int level,
                                   bool contentOnly);
EQUANTO_EXPORT void makeMfencedElement(QString &out, const QString &content, const QString &open,
                                       const QString &close, int level, bool contentOnly);

// Every "&" that begins no complete entity reference becomes "&amp;".
EQUANTO_EXPORT void escapeAmpersands(QString &text);
// An attribute value for MathML text (written in single quotes): "&", "<",
// the double and the single quote become "&amp;", "&lt;", "&quot;" and
// "&apos;". Every "&" is text here: the reader takes "&amp;alpha;" as the
// text "&alpha;", so writing it back as "&alpha;" would give another reader
// the character instead. The value reads back unchanged.
EQUANTO_EXPORT QString escapeQuotes(const QString &text);
// The same for a text in the library's own notation of characters, where a
// named reference stands for its character (a fence's "&verbar;"): named
// references are kept, any other "&" is escaped.
EQUANTO_EXPORT QString escapeCharacterNotation(const QString &text);
// The text with every complete character reference (a named one the entity
// table knows, or a numeric one) replaced by its character; other text, a
// lone "&" and unknown names stay as they are.
EQUANTO_EXPORT QString resolveCharacterReferences(const QString &text);
// A written document as XML that any reader takes without an outside DTD:
// the named references it uses (other than XML's own five) are declared in
// an internal subset in front of it, each as the numeric references of its
// characters; the references themselves stay, as this library writes and
// reads them. A reference of an unknown name and a lone "&" become text
// ("&amp;"). A text without references is left as it is.
EQUANTO_EXPORT void declareNamedReferences(QString &document);

#endif // MATHMLTEXT_H
