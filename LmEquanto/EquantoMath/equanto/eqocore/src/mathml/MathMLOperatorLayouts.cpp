// Content operators with a notation of their own: quantifiers, big operators
// with their qualifiers, differentials and derivatives, vector calculus,
// transpose, selector, moment, max and min.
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
using namespace ApplyParts;

namespace {

// The symbol of the big-operator form of an operator with qualifiers.
void bigOperatorForm(int code, QString &symbol, QString &tokenName)
{
    // The cases that return early keep the mo token set here. Only codes that leave the switch
    // through default go on to the mi form.
    tokenName = QStringLiteral("mo");
    switch (code) {
    case MML_int: symbol = QStringLiteral("&int;"); return;
    // A plus with qualifiers is drawn as a sum and a times as a product, so each of these pairs
    // shares one symbol.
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
    // An operator without a big symbol is written as a word: "lim" for a limit, otherwise the
    // element name of its code.
    tokenName = QStringLiteral("mi");
    symbol = code == MML_limit ? QStringLiteral("lim") : elementNameForCode(code);
}

CNode *buildBigOperator(CLineNode *self, ApplyConversion &c, QVector<CLineNode *> &targets)
{
    QString symbol, tokenName;
    bigOperatorForm(c.operatorCode, symbol, tokenName);
    // This rearranges c.lines as well as returning the kind, so it has to run before the operands
    // are distributed. Kind 6 is not among the results, because an interval comes back as 3 or 4.
    const int kind = placeOperatorQualifiers(self, c);
    QString script;
    // Kinds 1, 4, 5 and 7 each leave one line under the operator: a lower limit, a condition, a
    // domain or the bare bound variables. Kind 0 leaves script empty and the symbol without
    // scripts.
    if (kind == 1 || kind == 4 || kind == 5 || kind == 7)
        script = QStringLiteral("munder");
    else if (kind == 2)
        script = QStringLiteral("mover");
    else if (kind == 3)
        script = QStringLiteral("munderover");
    // The two-argument arg() replaces both markers in one pass and fills each place of %1, so the
    // closing tag matches the opening one.
    const QString token = QStringLiteral("<%1 largeop='true'>%2</%1>").arg(tokenName, symbol);
    // The empty mrow elements are the slots the qualifiers go into later. Kind 3 gives a
    // munderover of the symbol and two such slots, the other script kinds a munder or mover with
    // one.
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
    // Without scripts the row holds only the symbol at this point, so the fixed bits are set
    // before the operands are distributed into the same row.
    if (script.isEmpty()) {
        setBitsBelow(outer, CONTENT_FIXED_PART);
        targets << outer;
        return node;
    }
    // Slot 0 of the script formula is the symbol and gets locked. Slot 1 is the line under, or the
    // line over when the script is mover, and slot 2 exists only for munderover.
    CFormulaNode *scripts = asFormula(outer->firstChild());
    makePlain(scripts);
    lockSlot(scripts, 0);
    targets << slotTarget(scripts, 1);
    if (kind == 3)
        targets << slotTarget(scripts, 2);
    targets << outer;
    return node;
}

// Regroups the lines as operator, variables and body, then builds two rows around a colon to
// receive them. With a variable x, a condition x > 0 and a body p, the result reads "∀ x > 0 : p"
// when the variable is hidden. When it is shown, the result reads "∀ x, x > 0 : p" with the list
// separator between variable and condition.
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
            // The count is raised after the test, so the first variable gets no separator before
            // it and each later one does.
            if (bvarCount++ > 0)
                appendAuxiliaryToken(variables, QStringLiteral("mo"), listSeparator());
            variables->appendChildrenOf(c.lines.at(i));
            allMarked = allMarked && (tag->flags & TAG_SHOW_HIDDEN);
        } else {
            body->appendChildrenOf(c.lines.at(i));
        }
    }
    // allMarked starts out true and stays so when there is no bvar at all, hence the extra test of
    // the count.
    const bool showAll =
        bvarCount > 0 && (allMarked || globalsStorage().optionSet(OPT_SHOW_HIDDEN_MARKUP));
    if (hasNodes(conditionLine)) {
        if (showAll) {
            appendAuxiliaryToken(variables, QStringLiteral("mo"), listSeparator());
            variables->appendChildrenOf(conditionLine);
        } else {
            // Hidden variables move to the operator's line, which buildOperatorNotation later
            // copies into the companion of the finished node. The condition then takes their place
            // in the visible row.
            c.lines.at(0)->appendChildrenOf(variables);
            variables->appendChildrenOf(conditionLine);
        }
    }
    delete conditionLine;
    // Going backwards keeps the remaining indexes valid while entries are taken out. The contents
    // were appended to the new lines before, so only the old line objects are freed.
    for (int i = c.lines.size() - 1; i >= 1; --i)
        delete c.lines.takeAt(i);
    // The variables line is added even when it is empty, so that the body, if there is one, still
    // meets the second target.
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
    // tokenTree owns the letter's tag and has to stay alive until the presentation element has
    // been read from it.
    std::unique_ptr<AST_TXML_Compound> tokenTree =
        parsedSkeleton(QStringLiteral("<%1>%2</%1>").arg(elementName, text));
    AST_TXML_Tag *token = firstTag(tokenTree.get());
    if (!token)
        return nullptr;
    AST_TXML_Tag *degree = nullptr;
    // This list only borrows its children: the letter belongs to tokenTree and the rest to
    // element. A tag built on the list would free them with itself, which is why detachChildren()
    // is called before such a tag goes away.
    auto *list = new AST_TXML_Compound();
    list->addChild(token);
    for (int i = 0; element->children && i < element->children->count(); ++i) {
        AST_TXML_Tag *child = elementAt(element->children, i);
        if (!child)
            continue;
        // Only the first degree becomes the exponent. Everything else, the variable in particular,
        // follows the letter in the base.
        if (child->localName == QLatin1String("degree") && !degree)
            degree = child;
        else
            list->addChild(child);
    }
    CNode *node = nullptr;
    if (degree) {
        std::unique_ptr<AST_TXML_Tag> base;
        auto *scriptList = new AST_TXML_Compound();
        // With nothing but the letter in the list, the letter itself is the base and no tag takes
        // over the list, so it is deleted by hand below. Otherwise base owns the list. A variable
        // x of degree 2 gives an msup of the row "d x" and 2.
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
            // The braces end the life of msup right after this call. Its destructor then finds an
            // empty list and leaves the letter, the base and the degree alone.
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
        // The children are first fixed as a whole, and the parts that came from the element are
        // released again further down. The letter stays fixed while the variable and the exponent
        // do not.
        for (CNode *c : static_cast<CParentNode *>(node)->children())
            setTreeBits(c, CONTENT_FIXED_PART);
    }
    node->clearFlag(CONTENT_LOCKED);
    if (degree) {
        CFormulaNode *f = asFormula(node);
        // In the msup, frame 0 holds the base and frame 1 the exponent. Within the base row the
        // variable is the last editable child. A base without an inner line is skipped and keeps
        // its bits.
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

// Positions of the children of a derivative, valid for c.lines and c.children alike, with -1 for a
// child that was not found. operand is the last operand seen, so it describes the operand alone
// only when operands is 1.
struct DiffChildren
{
    QVector<int> bvars;
    int degree = -1;
    int list = -1;
    int operand = -1;
    int operands = 0;
};

// Sorts the children by element name and puts a lone operand in parentheses where its content flag
// asks for them. parenthesizeOperand swaps the line at the same index, so the recorded positions
// stay right.
DiffChildren classifyDiffChildren(ApplyConversion &c)
{
    DiffChildren d;
    const int elements = c.children ? c.children->count() : 0;
    for (int i = 1; i < elements && i < c.lines.size(); ++i) {
        // An empty line is treated as if the child were absent, so an empty degree leaves d.degree
        // at -1.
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
    // The role text is built from the variable's original index, the same one buildDerivative used
    // for the carrier, and that is how the two halves find each other. A variable at index 1 is
    // "bvar1" on both sides.
    CLineNode *op = c.lines.value(0);
    for (int b : bvars) {
        CLineNode *line = c.lines.value(b);
        if (!line || !op)
            continue;
        giveRole(line->editableFormulaAt(0), CONTENT_ROLE_REFERENCE, bvarRoleText(b));
        op->appendChildrenOf(line);
        delete line;
        // The entry is set to null, not removed, because the indexes still to come in bvars refer
        // to the old positions. The list is closed up only after the loop.
        c.lines[b] = nullptr;
    }
    // This loop also drops entries that resolvePartialDegree set to null. It stops at 1, so the
    // operator line stays at index 0 even when it is empty.
    for (int i = c.lines.size() - 1; i >= 1; --i) {
        if (!c.lines.at(i))
            c.lines.removeAt(i);
        else if (!hasNodes(c.lines.at(i)))
            delete c.lines.takeAt(i);
    }
}

// Writes the letter of the numerator, raised to a degree if one is found. A degree child of
// element goes before degreeElement, which carries a total worked out by the caller.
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
            // The letter belongs to tokenTree and the degree to the caller's tree, so both are
            // detached before msup is destroyed.
            list->detachChildren();
        }
        setTreeBits(line->lastChild(), CONTENT_FIXED_PART);
        // A degree taken from element stays editable and becomes the carrier "degree0", the text
        // resolvePartialDegree puts on the matching reference. A computed total has no single
        // source element, so it stays fixed and gets no role.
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

// Chooses between the prime form and the fraction. The prime is used for the letter "d" without
// bound variables, or with one variable of degree 1 or 2 when the option is set. Other derivatives
// with variables become a fraction, and a letter other than "d" without variables gives null. The
// indexes in bvars must still be those of c.children.
CNode *buildDerivative(CLineNode *self, ApplyConversion &c, const QString &letter, const QVector<int> &bvars,
                       AST_TXML_Tag *degreeBearing, AST_TXML_Tag *totalDegree, QVector<CLineNode *> &targets)
{
    const bool d = letter == QLatin1String("d");
    QString prime;
    if (bvars.isEmpty()) {
        prime = QStringLiteral("&prime;");
    } else if (globalsStorage().optionSet(OPT_PRIME_DERIVATIVES) && bvars.size() == 1) {
        AST_TXML_Tag *bvar = elementAt(c.children, bvars.first());
        // Degree 1 gives a single prime and degree 2 a double one. Any other result leaves prime
        // empty, and the fraction is built instead.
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
        // This row is the one target of the prime form. It is created before the prime is
        // appended, so the function stands in front of it.
        if (function) {
            function->content.elementName.clear();
            function->setFlag(FBTN_CONTENT);
            function->content.contentKind = CONTENT_KIND_PART;
            targets << firstInnerLine(function);
        }
        appendAuxiliaryToken(line, QStringLiteral("mo"), prime);
        // The prime does not say which variable is meant. The differential is therefore built all
        // the same, hidden and with locked children, and carries the role of the bound variable.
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
    // The option decides where the operand goes: into a row of the numerator behind the letter, or
    // into the outer row behind the whole fraction.
    const bool inNumerator = globalsStorage().optionSet(OPT_DERIVATIVE_SLOT_IN_NUMERATOR);
    CNode *node = readSkeleton(self, QStringLiteral("<mrow><mfrac><mrow/><mrow/></mfrac></mrow>"));
    CLineNode *outer = firstInnerLine(node);
    CFormulaNode *fraction = outer ? asFormula(outer->firstChild()) : nullptr;
    if (!fraction)
        return node;
    // The bits are set while the fraction is still empty. In the numerator form they are taken off
    // the fraction and the function row again at the end, since the operand then lies inside.
    setTreeBits(fraction, CONTENT_FIXED_PART);
    // Without a degree from the caller, the first variable supplies it. For x of degree 2 the
    // numerator becomes the letter squared, and for x without a degree it is the bare letter.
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
    // Each variable adds one differential to the denominator. Its last editable child becomes the
    // carrier under the variable's index.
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
        // The numerator looks for a degree child in the element it is given, so handing over the
        // application itself makes it find this degree. No total is needed then.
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
    // Whole-number degrees are added up in n, and any other degree is kept as a term. A variable
    // without a degree counts as 1.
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
            // The clone is needed because the terms end up in a tree owned by total, while the
            // original stays in the tree of the bound variable.
            terms << static_cast<AST_TXML_Tag *>(inner->clone());
        }
    }
    // A bare 1 is left out, so one variable without a degree yields no exponent. Degrees 2 and
    // none give n = 3 and the exponent 3. Degrees m and none give n = 1 with one term, so the 1 is
    // kept and the exponent is m + 1.
    if (n > 1 || (n == 1 && !terms.isEmpty())) {
        std::unique_ptr<AST_TXML_Compound> tree = parsedSkeleton(QStringLiteral("<cn>%1</cn>").arg(n));
        if (AST_TXML_Tag *cn = firstTag(tree.get()))
            terms << static_cast<AST_TXML_Tag *>(cn->clone());
    }
    if (terms.isEmpty())
        return nullptr;
    // A single term is used as it stands, and only two or more are wrapped in an apply with plus.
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

// Builds an ordinary or a partial derivative and leaves c.lines without the lines it has used up.
// The ordinary form draws only the last bound variable, but all of them move to the operator's
// line. A partial one turns to D notation when it has an index list or no variables, and to a
// fraction otherwise.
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
            // Tokens at either end that are both auxiliary and locked are the fences of the list.
            // They are removed so that the subscript shows the bare indices.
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
        // The contents now stand in the row, and targets stays empty in this form. Only the
        // operator line is left for buildOperatorNotation to use as companion.
        for (int i = c.lines.size() - 1; i >= 1; --i)
            delete c.lines.takeAt(i);
        return row;
    }
    AST_TXML_Tag *degreeBearing = nullptr;
    // total owns the computed degree that totalDegree points to, so it has to live until
    // buildDerivative has read the numerator from it.
    std::unique_ptr<AST_TXML_Tag> total;
    AST_TXML_Tag *totalDegree = resolvePartialDegree(c, d, degreeBearing, total);
    CNode *node =
        buildDerivative(self, c, QStringLiteral("&PartialD;"), d.bvars, degreeBearing, totalDegree, targets);
    total.reset();
    // This comes last because it closes up c.lines, after which the positions recorded in d no
    // longer hold.
    moveBvarsToOperator(d.bvars, c);
    return node;
}

// Writes the operator followed by its operands in one row, which it fills itself instead of using
// targets. Bound variables are taken out first and attached to the operator node as its companion.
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
    // The variables line is either handed to the operator node or deleted here, so it does not
    // leak when there are no variables.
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
    // Parentheses are left out only when the first operand line has exactly one child whose
    // content flag, read as a signed byte, is zero or less. A flag of 0 gives "∇ f", while a flag
    // of 1, several children or no operand at all give parentheses.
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

// The base slot is the only target. The T in slot 1 is part of the notation and gets the fixed
// bits.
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
    // The operands are borrowed from c.children and read a second time as members of a set, so the
    // lines already read for them are not used here.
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
        // Both lists give back what they borrowed before row is destroyed: the operands and the
        // operator element at index 0. The set tag stays in the list and is freed together with
        // the row.
        operands->detachChildren();
        rowChildren->takeChildAt(0);
    }
    if (CLineNode *line = firstInnerLine(node)) {
        // With its element name cleared, the inner set serves only as the braces of this notation
        // and no longer stands for a set element.
        for (CNode *child : line->children()) {
            if (child->content.elementName == QLatin1String("set"))
                child->content.elementName.clear();
        }
    }
    delete c.lines.takeAt(0);
    return node;
}

} // namespace

CNode *ApplyParts::buildOperatorNotation(CLineNode *self, ApplyConversion &c)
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
        // In the fenced form the msub lies one level deeper, inside the first slot of the mfenced.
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
        // The line is remembered by pointer because the degree is moved or inserted below, which
        // shifts the indexes.
        CLineNode *aboutLine = about > 0 && about < c.lines.size() ? c.lines.at(about) : nullptr;
        const AST_TXML_Tag *aboutTag = aboutLine ? elementAt(c.children, about) : nullptr;
        int degree = childNamed(c, "degree");
        if (degree > 0) {
            moveLineToFront(c, degree);
        } else {
            // Without a degree an empty placeholder row named "degree" goes in at index 1, so the
            // operand still falls on the second target. The row's former element name is saved in
            // extraText before it is overwritten.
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
                // The point, the bar and the first operand are joined into one line that returns
                // to index 2. Operator, degree, X becomes operator, degree, "p | X", which still
                // fits the two targets.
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
        // The exponent comes first because the degree stands before the operand in c.lines.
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
        // Operators outside this switch get the big form only with qualifiers or bound variables,
        // and not when their operator form is 3.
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
    // The differentials are appended to the row that already holds the integrand, so this has to
    // follow distributeOperands. The role uses the child index i, the same number
    // placeOperatorQualifiers puts on the reference in the operator's line.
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
        // The word "lim" is the base of the script formula when there is something under it, and
        // otherwise the first child of the row.
        CFormulaNode *scripts = asFormula(inner->firstChild());
        CLineNode *first = scripts ? scripts->lineInFrameAt(0, 0) : nullptr;
        spaced = first ? first->firstChild() : inner->firstChild();
    }
    // The thin space after the operator is added only where no right space is set yet.
    // parseNamedSpace reports success with 0.
    if (spaced && spaced->nodeType == NODE_TOKEN && spaced->attributes.rspace == 0) {
        double space = 0;
        if (parseNamedSpace(false, QStringLiteral("thinmathspace"), space, currentLengthUnits()) == 0)
            spaced->attributes.rspace = space;
    }
    return node;
}
