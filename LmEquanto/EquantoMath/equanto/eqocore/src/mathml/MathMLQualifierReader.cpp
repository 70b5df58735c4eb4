// The qualifiers of content operators (bound variables, limits, intervals,
// conditions and degrees) placed under and over the operator, with the role
// texts the content writer reads them back by.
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

QString defaultLogBaseMark()
{
    return QStringLiteral("default-logbase");
}

// Base 10 is what MathML assumes for a log element without a logbase child.
QString defaultLogBaseText()
{
    return QStringLiteral("<logbase><cn type='integer'>10</cn></logbase>");
}

// The index is the child's position in the apply, not its rank among the variables. Carrier and
// reference are matched by this text, so both must be built from the same number.
QString bvarRoleText(int index)
{
    return QStringLiteral("bvar%1").arg(index);
}

// Index 0 stands for the lower end of a split interval and index 1 for the upper one.
QString intervalRoleText(int index)
{
    return QStringLiteral("interval%1").arg(index);
}

QString degreeRoleText(int index)
{
    return QStringLiteral("degree%1").arg(index);
}

namespace ApplyParts {

bool hasNodes(const CLineNode *line)
{
    return line && line->childCount() > 0;
}

// The caller owns the new line and has to delete it or hand it on, usually by placing it in
// c.lines.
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
    // Tokens have no children, so the cast to a parent node is valid only behind this test.
    if (node->nodeType != NODE_TOKEN) {
        for (CNode *c : static_cast<CParentNode *>(node)->children())
            clearTreeBits(c, bits);
    }
}

// Unlike clearTreeBits this reaches the direct children only and leaves deeper nodes as they are.
void flagChildren(CParentNode *line, int bits)
{
    if (line) {
        for (CNode *c : line->children())
            c->setFlag(bits);
    }
}

// Accepts a null node, so callers can pass the result of a lookup directly. The role text replaces
// whatever template text the node had, and flag may combine several bits.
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
CNode *readSkeleton(CParentNode *line, const QString &markup, bool innerRows)
{
    std::unique_ptr<AST_TXML_Compound> tree = parsedSkeleton(markup);
    AST_TXML_Tag *top = firstTag(tree.get());
    if (!top)
        return nullptr;
    // The flag has to be set before the element is read, because reading is what decides whether
    // the row survives as a node of its own.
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
    // The count is tested first: with exactly one element cn is not null, and a degree with
    // further elements is not taken for a plain number.
    if (elements != 1 || cn->localName != QLatin1String("cn"))
        return -1;
    const QString text = cn->getText().trimmed();
    // Nine digits at most keep the value within an int, since 999999999 is below 2147483647.
    // Longer numbers count as not stated.
    if (text.isEmpty() || text.size() > 9)
        return -1;
    for (QChar ch : text) {
        // isDigit() also accepts digits of other scripts, so the range is cut to ASCII. "2" gives
        // 2, while "-1", "2.5" and "n" give -1.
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
    // The flag is set after the relation has been read, so it covers the relation too. A limit the
    // caller appends later is not touched by it.
    flagChildren(copy, CONTENT_AUXILIARY);
    giveRole(copy->editableFormulaAt(0), CONTENT_ROLE_CARRIER, bvarRoleText(index));
    return copy;
}

} // namespace ApplyParts

// Wraps a line in parentheses when its only child has a content flag above precedence, and tells
// whether it did. With precedence 1 a flag of 2 is wrapped and a flag of 1 is not. Index 0, the
// operator, is refused.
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
    // The new row is checked before anything is moved, so on failure the old line is still whole
    // and in its place.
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

// Sorts the qualifiers and rebuilds c.lines as operator, line under, line over, then the remaining
// lines in their old order. The result tells which lines were placed: 0 none, 1 under, 2 over, 3
// both, 4 a condition or whole interval, 5 a domain, 7 bare variables. A sum over i from 1 to n of
// a becomes operator with i, "i = 1", "n", a, and returns 3.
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
    // For a limit, the elements domainofapplication, uplimit and interval match no qualifier
    // branch and are counted as operands. When a qualifier is repeated, the last one decides.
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

    // The order of these tests is the order of precedence. A lower limit counts here only with a
    // bound variable to relate it to, and an interval only when no limit, condition or domain was
    // found.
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
    // An integral shows its variable in the differential even when nothing stands under the sign,
    // so its variables need reference roles from the start. For other operators the mark is set
    // once a copy is drawn.
    bool markKept = integral && !bvars.isEmpty();
    bool twoBound = false;
    CLineNode *op = c.lines.at(0);
    // The operator line is taken out so that the closing loop over c.lines does not add it a
    // second time.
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
            // Only a copy is drawn. The original stays in c.lines until it moves to the operator's
            // line as the reference.
            CLineNode copy(*source);
            giveRole(copy.editableFormulaAt(0), CONTENT_ROLE_CARRIER, bvarRoleText(bvars.at(k)));
            flagChildren(&copy, CONTENT_AUXILIARY);
            list->appendChildrenOf(&copy);
            markKept = true;
        }
        return list;
    };
    // Ownership passes to the caller, and the null left behind keeps the other indexes valid and
    // is skipped in the closing loop.
    auto take = [&](int index) {
        CLineNode *line = c.lines.at(index);
        c.lines[index] = nullptr;
        return line;
    };

    if (kind == 1 || kind == 3) {
        // The integral gets the bare limit, as in 0 under the sign. Other operators put the
        // variable and a relation before it, "i = 1" for a sum or "x → 0" for a limit.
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
            // Text between the end points would count as children too, so it is removed before
            // testing for exactly two.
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
            // Auxiliary children, such as fences and separators, are passed over. The first
            // remaining child goes under and the second over, both as clones, because the interval
            // itself is still needed for the operator's line.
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
            // Outside an integral the variable and the relation stand before the end point, which
            // is why it is sought at index 2 and not 0.
            giveRole(under->editableFormulaAt(integral ? 0 : 2), CONTENT_AUXILIARY | CONTENT_ROLE_CARRIER,
                     intervalRoleText(0));
            giveRole(over->editableFormulaAt(0), CONTENT_AUXILIARY | CONTENT_ROLE_CARRIER, intervalRoleText(1));
            twoBound = true;
        } else {
            // An interval that cannot be split is shown whole under the operator, so to the caller
            // it is the same as a condition.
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
        // With the variables shown, the line reads like "x | x > 0". Otherwise only the condition
        // or domain appears.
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
        // This has to follow the code above, which copies from these lines, since take() empties
        // their entries.
        for (int b : bvars) {
            CLineNode *line = take(b);
            if (!line)
                continue;
            if (markKept)
                giveRole(line->editableFormulaAt(0), CONTENT_ROLE_REFERENCE, bvarRoleText(b));
            op->appendChildrenOf(line);
            delete line;
        }
        // The unsplit interval is kept beside the operator as the counterpart of the two end
        // points drawn above.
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
