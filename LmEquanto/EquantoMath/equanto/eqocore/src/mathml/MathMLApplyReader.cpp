// Content applications ("apply", "reln", "condition") laid out in function
// form f(a, b), prefix form sin x or infix form a + b + c, with their operands
// grouped and bracketed against the operator's precedence; the bracket update
// that adds or removes a bracket formula around a content operand.
#include "MathMLContentReader.h"
#include "MathMLApplyParts.h"
#include "MathMLReader.h"
#include "MathMLReaderInternal.h"

#include "AST_TXML.h"
#include "EqDiagnostics.h"
#include "TXML_Parser.h"
#include "CFormulaNode.h"
#include "CParentNode.h"
#include "CPlaneText.h"
#include "EqGlobals.h"
#include "EqOperatorDictionary.h"
#include "MathMLContentHelpers.h"
#include "MathMLContentTemplates.h"
#include "MathMLLengths.h"
#include "MathMLText.h"
#include "NameIndexTable.h"
#include "EqEntityQueries.h"

#include <memory>

using namespace MathMLReading;

namespace ApplyParts {

void addBits(CNode *node, void *data)
{
    node->setFlag(*static_cast<int *>(data));
}

// The mask travels to the visitor as a pointer to this function's own parameter, so addBits() must
// not keep it after the visit. A null node is accepted, which lets callers pass an optional child
// straight in.
void setTreeBits(CNode *node, int bits)
{
    if (node)
        node->visitPostOrder(addBits, &bits);
}

// Every node under line (not the line itself).
void setBitsBelow(CParentNode *line, int bits)
{
    for (CNode *c : line->children())
        setTreeBits(c, bits);
}

// Gives null for a null list and for a node that is not a tag, so callers can test one result
// instead of checking the list, the node and its kind.
AST_TXML_Tag *elementAt(AST_TXML_Compound *list, int i)
{
    AST_TXML_Node *n = list ? list->item(i) : nullptr;
    return n && n->kind == AST_TXML_Node::KindTag ? static_cast<AST_TXML_Tag *>(n) : nullptr;
}

CFormulaNode *asFormula(CNode *node)
{
    return node && node->nodeType == NODE_FORMULA ? static_cast<CFormulaNode *>(node) : nullptr;
}

bool isSelfDelimiting(const QString &id)
{
    static const char *const ids[] = {"@fraction", "@sqrt", "@floor", "@ceil", "@abs", "@norm", "<>"};
    for (const char *s : ids) {
        if (id == QLatin1String(s))
            return true;
    }
    return false;
}

bool isScriptTemplate(const QString &id)
{
    return id == QLatin1String("@sup") || id == QLatin1String("@sub");
}

// Whether a slot of a template may be bracketed.
bool slotTakesBrackets(const QString &id, int slot)
{
    // A fraction slot takes no brackets because the bar already groups it. In a script template
    // only slot 0, the base, can need them: (a + b)^2 does, while the exponent is set apart by its
    // position.
    if (isSelfDelimiting(id))
        return false;
    if (isScriptTemplate(id))
        return slot == 0;
    return true;
}

bool isContentBracket(const CNode *node)
{
    // The button id alone is not enough: a "()" formula whose contentKind is 0 is no content
    // bracket, and the bracket update leaves it alone.
    const CFormulaNode *f = node && node->nodeType == NODE_FORMULA ? static_cast<const CFormulaNode *>(node)
                                                                    : nullptr;
    return f && f->content.contentKind != 0 && f->buttonId == QLatin1String("()");
}

// A "()" bracket formula appended to into: generated, its slot auxiliary.
CFormulaNode *readBracket(CParentNode *into)
{
    MMLContent_TT_mfenced fence;
    CFormulaNode *bracket = readByTemplateName(into, QStringLiteral("()"), fence.root);
    if (!bracket)
        return nullptr;
    // Without an element name the bracket is passed over by the tests for "apply", so it does not
    // count as an application of its own.
    bracket->content.elementName.clear();
    bracket->content.contentKind = CONTENT_KIND_PART;
    setTreeBits(bracket->firstChild(), CONTENT_AUXILIARY);
    return bracket;
}

void contentValues(const CNode *node, int &p, int &a)
{
    // The precedence is stored through a qint8 cast but read unsigned: a value of 200 is held as
    // -56 and comes back as 200. The associativity stays signed, because its sign carries the
    // direction. A null node gives 0 and 0, which asks for no brackets.
    p = node ? quint8(node->content.contentFlagA) : 0;
    a = node ? node->content.contentFlagB : 0;
}

} // namespace ApplyParts

using namespace ApplyParts;

// ---------------------------------------------------------------------------
// Shared helpers

QString listSeparator()
{
    // The option wins over the locale. Without it the group separator of the current options'
    // locale is used, or that of the system locale when there are no options.
    if (globalsStorage().optionSet(OPT_COMMA_SEPARATOR))
        return QStringLiteral(",");
    OptionSet *options = globalsStorage().currentOptions();
    const QLocale locale = options ? options->locale : QLocale::system();
    return QString(locale.groupSeparator());
}

bool isDeclareAt(AST_TXML_Compound *list, int index)
{
    AST_TXML_Tag *tag = elementAt(list, index);
    return tag && tag->localName == QLatin1String("declare");
}

// P and A belong to the operator outside, p to the operand; a larger number binds more loosely. On
// equal precedence the side decides: with A < 0, a - (b - c) has side 1 and gets brackets, (a - b)
// - c has side -1 and gets none. With A > 0 it is the other way round, and A == 0 asks for none.
// Side 0, position unknown, counts as needing brackets for either non-zero A.
bool contentBracketsNeeded(int P, int A, int p, int side)
{
    if (P < p)
        return true;
    if (P > p)
        return false;
    if (A == 0)
        return false;
    return A < 0 ? side >= 0 : side <= 0;
}

// Strict variant: the formula must have exactly one frame and the frame exactly one line, or the
// result is null. A formula with two slots therefore gives null, so callers can replace the line's
// content knowing that the formula holds nothing else.
CLineNode *soleInnerLine(const CNode *node)
{
    const auto *f = node && node->nodeType == NODE_FORMULA ? static_cast<const CFormulaNode *>(node) : nullptr;
    if (!f || f->childCount() != 1)
        return nullptr;
    const CNode *frame = f->firstChild();
    if (!frame || frame->nodeType != NODE_FRAME)
        return nullptr;
    const auto *pf = static_cast<const CParentNode *>(frame);
    if (pf->childCount() != 1 || pf->firstChild()->nodeType != NODE_LINE)
        return nullptr;
    return static_cast<CLineNode *>(pf->firstChild());
}

// Loose variant of soleInnerLine(): takes the first line of the first frame and ignores further
// frames or lines. Null comes back for a null node, a node that is no formula, or an empty one.
CLineNode *firstInnerLine(const CNode *node)
{
    const auto *f = node && node->nodeType == NODE_FORMULA ? static_cast<const CFormulaNode *>(node) : nullptr;
    const CNode *frame = f ? f->firstChild() : nullptr;
    if (!frame || frame->nodeType != NODE_FRAME)
        return nullptr;
    CNode *line = static_cast<const CParentNode *>(frame)->firstChild();
    return line && line->nodeType == NODE_LINE ? static_cast<CLineNode *>(line) : nullptr;
}

// ---------------------------------------------------------------------------
// Analysis

ApplyConversion::~ApplyConversion()
{
    // The conversion owns its operand lines. Code that takes a line out of the list must put it
    // back or delete it, and a line put in its place is freed here.
    qDeleteAll(lines);
}

// Returns -1 when there is nothing to lay out, 1 when only the operator is left and the element
// should read as a row, and 0 when the lines and the layout fields are filled. The element itself
// is changed: text, non-element children and declarations are removed from it.
int ApplyConversion::analyse(int code, AST_TXML_Tag *e, int level)
{
    Q_UNUSED(code);
    element = e;
    if (!e || !e->children)
        return -1;
    e->deleteTextChildren();
    children = e->children;
    // Runs from the end so that a deletion does not shift the indexes still to be visited.
    // Afterwards each child is an element, which is why the code below uses elementAt() without a
    // null check.
    for (int i = children->count() - 1; i >= 0; --i) {
        if (!elementAt(children, i))
            children->deleteChildAt(i);
    }
    if (children->count() == 0 || isDeclareAt(children, 0))
        return -1;
    // Declarations must go before the lines are made, since line i is read from child i and both
    // are addressed by the same index later. Child 0 is the operator and was tested above.
    for (int i = children->count() - 1; i >= 1; --i) {
        if (isDeclareAt(children, i)) {
            children->deleteChildAt(i);
            continue;
        }
        const QString &name = elementAt(children, i)->localName;
        if (name == QLatin1String("lowlimit") || name == QLatin1String("uplimit")
            || name == QLatin1String("interval") || name == QLatin1String("condition")
            || name == QLatin1String("domainofapplication"))
            qualified = true;
        if (name == QLatin1String("bvar"))
            hasBvar = true;
    }
    // An operator without operands, such as an apply that holds only sin.
    if (children->count() < 2)
        return 1;

    AST_TXML_Tag *first = elementAt(children, 0);
    operatorCode = mmlElementCodeCached(first->localName);
    operatorText = collapseWhiteSpace(first->getText());
    childCount = children->count();
    arity = contentOperatorArity(operatorCode);
    precedence = operatorPrecedenceClass(operatorCode, operandCount(), operatorText);
    associativity = operatorAssociativity(operatorCode, operatorText);
    // The number of operands decides what a sign means: one operand makes minus a negation, -a,
    // and more make it a subtraction. Plus and nop with one operand also become unary, so
    // buildApplication() sets the operator in front of it.
    if (operatorCode == MML_minus)
        arity = operandCount() == 1 ? 1 : 2;
    else if ((operatorCode == MML_plus || operatorCode == MML_nop) && operandCount() == 1)
        arity = 1;

    for (int i = 0; i < childCount; ++i) {
        auto *line = new CLineNode();
        line->setLevel(level);
        lines.append(line);
        if (i == 0)
            line->setFlag(LINE_READING_OPERATOR);
        line->readMathML(elementAt(children, i));
        if (i == 0)
            line->clearFlag(LINE_READING_OPERATOR);
    }

    form = contentOperatorForm(operatorCode);
    SymbolRecord record;
    if (operatorCode == MML_csymbol && !operatorText.isEmpty() && operatorRecordFor(operatorText, record)
        && record.form == SymbolRecord::Infix) {
        // A symbol that the operator records know as infix is laid out between its operands with
        // the recorded precedence. Associativity 0 means that operands of equal precedence stay
        // without brackets.
        form = 2;
        precedence = record.precedence;
        associativity = 0;
        if (operandCount() == 1)
            arity = 1;
    }
    // A rule over a domain, a condition or limits, or over bound variables
    // alone, is shown in the big-operator layout.
    if (qualified || hasBvar) {
        static const int bigOperators[] = {
            MML_compose, MML_max, MML_min, MML_plus, MML_times, MML_gcd, MML_and, MML_or, MML_xor,
            MML_lcm, MML_eq, MML_gt, MML_lt, MML_geq, MML_leq, MML_union, MML_intersect, MML_subset,
            MML_prsubset, MML_cartesianproduct, MML_mean, MML_sdev, MML_variance, MML_median, MML_mode,
            MML_nop};
        // Comes after the symbol lookup and overrides the form found so far. Operators that are
        // not listed keep their form even when they have qualifiers or bound variables.
        for (int c : bigOperators) {
            if (c == operatorCode)
                form = 3;
        }
    }
    if (form == 0 || form == 1) {
        operatorElement = first;
        separator = listSeparator();
        if (form == 0) {
            openFence = QStringLiteral("(");
            closeFence = QStringLiteral(")");
        } else {
            // Prefix form gets parentheses only around a compound operand: sin x stays bare, and
            // sin(a + b) has p > 0 and is fenced. A fraction, root or script shows its own extent
            // and needs none. Only the first node of the first operand is looked at.
            CNode *operand = lines.value(1) ? lines.value(1)->firstChild() : nullptr;
            int p = 0, a = 0;
            contentValues(operand, p, a);
            const CFormulaNode *f = asFormula(operand);
            const bool delimited = f && (isSelfDelimiting(f->buttonId) || isScriptTemplate(f->buttonId));
            if (p > 0 && !delimited) {
                openFence = QStringLiteral("(");
                closeFence = QStringLiteral(")");
            }
        }
    } else if (form == 2) {
        infixElement = first;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Entry and layouts

CNode *CLineNode::readApply(int code, AST_TXML_Tag *element)
{
    if (!element)
        return nullptr;
    // Every operand becomes a line of its own before anything is laid out.
    if (element->children && element->children->count() > limits().maxChildren) {
        insertErrorNode(this, tooManyChildrenMessage(element->localName));
        return nullptr;
    }
    // A local object, so the operand lines are freed on each way out, including the early returns.
    ApplyConversion conversion;
    const int analysed = conversion.analyse(code, element, level);
    if (analysed < 0)
        return nullptr;
    if (analysed == 1)
        return readAsRow(code, element);
    CNode *node = conversion.form == 3 ? buildSpecialOperator(conversion) : buildApplication(conversion);
    if (!node)
        return nullptr;
    setContentElement(node, element);
    // These two values are what an enclosing application reads through contentValues() to decide
    // on brackets around this node.
    node->content.contentFlagA = qint8(
        operatorPrecedenceClass(conversion.operatorCode, conversion.operandCount(), conversion.operatorText));
    node->content.contentFlagB = qint8(operatorAssociativity(conversion.operatorCode, conversion.operatorText));
    // The special layouts have set their own contentKind by now. When buildSpecialOperator() falls
    // back to function form it sets form to 0, so such a node does not stop here and is marked as
    // an ordinary application below.
    if (conversion.form == 3)
        return node;
    node->content.contentKind = CONTENT_KIND_APPLY;
    if (conversion.form == 1) {
        CLineNode *inner = firstInnerLine(node);
        CNode *first = inner ? inner->firstChild() : nullptr;
        // Puts a thin space between a function name and its operand, as in sin x. A space that is
        // already set is kept, and a compound operator is skipped because the first node is then a
        // formula and not a token.
        if (first && first->nodeType == NODE_TOKEN && first->attributes.rspace == 0) {
            double space = 0;
            if (parseNamedSpace(false, QStringLiteral("thinmathspace"), space, currentLengthUnits()) == 0)
                first->attributes.rspace = space;
        }
    }
    return node;
}

namespace ApplyParts {

AST_TXML_Tag *firstTag(AST_TXML_Compound *tree)
{
    for (int i = 0; tree && i < tree->count(); ++i) {
        if (AST_TXML_Tag *tag = elementAt(tree, i))
            return tag;
    }
    return nullptr;
}

// The line of slot index of a formula, or the inner line of the empty row
// that slot read.
CLineNode *slotTarget(CNode *node, int index)
{
    CFormulaNode *f = asFormula(node);
    CNode *frame = f ? f->childAt(index) : nullptr;
    CNode *line = frame && frame->nodeType == NODE_FRAME ? static_cast<CParentNode *>(frame)->firstChild() : nullptr;
    if (!line || line->nodeType != NODE_LINE)
        return nullptr;
    // An empty slot may have been read as a placeholder row. Filling the line around it would
    // leave the placeholder beside the operand, so the inner line of that row is the target
    // instead.
    auto *l = static_cast<CLineNode *>(line);
    if (l->childCount() == 1) {
        CFormulaNode *row = asFormula(l->firstChild());
        CLineNode *inner = row ? firstInnerLine(row) : nullptr;
        if (inner && inner->childCount() == 0 && row->buttonId == QLatin1String("@empty_frame"))
            return inner;
    }
    return l;
}

// Marks the nodes in the slot but not its lines. Used for signs that belong to the notation, such
// as the bar of a conjugate or the -1 of an inverse. A null node or a missing slot is ignored.
void lockSlot(CNode *node, int index)
{
    CFormulaNode *f = asFormula(node);
    if (CNode *frame = f ? f->childAt(index) : nullptr) {
        for (CNode *line : static_cast<CParentNode *>(frame)->children())
            setBitsBelow(static_cast<CParentNode *>(line), CONTENT_FIXED_PART);
    }
}

void makePlain(CNode *node)
{
    if (node) {
        node->content.elementName.clear();
        node->content.contentKind = CONTENT_KIND_PART;
    }
}

// Starts at 1 to pass over the operator. The result is an index into children, which also fits
// lines only as long as no line has been moved or inserted.
int childNamed(ApplyConversion &c, const char *name)
{
    for (int i = 1; i < c.childCount; ++i) {
        AST_TXML_Tag *tag = elementAt(c.children, i);
        if (tag && tag->localName == QLatin1String(name))
            return i;
    }
    return -1;
}

// Line index moves to position 1, the others keep their order.
void moveLineToFront(ApplyConversion &c, int index)
{
    // The result of childNamed() can be passed in unchecked: -1 and 1 change nothing. For a root
    // with the lines operator, x, degree, index 2 gives operator, degree, x.
    if (index <= 1 || index >= c.lines.size())
        return;
    CLineNode *line = c.lines.takeAt(index);
    c.lines.insert(1, line);
}

} // namespace ApplyParts

// Quantifiers, big operators, derivatives, vector calculus, transpose,
// selector, moment, max and min (MathMLOperatorLayouts below); null for the
// operators laid out here.

void ApplyConversion::distributeOperands(const QVector<CLineNode *> &targets, const QString &mergeSeparator)
{
    const int n = targets.size();
    if (n > 0 && lines.size() > n + 1) {
        CLineNode *last = lines.at(n);
        for (int j = n + 1; j < lines.size(); ++j) {
            if (!mergeSeparator.isEmpty())
                appendAuxiliaryToken(last, QStringLiteral("mo"), mergeSeparator);
            last->appendChildrenOf(lines.at(j));
        }
    }
    for (int j = 0; j < n; ++j) {
        if (targets.at(j) && j + 1 < lines.size())
            targets.at(j)->appendChildrenOf(lines.at(j + 1));
    }
}

// Works in four steps: choose a skeleton of presentation markup, bring the operand lines into the
// order of its slots, read the skeleton into this line, and pour the operands into the slots. An
// operator without a skeleton is handed to buildApplication().
CNode *CLineNode::buildSpecialOperator(ApplyConversion &c)
{
    if (CNode *node = buildOperatorNotation(this, c))
        return node;
    QString skeleton;
    int kind = CONTENT_KIND_SPECIAL;
    QString merge;
    switch (c.operatorCode) {
    case MML_abs:
    case MML_card:
        skeleton = QStringLiteral("<mfenced open='|' close='|'><mrow/></mfenced>");
        break;
    case MML_floor:
        skeleton = QStringLiteral("<mfenced open='&lfloor;' close='&rfloor;'><mrow/></mfenced>");
        break;
    case MML_ceiling:
        skeleton = QStringLiteral("<mfenced open='&lceil;' close='&rceil;'><mrow/></mfenced>");
        break;
    case MML_mean:
        // The angle brackets of the "<>" button.
        skeleton = QStringLiteral("<mfenced open='%1' close='%2'><mrow/></mfenced>")
                       .arg(QChar(0x2329))
                       .arg(QChar(0x232A));
        // Only mean sets a separator, as it can list several values between its brackets. The
        // other layouts here join surplus operands without one.
        merge = listSeparator();
        break;
    case MML_conjugate:
        skeleton = QStringLiteral("<mover><mrow/><mo>&macr;</mo></mover>");
        break;
    case MML_divide:
        skeleton = QStringLiteral("<mfrac/>");
        break;
    case MML_quotient:
        skeleton = QStringLiteral("<mfenced open='&lfloor;' close='&rfloor;'><mfrac/></mfenced>");
        break;
    case MML_exp:
        skeleton = QStringLiteral("<msup><mi>&ExponentialE;</mi><mrow/></msup>");
        break;
    case MML_inverse:
        skeleton = QStringLiteral("<msup><mrow/><mn>&minus;1</mn></msup>");
        break;
    case MML_power:
        skeleton = QStringLiteral("<msup><mrow/><mrow/></msup>");
        break;
    case MML_root:
        kind = CONTENT_KIND_ROOT;
        // The degree chooses between a root with an index and a plain square root; the slot order
        // chosen further down depends on the same choice.
        skeleton = childNamed(c, "degree") > 0 ? QStringLiteral("<mroot><mrow/><mrow/></mroot>")
                                                : QStringLiteral("<msqrt><mrow/></msqrt>");
        break;
    case MML_log:
        skeleton = QStringLiteral("<mrow><msub><mi>log</mi><mrow/></msub></mrow>");
        break;
    default:
        break;
    }
    // Sets up the fields that analyse() fills only for forms 0 and 1. It must come before the
    // lines are rearranged, because buildApplication() relies on line i belonging to child i.
    if (skeleton.isEmpty()) {
        // The operators whose notation is not built here read in function form.
        c.form = 0;
        c.operatorElement = elementAt(c.children, 0);
        c.infixElement = nullptr;
        c.openFence = QStringLiteral("(");
        c.closeFence = QStringLiteral(")");
        c.separator = listSeparator();
        return buildApplication(c);
    }

    // Lines rearranged before the layout.
    if (c.operatorCode == MML_root)
        moveLineToFront(c, childNamed(c, "degree"));
    if (c.operatorCode == MML_log) {
        const int base = childNamed(c, "logbase");
        if (base < 0) {
            std::unique_ptr<AST_TXML_Compound> ten =
                parsedSkeleton(defaultLogBaseText());
            auto *line = new CLineNode();
            line->setLevel(level);
            line->readMathML(firstTag(ten.get()));
            // The base shown for a logarithm without one is not written
            // back while it stays 10.
            if (CNode *base = line->firstChild())
                base->content.type = defaultLogBaseMark();
            c.lines.insert(1, line);
        } else {
            moveLineToFront(c, base);
        }
    }
    // A base that is a single node with precedence 0, such as x in x^2, stays bare, and so does a
    // line with more or fewer than one node.
    if (c.operatorCode == MML_power && c.lines.size() > 1 && c.lines.at(1)->childCount() == 1
        && quint8(c.lines.at(1)->firstChild()->content.contentFlagA) > 0) {
        // A compound base goes into locked brackets: (a + b)^2.
        auto *wrapped = new CLineNode();
        wrapped->setLevel(level);
        if (CFormulaNode *row = readEmptyMrow(wrapped, true)) {
            makePlain(row);
            if (CLineNode *inner = firstInnerLine(row)) {
                appendAuxiliaryToken(inner, QStringLiteral("mo"), QStringLiteral("("));
                inner->appendChildrenOf(c.lines.at(1));
                appendAuxiliaryToken(inner, QStringLiteral("mo"), QStringLiteral(")"));
            }
        }
        // The list owns its lines, so the old one is deleted before its place is taken. The new
        // line keeps index 1 and so still goes to the base slot.
        delete c.lines.at(1);
        c.lines[1] = wrapped;
    }

    std::unique_ptr<AST_TXML_Compound> tree = parsedSkeleton(skeleton);
    AST_TXML_Tag *top = firstTag(tree.get());
    if (!top)
        return nullptr;
    // The layout below finds the subscript as the first node in this row and appends the operand
    // after it, so the row must survive although it holds a single child.
    if (c.operatorCode == MML_log)
        top->flags |= TAG_KEEP_AS_ROW;
    CNode *node = readPresentationElement(this, top);
    if (!node)
        return nullptr;
    // From here the order of the targets must match the order of the lines from 1 on.
    QVector<CLineNode *> targets;
    switch (c.operatorCode) {
    case MML_conjugate:
        lockSlot(node, 1);
        targets << slotTarget(node, 0);
        break;
    case MML_divide:
        targets << slotTarget(node, 0) << slotTarget(node, 1);
        break;
    case MML_quotient: {
        // The fraction sits inside the floor brackets and is made plain, since the quotient as a
        // whole is the content element. If it is missing, the helpers accept null and the null
        // targets are skipped.
        CFormulaNode *fraction = nullptr;
        if (CLineNode *inside = slotTarget(node, 0))
            fraction = asFormula(inside->firstChild());
        makePlain(fraction);
        targets << slotTarget(fraction, 0) << slotTarget(fraction, 1);
        break;
    }
    case MML_exp:
        lockSlot(node, 0);
        targets << slotTarget(node, 1);
        break;
    case MML_inverse:
        lockSlot(node, 1);
        targets << slotTarget(node, 0);
        break;
    case MML_power:
        targets << slotTarget(node, 0) << slotTarget(node, 1);
        break;
    case MML_root:
        // An index root has the radicand in slot 0 and the index in slot 1, while the lines hold
        // the degree first, so the slots are named in reverse. A square root has one slot and
        // takes the radicand directly.
        if (kind == CONTENT_KIND_ROOT && asFormula(node) && asFormula(node)->childCount() >= 2)
            targets << slotTarget(node, 1) << slotTarget(node, 0);
        else
            targets << slotTarget(node, 0);
        break;
    case MML_log: {
        CLineNode *outer = firstInnerLine(node);
        CFormulaNode *sub = outer ? asFormula(outer->firstChild()) : nullptr;
        makePlain(sub);
        lockSlot(sub, 0);
        // The base fills the subscript slot. The operand is appended to the outer row and so
        // follows the log sign.
        targets << slotTarget(sub, 1) << outer;
        break;
    }
    default:
        targets << slotTarget(node, 0);
        break;
    }
    c.distributeOperands(targets, merge);
    // The node keeps the operator as read. A copy is needed because the original line is freed
    // together with the conversion.
    node->setCompanion(new CLineNode(*c.lines.at(0)));
    node->content.contentKind = qint8(kind);
    return node;
}

// Builds one row from left to right. Function form gives f and then an inner row (a, b); prefix
// form gives the operator and its operand, fenced if needed; infix form gives a + b + c with the
// operator repeated between the operands.
CFormulaNode *CLineNode::buildApplication(ApplyConversion &c)
{
    CFormulaNode *row = readEmptyMrow(this, false);
    CLineNode *line = firstInnerLine(row);
    if (!row || !line)
        return row;

    // The operator.
    CLineNode *operatorLine = c.lines.value(0);
    CNode *operatorNode = operatorLine ? operatorLine->firstChild() : nullptr;
    int p = 0, a = 0;
    contentValues(operatorNode, p, a);
    const CFormulaNode *of = asFormula(operatorNode);
    // An operator that is itself an application but already delimited, such as the inverse of f
    // shown as a power, needs no brackets around it.
    const bool delimitedApply = of && of->content.contentKind != 0
                                && of->content.elementName == QLatin1String("apply")
                                && (isSelfDelimiting(of->buttonId) || isScriptTemplate(of->buttonId));
    if ((c.form == 0 || c.form == 1) && p >= 1 && !delimitedApply) {
        // A compound operator is its own row, shown in brackets: (f o g)(x).
        CFormulaNode *compound = readEmptyMrow(line, true);
        CLineNode *inner = firstInnerLine(compound);
        if (compound && inner) {
            compound->setFlag(FBTN_CONTENT);
            compound->content.elementName.clear();
            inner->appendChildrenOf(operatorLine);
            if (inner->childCount() == 1 && inner->firstChild()->nodeType == NODE_FORMULA) {
                // Precedence 0 outside means that an operator with p of 1 or more asks for
                // brackets. A line comes back only when an existing bracket is to be dissolved,
                // and its content then replaces that of the inner line.
                if (CLineNode *give = static_cast<CFormulaNode *>(inner->firstChild())->updateContentBrackets(0, 0, true, -1))
                    replaceLineContent(inner, give);
            }
        }
    } else if (c.form != 2) {
        line->appendElementOrToken(c.operatorElement, c.operatorText, false, c.form);
    }

    // Function form: the arguments in a row of their own that nothing can be
    // typed in front of.
    CLineNode *target = line;
    if (c.form == 0) {
        CFormulaNode *arguments = readEmptyMrow(line, true);
        CLineNode *inner = firstInnerLine(arguments);
        if (arguments && inner) {
            arguments->content.elementName.clear();
            arguments->content.contentKind = CONTENT_KIND_PART;
            setTreeBits(arguments, CONTENT_FIXED_PART);
            // The tree-wide marking above also reaches the row itself, so the auxiliary bit is
            // taken off the row alone afterwards.
            arguments->clearFlag(CONTENT_AUXILIARY);
            line->setFlag(CONTENT_LOCKED);
            target = inner;
        }
    }

    if (!c.openFence.isEmpty())
        target->appendElementOrToken(nullptr, c.openFence, true, c.form);

    // In infix form the operator element is read anew for each gap. The one before operand 2, or
    // before a single operand, is the editable original; from position 3 on the copies are locked,
    // so in a + b + c the second plus is a fixed part.
    auto appendSeparator = [&](int position) {
        if (c.form == 2)
            target->appendElementOrToken(c.infixElement, QString(), position >= 3, 2);
        else
            target->appendElementOrToken(nullptr, c.separator, true, c.form);
    };
    const bool factorial = c.operatorCode == MML_factorial && c.form == 2;
    for (int i = 1; i < c.childCount; ++i) {
        // A negative arity means any number of operands, with a separator before each from the
        // second on. A fixed arity stops them: with arity 2, operand 2 gets one (1 < 2) and a
        // surplus operand 3 does not (2 < 2 fails). The second half puts a unary infix operator in
        // front of its operand, as in -a.
        const bool before = (i >= 2 && (c.arity < 0 || i - 1 < c.arity)) || (i == 1 && c.arity == 1 && c.form == 2);
        if (before && !factorial)
            appendSeparator(i);
        target->appendOperand(i, c);
    }
    // Empty places for the operands that are missing.
    if (c.arity > 0) {
        // childCount includes the operator, so it is also the position of the first missing
        // operand. Arity 2 with one operand gives childCount 2: one separator and one empty place
        // are added. A negative arity adds none.
        for (int position = c.childCount; position <= c.arity; ++position) {
            if (position >= 2)
                appendSeparator(position);
            CFormulaNode *place = readEmptyMrow(target, true);
            if (place) {
                place->content.elementName.clear();
                place->content.contentKind = CONTENT_KIND_PART;
            }
        }
    }
    // The factorial sign follows its operand, so it was held back in the loop.
    if (factorial)
        target->appendElementOrToken(c.infixElement, QString(), false, 2);
    if (!c.closeFence.isEmpty())
        target->appendElementOrToken(nullptr, c.closeFence, true, c.form);
    return row;
}

// With an element, its markup is read and text is ignored; without one, text becomes an auxiliary
// token, and an empty text adds nothing. The locked and form arguments matter only for an element,
// and locked wins over the infix mark.
void CLineNode::appendElementOrToken(AST_TXML_Tag *element, const QString &text, bool locked, int form)
{
    if (!element) {
        if (!text.isEmpty())
            appendAuxiliaryToken(this, QStringLiteral("mo"), text);
        return;
    }
    // Reading into a separate line first limits the marks to the new nodes; those already in this
    // line stay untouched.
    CLineNode fresh;
    fresh.setLevel(level);
    fresh.readMathML(element);
    if (locked) {
        setBitsBelow(&fresh, CONTENT_FIXED_PART);
    } else if (form == 2) {
        for (CNode *n : fresh.children())
            n->content.contentKind = CONTENT_KIND_INFIX_OPERATOR;
    }
    appendChildrenOf(&fresh);
}

void CLineNode::appendOperand(int index, ApplyConversion &c)
{
    CLineNode *source = c.lines.value(index);
    if (!source)
        return;
    // In function and prefix form the fences or separators delimit the operands, so no brackets
    // are worked out for single ones.
    if (c.form != 2) {
        appendChildrenOf(source);
        return;
    }
    CLineNode *target = this;
    // A line with several nodes, or none, keeps p = 0 and is appended without a group.
    int p = 0, a = 0;
    if (source->childCount() == 1) {
        CNode *n = source->firstChild();
        contentValues(n, p, a);
        bool grouped = p > 1;
        const CFormulaNode *f = asFormula(n);
        const bool isApply = f && f->content.contentKind != 0 && f->content.elementName == QLatin1String("apply");
        // Precedence 1 normally needs no group, but fractions and powers get one. A division under
        // a factorial is a special case: it passes 5 and the associativity of division to the
        // bracket test in place of the 1 it reports, so that test treats it as an open division,
        // as in (a / b)!.
        if (p == 1 && isApply) {
            if (f->buttonId == QLatin1String("@fraction") || f->buttonId == QLatin1String("@sup"))
                grouped = true;
            AST_TXML_Tag *operand = elementAt(c.children, index);
            AST_TXML_Tag *inner = operand ? elementChildAt(operand, 0) : nullptr;
            if (c.operatorCode == MML_factorial && inner && inner->localName == QLatin1String("divide")) {
                grouped = true;
                p = 5;
                a = operatorAssociativity(MML_divide, QString());
            }
        }
        if (grouped) {
            CFormulaNode *group = readEmptyMrow(this, true);
            if (CLineNode *inner = firstInnerLine(group)) {
                group->setFlag(CONTENT_LOCKED);
                target = inner;
            }
        }
    }
    // Only the first operand stands to the left of the operator. The operand of a unary operator
    // counts as right of it, because the sign comes first.
    int side = 1;
    if (index == 1)
        side = c.arity == 1 ? 1 : -1;
    if (contentBracketsNeeded(c.precedence, c.associativity, p, side)) {
        if (CFormulaNode *bracket = readBracket(target)) {
            CLineNode *inner = firstInnerLine(bracket);
            if (inner) {
                // The operand moves into the bracket, and the return keeps it from being appended
                // a second time below. If no bracket could be read, the operand is still appended,
                // without one.
                inner->appendChildrenOf(source);
                inner->setFlag(CONTENT_LOCKED);
                if (inner->firstChild())
                    inner->firstChild()->setFlag(CONTENT_LOCKED);
                return;
            }
        }
    }
    target->appendChildrenOf(source);
}

// ---------------------------------------------------------------------------
// Brackets

CLineNode *CFormulaNode::refreshContentBrackets()
{
    // Passes -1 as a marker that the surrounding operator must be looked up, and side 0 for a
    // position not yet known.
    return updateContentBrackets(-1, 0, true, 0);
}

// Brings the bracket around an operand in line with the operator outside. A non-null result means
// that this node is a bracket no longer needed: the caller must put the returned line's content in
// its place, as a node cannot replace itself. In the other cases the change is made here and the
// result is null.
CLineNode *CFormulaNode::updateContentBrackets(int P, int A, bool allowed, int side)
{
    if (!parent)
        return nullptr;
    if (P == -1) {
        // The operator around the outermost application this node belongs to.
        auto enclosing = [](CNode *node, int &slot) -> CFormulaNode * {
            CNode *line = node ? node->parent : nullptr;
            CNode *frame = line ? line->parent : nullptr;
            CFormulaNode *f = frame ? asFormula(frame->parent) : nullptr;
            slot = f ? f->indexOf(frame) : -1;
            return f;
        };
        CNode *outer = outermostApply(this, nullptr);
        int slot = -1;
        CFormulaNode *f = enclosing(outer, slot);
        // A bracket in between is no operator, so the search goes one step further out to the
        // application that holds the bracket.
        if (f && isContentBracket(f)) {
            outer = outermostApply(f, nullptr);
            f = enclosing(outer, slot);
        }
        if (f && f->parent && f->content.contentKind != 0 && f->content.elementName == QLatin1String("apply")) {
            P = quint8(f->content.contentFlagA);
            A = f->content.contentFlagB;
            // The side is known only when the line holds more than this node. In the middle, or
            // alone, the side passed in stays; a 0 then favours brackets on equal precedence.
            CParentNode *line = outer->parent;
            if (line && line->childCount() > 1) {
                if (line->lastChild() == outer)
                    side = 1;
                else if (line->firstChild() == outer)
                    side = -1;
            }
            allowed = allowed && slotTakesBrackets(f->buttonId, slot);
        } else {
            // With no application around it, nothing competes for the operand. Only a precedence
            // above 15 would still ask for brackets.
            P = 15;
        }
    }

    // The inner line matters only for content nodes; for others it is dropped, so no bracket is
    // built in them.
    CLineNode *inner = soleInnerLine(this);
    if (!(hasFlag(FBTN_CONTENT) || content.contentKind != 0))
        inner = nullptr;
    int p = 0, a = 0;
    // A content row has the precedence of the single node in it, other formulas their own. A row
    // with no node or several keeps p = 0.
    if (hasFlag(FBTN_CONTENT)) {
        if (inner && inner->childCount() == 1)
            contentValues(inner->firstChild(), p, a);
    } else {
        contentValues(this, p, a);
    }

    if (isContentBracket(this)) {
        // The flags on the bracket are refreshed from its content first, because the content may
        // have changed since they were stored and the test below reads them.
        if (CFormulaNode *sole = singleSlotFormula()) {
            content.contentFlagA = sole->content.contentFlagA;
            content.contentFlagB = sole->content.contentFlagB;
        } else {
            takeContentFlagsFromChild();
        }
        // The bracket gives way when the rule no longer asks for it; the
        // associativity counts, so that a - (b - c) keeps its brackets.
        const int h = quint8(content.contentFlagA);
        if (!allowed || !contentBracketsNeeded(P, A, h, side))
            return firstInnerLine(this);
        return nullptr;
    }
    // The row already holds a bracket. It is dissolved when no longer needed, and the return in
    // both cases prevents a second pair from being put around it.
    if (inner && inner->childCount() == 1 && isContentBracket(inner->firstChild())) {
        if (!allowed || !contentBracketsNeeded(P, A, p, side)) {
            if (CLineNode *bracketLine = firstInnerLine(inner->firstChild()))
                replaceLineContent(inner, bracketLine);
        }
        return nullptr;
    }
    // This node alone inside a bracket that stands alone in its line.
    CParentNode *ownLine = parent;
    CNode *frame = ownLine ? ownLine->parent : nullptr;
    CFormulaNode *bracket = frame ? asFormula(frame->parent) : nullptr;
    // Each level must hold just one node, as the whole content of the line around the bracket is
    // replaced. With a neighbour in that line, the neighbour would be lost.
    if (ownLine && ownLine->childCount() == 1 && bracket && bracket->childCount() == 1
        && static_cast<CParentNode *>(frame)->childCount() == 1 && isContentBracket(bracket) && bracket->parent
        && bracket->parent->childCount() == 1) {
        if (!allowed || !contentBracketsNeeded(P, A, p, side))
            replaceLineContent(bracket->parent, ownLine);
        return nullptr;
    }
    if (inner && allowed && contentBracketsNeeded(P, A, p, side)) {
        // The bracket is built in a line of its own, so that it can be filled from the inner line
        // before it goes into that same line.
        CLineNode temporary;
        temporary.setLevel(inner->level);
        CFormulaNode *made = readBracket(&temporary);
        CLineNode *bracketLine = firstInnerLine(made);
        if (!made || !bracketLine)
            return nullptr;
        // Done while the bracket is still empty, so that only its own nodes are locked and the
        // operand stays editable.
        setBitsBelow(&temporary, CONTENT_LOCKED);
        bracketLine->appendChildrenOf(inner);
        bracketLine->setFlag(CONTENT_LOCKED);
        inner->appendChildrenOf(&temporary);
        // The line now holds one bracketed unit, so it is recorded with precedence 1 and no
        // associativity whatever the content had. The frame is updated after that, since it takes
        // its flags over from below.
        inner->content.contentFlagA = 1;
        inner->content.contentFlagB = 0;
        if (CNode *ownFrame = firstChild())
            static_cast<CParentNode *>(ownFrame)->inheritContentFlags();
    }
    return nullptr;
}

// Checks the operands again, one by one, against the operator of this application. It acts only on
// an "apply" with a single slot and reaches each operand through the row around it; bare tokens
// and operator signs have no such row and are skipped.
void CFormulaNode::adjustFractionSlots()
{
    if (content.contentKind == 0 || content.elementName != QLatin1String("apply"))
        return;
    const bool allowed = buttonId != QLatin1String("@fraction");
    CLineNode *line = soleInnerLine(this);
    if (!line)
        return;
    // When the whole content stands in a bracket, the operands are one level further in.
    if (line->firstChild() && isContentBracket(line->firstChild())) {
        if (CLineNode *inner = firstInnerLine(line->firstChild()))
            line = inner;
    }
    // A copy of the list, so that the positions used for the side stay fixed while brackets are
    // changed below.
    const QVector<CNode *> nodes = line->children().toVector();
    for (int i = 0; i < nodes.size(); ++i) {
        CLineNode *inner = soleInnerLine(nodes.at(i));
        if (!inner || inner->childCount() != 1 || inner->firstChild()->nodeType != NODE_FORMULA)
            continue;
        auto *s = static_cast<CFormulaNode *>(inner->firstChild());
        // Node 0 is the left operand. In -a the sign is node 0 and the operand node 1, so it
        // counts as right, as it does in appendOperand().
        if (CLineNode *give = s->updateContentBrackets(quint8(content.contentFlagA), content.contentFlagB, allowed,
                                                       i == 0 ? -1 : 1))
            replaceLineContent(inner, give);
    }
}

// The same check for an application whose operands lie in two frames, the first taken as left and
// the second as right. A null frame, or one that does not hold exactly one line with a single
// formula, is skipped.
void adjustFractionSlots(CFormulaNode *node, CFrameNode *first, CFrameNode *second)
{
    if (!node || node->content.contentKind == 0 || node->content.elementName != QLatin1String("apply"))
        return;
    // In a fraction brackets are not allowed, so the update can only take them off: a bracketed a
    // + b loses its brackets as a numerator, and none are added.
    const bool allowed = node->buttonId != QLatin1String("@fraction");
    CFrameNode *frames[2] = {first, second};
    for (int k = 0; k < 2; ++k) {
        CFrameNode *frame = frames[k];
        if (!frame || frame->childCount() != 1)
            continue;
        auto *line = static_cast<CParentNode *>(frame->firstChild());
        if (line->childCount() != 1 || line->firstChild()->nodeType != NODE_FORMULA)
            continue;
        auto *s = static_cast<CFormulaNode *>(line->firstChild());
        if (CLineNode *give = s->updateContentBrackets(quint8(node->content.contentFlagA),
                                                       node->content.contentFlagB, allowed, k == 0 ? -1 : 1))
            replaceLineContent(line, give);
    }
}
