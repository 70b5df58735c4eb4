// Content applications ("apply", "reln", "condition") laid out in function
// form f(a, b), prefix form sin x or infix form a + b + c, with their operands
// grouped and bracketed against the operator's precedence; the bracket update
// that adds or removes a bracket formula around a content operand.
#include "MathMLContentReader.h"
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

namespace {

void addBits(CNode *node, void *data)
{
    node->setFlag(*static_cast<int *>(data));
}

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
    if (isSelfDelimiting(id))
        return false;
    if (isScriptTemplate(id))
        return slot == 0;
    return true;
}

bool isContentBracket(const CNode *node)
{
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
    bracket->content.elementName.clear();
    bracket->content.contentKind = CONTENT_KIND_PART;
    setTreeBits(bracket->firstChild(), CONTENT_AUXILIARY);
    return bracket;
}

void contentValues(const CNode *node, int &p, int &a)
{
    p = node ? quint8(node->content.contentFlagA) : 0;
    a = node ? node->content.contentFlagB : 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Shared helpers

QString listSeparator()
{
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
    qDeleteAll(lines);
}

int ApplyConversion::analyse(int code, AST_TXML_Tag *e, int level)
{
    Q_UNUSED(code);
    element = e;
    if (!e || !e->children)
        return -1;
    e->deleteTextChildren();
    children = e->children;
    for (int i = children->count() - 1; i >= 0; --i) {
        if (!elementAt(children, i))
            children->deleteChildAt(i);
    }
    if (children->count() == 0 || isDeclareAt(children, 0))
        return -1;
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
    if (children->count() < 2)
        return 1;

    AST_TXML_Tag *first = elementAt(children, 0);
    operatorCode = mmlElementCodeCached(first->localName);
    operatorText = collapseWhiteSpace(first->getText());
    childCount = children->count();
    arity = contentOperatorArity(operatorCode);
    precedence = operatorPrecedenceClass(operatorCode, operandCount(), operatorText);
    associativity = operatorAssociativity(operatorCode, operatorText);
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
    node->content.contentFlagA = qint8(
        operatorPrecedenceClass(conversion.operatorCode, conversion.operandCount(), conversion.operatorText));
    node->content.contentFlagB = qint8(operatorAssociativity(conversion.operatorCode, conversion.operatorText));
    if (conversion.form == 3)
        return node;
    node->content.contentKind = CONTENT_KIND_APPLY;
    if (conversion.form == 1) {
        CLineNode *inner = firstInnerLine(node);
        CNode *first = inner ? inner->firstChild() : nullptr;
        if (first && first->nodeType == NODE_TOKEN && first->attributes.rspace == 0) {
            double space = 0;
            if (parseNamedSpace(false, QStringLiteral("thinmathspace"), space, currentLengthUnits()) == 0)
                first->attributes.rspace = space;
        }
    }
    return node;
}

namespace {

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
    auto *l = static_cast<CLineNode *>(line);
    if (l->childCount() == 1) {
        CFormulaNode *row = asFormula(l->firstChild());
        CLineNode *inner = row ? firstInnerLine(row) : nullptr;
        if (inner && inner->childCount() == 0 && row->buttonId == QLatin1String("@empty_frame"))
            return inner;
    }
    return l;
}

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
    if (index <= 1 || index >= c.lines.size())
        return;
    CLineNode *line = c.lines.takeAt(index);
    c.lines.insert(1, line);
}

} // namespace

// Quantifiers, big operators, derivatives, vector calculus, transpose,
// selector, moment, max and min (MathMLOperatorLayouts below); null for the
// operators laid out here.
static CNode *buildOperatorNotation(CLineNode *line, ApplyConversion &c);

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
        skeleton = childNamed(c, "degree") > 0 ? QStringLiteral("<mroot><mrow/><mrow/></mroot>")
                                                : QStringLiteral("<msqrt><mrow/></msqrt>");
        break;
    case MML_log:
        skeleton = QStringLiteral("<mrow><msub><mi>log</mi><mrow/></msub></mrow>");
        break;
    default:
        break;
    }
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
        delete c.lines.at(1);
        c.lines[1] = wrapped;
    }

    std::unique_ptr<AST_TXML_Compound> tree = parsedSkeleton(skeleton);
    AST_TXML_Tag *top = firstTag(tree.get());
    if (!top)
        return nullptr;
    if (c.operatorCode == MML_log)
        top->flags |= TAG_KEEP_AS_ROW;
    CNode *node = readPresentationElement(this, top);
    if (!node)
        return nullptr;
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
        targets << slotTarget(sub, 1) << outer;
        break;
    }
    default:
        targets << slotTarget(node, 0);
        break;
    }
    c.distributeOperands(targets, merge);
    node->setCompanion(new CLineNode(*c.lines.at(0)));
    node->content.contentKind = qint8(kind);
    return node;
}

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
            arguments->clearFlag(CONTENT_AUXILIARY);
            line->setFlag(CONTENT_LOCKED);
            target = inner;
        }
    }

    if (!c.openFence.isEmpty())
        target->appendElementOrToken(nullptr, c.openFence, true, c.form);

    auto appendSeparator = [&](int position) {
        if (c.form == 2)
            target->appendElementOrToken(c.infixElement, QString(), position >= 3, 2);
        else
            target->appendElementOrToken(nullptr, c.separator, true, c.form);
    };
    const bool factorial = c.operatorCode == MML_factorial && c.form == 2;
    for (int i = 1; i < c.childCount; ++i) {
        const bool before = (i >= 2 && (c.arity < 0 || i - 1 < c.arity)) || (i == 1 && c.arity == 1 && c.form == 2);
        if (before && !factorial)
            appendSeparator(i);
        target->appendOperand(i, c);
    }
    // Empty places for the operands that are missing.
    if (c.arity > 0) {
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
    if (factorial)
        target->appendElementOrToken(c.infixElement, QString(), false, 2);
    if (!c.closeFence.isEmpty())
        target->appendElementOrToken(nullptr, c.closeFence, true, c.form);
    return row;
}

void CLineNode::appendElementOrToken(AST_TXML_Tag *element, const QString &text, bool locked, int form)
{
    if (!element) {
        if (!text.isEmpty())
            appendAuxiliaryToken(this, QStringLiteral("mo"), text);
        return;
    }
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
    if (c.form != 2) {
        appendChildrenOf(source);
        return;
    }
    CLineNode *target = this;
    int p = 0, a = 0;
    if (source->childCount() == 1) {
        CNode *n = source->firstChild();
        contentValues(n, p, a);
        bool grouped = p > 1;
        const CFormulaNode *f = asFormula(n);
        const bool isApply = f && f->content.contentKind != 0 && f->content.elementName == QLatin1String("apply");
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
    int side = 1;
    if (index == 1)
        side = c.arity == 1 ? 1 : -1;
    if (contentBracketsNeeded(c.precedence, c.associativity, p, side)) {
        if (CFormulaNode *bracket = readBracket(target)) {
            CLineNode *inner = firstInnerLine(bracket);
            if (inner) {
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
    return updateContentBrackets(-1, 0, true, 0);
}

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
        if (f && isContentBracket(f)) {
            outer = outermostApply(f, nullptr);
            f = enclosing(outer, slot);
        }
        if (f && f->parent && f->content.contentKind != 0 && f->content.elementName == QLatin1String("apply")) {
            P = quint8(f->content.contentFlagA);
            A = f->content.contentFlagB;
            CParentNode *line = outer->parent;
            if (line && line->childCount() > 1) {
                if (line->lastChild() == outer)
                    side = 1;
                else if (line->firstChild() == outer)
                    side = -1;
            }
            allowed = allowed && slotTakesBrackets(f->buttonId, slot);
        } else {
            P = 15;
        }
    }

    CLineNode *inner = soleInnerLine(this);
    if (!(hasFlag(FBTN_CONTENT) || content.contentKind != 0))
        inner = nullptr;
    int p = 0, a = 0;
    if (hasFlag(FBTN_CONTENT)) {
        if (inner && inner->childCount() == 1)
            contentValues(inner->firstChild(), p, a);
    } else {
        contentValues(this, p, a);
    }

    if (isContentBracket(this)) {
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
    if (ownLine && ownLine->childCount() == 1 && bracket && bracket->childCount() == 1
        && static_cast<CParentNode *>(frame)->childCount() == 1 && isContentBracket(bracket) && bracket->parent
        && bracket->parent->childCount() == 1) {
        if (!allowed || !contentBracketsNeeded(P, A, p, side))
            replaceLineContent(bracket->parent, ownLine);
        return nullptr;
    }
    if (inner && allowed && contentBracketsNeeded(P, A, p, side)) {
        CLineNode temporary;
        temporary.setLevel(inner->level);
        CFormulaNode *made = readBracket(&temporary);
        CLineNode *bracketLine = firstInnerLine(made);
        if (!made || !bracketLine)
            return nullptr;
        setBitsBelow(&temporary, CONTENT_LOCKED);
        bracketLine->appendChildrenOf(inner);
        bracketLine->setFlag(CONTENT_LOCKED);
        inner->appendChildrenOf(&temporary);
        inner->content.contentFlagA = 1;
        inner->content.contentFlagB = 0;
        if (CNode *ownFrame = firstChild())
            static_cast<CParentNode *>(ownFrame)->inheritContentFlags();
    }
    return nullptr;
}

void CFormulaNode::adjustFractionSlots()
{
    if (content.contentKind == 0 || content.elementName != QLatin1String("apply"))
        return;
    const bool allowed = buttonId != QLatin1String("@fraction");
    CLineNode *line = soleInnerLine(this);
    if (!line)
        return;
    if (line->firstChild() && isContentBracket(line->firstChild())) {
        if (CLineNode *inner = firstInnerLine(line->firstChild()))
            line = inner;
    }
    const QVector<CNode *> nodes = line->children().toVector();
    for (int i = 0; i < nodes.size(); ++i) {
        CLineNode *inner = soleInnerLine(nodes.at(i));
        if (!inner || inner->childCount() != 1 || inner->firstChild()->nodeType != NODE_FORMULA)
            continue;
        auto *s = static_cast<CFormulaNode *>(inner->firstChild());
        if (CLineNode *give = s->updateContentBrackets(quint8(content.contentFlagA), content.contentFlagB, allowed,
                                                       i == 0 ? -1 : 1))
            replaceLineContent(inner, give);
    }
}

void adjustFractionSlots(CFormulaNode *node, CFrameNode *first, CFrameNode *second)
{
    if (!node || node->content.contentKind == 0 || node->content.elementName != QLatin1String("apply"))
        return;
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

// ---------------------------------------------------------------------------
// Quantifiers, big operators with their qualifiers, derivatives, vector
// calculus, transpose, selector, moment, max and min

QString defaultLogBaseMark()
{
    return QStringLiteral("default-logbase");
}

QString defaultLogBaseText()
{
    return QStringLiteral("<logbase><cn type='integer'>10</cn></logbase>");
}

QString bvarRoleText(int index)
{
    return QStringLiteral("bvar%1").arg(index);
}

QString intervalRoleText(int index)
{
    return QStringLiteral("interval%1").arg(index);
}

QString degreeRoleText(int index)
{
    return QStringLiteral("degree%1").arg(index);
}

namespace {

bool hasNodes(const CLineNode *line)
{
    return line && line->childCount() > 0;
}

CLineNode *newLine(int level)
{
    auto *line = new CLineNode();
    line->setLevel(level);
    return line;
}

void clearTreeBits(CNode *node, int bits)
{
    if (!node)
        return;
    node->clearFlag(bits);
    if (node->nodeType != NODE_TOKEN) {
        for (CNode *c : static_cast<CParentNode *>(node)->children())
            clearTreeBits(c, bits);
    }
}

void flagChildren(CParentNode *line, int bits)
{
    if (line) {
        for (CNode *c : line->children())
            c->setFlag(bits);
    }
}

void giveRole(CNode *node, int flag, const QString &role)
{
    if (node) {
        node->setFlag(flag);
        node->content.mathmlTemplate = role;
    }
}

// A content element written as text read into line.
void readMarkupInto(CLineNode *line, const QString &markup)
{
    std::unique_ptr<AST_TXML_Compound> tree = parsedSkeleton(markup);
    if (AST_TXML_Tag *tag = firstTag(tree.get()))
        line->readMathML(tag);
}

// A presentation skeleton read into line; the outer row is kept as a row,
// with innerRows its child rows too.
CNode *readSkeleton(CParentNode *line, const QString &markup, bool innerRows = false)
{
    std::unique_ptr<AST_TXML_Compound> tree = parsedSkeleton(markup);
    AST_TXML_Tag *top = firstTag(tree.get());
    if (!top)
        return nullptr;
    top->flags |= TAG_KEEP_AS_ROW;
    for (int i = 0; innerRows && top->children && i < top->children->count(); ++i) {
        AST_TXML_Tag *child = elementAt(top->children, i);
        if (child && child->localName == QLatin1String("mrow"))
            child->flags |= TAG_KEEP_AS_ROW;
    }
    return readPresentationElement(line, top);
}

// The first element child of tag with a local name.
AST_TXML_Tag *childElementNamed(AST_TXML_Tag *tag, const char *name)
{
    for (int i = 0; tag && tag->children && i < tag->children->count(); ++i) {
        AST_TXML_Tag *child = elementAt(tag->children, i);
        if (child && child->localName == QLatin1String(name))
            return child;
    }
    return nullptr;
}

// The whole number a degree element states through its only cn child; -1
// when it states none.
int degreeNumber(AST_TXML_Tag *degree)
{
    if (!degree || !degree->children)
        return -1;
    AST_TXML_Tag *cn = nullptr;
    int elements = 0;
    for (int i = 0; i < degree->children->count(); ++i) {
        if (AST_TXML_Tag *t = elementAt(degree->children, i)) {
            ++elements;
            cn = t;
        }
    }
    if (elements != 1 || cn->localName != QLatin1String("cn"))
        return -1;
    const QString text = cn->getText().trimmed();
    if (text.isEmpty() || text.size() > 9)
        return -1;
    for (QChar ch : text) {
        if (!ch.isDigit() || ch.unicode() > 0x7f)
            return -1;
    }
    return text.toInt();
}

// The line of the kept bound variable under a big operator: a copy of the
// bound variable's line followed by the relation, every child auxiliary, the
// first editable formula carrying the variable's role.
CLineNode *boundVariableCopy(ApplyConversion &c, int index, const QString &relation)
{
    CLineNode *source = c.lines.value(index);
    CLineNode *copy = source ? new CLineNode(*source) : newLine(0);
    readMarkupInto(copy, relation);
    flagChildren(copy, CONTENT_AUXILIARY);
    giveRole(copy->editableFormulaAt(0), CONTENT_ROLE_CARRIER, bvarRoleText(index));
    return copy;
}

} // namespace

bool parenthesizeOperand(int index, int precedence, ApplyConversion &c)
{
    CLineNode *line = index > 0 ? c.lines.value(index) : nullptr;
    if (!line || line->childCount() != 1 || !line->firstChild())
        return false;
    if (qint8(line->firstChild()->content.contentFlagA) <= precedence)
        return false;
    CLineNode *wrapped = newLine(line->level);
    CFormulaNode *row = readEmptyMrow(wrapped, true);
    CLineNode *inner = firstInnerLine(row);
    if (!row || !inner) {
        delete wrapped;
        return false;
    }
    makePlain(row);
    appendAuxiliaryToken(inner, QStringLiteral("mo"), QStringLiteral("("));
    inner->appendChildrenOf(line);
    appendAuxiliaryToken(inner, QStringLiteral("mo"), QStringLiteral(")"));
    delete line;
    c.lines[index] = wrapped;
    return true;
}

int placeOperatorQualifiers(CLineNode *self, ApplyConversion &c)
{
    const int elements = c.children ? c.children->count() : 0;
    const int n = c.lines.size();
    if (elements < 2 || n < 2 || !self)
        return 0;
    const bool limit = c.operatorCode == MML_limit;
    int condition = -1, domain = -1, lower = -1, upper = -1, interval = -1, lastOperand = -1, operands = 0;
    QVector<int> bvars;
    bool allMarked = true;
    for (int i = 1; i < n && i < elements; ++i) {
        AST_TXML_Tag *tag = elementAt(c.children, i);
        const QString name = tag ? tag->localName : QString();
        const bool present = hasNodes(c.lines.at(i));
        if (name == QLatin1String("condition")) {
            condition = present ? i : -1;
        } else if (name == QLatin1String("domainofapplication") && !limit) {
            domain = present ? i : -1;
        } else if (name == QLatin1String("lowlimit")) {
            lower = present ? i : -1;
        } else if (name == QLatin1String("uplimit") && !limit) {
            upper = present ? i : -1;
        } else if (name == QLatin1String("interval") && !limit) {
            interval = present ? i : -1;
        } else if (name == QLatin1String("bvar")) {
            bvars << i;
            allMarked = allMarked && (tag->flags & TAG_SHOW_HIDDEN);
        } else if (present) {
            ++operands;
            lastOperand = i;
        }
    }
    const bool shown = globalsStorage().optionSet(OPT_SHOW_HIDDEN_MARKUP) || (!bvars.isEmpty() && allMarked);
    if (operands == 1)
        parenthesizeOperand(lastOperand, 1, c);

    int kind = 0;
    if (lower >= 0 && !bvars.isEmpty())
        kind = upper >= 0 ? 3 : 1;
    else if (upper >= 0)
        kind = 2;
    else if (condition >= 0)
        kind = 4;
    else if (domain >= 0)
        kind = 5;
    else if (interval >= 0)
        kind = 6;
    else if (!bvars.isEmpty() && c.form == 3 && contentOperatorForm(c.operatorCode) != 3)
        kind = 7;

    const bool integral = c.operatorCode == MML_int;
    const QString relation = limit ? QStringLiteral("<tendsto/>") : QStringLiteral("<eq/>");
    const int lastBvar = bvars.isEmpty() ? -1 : bvars.last();
    bool markKept = integral && !bvars.isEmpty();
    bool twoBound = false;
    CLineNode *op = c.lines.at(0);
    c.lines[0] = nullptr;
    CLineNode *under = nullptr;
    CLineNode *over = nullptr;
    // Shown copies of the bound variables, separated as a list.
    auto boundVariableCopies = [&]() {
        CLineNode *list = newLine(self->level);
        for (int k = 0; k < bvars.size(); ++k) {
            if (k > 0)
                appendAuxiliaryToken(list, QStringLiteral("mo"), listSeparator());
            CLineNode *source = c.lines.at(bvars.at(k));
            if (!source)
                continue;
            CLineNode copy(*source);
            giveRole(copy.editableFormulaAt(0), CONTENT_ROLE_CARRIER, bvarRoleText(bvars.at(k)));
            flagChildren(&copy, CONTENT_AUXILIARY);
            list->appendChildrenOf(&copy);
            markKept = true;
        }
        return list;
    };
    auto take = [&](int index) {
        CLineNode *line = c.lines.at(index);
        c.lines[index] = nullptr;
        return line;
    };

    if (kind == 1 || kind == 3) {
        if (integral) {
            under = newLine(self->level);
        } else {
            under = boundVariableCopy(c, lastBvar, relation);
            markKept = true;
        }
        CLineNode *low = take(lower);
        under->appendChildrenOf(low);
        delete low;
        if (kind == 3)
            over = take(upper);
    } else if (kind == 2) {
        over = take(upper);
    } else if (kind == 6) {
        AST_TXML_Tag *tag = elementAt(c.children, interval);
        if (tag && tag->children && !bvars.isEmpty()) {
            tag->deleteTextChildren();
            if (tag->children && tag->children->count() == 2)
                kind = 3;
        }
        CLineNode *intervalLine = c.lines.at(interval);
        CLineNode *fenced = intervalLine ? firstInnerLine(intervalLine->firstChild()) : nullptr;
        if (kind == 3 && fenced) {
            if (integral) {
                under = newLine(self->level);
            } else {
                under = boundVariableCopy(c, lastBvar, relation);
                markKept = true;
            }
            over = newLine(self->level);
            int copied = 0;
            for (CNode *child : fenced->children()) {
                if (child->hasFlag(CONTENT_AUXILIARY))
                    continue;
                CLineNode *target = copied == 0 ? under : over;
                target->insertChild(target->childCount(), CNode::cloneNode(*child));
                if (++copied == 2)
                    break;
            }
            flagChildren(under, CONTENT_AUXILIARY);
            flagChildren(over, CONTENT_AUXILIARY);
            giveRole(under->editableFormulaAt(integral ? 0 : 2), CONTENT_AUXILIARY | CONTENT_ROLE_CARRIER,
                     intervalRoleText(0));
            giveRole(over->editableFormulaAt(0), CONTENT_AUXILIARY | CONTENT_ROLE_CARRIER, intervalRoleText(1));
            twoBound = true;
        } else {
            kind = 4;
            under = take(interval);
        }
    } else if (kind == 7) {
        // Over bound variables alone (a union over x): the variables stand
        // under the operator.
        under = boundVariableCopies();
    } else if (kind == 4 || kind == 5) {
        const int qualifier = kind == 4 ? condition : domain;
        CLineNode *q = take(qualifier);
        if (!bvars.isEmpty() && shown) {
            CLineNode *list = boundVariableCopies();
            appendAuxiliaryToken(list, QStringLiteral("mtext"), QStringLiteral("|"));
            list->appendChildrenOf(q);
            delete q;
            under = list;
        } else {
            under = q;
        }
    }

    if (op) {
        for (int b : bvars) {
            CLineNode *line = take(b);
            if (!line)
                continue;
            if (markKept)
                giveRole(line->editableFormulaAt(0), CONTENT_ROLE_REFERENCE, bvarRoleText(b));
            op->appendChildrenOf(line);
            delete line;
        }
        if (twoBound) {
            CLineNode *line = take(interval);
            if (CFormulaNode *f = line ? line->editableFormulaAt(0) : nullptr) {
                f->setFlag(CONTENT_ROLE_REFERENCE);
                f->content.contentKind = CONTENT_KIND_SPLIT_INTERVAL;
            }
            op->appendChildrenOf(line);
            delete line;
        }
    }
    QVector<CLineNode *> arranged;
    arranged << (op ? op : newLine(self->level));
    if (under)
        arranged << under;
    if (over)
        arranged << over;
    for (CLineNode *line : c.lines) {
        if (line)
            arranged << line;
    }
    c.lines = arranged;
    return kind;
}

namespace {

// The symbol of the big-operator form of an operator with qualifiers.
void bigOperatorForm(int code, QString &symbol, QString &tokenName)
{
    tokenName = QStringLiteral("mo");
    switch (code) {
    case MML_int: symbol = QStringLiteral("&int;"); return;
    case MML_sum: case MML_plus: symbol = QStringLiteral("&sum;"); return;
    case MML_product: case MML_times: symbol = QStringLiteral("&prod;"); return;
    case MML_union: symbol = QStringLiteral("&bigcup;"); return;
    case MML_intersect: symbol = QStringLiteral("&bigcap;"); return;
    case MML_and: symbol = QStringLiteral("&bigwedge;"); return;
    case MML_or: symbol = QStringLiteral("&bigvee;"); return;
    case MML_xor: symbol = QStringLiteral("&bigoplus;"); return;
    case MML_compose: symbol = QStringLiteral("&SmallCircle;"); return;
    default: break;
    }
    tokenName = QStringLiteral("mi");
    symbol = code == MML_limit ? QStringLiteral("lim") : elementNameForCode(code);
}

CNode *buildBigOperator(CLineNode *self, ApplyConversion &c, QVector<CLineNode *> &targets)
{
    QString symbol, tokenName;
    bigOperatorForm(c.operatorCode, symbol, tokenName);
    const int kind = placeOperatorQualifiers(self, c);
    QString script;
    if (kind == 1 || kind == 4 || kind == 5 || kind == 7)
        script = QStringLiteral("munder");
    else if (kind == 2)
        script = QStringLiteral("mover");
    else if (kind == 3)
        script = QStringLiteral("munderover");
    const QString token = QStringLiteral("<%1 largeop='true'>%2</%1>").arg(tokenName, symbol);
    QString markup;
    if (script.isEmpty())
        markup = QStringLiteral("<mrow>") + token + QStringLiteral("</mrow>");
    else
        markup = QStringLiteral("<mrow><%1>%2<mrow/>%3</%1></mrow>")
                     .arg(script, token, kind == 3 ? QStringLiteral("<mrow/>") : QString());
    CNode *node = readSkeleton(self, markup);
    CLineNode *outer = firstInnerLine(node);
    if (!outer)
        return node;
    if (script.isEmpty()) {
        setBitsBelow(outer, CONTENT_FIXED_PART);
        targets << outer;
        return node;
    }
    CFormulaNode *scripts = asFormula(outer->firstChild());
    makePlain(scripts);
    lockSlot(scripts, 0);
    targets << slotTarget(scripts, 1);
    if (kind == 3)
        targets << slotTarget(scripts, 2);
    targets << outer;
    return node;
}

CNode *buildQuantifier(CLineNode *self, ApplyConversion &c, QVector<CLineNode *> &targets, const QString &symbol)
{
    // Condition, bound variables and body into lines of their own.
    CLineNode *conditionLine = newLine(self->level);
    CLineNode *variables = newLine(self->level);
    CLineNode *body = newLine(self->level);
    int bvarCount = 0;
    bool allMarked = true;
    for (int i = 1; i < c.lines.size(); ++i) {
        AST_TXML_Tag *tag = elementAt(c.children, i);
        const QString name = tag ? tag->localName : QString();
        if (name == QLatin1String("condition")) {
            conditionLine->appendChildrenOf(c.lines.at(i));
        } else if (name == QLatin1String("bvar")) {
            if (bvarCount++ > 0)
                appendAuxiliaryToken(variables, QStringLiteral("mo"), listSeparator());
            variables->appendChildrenOf(c.lines.at(i));
            allMarked = allMarked && (tag->flags & TAG_SHOW_HIDDEN);
        } else {
            body->appendChildrenOf(c.lines.at(i));
        }
    }
    const bool showAll =
        bvarCount > 0 && (allMarked || globalsStorage().optionSet(OPT_SHOW_HIDDEN_MARKUP));
    if (hasNodes(conditionLine)) {
        if (showAll) {
            appendAuxiliaryToken(variables, QStringLiteral("mo"), listSeparator());
            variables->appendChildrenOf(conditionLine);
        } else {
            c.lines.at(0)->appendChildrenOf(variables);
            variables->appendChildrenOf(conditionLine);
        }
    }
    delete conditionLine;
    for (int i = c.lines.size() - 1; i >= 1; --i)
        delete c.lines.takeAt(i);
    c.lines << variables;
    if (hasNodes(body))
        c.lines << body;
    else
        delete body;

    // The symbol, the bound variables or condition, ":" and the body.
    CFormulaNode *node = readEmptyMrow(self, true);
    CLineNode *outer = firstInnerLine(node);
    if (!outer)
        return node;
    appendAuxiliaryToken(outer, QStringLiteral("mo"), symbol);
    for (int k = 0; k < 2; ++k) {
        if (k == 1)
            appendAuxiliaryToken(outer, QStringLiteral("mo"), QStringLiteral(":"));
        CFormulaNode *row = readEmptyMrow(outer, true);
        makePlain(row);
        targets << firstInnerLine(row);
    }
    return node;
}

// The differential "d x" (or "d x^n") of a bound variable appended to line.
CNode *buildDifferential(CParentNode *line, const QString &elementName, const QString &text, AST_TXML_Tag *element)
{
    if (!line || !element)
        return nullptr;
    std::unique_ptr<AST_TXML_Compound> tokenTree =
        parsedSkeleton(QStringLiteral("<%1>%2</%1>").arg(elementName, text));
    AST_TXML_Tag *token = firstTag(tokenTree.get());
    if (!token)
        return nullptr;
    AST_TXML_Tag *degree = nullptr;
    auto *list = new AST_TXML_Compound();
    list->addChild(token);
    for (int i = 0; element->children && i < element->children->count(); ++i) {
        AST_TXML_Tag *child = elementAt(element->children, i);
        if (!child)
            continue;
        if (child->localName == QLatin1String("degree") && !degree)
            degree = child;
        else
            list->addChild(child);
    }
    CNode *node = nullptr;
    if (degree) {
        std::unique_ptr<AST_TXML_Tag> base;
        auto *scriptList = new AST_TXML_Compound();
        if (list->count() == 1) {
            scriptList->addChild(token);
        } else {
            base.reset(new AST_TXML_Tag(QStringLiteral("mrow"), nullptr, list, TAG_KEEP_AS_ROW));
            scriptList->addChild(base.get());
        }
        scriptList->addChild(degree);
        {
            AST_TXML_Tag msup(QStringLiteral("msup"), nullptr, scriptList, 0);
            node = readPresentationElement(line, &msup);
            scriptList->detachChildren();
        }
        if (base)
            list->detachChildren();
        else {
            list->detachChildren();
            delete list;
        }
    } else {
        AST_TXML_Tag row(QStringLiteral("mrow"), nullptr, list, TAG_KEEP_AS_ROW);
        node = readPresentationElement(line, &row);
        list->detachChildren();
    }
    if (!node)
        return nullptr;
    markContentOperatorToken(node, element, -1);
    node->content.contentKind = CONTENT_KIND_PART;
    if (node->nodeType != NODE_TOKEN) {
        for (CNode *c : static_cast<CParentNode *>(node)->children())
            setTreeBits(c, CONTENT_FIXED_PART);
    }
    node->clearFlag(CONTENT_LOCKED);
    if (degree) {
        CFormulaNode *f = asFormula(node);
        CLineNode *baseLine = f ? f->lineInFrameAt(0, 0) : nullptr;
        CFormulaNode *baseFormula = baseLine ? asFormula(baseLine->firstChild()) : nullptr;
        if (baseFormula && firstInnerLine(baseFormula)) {
            baseFormula->clearFlag(CONTENT_AUXILIARY);
            makePlain(baseFormula);
            clearTreeBits(firstInnerLine(baseFormula)->lastEditableChild(), CONTENT_FIXED_PART);
        }
        CLineNode *scriptLine = f ? f->lineInFrameAt(1, 0) : nullptr;
        clearTreeBits(scriptLine ? scriptLine->firstFormulaChild() : nullptr, CONTENT_FIXED_PART);
    } else if (CLineNode *inner = firstInnerLine(node)) {
        clearTreeBits(inner->lastEditableChild(), CONTENT_FIXED_PART);
    }
    return node;
}

struct DiffChildren
{
    QVector<int> bvars;
    int degree = -1;
    int list = -1;
    int operand = -1;
    int operands = 0;
};

DiffChildren classifyDiffChildren(ApplyConversion &c)
{
    DiffChildren d;
    const int elements = c.children ? c.children->count() : 0;
    for (int i = 1; i < elements && i < c.lines.size(); ++i) {
        if (!hasNodes(c.lines.at(i)))
            continue;
        AST_TXML_Tag *tag = elementAt(c.children, i);
        const QString name = tag ? tag->localName : QString();
        if (name == QLatin1String("bvar")) {
            d.bvars << i;
        } else if (name == QLatin1String("degree")) {
            d.degree = i;
        } else if (name == QLatin1String("list")) {
            d.list = i;
        } else {
            d.operand = i;
            ++d.operands;
        }
    }
    if (d.operands == 1)
        parenthesizeOperand(d.operand, 1, c);
    return d;
}

// Bound variables beside the operator, each referring to its carrier; the
// empty entries after the operator removed.
void moveBvarsToOperator(const QVector<int> &bvars, ApplyConversion &c)
{
    CLineNode *op = c.lines.value(0);
    for (int b : bvars) {
        CLineNode *line = c.lines.value(b);
        if (!line || !op)
            continue;
        giveRole(line->editableFormulaAt(0), CONTENT_ROLE_REFERENCE, bvarRoleText(b));
        op->appendChildrenOf(line);
        delete line;
        c.lines[b] = nullptr;
    }
    for (int i = c.lines.size() - 1; i >= 1; --i) {
        if (!c.lines.at(i))
            c.lines.removeAt(i);
        else if (!hasNodes(c.lines.at(i)))
            delete c.lines.takeAt(i);
    }
}

void buildDerivativeNumerator(CLineNode *line, const QString &letter, AST_TXML_Tag *element,
                              AST_TXML_Tag *degreeElement)
{
    AST_TXML_Tag *degree = element ? childElementNamed(element, "degree") : nullptr;
    if (!degree)
        degree = degreeElement;
    if (degree) {
        std::unique_ptr<AST_TXML_Compound> tokenTree = parsedSkeleton(QStringLiteral("<mi>%1</mi>").arg(letter));
        AST_TXML_Tag *token = firstTag(tokenTree.get());
        if (!token)
            return;
        auto *list = new AST_TXML_Compound();
        list->addChild(token);
        list->addChild(degree);
        CNode *node = nullptr;
        {
            AST_TXML_Tag msup(QStringLiteral("msup"), nullptr, list, 0);
            node = readPresentationElement(line, &msup);
            list->detachChildren();
        }
        setTreeBits(line->lastChild(), CONTENT_FIXED_PART);
        if (node && (!degreeElement || degree != degreeElement)) {
            CFormulaNode *f = asFormula(node);
            CLineNode *scriptLine = f ? f->lineInFrameAt(1, 0) : nullptr;
            CFormulaNode *script = scriptLine ? scriptLine->firstFormulaChild() : nullptr;
            clearTreeBits(script, CONTENT_FIXED_PART);
            giveRole(script, CONTENT_ROLE_CARRIER, degreeRoleText(0));
        }
        return;
    }
    readMarkupInto(line, QStringLiteral("<mi>%1</mi>").arg(letter));
    setTreeBits(line->lastChild(), CONTENT_FIXED_PART);
}

CNode *buildDerivative(CLineNode *self, ApplyConversion &c, const QString &letter, const QVector<int> &bvars,
                       AST_TXML_Tag *degreeBearing, AST_TXML_Tag *totalDegree, QVector<CLineNode *> &targets)
{
    const bool d = letter == QLatin1String("d");
    QString prime;
    if (bvars.isEmpty()) {
        prime = QStringLiteral("&prime;");
    } else if (globalsStorage().optionSet(OPT_PRIME_DERIVATIVES) && bvars.size() == 1) {
        AST_TXML_Tag *bvar = elementAt(c.children, bvars.first());
        const int n = degreeNumber(childElementNamed(bvar, "degree"));
        if (n == 1)
            prime = QStringLiteral("&prime;");
        else if (n == 2)
            prime = QStringLiteral("&Prime;");
    }
    if (!prime.isEmpty() && d) {
        CFormulaNode *row = readEmptyMrow(self, true);
        CLineNode *line = firstInnerLine(row);
        if (!line)
            return row;
        CFormulaNode *function = readEmptyMrow(line, true);
        if (function) {
            function->content.elementName.clear();
            function->setFlag(FBTN_CONTENT);
            function->content.contentKind = CONTENT_KIND_PART;
            targets << firstInnerLine(function);
        }
        appendAuxiliaryToken(line, QStringLiteral("mo"), prime);
        if (bvars.size() == 1) {
            AST_TXML_Tag *bvar = elementAt(c.children, bvars.first());
            CNode *differential = buildDifferential(line, QStringLiteral("mi"), letter, bvar);
            if (differential) {
                giveRole(differential, CONTENT_ROLE_CARRIER, bvarRoleText(bvars.first()));
                differential->setFlag(FBTN_HIDDEN_TEMPLATE | FBTN_HIDDEN);
                if (differential->nodeType != NODE_TOKEN) {
                    for (CNode *ch : static_cast<CParentNode *>(differential)->children())
                        setTreeBits(ch, CONTENT_LOCKED);
                }
            }
        }
        return row;
    }
    if (bvars.isEmpty())
        return nullptr;
    const bool inNumerator = globalsStorage().optionSet(OPT_DERIVATIVE_SLOT_IN_NUMERATOR);
    CNode *node = readSkeleton(self, QStringLiteral("<mrow><mfrac><mrow/><mrow/></mfrac></mrow>"));
    CLineNode *outer = firstInnerLine(node);
    CFormulaNode *fraction = outer ? asFormula(outer->firstChild()) : nullptr;
    if (!fraction)
        return node;
    setTreeBits(fraction, CONTENT_FIXED_PART);
    if (!degreeBearing && !totalDegree)
        degreeBearing = elementAt(c.children, bvars.first());
    CLineNode *numerator = slotTarget(fraction, 0);
    CLineNode *denominator = slotTarget(fraction, 1);
    CFormulaNode *functionSlot = nullptr;
    if (numerator) {
        buildDerivativeNumerator(numerator, letter, degreeBearing, totalDegree);
        if (inNumerator)
            functionSlot = readEmptyMrow(numerator, true);
    }
    for (int b : bvars) {
        if (!denominator)
            break;
        buildDifferential(denominator, QStringLiteral("mi"), letter, elementAt(c.children, b));
        giveRole(denominator->lastEditableChild(), CONTENT_ROLE_CARRIER, bvarRoleText(b));
    }
    if (inNumerator && functionSlot) {
        targets << firstInnerLine(functionSlot);
        makePlain(fraction);
        fraction->clearFlag(CONTENT_FIXED_PART);
        fraction->setFlag(FBTN_CONTENT);
        makePlain(functionSlot);
        functionSlot->clearFlag(CONTENT_FIXED_PART);
        functionSlot->setFlag(FBTN_CONTENT);
    } else {
        targets << outer;
    }
    return node;
}

// The degree of a partial derivative: the application's own degree element
// (kept beside the operator), or the sum of the bound variables' degrees.
AST_TXML_Tag *resolvePartialDegree(ApplyConversion &c, const DiffChildren &d, AST_TXML_Tag *&degreeBearing,
                                   std::unique_ptr<AST_TXML_Tag> &total)
{
    degreeBearing = nullptr;
    if (d.degree >= 0) {
        degreeBearing = c.element;
        CLineNode *degreeLine = c.lines.value(d.degree);
        CLineNode *op = c.lines.value(0);
        if (degreeLine && op) {
            giveRole(degreeLine->editableFormulaAt(0), CONTENT_ROLE_REFERENCE, degreeRoleText(0));
            op->appendChildrenOf(degreeLine);
            delete degreeLine;
            c.lines[d.degree] = nullptr;
        }
        return nullptr;
    }
    QVector<AST_TXML_Tag *> terms;
    int n = 0;
    for (int b : d.bvars) {
        AST_TXML_Tag *degree = childElementNamed(elementAt(c.children, b), "degree");
        if (!degree) {
            n += 1;
            continue;
        }
        const int value = degreeNumber(degree);
        if (value >= 0) {
            n += value;
        } else if (AST_TXML_Tag *inner = elementAt(degree->children, 0)) {
            terms << static_cast<AST_TXML_Tag *>(inner->clone());
        }
    }
    if (n > 1 || (n == 1 && !terms.isEmpty())) {
        std::unique_ptr<AST_TXML_Compound> tree = parsedSkeleton(QStringLiteral("<cn>%1</cn>").arg(n));
        if (AST_TXML_Tag *cn = firstTag(tree.get()))
            terms << static_cast<AST_TXML_Tag *>(cn->clone());
    }
    if (terms.isEmpty())
        return nullptr;
    AST_TXML_Tag *value = terms.first();
    auto *children = new AST_TXML_Compound();
    if (terms.size() > 1) {
        auto *sum = new AST_TXML_Compound();
        sum->addChild(new AST_TXML_Tag(QStringLiteral("plus"), nullptr, nullptr, 0));
        for (AST_TXML_Tag *t : terms)
            sum->addChild(t);
        value = new AST_TXML_Tag(QStringLiteral("apply"), nullptr, sum, 0);
    }
    children->addChild(value);
    total.reset(new AST_TXML_Tag(QStringLiteral("degree"), nullptr, children, 0));
    return total.get();
}

CNode *convertDerivative(CLineNode *self, ApplyConversion &c, QVector<CLineNode *> &targets, bool partial)
{
    const DiffChildren d = classifyDiffChildren(c);
    if (!partial) {
        QVector<int> last;
        if (!d.bvars.isEmpty())
            last << d.bvars.last();
        CNode *node = buildDerivative(self, c, QStringLiteral("d"), last, nullptr, nullptr, targets);
        moveBvarsToOperator(d.bvars, c);
        return node;
    }
    if (d.list >= 0 || d.bvars.isEmpty()) {
        // D notation: D with the indices as subscript, the operands in
        // parentheses; the list itself stays out of them.
        CLineNode *listLine = d.list >= 0 ? c.lines.value(d.list) : nullptr;
        CFormulaNode *list = listLine ? listLine->firstFormulaChild() : nullptr;
        if (CLineNode *items = firstInnerLine(list)) {
            auto isFence = [](CNode *n) {
                return n && n->nodeType == NODE_TOKEN && n->hasFlag(CONTENT_AUXILIARY) && n->hasFlag(CONTENT_LOCKED);
            };
            if (isFence(items->firstChild()))
                items->deleteChildAt(0);
            if (isFence(items->lastChild()))
                items->deleteChildAt(items->childCount() - 1);
        }
        CFormulaNode *row = readEmptyMrow(self, true);
        CLineNode *line = firstInnerLine(row);
        if (!line)
            return row;
        CNode *sub = readSkeleton(line, QStringLiteral("<msub><mi>D</mi><mrow/></msub>"));
        CFormulaNode *msub = asFormula(sub);
        if (msub) {
            setTreeBits(msub->childAt(0), CONTENT_FIXED_PART);
            makePlain(msub);
            if (CLineNode *subscript = slotTarget(msub, 1)) {
                if (listLine)
                    subscript->appendChildrenOf(listLine);
            }
        }
        appendAuxiliaryToken(line, QStringLiteral("mo"), QStringLiteral("("));
        for (int i = 1; i < c.lines.size(); ++i) {
            if (i != d.list && c.lines.at(i))
                line->appendChildrenOf(c.lines.at(i));
        }
        appendAuxiliaryToken(line, QStringLiteral("mo"), QStringLiteral(")"));
        for (int i = c.lines.size() - 1; i >= 1; --i)
            delete c.lines.takeAt(i);
        return row;
    }
    AST_TXML_Tag *degreeBearing = nullptr;
    std::unique_ptr<AST_TXML_Tag> total;
    AST_TXML_Tag *totalDegree = resolvePartialDegree(c, d, degreeBearing, total);
    CNode *node =
        buildDerivative(self, c, QStringLiteral("&PartialD;"), d.bvars, degreeBearing, totalDegree, targets);
    total.reset();
    moveBvarsToOperator(d.bvars, c);
    return node;
}

CNode *convertVectorCalculusOperator(CLineNode *self, ApplyConversion &c)
{
    CLineNode *variables = newLine(self->level);
    for (int i = 1; i < c.lines.size(); ++i) {
        AST_TXML_Tag *tag = elementAt(c.children, i);
        if (tag && tag->localName == QLatin1String("bvar") && c.lines.at(i)) {
            variables->appendChildrenOf(c.lines.at(i));
            delete c.lines.at(i);
            c.lines[i] = nullptr;
        }
    }
    CNode *opNode = c.lines.at(0) ? c.lines.at(0)->firstChild() : nullptr;
    if (opNode && opNode->content.contentKind == CONTENT_KIND_OPERATOR && hasNodes(variables))
        opNode->setCompanion(variables);
    else
        delete variables;
    for (int i = c.lines.size() - 1; i >= 1; --i) {
        if (!c.lines.at(i))
            c.lines.removeAt(i);
        else if (!hasNodes(c.lines.at(i)))
            delete c.lines.takeAt(i);
    }
    CLineNode *first = c.lines.value(1);
    const bool parentheses = !(first && first->childCount() == 1 && qint8(first->firstChild()->content.contentFlagA) <= 0);
    CFormulaNode *row = readEmptyMrow(self, true);
    CLineNode *line = firstInnerLine(row);
    if (!line)
        return row;
    line->appendChildrenOf(c.lines.at(0));
    CLineNode *target = line;
    if (parentheses) {
        CFormulaNode *group = readEmptyMrow(line, true);
        if (CLineNode *inner = firstInnerLine(group)) {
            makePlain(group);
            target = inner;
        }
        appendAuxiliaryToken(target, QStringLiteral("mo"), QStringLiteral("("));
    }
    for (int i = 1; i < c.lines.size(); ++i)
        target->appendChildrenOf(c.lines.at(i));
    if (parentheses)
        appendAuxiliaryToken(target, QStringLiteral("mo"), QStringLiteral(")"));
    qDeleteAll(c.lines);
    c.lines.clear();
    c.lines << newLine(self->level);
    return row;
}

CNode *convertTranspose(CLineNode *self, QVector<CLineNode *> &targets)
{
    CNode *node = readSkeleton(self, QStringLiteral("<msup><mrow/><mi mathvariant='normal'>T</mi></msup>"));
    CFormulaNode *f = asFormula(node);
    if (!f)
        return node;
    targets << slotTarget(f, 0);
    setTreeBits(f->childAt(1), CONTENT_FIXED_PART);
    return node;
}

CNode *convertMaxMin(CLineNode *self, ApplyConversion &c)
{
    // max{a, b}: the operator, then a set of the operands.
    auto *operands = new AST_TXML_Compound();
    for (int i = 1; c.children && i < c.children->count(); ++i)
        operands->addChild(c.children->item(i));
    auto *set = new AST_TXML_Tag(QStringLiteral("set"), nullptr, operands, 0);
    auto *rowChildren = new AST_TXML_Compound();
    rowChildren->addChild(elementAt(c.children, 0));
    rowChildren->addChild(set);
    CNode *node = nullptr;
    {
        AST_TXML_Tag row(QStringLiteral("mrow"), nullptr, rowChildren, TAG_KEEP_AS_ROW);
        node = readPresentationElement(self, &row);
        operands->detachChildren();
        rowChildren->takeChildAt(0);
    }
    if (CLineNode *line = firstInnerLine(node)) {
        for (CNode *child : line->children()) {
            if (child->content.elementName == QLatin1String("set"))
                child->content.elementName.clear();
        }
    }
    delete c.lines.takeAt(0);
    return node;
}

} // namespace

static CNode *buildOperatorNotation(CLineNode *self, ApplyConversion &c)
{
    QVector<CLineNode *> targets;
    CNode *node = nullptr;
    int kind = CONTENT_KIND_SPECIAL;
    QString merge;
    switch (c.operatorCode) {
    case MML_forall:
        node = buildQuantifier(self, c, targets, QStringLiteral("&forall;"));
        break;
    case MML_exists:
        node = buildQuantifier(self, c, targets, QStringLiteral("&exist;"));
        break;
    case MML_diff:
        node = convertDerivative(self, c, targets, false);
        break;
    case MML_partialdiff:
        node = convertDerivative(self, c, targets, true);
        break;
    case MML_divergence:
    case MML_grad:
    case MML_curl:
    case MML_laplacian:
        node = convertVectorCalculusOperator(self, c);
        break;
    case MML_transpose:
        node = convertTranspose(self, targets);
        break;
    case MML_max:
    case MML_min:
        if (!(c.qualified || c.hasBvar)) {
            node = convertMaxMin(self, c);
            if (node) {
                node->content.contentKind = CONTENT_KIND_PART;
                return node;
            }
            return nullptr;
        }
        node = buildBigOperator(self, c, targets);
        break;
    case MML_selector: {
        CLineNode *base = c.lines.value(1);
        const bool fenced = base && base->childCount() == 1 && qint8(base->firstChild()->content.contentFlagA) > 0;
        node = readSkeleton(self, fenced ? QStringLiteral("<mfenced><msub><mrow/><mrow/></msub></mfenced>")
                                         : QStringLiteral("<msub><mrow/><mrow/></msub>"));
        CFormulaNode *msub = asFormula(node);
        if (fenced) {
            CLineNode *inside = slotTarget(node, 0);
            msub = inside ? asFormula(inside->firstChild()) : nullptr;
            makePlain(msub);
        }
        targets << slotTarget(msub, 0) << slotTarget(msub, 1);
        merge = listSeparator();
        break;
    }
    case MML_moment: {
        kind = CONTENT_KIND_MOMENT;
        // The point the moment is taken about: kept beside the operator, or
        // shown before the first operand and a bar.
        const int about = childNamed(c, "momentabout");
        CLineNode *aboutLine = about > 0 && about < c.lines.size() ? c.lines.at(about) : nullptr;
        const AST_TXML_Tag *aboutTag = aboutLine ? elementAt(c.children, about) : nullptr;
        int degree = childNamed(c, "degree");
        if (degree > 0) {
            moveLineToFront(c, degree);
        } else {
            CLineNode *line = newLine(self->level);
            if (CFormulaNode *row = readEmptyMrow(line, true)) {
                row->content.extraText = row->content.elementName;
                row->content.elementName = QStringLiteral("degree");
                row->content.contentKind = CONTENT_KIND_PART;
            }
            c.lines.insert(1, line);
        }
        if (aboutLine) {
            c.lines.removeOne(aboutLine);
            const bool shown = globalsStorage().optionSet(OPT_SHOW_HIDDEN_MARKUP)
                               || (aboutTag && (aboutTag->flags & TAG_SHOW_HIDDEN));
            if (!shown) {
                c.lines.at(0)->appendChildrenOf(aboutLine);
                delete aboutLine;
            } else {
                CLineNode *operand = c.lines.value(2);
                if (operand)
                    c.lines.remove(2);
                appendAuxiliaryToken(aboutLine, QStringLiteral("mtext"), QStringLiteral("|"));
                if (operand) {
                    aboutLine->appendChildrenOf(operand);
                    delete operand;
                }
                c.lines.insert(2, aboutLine);
            }
        }
        node = readSkeleton(self, QStringLiteral("<mfenced open='%1' close='%2'><msup><mrow/><mrow/></msup></mfenced>")
                                      .arg(QChar(0x2329))
                                      .arg(QChar(0x232A)));
        CLineNode *inside = slotTarget(node, 0);
        CFormulaNode *msup = inside ? asFormula(inside->firstChild()) : nullptr;
        makePlain(msup);
        targets << slotTarget(msup, 1) << slotTarget(msup, 0);
        break;
    }
    case MML_int:
    case MML_sum:
    case MML_product:
    case MML_limit:
        node = buildBigOperator(self, c, targets);
        break;
    case MML_mean:
        // A mean over a domain, a condition or bound variables is the rule
        // under its operator, as the other statistics are; only a mean of
        // plain operands takes the angle brackets.
        if (!(c.qualified || c.hasBvar))
            return nullptr;
        node = buildBigOperator(self, c, targets);
        break;
    default:
        if ((c.qualified || c.hasBvar) && contentOperatorForm(c.operatorCode) != 3) {
            node = buildBigOperator(self, c, targets);
            break;
        }
        return nullptr;
    }
    if (!node)
        return nullptr;
    c.distributeOperands(targets, merge);
    CLineNode *hidden = c.lines.value(0);
    node->setCompanion(hidden ? new CLineNode(*hidden) : newLine(self->level));
    node->content.contentKind = qint8(kind);

    CLineNode *inner = firstInnerLine(node);
    if (c.operatorCode == MML_int && inner) {
        for (int i = 1; c.children && i < c.children->count(); ++i) {
            AST_TXML_Tag *tag = elementAt(c.children, i);
            if (!tag || tag->localName != QLatin1String("bvar"))
                continue;
            buildDifferential(inner, QStringLiteral("mi"), QStringLiteral("d"), tag);
            CNode *last = inner->lastChild();
            if (last && last->nodeType == NODE_FORMULA
                && (last->content.contentKind != 0 || last->hasFlag(CONTENT_AUXILIARY)))
                giveRole(last, CONTENT_ROLE_CARRIER, bvarRoleText(i));
        }
    }
    CNode *spaced = nullptr;
    if ((c.operatorCode == MML_divergence || c.operatorCode == MML_curl) && inner)
        spaced = inner->firstChild();
    if (c.operatorCode == MML_limit && inner) {
        CFormulaNode *scripts = asFormula(inner->firstChild());
        CLineNode *first = scripts ? scripts->lineInFrameAt(0, 0) : nullptr;
        spaced = first ? first->firstChild() : inner->firstChild();
    }
    if (spaced && spaced->nodeType == NODE_TOKEN && spaced->attributes.rspace == 0) {
        double space = 0;
        if (parseNamedSpace(false, QStringLiteral("thinmathspace"), space, currentLengthUnits()) == 0)
            spaced->attributes.rspace = space;
    }
    return node;
}
