#ifndef MATHMLCONTENTREADER_H
#define MATHMLCONTENTREADER_H

// Content MathML read into the formula tree. Every content element becomes
// ordinary presentation nodes (built through the presentation skeletons of
// MathMLContentTemplates.h) that keep the content meaning in their content
// information: the element's name, its attributes, a content type, and the
// precedence and associativity of the operator it stands for. The readers
// themselves are members of CLineNode; this header holds the records and the
// small helpers they share.

#include "EquantoGlobal.h"

#include <QString>
#include <QStringList>
#include <QVector>

class AST_TXML_Compound;
class AST_TXML_Tag;
class CFormulaNode;
class CFrameNode;
class CLineNode;
class CNode;
class CParentNode;

// Content types (ContentInfo::contentKind) the readers set.
enum ContentKind : int {
    CONTENT_KIND_PRESENTATION = 0,
    CONTENT_KIND_TEXT_TOKEN = 1,   // a content token holding text only
    CONTENT_KIND_PART = 2,         // a row or generated part of a content construct
    CONTENT_KIND_BASE = 3,         // the subscript carrier of a number in another base
    CONTENT_KIND_OPERATOR = 6,     // one token of an operator or a constant
    CONTENT_KIND_MATRIX = 7,
    CONTENT_KIND_SET_BUILDER = 8,
    CONTENT_KIND_APPLY = 9,        // an application in function, prefix or infix form
    CONTENT_KIND_INFIX_OPERATOR = 10,
    CONTENT_KIND_SPECIAL = 12,
    CONTENT_KIND_MOMENT = 13,
    CONTENT_KIND_SEMANTICS = 15,
    CONTENT_KIND_ANNOTATION = 17,
    CONTENT_KIND_RESTRICTION = 18,
    CONTENT_KIND_ROOT = 19,
    CONTENT_KIND_PIECE_VALUE = 21,
    CONTENT_KIND_PIECE_CONDITION = 22
};

// Line flag: the line is reading the operator of an application.
enum : int { LINE_READING_OPERATOR = 0x400 };
// Element mark: show the hidden parts of this construct.
enum : quint32 { TAG_SHOW_HIDDEN = 0x10000000 };
// The node bits of generated parts: auxiliary, read-only and immovable.
enum : int { CONTENT_FIXED_PART = 0x201800, CONTENT_LOCKED = 0x1800, CONTENT_AUXILIARY = 0x200000 };

// One application under conversion. lines[0] holds the operator, lines[i]
// the i-th child after it; the lines are owned here.
struct EQUANTO_EXPORT ApplyConversion
{
    ApplyConversion() = default;
    ~ApplyConversion();
    ApplyConversion(const ApplyConversion &) = delete;
    ApplyConversion &operator=(const ApplyConversion &) = delete;

    // -1 nothing to read; 1 read the element as a row; 0 ready for a layout.
    // level: the size level of the lines the children are read into.
    int analyse(int code, AST_TXML_Tag *element, int level);
    int operandCount() const { return childCount - 1; }
    // Line j + 1 into slot j; lines beyond the last slot merge into the last
    // one's line first, each after a separator token (none when empty).
    void distributeOperands(const QVector<CLineNode *> &targets, const QString &mergeSeparator);

    QVector<CLineNode *> lines;
    int arity = -1;
    int precedence = 0;
    int associativity = 0;
    int childCount = 0;
    int operatorCode = 0;
    QString operatorText;
    QString openFence;
    QString closeFence;
    QString separator;
    AST_TXML_Tag *operatorElement = nullptr;
    AST_TXML_Tag *infixElement = nullptr;
    int form = 0;
    AST_TXML_Compound *children = nullptr;
    AST_TXML_Tag *element = nullptr;
    bool qualified = false;
    bool hasBvar = false;
};

// What buildFencedList lays out.
struct EQUANTO_EXPORT FencedListRecord
{
    int code = 0;
    AST_TXML_Compound *children = nullptr;
    QString open;
    QString close;
    QString defaultSeparator;
    QString operatorText;
    QStringList separators;
    QVector<AST_TXML_Tag *> bvars;
};

// The reader of every content element (codes from "cn" on), called by the
// line's element dispatcher.
EQUANTO_EXPORT CNode *readContentElement(CLineNode *line, int code, AST_TXML_Tag *element);

// The node's presentation name moves aside; it takes the element's name and
// other attributes.
EQUANTO_EXPORT void setContentElement(CNode *node, AST_TXML_Tag *element);
// setContentElement, read-only, content type 6 and, for a token, a text style
// (-1: none).
EQUANTO_EXPORT void markContentOperatorToken(CNode *node, AST_TXML_Tag *element, int textStyle);
// One generated token element read into line; a single node made is marked
// auxiliary and locked. Returns it (null when the reading made none or several).
EQUANTO_EXPORT CNode *appendAuxiliaryToken(CParentNode *line, const QString &elementName, const QString &text);
// The line's children replaced by those taken from source.
EQUANTO_EXPORT void replaceLineContent(CParentNode *line, CParentNode *source);
// "," with the option of comma separators, else the group separator of the
// settings' locale.
EQUANTO_EXPORT QString listSeparator();
EQUANTO_EXPORT bool isDeclareAt(AST_TXML_Compound *list, int index);
// The bracket rule: whether an operand of precedence p on side (-1 first, 1
// later, 0 unknown) needs brackets under an operator of precedence P and
// associativity A.
EQUANTO_EXPORT bool contentBracketsNeeded(int P, int A, int p, int side);
// The two given slot frames of an application re-bracketed (first side -1,
// second side 1).
EQUANTO_EXPORT void adjustFractionSlots(CFormulaNode *node, CFrameNode *first, CFrameNode *second);
// "<sep/>".
EQUANTO_EXPORT QString sepMarkText();
// The base msub of a number becomes its set-property carrier.
EQUANTO_EXPORT void markBaseSubscript(CNode *node);
// Leading bvar elements, then one condition or domainofapplication (the
// rule's qualifier, in conditions), then the rest; oneAfter when exactly one
// element follows the qualifier (both lists emptied when more do).
EQUANTO_EXPORT void splitBvarsAndCondition(AST_TXML_Compound *children, bool &oneAfter,
                                           QVector<AST_TXML_Tag *> &bvars, QVector<AST_TXML_Tag *> &conditions);
// Role texts of the nodes that stand for a bound variable, an interval bound
// and a degree: "bvar3", "interval0", "degree0".
EQUANTO_EXPORT QString bvarRoleText(int index);
EQUANTO_EXPORT QString intervalRoleText(int index);
EQUANTO_EXPORT QString degreeRoleText(int index);
// Role carrier flags: the node carries its role in the drawn formula; the
// node is kept beside the operator and refers to the carrier.
enum : int { CONTENT_ROLE_CARRIER = 0x80000, CONTENT_ROLE_REFERENCE = 0x100000 };
// Formula type of an interval whose bounds went into the scripts.
enum : int { CONTENT_KIND_SPLIT_INTERVAL = 20 };
// Line index of c in parentheses (a generated row with locked brackets) when
// its only node has a content precedence above precedence; true when done.
EQUANTO_EXPORT bool parenthesizeOperand(int index, int precedence, ApplyConversion &c);
// Sorts the qualifiers of a big operator's application into the lines
// (operator, under, over, operands ...) and answers where the scripts go:
// 0 none, 1 under (lower limit), 2 over, 3 under and over, 4 under (condition
// or an interval kept whole), 5 under (domain of application).
EQUANTO_EXPORT int placeOperatorQualifiers(CLineNode *line, ApplyConversion &c);

// The mark (in the type text) of the base 10 a logarithm without a base
// shows, and the text of that base.
EQUANTO_EXPORT QString defaultLogBaseMark();
EQUANTO_EXPORT QString defaultLogBaseText();

// The only line of the only frame of a formula; null otherwise.
EQUANTO_EXPORT CLineNode *soleInnerLine(const CNode *node);
// The first line of the first frame of a formula; null otherwise.
EQUANTO_EXPORT CLineNode *firstInnerLine(const CNode *node);

#endif // MATHMLCONTENTREADER_H
