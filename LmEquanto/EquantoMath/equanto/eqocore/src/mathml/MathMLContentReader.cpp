// Content MathML elements other than applications: the dispatcher of content
// codes; row-like elements, operator tokens and placeholders, function
// powers; piecewise; semantics and annotations; fenced lists (intervals,
// sets, lists, lambda, declarations, vectors and matrices); content tokens
// and numbers.
#include "MathMLContentReader.h"
#include "MathMLReader.h"
#include "MathMLReaderInternal.h"

#include "AST_TXML.h"
#include "CFormulaNode.h"
#include "CParentNode.h"
#include "CPlaneText.h"
#include "EqEntityQueries.h"
#include "EqGlobals.h"
#include "EqTextStyles.h"
#include "MathMLContentHelpers.h"
#include "MathMLContentTemplates.h"
#include "MathMLText.h"
#include "NameIndexTable.h"

#include <memory>

using namespace MathMLReading;

namespace {

// Callback for visitPostOrder. The data pointer leads to the mask held by setTreeBits, so it is
// good only during that visit.
void addBits(CNode *node, void *data)
{
    node->setFlag(*static_cast<int *>(data));
}

void clearBits(CNode *node, void *data)
{
    node->clearFlag(*static_cast<int *>(data));
}

// Takes a null node, so callers can pass the result of a failed read straight on.
void setTreeBits(CNode *node, int bits)
{
    if (node)
        node->visitPostOrder(addBits, &bits);
}

void clearTreeBits(CNode *node, int bits)
{
    if (node)
        node->visitPostOrder(clearBits, &bits);
}

// A child list that borrows elements of the tree being read: it hands them
// back, not deleting them, when it goes.
class BorrowedElements
{
public:
    BorrowedElements() = default;
    ~BorrowedElements() { list.detachChildren(); }
    // Copying is barred so that a single object is in charge of handing the borrowed elements
    // back.
    BorrowedElements(const BorrowedElements &) = delete;
    BorrowedElements &operator=(const BorrowedElements &) = delete;

    void append(AST_TXML_Tag *element)
    {
        if (element)
            list.addChild(element);
    }
    // Every element of from (attributes and texts skipped), in order.
    void appendElements(AST_TXML_Compound *from)
    {
        for (int i = 0; from && i < from->count(); ++i) {
            AST_TXML_Node *n = from->item(i);
            if (n && n->kind == AST_TXML_Node::KindTag)
                list.addChild(n);
        }
    }

    AST_TXML_Compound list;
};

// A content token of text alone (no attribute, no element, one text) makes
// a row whose nodes depend on nothing but the token's name, its text and the
// level of the line it is read into (the settings, styles and buttons stay as
// they are within one reading): the first row made is kept, and later ones
// are copies of it. False (no key) for any other token.
bool keptRowKey(const CLineNode *line, const AST_TXML_Tag *element, QString &key)
{
    // On false the key stays as it came in. Callers pass an empty one and hand it on to keepRow,
    // which takes an empty key to mean that nothing is to be kept.
    if ((element->attributes && element->attributes->count() > 0) || !element->children
        || element->children->count() != 1)
        return false;
    const AST_TXML_Node *only = element->children->item(0);
    if (!only || only->kind != AST_TXML_Node::KindValue || applicationFunctionUse())
        return false;
    // A leading U+0001 keeps these keys apart from those of token elements
    // (and U+0002 those of operator elements, readOperatorToken).
    const QString &text = static_cast<const AST_TXML_Value *>(only)->value;
    // The three extra characters are the leading mark, the zero that ends the name, and the level.
    // A ci holding "x" makes 1 + 2 + 1 + 1 + 1 = 6 characters.
    key.reserve(element->localName.size() + text.size() + 3);
    key += QChar(1);
    key += element->localName;
    key += QChar(0);
    key += QChar(ushort(line->level));
    key += text;
    return true;
}

// The copy of a row (or operator token) kept under key appended to line;
// null when none is kept.
CNode *appendKeptRow(CLineNode *line, const QString &key)
{
    // The kept node stays out of the line and a copy goes in, so later changes to the line cannot
    // reach the kept one. An entry with several nodes is refused, because a row or operator token
    // is one node.
    const QVector<CNode *> *kept = keptTokenNodes(key);
    if (!kept || kept->size() != 1)
        return nullptr;
    CNode *copy = MathMLReading::copyKeptNodes(*kept->first());
    if (copy)
        line->insertChild(-1, copy);
    return copy;
}

// Keeps a copy, since the row itself belongs to the line it was read into and may be changed or
// deleted with it. Callers must have finished marking the row, as later copies show just what it
// carries at this moment.
void keepRow(const QString &key, const CNode *row)
{
    if (key.isEmpty() || !row)
        return;
    if (CNode *copy = MathMLReading::copyKeptNodes(*row))
        keepTokenNodes(key, QVector<CNode *>{copy});
}

// Meant to wrap a read directly: a null result and a node of another type both give null, so one
// test afterwards covers both.
CFormulaNode *asFormula(CNode *node)
{
    return node && node->nodeType == NODE_FORMULA ? static_cast<CFormulaNode *>(node) : nullptr;
}

AST_TXML_Tag *asTag(AST_TXML_Node *node)
{
    return node && node->kind == AST_TXML_Node::KindTag ? static_cast<AST_TXML_Tag *>(node) : nullptr;
}

// The text children of a token that holds elements: blank text goes, other
// text becomes an element of the token's kind, owned by the token.
void wrapTokenText(AST_TXML_Tag *element, const QString &tokenName)
{
    if (!element->children)
        return;
    // Counts down so that a deletion does not shift the children still to be checked.
    for (int i = element->children->count() - 1; i >= 0; --i) {
        AST_TXML_Node *n = element->children->item(i);
        if (n && n->kind == AST_TXML_Node::KindValue && static_cast<AST_TXML_Value *>(n)->value.trimmed().isEmpty())
            element->children->deleteChildAt(i);
    }
    element->wrapTextChildren(tokenName, nullptr);
}

bool hasElementChild(const AST_TXML_Tag *element)
{
    if (!element || !element->children)
        return false;
    for (int i = 0; i < element->children->count(); ++i) {
        if (asTag(element->children->item(i)))
            return true;
    }
    return false;
}

// The tags remain owned by the element. The list is a snapshot and does not follow later changes
// to the children.
QVector<AST_TXML_Tag *> elementChildren(const AST_TXML_Tag *element)
{
    QVector<AST_TXML_Tag *> tags;
    if (element)
        element->getChildTags(tags);
    return tags;
}

// A missing attribute and an empty one both give empty text; callers here treat the two alike.
QString attributeText(const AST_TXML_Tag *element, const char *name)
{
    AST_TXML_Attribute *a = element ? element->getAttribute(QLatin1String(name)) : nullptr;
    return a ? a->getStringValue() : QString();
}

// The line of slot frame index of a formula; null when there is none.
CLineNode *slotLine(CNode *node, int index)
{
    // A slot is three levels deep: the formula holds frames, and a frame's first child is the
    // line. Each level is checked, so a node of another shape gives null instead of a bad cast. In
    // a script formula slot 0 is the base and slot 1 the script.
    CFormulaNode *f = asFormula(node);
    CNode *frame = f ? f->childAt(index) : nullptr;
    CNode *line = frame && frame->nodeType == NODE_FRAME ? static_cast<CParentNode *>(frame)->firstChild() : nullptr;
    return line && line->nodeType == NODE_LINE ? static_cast<CLineNode *>(line) : nullptr;
}

// The first formula in the first line of slot index.
CFormulaNode *slotFormula(CNode *node, int index)
{
    CLineNode *line = slotLine(node, index);
    if (!line)
        return nullptr;
    for (CNode *c : line->children()) {
        if (c->nodeType == NODE_FORMULA)
            return static_cast<CFormulaNode *>(c);
    }
    return nullptr;
}

// The line a template slot's content goes to: the slot's line, or the inner
// line of the empty row the slot read.
CLineNode *templateSlotLine(CNode *node, int index)
{
    // An empty slot may have been read as a row with nothing in it. Content then has to go inside
    // that row, not beside it. The row is taken only when it stands alone in the slot, has a
    // single child and its inner line is empty; in other cases the slot's own line is used.
    CLineNode *line = slotLine(node, index);
    if (line && line->childCount() == 1) {
        CFormulaNode *row = asFormula(line->firstChild());
        if (row && row->childCount() == 1 && firstInnerLine(row) && firstInnerLine(row)->childCount() == 0)
            return firstInnerLine(row);
    }
    return line;
}

// The option applies to the whole reading, the flag to one element. readSemantics sets the flag on
// its content annotation so that the choice carries down to it.
bool showHiddenMarkup(const AST_TXML_Tag *element)
{
    return globalsStorage().optionSet(OPT_SHOW_HIDDEN_MARKUP) || (element && (element->flags & TAG_SHOW_HIDDEN));
}

// A marker "|" with a script letter (an msub whose leaves are fixed parts).
CFormulaNode *appendMarker(CParentNode *line, const QString &script)
{
    MMLContent_TT_MSupSub marker(QStringLiteral("msub"));
    CFormulaNode *node = asFormula(readPresentationElement(line, marker.root));
    if (!node)
        return nullptr;
    if (CLineNode *base = templateSlotLine(node, 0))
        appendAuxiliaryToken(base, QStringLiteral("mtext"), QStringLiteral("|"));
    if (CLineNode *sub = templateSlotLine(node, 1))
        appendAuxiliaryToken(sub, QStringLiteral("mtext"), script);
    // Works on the frames one by one, so the content becomes fixed while the msub formula itself
    // is not given the flag.
    for (CNode *frame : node->children())
        setTreeBits(frame, CONTENT_FIXED_PART);
    return node;
}

} // namespace

// ---------------------------------------------------------------------------
// Shared operations

void setContentElement(CNode *node, AST_TXML_Tag *element)
{
    // Moves the names along by one: the name the node had goes to extraText and the element's name
    // takes its place. A further call pushes the older name out, so callers that need it must read
    // it before.
    if (!node || !element)
        return;
    node->content.extraText = node->content.elementName;
    node->content.elementName = element->localName;
    copyElementAttributes(node, element);
}

void markContentOperatorToken(CNode *node, AST_TXML_Tag *element, int textStyle)
{
    if (!node)
        return;
    setContentElement(node, element);
    // The status bar names the operator by its element.
    if (node->displayName.isEmpty() && element)
        node->displayName = element->localName;
    // The operator is marked as one read-only unit of the operator kind. This happens for each
    // type of node, while the text style below concerns tokens alone.
    node->setFlag(FBTN_READ_ONLY_2);
    node->content.contentKind = CONTENT_KIND_OPERATOR;
    if (node->nodeType == NODE_TOKEN && textStyle != -1) {
        // A style of -1 leaves the look alone, as do tokens that already have a look of their own
        // or a style number past the table. For the rest the look passed along is the token's own
        // when it has one, else the variable style of the current table.
        auto *token = static_cast<CPlaneText *>(node);
        if (token->styleNo != CPlaneText::OwnLookStyle && token->styleNo <= CPlaneText::LastTableStyle)
        {
            // Stands in for the style table when no current style is set, so the reference below
            // stays valid.
            static const FS_TextStyles fallback;
            EQUANTO__TheOneStyle *style = globalsStorage().currentStyle();
            const FS_TextStyles &table = style ? style->textStyles : fallback;
            token->setStyleNo(textStyle, token->ownStyle ? *token->ownStyle : table.style(EQ_STYLE_VARIABLE));
        }
    }
}

// Adds one token of the layout that is not part of the source, such as a fence or separator, and
// marks it as fixed. The text may be an entity name, for example "&larr;". Null comes back when
// the reading did not make exactly one node.
CNode *appendAuxiliaryToken(CParentNode *line, const QString &elementName, const QString &text)
{
    if (!line)
        return nullptr;
    MMLContent_TT_Token &token = sharedTokenTemplate();
    token.set(elementName, text);
    QList<CNode *> made;
    readTokenElement(line, token.root, &made);
    // The template is shared with the other readers of single tokens, so it is emptied straight
    // after use, before any return can leave the text behind.
    token.reset();
    if (made.size() != 1)
        return nullptr;
    made.first()->setFlag(CONTENT_FIXED_PART);
    return made.first();
}

// The children are collected from source before line is emptied, so source still exists when it is
// read even if it lies inside line. Passing the same line twice changes nothing; otherwise it
// would delete its own content.
void replaceLineContent(CParentNode *line, CParentNode *source)
{
    if (!line || !source || line == source)
        return;
    QList<CNode *> taken;
    source->copyChildren(taken, 0, -1, true);
    line->deleteAllChildren();
    line->insertChildren(taken, -1);
}

// Number conversion puts this on the right of the part before the separator, or on the left of the
// second part when there is no first one.
QString sepMarkText()
{
    return QStringLiteral("<sep/>");
}

// Marks the script that shows the number base, which is not content of its own. A formula in the
// script slot takes the auxiliary flag alone; when the slot holds no formula, the flag goes over
// the whole line.
void markBaseSubscript(CNode *node)
{
    if (!node)
        return;
    node->content.extraText = node->content.elementName;
    node->content.elementName = makeSetPropertyCommand(0, 1, QStringLiteral("base"), QStringLiteral("integer"));
    node->content.contentKind = CONTENT_KIND_BASE;
    if (CFormulaNode *script = slotFormula(node, 1))
        script->setFlag(CONTENT_AUXILIARY);
    else if (CLineNode *line = slotLine(node, 1))
        setTreeBits(line, CONTENT_AUXILIARY);
}

// Accepts leading bvar elements, then at most one condition or domainofapplication, then at most
// one further element. For bvar, bvar, condition, expression it gives two bvars, one condition and
// oneAfter true. For expression, bvar, condition the first loop stops at once, three elements
// remain, and both lists are emptied. Empty lists tell the caller to read the children as a plain
// list. Texts are skipped throughout.
void splitBvarsAndCondition(AST_TXML_Compound *children, bool &oneAfter, QVector<AST_TXML_Tag *> &bvars,
                            QVector<AST_TXML_Tag *> &conditions)
{
    oneAfter = false;
    bvars.clear();
    conditions.clear();
    if (!children)
        return;
    int i = 0;
    for (; i < children->count(); ++i) {
        AST_TXML_Tag *tag = asTag(children->item(i));
        if (!tag)
            continue;
        if (tag->localName != QLatin1String("bvar"))
            break;
        bvars.append(tag);
    }
    if (i < children->count()) {
        AST_TXML_Tag *tag = asTag(children->item(i));
        if (tag
            && (tag->localName == QLatin1String("condition")
                || tag->localName == QLatin1String("domainofapplication"))) {
            conditions.append(tag);
            ++i;
        }
    }
    int after = 0;
    for (; i < children->count(); ++i) {
        if (asTag(children->item(i)))
            ++after;
    }
    // More than one element left over means the children do not have the form of a rule, so what
    // was collected is dropped again.
    if (after > 1) {
        bvars.clear();
        conditions.clear();
    } else if (after == 1) {
        oneAfter = true;
    }
}

// Unlike setContentElement this takes the name separately and sets the kind as well. Number
// conversion uses it to put "cn" on a node made from a template. The previous name moves to
// extraText here too.
void CLineNode::setContentInfoWithType(CNode *node, AST_TXML_Tag *element, const QString &name, int type)
{
    if (!node)
        return;
    node->content.extraText = node->content.elementName;
    node->content.elementName = name;
    node->content.contentKind = qint8(type);
    copyElementAttributes(node, element);
}

// ---------------------------------------------------------------------------
// Dispatch

CNode *readContentElement(CLineNode *line, int code, AST_TXML_Tag *element)
{
    if (!line || !element)
        return nullptr;
    // Codes not named here are read as operator tokens at the end. One that has no token kind or
    // text gives null there.
    switch (code) {
    case MML_cn:
        return line->convertNumber(element);
    case MML_ci:
        return line->convertIdentifier(element);
    case MML_csymbol:
        return line->convertSymbol(element);
    case MML_apply:
    case MML_reln:
    case MML_condition:
        return line->readApply(code, element);
    case MML_interval:
        return line->convertInterval(code, element);
    case MML_declare:
        return line->convertDeclare(code, element);
    case MML_lambda:
        return line->convertLambda(code, element);
    case MML_set:
    case MML_list:
        return line->convertSetOrList(code, element);
    case MML_vector:
        return line->convertVectorOrMatrix(element, QString());
    case MML_matrix:
        return line->convertVectorOrMatrix(element, QStringLiteral("matrixrow"));
    case MML_inverse:
    case MML_transpose:
    case MML_selector:
        return line->readOperatorPlaceholder(element);
    case MML_piecewise:
        return line->readPiecewise(element);
    case MML_piece:
    case MML_otherwise:
        return line->readPiece(element);
    case MML_laplacian:
    case MML_variance:
        return line->readFunctionPower(code, element);
    case MML_fn:
    case MML_domainofapplication:
    case MML_lowlimit:
    case MML_uplimit:
    case MML_bvar:
    case MML_degree:
    case MML_logbase:
    case MML_momentabout:
    case MML_matrixrow:
        return line->readAsRow(code, element);
    case MML_annotation:
        return line->readAnnotation(element);
    case MML_semantics:
        return line->readSemantics(element);
    case MML_annotation_xml:
        return line->readAnnotationXml(element);
    // A separator has meaning only between the parts of a number, where convertNumber deals with
    // it. By itself it adds nothing.
    case MML_sep:
        return nullptr;
    default:
        break;
    }
    // Has to come before the general case: with the option on, these functions are shown as a
    // power of the direct function, and with it off they are read as operator tokens.
    if (code >= MML_arcsin && code <= MML_arctanh && globalsStorage().optionSet(OPT_ARC_AS_INVERSE))
        return line->readFunctionPower(code, element);
    static const int functionStyled[] = {
        MML_ident, MML_domain, MML_codomain, MML_image, MML_quotient, MML_divide, MML_max, MML_min, MML_power,
        MML_rem, MML_root, MML_gcd, MML_abs, MML_conjugate, MML_arg, MML_lcm, MML_floor, MML_ceiling,
        MML_divergence, MML_curl, MML_card, MML_limit, MML_mean, MML_median, MML_mode, MML_determinant};
    // Codes in this range or in the list above get the function text style. The others pass -1,
    // which makes markContentOperatorToken leave the style as it is.
    bool function = code >= MML_ln && code <= MML_arctanh;
    for (int c : functionStyled)
        function = function || c == code;
    return line->readOperatorToken(code, element, function ? EQ_STYLE_FUNCTION : -1);
}

// ---------------------------------------------------------------------------
// Rows, placeholders, operator tokens, function powers

CNode *CLineNode::readAsRow(int code, AST_TXML_Tag *element)
{
    Q_UNUSED(code);
    // A row is made of elements, so an element with nothing but text is refused before anything is
    // added to the line.
    if (!element || hasOnlyTextChildren(element))
        return nullptr;
    // The texts are removed from the source element itself. The elements are then only borrowed
    // for the reading and go back when row leaves its scope.
    element->deleteTextChildren();
    BorrowedElements row;
    row.appendElements(element->children);
    CFormulaNode *node = readMrowOf(this, &row.list);
    if (!node)
        return nullptr;
    setContentElement(node, element);
    node->content.contentKind = CONTENT_KIND_PART;
    node->inheritContentFlags();
    return node;
}

// Gives null unless the line is flagged as reading an operator. There it adds a token with a fixed
// text, while the element's real name is kept in the content fields, so the operator can still be
// recognised.
CNode *CLineNode::readOperatorPlaceholder(AST_TXML_Tag *element)
{
    if (!element || !hasFlag(LINE_READING_OPERATOR))
        return nullptr;
    MMLContent_TT_Token &token = sharedTokenTemplate();
    token.set(QStringLiteral("FBL_TAG_mi"), QStringLiteral("z"));
    QList<CNode *> made;
    readTokenElement(this, token.root, &made);
    token.reset();
    if (made.size() != 1)
        return nullptr;
    CNode *node = made.first();
    setContentElement(node, element);
    node->setFlag(FBTN_READ_ONLY_2);
    node->content.contentKind = CONTENT_KIND_OPERATOR;
    return node;
}

CNode *CLineNode::readOperatorToken(int code, AST_TXML_Tag *element, int textStyle)
{
    // An operator element without attributes and children ("<plus/>") makes
    // the same token wherever it stands at one level: the first is kept.
    QString key;
    // Attributes rule an operator out because they can change its text, as the type attribute does
    // for tendsto. Nothing is kept either while an application's function is in use. The key then
    // stays empty and keepRow ignores it.
    if (element && !(element->attributes && element->attributes->count() > 0)
        && !(element->children && element->children->count() > 0) && !applicationFunctionUse()) {
        key.reserve(element->localName.size() + 3);
        key += QChar(2);
        key += element->localName;
        // The style is raised by one so that -1 becomes 0 and fits a character. For plus at level
        // 0 without a style, the key is the mark, "plus", 0 and 0: seven characters, as reserved.
        key += QChar(ushort(textStyle + 1));
        key += QChar(ushort(level));
        if (CNode *copy = appendKeptRow(this, key))
            return copy;
    }
    QString kind, text;
    // Asked before the template is touched, so an operator without a token leaves the line as it
    // was.
    if (!contentOperatorToken(code, element, kind, text))
        return nullptr;
    MMLContent_TT_Token &token = sharedTokenTemplate();
    token.set(kind, text);
    QList<CNode *> made;
    readTokenElement(this, token.root, &made);
    token.reset();
    if (made.size() != 1)
        return nullptr;
    // Marking comes before keeping, so that copies made later carry the operator's name, flags and
    // style as well.
    markContentOperatorToken(made.first(), element, textStyle);
    keepRow(key, made.first());
    return made.first();
}

// Shows a function as a base with an exponent, for example an inverse function written as a power.
// The two texts come from the function table; a result other than 0 means there are none for this
// code, and nothing is added.
CNode *CLineNode::readFunctionPower(int code, AST_TXML_Tag *element)
{
    QString base, exponent;
    if (contentFunctionText(code, base, exponent) != 0)
        return nullptr;
    MMLContent_TT_MSup power(QStringLiteral("msup"));
    power.setBaseText(base);
    power.setScriptText(exponent);
    CNode *node = readPresentationElement(this, power.root);
    power.setBaseText(QString());
    power.setScriptText(QString());
    if (!node)
        return nullptr;
    // Fixes the whole tree and then lifts the flag from the top node, so the base and exponent are
    // fixed parts of an operator that is not itself a fixed part.
    setTreeBits(node, CONTENT_FIXED_PART);
    node->clearFlag(CONTENT_FIXED_PART);
    setContentElement(node, element);
    node->setFlag(FBTN_READ_ONLY_2);
    node->content.contentKind = CONTENT_KIND_OPERATOR;
    return node;
}

// ---------------------------------------------------------------------------
// piecewise

CNode *CLineNode::readPiecewise(AST_TXML_Tag *element)
{
    if (!element || !hasElementChild(element))
        return nullptr;
    element->deleteTextChildren();
    MMLContent_TT_mrow empty;
    // The layout is an opening brace around a table with two columns, a value and its condition.
    // The brace is built first and supplies the line into which the table is read.
    CFormulaNode *brace = readByTemplateName(this, QStringLiteral("{"), empty.root);
    if (!brace)
        return nullptr;
    CLineNode *inner = firstInnerLine(brace);
    if (!inner)
        return brace;
    QVector<AST_TXML_Tag *> entries;
    AST_TXML_Tag *otherwise = nullptr;
    // The otherwise entry goes last wherever it stood in the source, and the last one counts if
    // there are several. Elements of other names are passed over.
    for (AST_TXML_Tag *tag : elementChildren(element)) {
        if (tag->localName == QLatin1String("piece"))
            entries.append(tag);
        else if (tag->localName == QLatin1String("otherwise"))
            otherwise = tag;
    }
    if (otherwise)
        entries.append(otherwise);
    // Tested before the table is built, so an oversized input costs no cells. The message appears
    // inside the brace, which is returned without the piecewise marks.
    if (entries.size() > limits().maxChildren) {
        insertErrorNode(inner, tooManyChildrenMessage(element->localName));
        return brace;
    }
    MMLContent_TT_Vector rows(QStringList{QStringLiteral("columnalign"), QStringLiteral("left")});
    rows.makeRows(entries.size());
    CFormulaNode *table = asFormula(readPresentationElement(inner, rows.root));
    rows.release();
    // Cells are addressed by number below, so a table of another shape is left unfilled.
    if (!table || table->childCount() != 2 * entries.size())
        return brace;
    // Only the left cells are read into here: three entries make six cells, and their values go to
    // cells 0, 2 and 4. readPiece fills the condition cell to the right itself.
    for (int i = 0; i < entries.size(); ++i) {
        CNode *cell = table->childAt(2 * i);
        CNode *line = cell && cell->nodeType == NODE_FRAME ? static_cast<CParentNode *>(cell)->firstChild() : nullptr;
        if (line && line->nodeType == NODE_LINE)
            static_cast<CLineNode *>(line)->readMathML(entries.at(i));
    }
    // The brace alone stands for the piecewise element, with binding class 1 and no associativity.
    // The table inside loses its element name and remains a mere part of it.
    setContentElement(brace, element);
    brace->content.contentFlagA = 1;
    brace->content.contentFlagB = 0;
    brace->content.contentKind = CONTENT_KIND_PART;
    table->content.elementName.clear();
    table->content.contentKind = CONTENT_KIND_PART;
    return brace;
}

CNode *CLineNode::readPiece(AST_TXML_Tag *element)
{
    if (!element || !hasElementChild(element))
        return nullptr;
    element->deleteTextChildren();
    const QVector<AST_TXML_Tag *> parts = elementChildren(element);
    // The value goes into the current line, which readPiecewise has chosen as the left cell of a
    // table row.
    CFormulaNode *value = readEmptyMrow(this);
    if (!value)
        return nullptr;
    if (CLineNode *inner = firstInnerLine(value)) {
        if (!parts.isEmpty()) {
            appendAuxiliaryToken(inner, QStringLiteral("mo"), QStringLiteral("&ThickSpace;"));
            inner->readMathML(parts.first());
        }
    }
    // The condition belongs in the next cell, reached from this line through its frame and the
    // frame's successor. When there is no such cell, for a piece outside a table, only the value
    // is built.
    CNode *frame = parent;
    CNode *next = frame ? frame->next : nullptr;
    CNode *nextLine = next && next->nodeType == NODE_FRAME ? static_cast<CParentNode *>(next)->firstChild() : nullptr;
    if (!nextLine || nextLine->nodeType != NODE_LINE)
        return value;
    auto *conditionLine = static_cast<CLineNode *>(nextLine);
    CFormulaNode *condition = readEmptyMrow(conditionLine);
    if (CLineNode *inner = firstInnerLine(condition)) {
        // An otherwise entry has no condition, so its right cell shows the word instead. For a
        // piece the second child is the condition, and further children are not read.
        if (element->localName == QLatin1String("otherwise"))
            appendAuxiliaryToken(inner, QStringLiteral("mtext"), QStringLiteral("otherwise"));
        else if (parts.size() > 1)
            inner->readMathML(parts.at(1));
    }
    // Both halves carry the same element and are told apart by their kind. Class 15 is the loosest
    // one operatorPrecedenceClass gives.
    for (CFormulaNode *n : {value, condition}) {
        if (!n)
            continue;
        setContentElement(n, element);
        n->content.contentFlagA = 15;
        n->content.contentFlagB = 0;
        n->content.contentKind = n == value ? CONTENT_KIND_PIECE_VALUE : CONTENT_KIND_PIECE_CONDITION;
    }
    return value;
}

// ---------------------------------------------------------------------------
// semantics and annotations

CNode *CLineNode::readAnnotation(AST_TXML_Tag *element)
{
    if (!element)
        return nullptr;
    CFormulaNode *row = readEmptyMrow(this, true);
    if (!row)
        return nullptr;
    setContentElement(row, element);
    // Depth is counted from the element again, so the indentation of the stored text does not
    // depend on how deeply the annotation was nested. Only the children are written, without the
    // annotation's own tag.
    element->setDepth(0);
    QString text;
    if (element->children) {
        element->children->setDepth(0);
        element->children->writeXml(text, TXML_WRITE_INDENT_ONE);
    }
    // The stored text ends in a line break, and one that also begins with a line break gets U+0001
    // after it. A break followed by "ab" thus becomes break, "ab", break, U+0001. Text without a
    // leading break gets no such mark.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    if (text.startsWith(QLatin1Char('\n')))
        text += QChar(0x0001);
    row->content.mathmlTemplate = text;
    row->content.contentKind = CONTENT_KIND_ANNOTATION;
    return row;
}

CNode *CLineNode::readAnnotationXml(AST_TXML_Tag *element)
{
    if (!element)
        return nullptr;
    const QString encoding = attributeText(element, "encoding");
    // Presentation markup can be shown as a formula at any time, content markup only while hidden
    // markup is shown. Any other encoding is kept as text by readAnnotation. The local variable
    // hides the helper function of the same name within this method.
    const bool asFormula = encoding == QLatin1String("MathML-Presentation")
                           || (encoding == QLatin1String("MathML-Content") && showHiddenMarkup(element));
    if (!asFormula)
        return readAnnotation(element);
    if (!element->children)
        return nullptr;
    CFormulaNode *row = readEmptyMrow(this, true);
    if (!row)
        return nullptr;
    // The children are read straight into the inner line of the new row, so they stay grouped
    // under the annotation.
    if (CLineNode *inner = firstInnerLine(row))
        inner->insertRange(element->children, 0);
    setContentElement(row, element);
    setContentElement(row, element);
    row->content.contentKind = CONTENT_KIND_PART;
    return row;
}

CNode *CLineNode::readSemantics(AST_TXML_Tag *element)
{
    if (!element || !hasElementChild(element))
        return nullptr;
    element->deleteTextChildren();
    const QVector<AST_TXML_Tag *> parts = elementChildren(element);
    if (parts.isEmpty())
        return nullptr;
    // The first element is the expression and the rest describe it. When two annotation-xml
    // elements share an encoding, the later one is used. All further elements are collected in
    // their order.
    AST_TXML_Tag *expression = parts.first();
    AST_TXML_Tag *presentation = nullptr;
    AST_TXML_Tag *contentAnnotation = nullptr;
    QVector<AST_TXML_Tag *> others;
    for (int i = 1; i < parts.size(); ++i) {
        AST_TXML_Tag *tag = parts.at(i);
        const QString encoding = attributeText(tag, "encoding");
        if (tag->localName == QLatin1String("annotation-xml") && encoding == QLatin1String("MathML-Presentation"))
            presentation = tag;
        else if (tag->localName == QLatin1String("annotation-xml") && encoding == QLatin1String("MathML-Content"))
            contentAnnotation = tag;
        else
            others.append(tag);
    }
    // The flag has to be on the element before it is read below, as the reading is what looks at
    // the element.
    if (isMrowTag(expression->localName))
        expression->flags |= TAG_KEEP_AS_ROW;
    // The expression is read into a temporary line of the same level as this one, since its
    // precedence is wanted before the row exists. Its nodes are moved into the row afterwards.
    CLineNode mainLine;
    mainLine.setLevel(level);
    mainLine.readMathML(expression);
    const bool shown = showHiddenMarkup(element);

    CLineNode contentLine;
    contentLine.setLevel(level);
    int precedence = 0, associativity = 0;
    // Read even when it will not be shown: its first node supplies the precedence and
    // associativity, and its nodes go to the hidden line.
    if (contentAnnotation) {
        if (shown)
            contentAnnotation->flags |= TAG_SHOW_HIDDEN;
        contentLine.readMathML(contentAnnotation);
        if (CNode *first = contentLine.firstChild()) {
            precedence = first->content.contentFlagA;
            associativity = first->content.contentFlagB;
        }
    }
    // A content annotation kept as text says nothing: the expression's own.
    if (precedence == 0 && mainLine.firstChild()) {
        CNode *first = mainLine.firstChild();
        precedence = first->content.contentFlagA;
        associativity = first->content.contentFlagB;
    }

    // Created on the heap because the row takes it over as its companion. Until then each way out
    // has to delete it, as the branch without a row does.
    auto *hidden = new CLineNode();
    hidden->setLevel(level);
    // Annotations that are shown go into the visible row further down, so here they are left out.
    // The remaining elements go to the hidden line in both cases.
    if (!shown) {
        if (presentation)
            hidden->readMathML(presentation);
        hidden->appendChildrenOf(&contentLine);
    }
    for (AST_TXML_Tag *other : others)
        hidden->readMathML(other);

    CFormulaNode *row = readEmptyMrow(this, true);
    CLineNode *inner = firstInnerLine(row);
    if (!row || !inner) {
        delete hidden;
        return row;
    }
    inner->appendChildrenOf(&mainLine);
    row->content.contentKind = CONTENT_KIND_SEMANTICS;
    // Shown annotations follow the expression in one line, each behind its own marker: P before
    // presentation, C before content.
    if (shown) {
        if (presentation) {
            appendMarker(inner, QStringLiteral("P"));
            inner->readMathML(presentation);
        }
        if (contentAnnotation) {
            appendMarker(inner, QStringLiteral("C"));
            inner->appendChildrenOf(&contentLine);
        }
    }
    row->setCompanion(hidden);
    setContentElement(row, element);
    // The row passes on the precedence and associativity found for its content, so that it can be
    // judged like that content when it stands inside another operation.
    row->content.contentFlagA = qint8(precedence);
    row->content.contentFlagB = qint8(associativity);
    return row;
}

// ---------------------------------------------------------------------------
// Fenced lists

CFormulaNode *CLineNode::buildFencedList(const FencedListRecord &record)
{
    // Builds operator text, opening fence, children with separators and closing fence, in that
    // order. The empty texts of a record leave out their part. Callers set the element name and
    // kind on the row afterwards.
    const int count = record.children ? record.children->count() : 0;
    QStringList table;
    if (!record.separators.isEmpty()) {
        table = record.separators;
        // Short separator lists are filled up with the default. With ":" given, "," as default and
        // three children, the table becomes ":", ",", ",".
        while (table.size() < count)
            table.append(record.defaultSeparator);
    } else {
        for (int i = 0; i < count; ++i)
            table.append(record.defaultSeparator);
    }
    CFormulaNode *row = readEmptyMrow(this, true);
    CLineNode *line = firstInnerLine(row);
    if (!line)
        return row;
    if (!record.operatorText.isEmpty())
        appendAuxiliaryToken(line, QStringLiteral("mo"), record.operatorText);
    if (!record.open.isEmpty())
        appendAuxiliaryToken(line, QStringLiteral("mo"), record.open);
    // The lists that may be given by a rule put a bar before their condition
    // or domain.
    const bool ruleList = record.code == MML_set || record.code == MML_list || record.code == MML_matrix
                          || record.code == MML_vector;
    int positions = 0;
    for (int e = 0; e < count; ++e) {
        AST_TXML_Tag *child = asTag(record.children->item(e));
        if (e >= 1) {
            // A condition or domain in such a list takes a bar in place of the separator. It is
            // tested before the other cases, and only from the second child on, as a bar needs
            // something before it.
            if (ruleList && child
                && (child->localName == QLatin1String("condition")
                    || child->localName == QLatin1String("domainofapplication"))) {
                if (record.bvars.isEmpty()) {
                    appendAuxiliaryToken(line, QStringLiteral("mo"), QStringLiteral("|"));
                } else {
                    // With bound variables to show, the bar becomes the base of a subscript that
                    // lists them, divided by the default separator: a bar with "x, y" below it.
                    MMLContent_TT_MSupSub bar(QStringLiteral("msub"));
                    CFormulaNode *node = asFormula(readPresentationElement(line, bar.root));
                    if (node) {
                        if (CLineNode *sub = templateSlotLine(node, 1)) {
                            for (int b = 0; b < record.bvars.size(); ++b) {
                                if (b > 0)
                                    appendAuxiliaryToken(sub, QStringLiteral("mo"), record.defaultSeparator);
                                sub->readMathML(record.bvars.at(b));
                            }
                        }
                        if (CLineNode *base = templateSlotLine(node, 0))
                            appendAuxiliaryToken(base, QStringLiteral("mtext"), QStringLiteral("|"));
                        // The name of the script formula moves to extraText and the template text
                        // takes over as the mark of this kind of bar, so that it is not taken for
                        // a subscript from the source.
                        node->content.extraText = node->content.elementName;
                        node->content.elementName.clear();
                        node->content.mathmlTemplate = QStringLiteral("|sep4bvar");
                        node->content.contentKind = CONTENT_KIND_PART;
                    }
                }
            } else if (record.code == MML_interval) {
                // An interval has one separator, between its first two children. Further children
                // follow without any.
                if (e == 1)
                    appendAuxiliaryToken(line, QStringLiteral("mo"), record.defaultSeparator);
            } else {
                // The separator at index e stands before child e, so entry 0 of the table is not
                // used. For a lambda with bvar, domain and expression the table ",", ":", ","
                // gives x : D , e.
                const QString sep = e < table.size() ? table.at(e) : record.defaultSeparator;
                if (!sep.isEmpty())
                    appendAuxiliaryToken(line, QStringLiteral("mo"), sep);
            }
        }
        // Only elements are read and counted. A text child takes up an index but no position,
        // which is why callers remove texts first.
        if (child) {
            line->readMathML(child);
            ++positions;
        }
    }
    if (record.code == MML_interval && positions < 2) {
        // Fills an interval up to two ends with empty rows. With no child it becomes [ _ , _ ].
        // With one, the loop starts at 1 and adds the separator and a single place.
        for (int p = positions; p < 2; ++p) {
            if (p >= 1)
                appendAuxiliaryToken(line, QStringLiteral("mo"), record.defaultSeparator);
            if (CFormulaNode *place = readEmptyMrow(line, true)) {
                place->content.elementName.clear();
                place->content.contentKind = CONTENT_KIND_PART;
            }
        }
    }
    if (!record.close.isEmpty())
        appendAuxiliaryToken(line, QStringLiteral("mo"), record.close);
    return row;
}

CNode *CLineNode::convertInterval(int code, AST_TXML_Tag *element)
{
    if (!element)
        return nullptr;
    element->deleteTextChildren();
    FencedListRecord record;
    record.code = code;
    // Gives the record a list to point to when the element has no children. It must live until
    // buildFencedList has returned.
    AST_TXML_Compound empty;
    record.children = element->children ? element->children : &empty;
    const QString closure = attributeText(element, "closure");
    record.open = QStringLiteral("[");
    record.close = QStringLiteral("]");
    // Square brackets are the default, so a missing, "closed" or unknown value keeps both.
    // "open-closed" changes the left fence only and gives ( ].
    if (closure == QLatin1String("open")) {
        record.open = QStringLiteral("(");
        record.close = QStringLiteral(")");
    } else if (closure == QLatin1String("open-closed")) {
        record.open = QStringLiteral("(");
    } else if (closure == QLatin1String("closed-open")) {
        record.close = QStringLiteral(")");
    }
    record.defaultSeparator = QStringLiteral(",");
    CFormulaNode *node = buildFencedList(record);
    if (node) {
        setContentElement(node, element);
        node->content.contentKind = CONTENT_KIND_PART;
    }
    return node;
}

CNode *CLineNode::convertDeclare(int code, AST_TXML_Tag *element)
{
    if (!element)
        return nullptr;
    element->deleteTextChildren();
    FencedListRecord record;
    record.code = code;
    AST_TXML_Compound empty;
    record.children = element->children ? element->children : &empty;
    record.operatorText = contentOperatorText(code, element);
    if (record.operatorText.isEmpty())
        record.operatorText = QStringLiteral("declare:");
    // The arrow stands between the declared name and its value, as in: declare: f &larr;
    // definition.
    record.defaultSeparator = QStringLiteral("&larr;");
    CFormulaNode *node = buildFencedList(record);
    if (!node)
        return nullptr;
    setContentElement(node, element);
    node->content.contentKind = CONTENT_KIND_PART;
    // A declaration is not displayed unless hidden markup is shown. It stays in the line with its
    // content locked, so that it is not lost.
    if (!showHiddenMarkup(element)) {
        for (CNode *c : node->children())
            setTreeBits(c, CONTENT_LOCKED);
        node->setFlag(FBTN_HIDDEN | FBTN_HIDDEN_TEMPLATE);
    }
    return node;
}

CNode *CLineNode::buildRestrictionForm(int code, AST_TXML_Compound *children)
{
    Q_UNUSED(code);
    MMLContent_TT_MSupSub restriction(QStringLiteral("msub"));
    CFormulaNode *node = asFormula(readPresentationElement(this, restriction.root));
    if (!node)
        return nullptr;
    // The children are taken by position, so texts must have been removed beforehand, as
    // convertLambda does. The domain comes first in the source but is shown second, as the
    // subscript.
    AST_TXML_Tag *domain = asTag(children ? children->item(0) : nullptr);
    AST_TXML_Tag *function = asTag(children ? children->item(1) : nullptr);
    CLineNode *base = templateSlotLine(node, 0);
    // The function has to be read before the bar is appended, so that the bar stands behind it: f,
    // then the bar, with D below. When one of the two is missing, neither is read and only the bar
    // appears.
    if (domain && function) {
        if (base)
            base->readMathML(function);
        if (CLineNode *sub = templateSlotLine(node, 1))
            sub->readMathML(domain);
        clearTreeBits(node, CONTENT_LOCKED);
    }
    if (base)
        appendAuxiliaryToken(base, QStringLiteral("mtext"), QStringLiteral("|"));
    return node;
}

CNode *CLineNode::convertLambda(int code, AST_TXML_Tag *element)
{
    if (!element)
        return nullptr;
    element->deleteTextChildren();
    FencedListRecord record;
    record.code = code;
    AST_TXML_Compound empty;
    record.children = element->children ? element->children : &empty;
    record.open = QStringLiteral("(");
    record.close = QStringLiteral(")");
    record.defaultSeparator = QStringLiteral(",");
    record.operatorText = contentOperatorText(code, element);
    if (record.operatorText.isEmpty())
        record.operatorText = QStringLiteral("&lambda;");
    int firstDomain = -1;
    for (int i = 0; i < record.children->count(); ++i) {
        // A separator is noted for each child by index and is shown before that child. A domain
        // gets a colon, so it reads as the range of the variable before it.
        AST_TXML_Tag *tag = asTag(record.children->item(i));
        const bool domain = tag && tag->localName == QLatin1String("domainofapplication");
        record.separators.append(domain ? QStringLiteral(":") : QStringLiteral(","));
        if (domain && firstDomain < 0)
            firstDomain = i;
    }
    // A domain followed by just one other child has no bound variable. It says that a function is
    // restricted to the domain, which has its own notation. Any other combination is listed in
    // parentheses.
    if (firstDomain == 0 && record.children->count() == 2) {
        CNode *node = buildRestrictionForm(code, record.children);
        if (node) {
            setContentElement(node, element);
            node->content.contentKind = CONTENT_KIND_RESTRICTION;
        }
        return node;
    }
    CFormulaNode *node = buildFencedList(record);
    if (node) {
        setContentElement(node, element);
        node->content.contentKind = CONTENT_KIND_PART;
    }
    return node;
}

namespace {

// A list of things between fences that may be given by a rule: bound
// variables, a condition and the expression (set, list, and a matrix given by
// a rule in parentheses).
CNode *readListByRule(CLineNode *self, int code, AST_TXML_Tag *element, const QString &open, const QString &close)
{
    if (!element)
        return nullptr;
    FencedListRecord record;
    record.code = code;
    record.open = open;
    record.close = close;
    record.defaultSeparator = QStringLiteral(",");
    // An element without child elements shows the two fences with nothing between them.
    if (!hasElementChild(element)) {
        CFormulaNode *row = readEmptyMrow(self, true);
        if (CLineNode *line = firstInnerLine(row)) {
            appendAuxiliaryToken(line, QStringLiteral("mo"), record.open);
            appendAuxiliaryToken(line, QStringLiteral("mo"), record.close);
        }
        if (row) {
            setContentElement(row, element);
            row->content.contentKind = CONTENT_KIND_PART;
        }
        return row;
    }
    element->deleteTextChildren();
    // Checked before any node is built. The message goes into the line directly, and null tells
    // the caller that there is no node. The children cannot be null here, as an element child has
    // been found.
    if (element->children->count() > limits().maxChildren) {
        insertErrorNode(self, tooManyChildrenMessage(element->localName));
        return nullptr;
    }
    bool oneAfter = false;
    QVector<AST_TXML_Tag *> bvars, conditions;
    splitBvarsAndCondition(element->children, oneAfter, bvars, conditions);
    int kind = CONTENT_KIND_PART;
    CFormulaNode *node = nullptr;
    // Without both a bound variable and a condition there is no rule, and the children are listed
    // in source order, for example {1, 2, 3}.
    if (bvars.isEmpty() || conditions.isEmpty()) {
        record.children = element->children;
        node = self->buildFencedList(record);
    } else {
        kind = CONTENT_KIND_SET_BUILDER;
        // The list borrows the elements; it is emptied before it goes.
        AST_TXML_Compound list;
        record.children = &list;
        // The source order is bound variables, condition, expression, but the expression is shown
        // first: { x + 1 | condition }. The last element is the expression, because
        // splitBvarsAndCondition found exactly one after the condition.
        if (oneAfter) {
            QVector<AST_TXML_Tag *> tags = elementChildren(element);
            list.addChild(tags.last());
            bool allMarked = true;
            for (AST_TXML_Tag *b : bvars)
                allMarked = allMarked && (b->flags & TAG_SHOW_HIDDEN);
            // The bound variables are normally kept out of sight in a companion line. They are
            // shown as a subscript of the bar when the option is on or when all of them carry the
            // flag.
            if (!globalsStorage().optionSet(OPT_SHOW_HIDDEN_MARKUP) && !allMarked) {
                auto *hidden = new CLineNode();
                hidden->setLevel(self->level);
                for (AST_TXML_Tag *b : bvars)
                    hidden->readAsRow(MML_bvar, b);
                list.addChild(conditions.first());
                node = self->buildFencedList(record);
                // The companion passes to the node only if it holds something. Otherwise, or if no
                // node was made, it is deleted here because nothing else owns it.
                if (node && hidden->childCount() > 0)
                    node->setCompanion(hidden);
                else
                    delete hidden;
            } else {
                list.addChild(conditions.first());
                record.bvars = bvars;
                node = self->buildFencedList(record);
            }
        } else {
            // With no expression the bound variables themselves stand before the bar, as in {x, y
            // | condition}.
            for (AST_TXML_Tag *b : bvars)
                list.addChild(b);
            list.addChild(conditions.first());
            node = self->buildFencedList(record);
        }
        list.detachChildren();
    }
    if (node) {
        setContentElement(node, element);
        node->content.contentKind = qint8(kind);
    }
    return node;
}

} // namespace

CNode *CLineNode::convertSetOrList(int code, AST_TXML_Tag *element)
{
    const bool set = code == MML_set;
    return readListByRule(this, code, element, set ? QStringLiteral("{") : QStringLiteral("["),
                          set ? QStringLiteral("}") : QStringLiteral("]"));
}

// Shows an empty pair of parentheses for a vector or matrix without usable entries, leaving an
// empty place inside to be filled.
CNode *CLineNode::convertFencedFallback(AST_TXML_Tag *element)
{
    MMLContent_TT_mfenced fence;
    MMLContent_TT_mrow empty;
    empty.keepIfEmpty();
    fence.setChild(empty.root);
    CNode *node = readPresentationElement(this, fence.root);
    // The row belongs to the other template, so the fence lets go of it before the two are
    // destroyed.
    fence.release();
    if (!node)
        return nullptr;
    if (CFormulaNode *slot = slotFormula(node, 0)) {
        slot->content.elementName.clear();
        slot->content.contentKind = CONTENT_KIND_PART;
    }
    setContentElement(node, element);
    node->content.contentKind = CONTENT_KIND_PART;
    return node;
}

CNode *CLineNode::convertVectorOrMatrix(AST_TXML_Tag *element, const QString &rowName)
{
    if (!element)
        return nullptr;
    // A vector or matrix given by a rule (its entries an expression of bound
    // variables over a condition or a domain) holds no rows: it is read like
    // a set given by a rule, in parentheses.
    for (AST_TXML_Tag *tag : elementChildren(element)) {
        if (tag->localName == QLatin1String("bvar") || tag->localName == QLatin1String("condition")
            || tag->localName == QLatin1String("domainofapplication"))
            return readListByRule(this, rowName.isEmpty() ? MML_vector : MML_matrix, element, QStringLiteral("("),
                                  QStringLiteral(")"));
    }
    QVector<AST_TXML_Tag *> collected;
    qint64 cells = 0;
    // For a matrix the collecting stops at the first child that is not a row, so rows after it are
    // not taken. An empty row still counts as one cell: rows of three and of no entries make 4. A
    // vector counts one cell per child.
    for (AST_TXML_Tag *tag : elementChildren(element)) {
        if (!rowName.isEmpty() && tag->localName != rowName)
            break;
        collected.append(tag);
        cells += rowName.isEmpty() ? 1 : qMax(1, elementChildren(tag).size());
    }
    // Bounded before anything is built: a table of that many cells is refused.
    if (cells > limits().maxChildren) {
        insertErrorNode(this, tooManyChildrenMessage(element->localName));
        return nullptr;
    }
    if (collected.isEmpty())
        return convertFencedFallback(element);
    CFormulaNode *row = readEmptyMrow(this, true);
    CLineNode *line = firstInnerLine(row);
    if (!row || !line) {
        // The unusable row has to leave the line before the fallback adds its own node, or both
        // would stand there.
        if (row) {
            deleteChildAt(indexOf(row));
        }
        return convertFencedFallback(element);
    }
    appendAuxiliaryToken(line, QStringLiteral("mo"), QStringLiteral("("));
    // The template borrows the collected elements for one reading and is released at once, as they
    // remain part of the source tree.
    MMLContent_TT_Vector table;
    table.fillRows(collected, !rowName.isEmpty());
    CNode *tableNode = readPresentationElement(line, table.root);
    table.release();
    if (tableNode) {
        // Without a name the table is just a part of the row, which carries the element's name and
        // attributes.
        tableNode->content.elementName.clear();
        tableNode->content.contentKind = CONTENT_KIND_PART;
    }
    appendAuxiliaryToken(line, QStringLiteral("mo"), QStringLiteral(")"));
    setContentElement(row, element);
    row->content.contentKind = rowName.isEmpty() ? CONTENT_KIND_PART : CONTENT_KIND_MATRIX;
    return row;
}

// ---------------------------------------------------------------------------
// Content tokens and numbers

CNode *CLineNode::convertSymbol(AST_TXML_Tag *element)
{
    // The two differ only in the token they become, which is decided there by the element's name.
    return convertIdentifier(element);
}

// Reads the element as a presentation token by renaming it for the time of the reading and then
// restoring it. Nothing between the change and the restoring may return early, or the source tree
// would keep the wrong name and attributes.
CNode *CLineNode::convertIdentifier(AST_TXML_Tag *element)
{
    if (!element)
        return nullptr;
    QString key;
    if (keptRowKey(this, element, key)) {
        if (CNode *copy = appendKeptRow(this, key))
            return copy;
    }
    const QString name = element->localName;
    const QString tokenName = name == QLatin1String("csymbol") ? QStringLiteral("mo") : QStringLiteral("mi");
    const QString type = attributeText(element, "type");
    // A vector or matrix identifier is set in bold. The attribute goes into a temporary list, so
    // it is not written into the source element.
    const bool bold = name == QLatin1String("ci") && (type == QLatin1String("vector") || type == QLatin1String("matrix"));
    const bool elements = hasElementChild(element);

    AST_TXML_Compound *ownAttributes = element->attributes;
    std::unique_ptr<AST_TXML_Compound> temporary;
    if (bold) {
        temporary.reset(new AST_TXML_Compound());
        temporary->addChild(new AST_TXML_Attribute(QStringLiteral("mathvariant"), QStringLiteral("bold")));
    }
    // A token holding elements reads as the row of them. The row borrows
    // elements only: the reading drops the text of the rows it reads, and
    // text it dropped would still be the token's own (freed twice). The
    // token's text beside its elements becomes tokens the token owns.
    if (elements)
        wrapTokenText(element, tokenName);
    // The element's own attributes are taken off during the reading and are copied to the node as
    // content data afterwards. Without bold there are none at all.
    element->attributes = temporary.get();
    element->localName = tokenName;
    CNode *node = nullptr;
    {
        BorrowedElements row;
        if (elements)
            row.appendElements(element->children);
        else
            row.append(element);
        node = readMrowOf(this, &row.list);
    }
    // Restored before the node is marked, since marking copies the attributes from the element.
    element->attributes = ownAttributes;
    element->localName = name;
    if (node) {
        setContentInfoWithType(node, element, name, elements ? CONTENT_KIND_PART : CONTENT_KIND_TEXT_TOKEN);
        // Follows the marking so that copies have the name and kind too. For a token with
        // attributes or elements the key is empty and this does nothing.
        keepRow(key, node);
    }
    return node;
}

namespace {

// Finds the "sep" of a two-part number; true: read as a plain number (a
// trailing separator is removed).
bool findNumberSeparator(AST_TXML_Tag *element, AST_TXML_Tag *&sep, int &position, int &type)
{
    // For "1 sep 2" the separator is at 1 of 3 children and the result is false: two parts. For "5
    // sep" it is the last child, gets removed, and the number is read whole. A leading separator
    // also gives false, even when it stands alone. The last of several separators counts.
    sep = nullptr;
    position = -1;
    bool other = false;
    const int count = element->children ? element->children->count() : 0;
    for (int i = 0; i < count; ++i) {
        AST_TXML_Tag *tag = asTag(element->children->item(i));
        if (!tag)
            continue;
        if (tag->localName == QLatin1String("sep")) {
            sep = tag;
            position = i;
        } else {
            other = true;
        }
    }
    type = other ? CONTENT_KIND_PART : CONTENT_KIND_TEXT_TOKEN;
    if (sep && ((position >= 1 && position != count - 1) || position == 0))
        return false;
    // After this sep points to a deleted element, so callers must not use it once the result is
    // true.
    if (sep && position >= 0)
        element->deleteChildAt(position);
    return true;
}

// Part 1 before the separator, part 2 after it (text wrapped in mn).
void splitNumberParts(AST_TXML_Tag *element, MMLContent_TT_Root &numberTemplate, int position,
                      AST_TXML_Compound &first, AST_TXML_Compound &second)
{
    if (!element->children || position < 0)
        return;
    element->wrapTextChildren(QStringLiteral("mn"), nullptr);
    // The separator may have moved: find it again.
    int sep = -1;
    for (int i = 0; i < element->children->count(); ++i) {
        AST_TXML_Tag *tag = asTag(element->children->item(i));
        if (tag && tag->localName == QLatin1String("sep"))
            sep = i;
    }
    if (sep < 0)
        sep = position;
    for (int i = 0; i < element->children->count(); ++i) {
        if (i == sep)
            continue;
        // The nodes are added to the two lists while still belonging to the element. Callers have
        // to detach both lists after the reading, or the nodes would be deleted twice.
        AST_TXML_Node *n = element->children->item(i);
        if (i < sep)
            first.addChild(n);
        else
            second.addChild(n);
    }
    // A separator in front leaves no first part, which the template is told by null instead of an
    // empty list.
    numberTemplate.fill(sep > 0 ? &first : nullptr, &second);
}

// Callback for walking a number's tree: turns the hyphen in its texts into a minus sign, so "-5"
// becomes "&minus;5". It changes the tree it walks, which is why convertNumber gives it a copy.
void replaceMinus(AST_TXML_Node *node, void *)
{
    if (node->kind != AST_TXML_Node::KindValue)
        return;
    auto *value = static_cast<AST_TXML_Value *>(node);
    value->value.replace(QLatin1Char('-'), QStringLiteral("&minus;"));
}

// Decimal numbers are read as they are and leave baseNode null, by which callers know that no
// subscript is there. For other bases the number becomes the base of a subscript formula, and
// baseNode is that same formula.
CNode *readWithBase(CLineNode *line, AST_TXML_Tag *number, const QString &base, CFormulaNode *&baseNode)
{
    baseNode = nullptr;
    if (isDecimalBase(base))
        return readPresentationElement(line, number);
    MMLContent_TT_cnBase withBase;
    withBase.setBase(base);
    withBase.setNumber(number);
    CNode *msub = readPresentationElement(line, withBase.root);
    // The number belongs to the caller, so the template lets it go before being destroyed.
    withBase.release();
    baseNode = asFormula(msub);
    return msub;
}

// The number node inside the base slot of a base msub: through the fence.
CFormulaNode *numberInBase(CFormulaNode *msub)
{
    CFormulaNode *first = slotFormula(msub, 0);
    if (first && first->buttonId == QLatin1String("()")) {
        // A fence with nothing usable in it is returned itself, so the caller still gets a node to
        // mark.
        if (CFormulaNode *inner = slotFormula(first, 0))
            return inner;
    }
    return first;
}

} // namespace

CNode *CLineNode::convertNumber(AST_TXML_Tag *element)
{
    if (!element)
        return nullptr;
    // A number of text alone is a decimal real number.
    QString key;
    if (keptRowKey(this, element, key)) {
        if (CNode *copy = appendKeptRow(this, key))
            return copy;
    }
    // Conversion replaces signs, wraps texts and removes or inserts children, so it works on a
    // copy and the source stays as it was read.
    std::unique_ptr<AST_TXML_Tag> copy(static_cast<AST_TXML_Tag *>(element->clone()));
    QString base;
    int type = 0;
    readCnBaseAndType(copy.get(), base, type);
    if (copy->children)
        copy->children->apply(nullptr, replaceMinus, 0);
    // The numbers are positions in the type list of readCnBaseAndType. Real, integer, constant and
    // unknown types are all read as one plain number. Only that result is kept for reuse, as a key
    // exists only for numbers without attributes.
    switch (type) {
    case 2:
        return convertRational(copy.get(), base);
    case 3:
    case 4:
        return convertComplexNumber(copy.get(), base, type);
    default:
        break;
    }
    CNode *node = convertPlainNumber(copy.get(), base);
    keepRow(key, node);
    return node;
}

CNode *CLineNode::convertPlainNumber(AST_TXML_Tag *element, const QString &base)
{
    // Must be found out before the wrapping below, after which plain text is an element as well.
    const int kind = hasElementChild(element) ? CONTENT_KIND_PART : CONTENT_KIND_TEXT_TOKEN;
    element->wrapTextChildren(QStringLiteral("mn"), nullptr);
    CFormulaNode *msub = nullptr;
    CNode *node = nullptr;
    // Without a base the children are borrowed directly for a row. With one they need a row
    // element of their own, which goes into the base slot of the subscript formula.
    if (isDecimalBase(base)) {
        BorrowedElements row;
        row.appendElements(element->children);
        node = readMrowOf(this, &row.list, true);
    } else {
        MMLContent_TT_mrow row;
        row.keepIfEmpty();
        row.appendElements(element->children);
        node = readWithBase(this, row.root, base, msub);
        row.release();
    }
    if (!node)
        return nullptr;
    // The inner number carries the cn name and kind, while the formula around it is marked as
    // showing the base. Both get the element's attributes.
    if (msub) {
        markBaseSubscript(msub);
        if (CFormulaNode *number = slotFormula(msub, 0))
            setContentInfoWithType(number, element, QStringLiteral("cn"), kind);
        copyElementAttributes(msub, element);
        return msub;
    }
    setContentInfoWithType(node, element, QStringLiteral("cn"), kind);
    return node;
}

CNode *CLineNode::convertRational(AST_TXML_Tag *element, const QString &base)
{
    AST_TXML_Tag *sep = nullptr;
    int position = -1, type = 0;
    if (findNumberSeparator(element, sep, position, type))
        return convertPlainNumber(element, base);
    // With nothing before the separator, an empty text becomes the numerator. The fraction then
    // has both places, and the separator moves from 0 to 1.
    if (position == 0) {
        element->children->insertChild(0, new AST_TXML_Value(QString()));
        position = 1;
    }
    MMLContent_TT_ciRational rational;
    AST_TXML_Compound first, second;
    splitNumberParts(element, rational, position, first, second);
    CFormulaNode *msub = nullptr;
    CNode *read = readWithBase(this, rational.root, base, msub);
    // The template lets go first and the lists after it. All of these nodes still belong to the
    // element, which goes last.
    rational.release();
    first.detachChildren();
    second.detachChildren();
    if (!read)
        return nullptr;
    CFormulaNode *number = msub ? numberInBase(msub) : asFormula(read);
    if (msub)
        markBaseSubscript(msub);
    if (number) {
        // The fraction as a whole stands for the number. The numerator carries the separator on
        // its right, so that the two parts can be told apart again, and neither part keeps an
        // element name.
        setContentInfoWithType(number, element, QStringLiteral("cn"), 2);
        if (CFormulaNode *numerator = slotFormula(number, 0)) {
            numerator->content.elementName.clear();
            numerator->content.right = sepMarkText();
            numerator->content.contentKind = 2;
        }
        if (CFormulaNode *denominator = slotFormula(number, 1)) {
            denominator->content.elementName.clear();
            denominator->content.contentKind = 2;
        }
    }
    return msub ? static_cast<CNode *>(msub) : read;
}

namespace {

// Undoes the fixing that convertComplexNumber has applied to the whole layout, for one of the
// parts the source supplied.
void makePartEditable(CNode *node)
{
    if (!node)
        return;
    clearTreeBits(node, CONTENT_FIXED_PART);
    node->content.elementName.clear();
}

} // namespace

namespace {

// The real and imaginary parts of a cartesian number's line, editable.
void markCartesianParts(CLineNode *line, bool hasFirst)
{
    // Positions follow the template: with a real part it is child 0 and the imaginary part is
    // child 4, while the nodes between stay fixed.
    if (hasFirst) {
        if (CNode *real = line->childAt(0)) {
            makePartEditable(real);
            real->content.right = sepMarkText();
            real->content.contentKind = 3;
        }
        if (CNode *imaginary = line->childAt(4)) {
            makePartEditable(imaginary);
            imaginary->content.contentKind = 3;
        }
    } else if (CNode *imaginary = line->childAt(2)) {
        // Without a real part the line is shorter and the imaginary part is child 2. It then has
        // to carry the separator itself, on its left.
        makePartEditable(imaginary);
        imaginary->content.left = sepMarkText();
        imaginary->content.contentKind = 3;
    }
}

// A formula of the template that stands for a part of the number's layout.
void keepAsLayoutPart(CFormulaNode *formula)
{
    // The name moves to extraText, as in the other marking functions, but no new one is set,
    // because this formula stands for no element of the source.
    formula->content.extraText = formula->content.elementName;
    formula->content.elementName.clear();
    formula->clearFlag(CONTENT_AUXILIARY);
    formula->content.contentKind = 2;
}

// The modulus and, in the exponent of e, the angle of a polar number's line,
// editable.
void markPolarParts(CLineNode *line, bool hasFirst)
{
    if (hasFirst) {
        if (CNode *modulus = line->childAt(0)) {
            makePartEditable(modulus);
            modulus->content.right = sepMarkText();
            modulus->content.contentKind = 4;
        }
    }
    // The power of e is child 2 after a modulus and child 0 without one. Its exponent is a row in
    // slot 1, and the angle is child 2 of that row's line.
    CFormulaNode *power = asFormula(line->childAt(hasFirst ? 2 : 0));
    if (!power)
        return;
    keepAsLayoutPart(power);
    CFormulaNode *script = slotFormula(power, 1);
    if (!script)
        return;
    keepAsLayoutPart(script);
    CLineNode *scriptLine = firstInnerLine(script);
    if (CNode *angle = scriptLine ? scriptLine->childAt(2) : nullptr) {
        makePartEditable(angle);
        angle->content.contentKind = 4;
        // With no modulus before it, the angle is the part that carries the separator.
        if (!hasFirst)
            angle->content.left = sepMarkText();
    }
}

} // namespace

// A complex number (type 3 cartesian, 4 polar) through its type's template:
// the two parts around the sep element are its editable places, the rest of
// the layout is fixed.
CNode *CLineNode::convertComplexNumber(AST_TXML_Tag *element, const QString &base, int type)
{
    AST_TXML_Tag *sep = nullptr;
    int position = -1, separatorType = 0;
    if (findNumberSeparator(element, sep, position, separatorType))
        return convertPlainNumber(element, base);
    // Only a separator standing alone gets an empty first part. With something after it the
    // position stays 0, hasFirst becomes false, and the layout with one part is used. This differs
    // from convertRational, which fills in the first part in both cases.
    if (position == 0 && element->children->count() == 1) {
        element->children->insertChild(0, new AST_TXML_Value(QString()));
        position = 1;
    }
    const bool hasFirst = position > 0;
    std::unique_ptr<MMLContent_TT_Root> layout;
    if (type == 4)
        layout.reset(new MMLContent_TT_ciComplexPolar);
    else
        layout.reset(new MMLContent_TT_ciComplexCartesian);
    MMLContent_TT_Root &complex = *layout;
    AST_TXML_Compound first, second;
    splitNumberParts(element, complex, position, first, second);
    CFormulaNode *msub = nullptr;
    CNode *read = readWithBase(this, complex.root, base, msub);
    complex.release();
    first.detachChildren();
    second.detachChildren();
    if (!read)
        return nullptr;
    CFormulaNode *number = asFormula(read);
    // With a base the number lies two levels down: the subscript formula holds a wrapper in slot
    // 0, and the wrapper holds the number. The wrapper is layout, so its name is cleared. If no
    // number is found inside, the formula is returned without further marks.
    if (msub) {
        markBaseSubscript(msub);
        if (CFormulaNode *wrapper = slotFormula(msub, 0)) {
            wrapper->content.extraText = wrapper->content.elementName;
            wrapper->content.elementName.clear();
            wrapper->content.contentKind = 2;
            number = slotFormula(wrapper, 0);
        }
    }
    if (!number)
        return read;
    // Everything is fixed first, and the marking functions below then free the parts that came
    // from the source. In the other order the freed parts would be fixed again.
    for (CNode *frame : number->children())
        setTreeBits(frame, CONTENT_FIXED_PART);
    number->clearFlag(CONTENT_FIXED_PART);
    setContentInfoWithType(number, element, QStringLiteral("cn"), type);
    if (CLineNode *line = firstInnerLine(number)) {
        if (type == 4)
            markPolarParts(line, hasFirst);
        else
            markCartesianParts(line, hasFirst);
    }
    return msub ? static_cast<CNode *>(msub) : read;
}
