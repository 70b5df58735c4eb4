// Content MathML written back from the formulas the content reader built:
// one form per content type (tokens, constructs, set-property carriers,
// templates, operators, matrices, set builders, applications with their
// qualifiers in front, special layouts with hidden qualifiers, function
// powers, semantics, restricted lambdas, roots), the separator marks, the
// slot text shared with the formula and text writers; the content-only and
// web-export forms of a frame; the status-bar names of content constructs.
#include "MathMLWriter.h"

#include "AST_TXML.h"
#include "CFormulaNode.h"
#include "CParentNode.h"
#include "CPlaneText.h"
#include "CRootNode.h"
#include "EqDiagnostics.h"
#include "EqGlobals.h"
#include "MathMLContentReader.h"
#include "MathMLReader.h"
#include "MathMLText.h"
#include "NameIndexTable.h"
#include "TXML_Parser.h"

#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace {

// Null for a null node as well as for another node type, so callers can chain it on lookups that
// may fail.
const CFormulaNode *asFormula(const CNode *node)
{
    return node && node->nodeType == NODE_FORMULA ? static_cast<const CFormulaNode *>(node) : nullptr;
}

QString otherAttributes(const CNode &node)
{
    QString text;
    node.attributes.writeOtherAttributes(text);
    return text;
}

// The writer's temporary marks on nodes of a tree it only reads: the content
// type or the auxiliary bit is changed for the time of one write and put back.
CNode *writable(const CNode *node)
{
    return const_cast<CNode *>(node);
}

// The children are counted into a fresh counter first. The sum goes through addElementCount rather
// than plain addition, because -1 is a special count that addSeparatorMarks leaves as it is.
void childSequence(const CParentNode &node, QString &out, int level, int &count)
{
    int n = 0;
    appendChildMathML(node, out, level, n);
    count = addElementCount(count, n);
}

// A null node adds neither text nor count, so optional nodes such as a missing companion can be
// passed in directly.
void nodeText(const CNode *node, QString &out, int level, int &count)
{
    if (!node)
        return;
    int n = 0;
    appendNodeMathML(node, out, level, n);
    count = addElementCount(count, n);
}

// Null unless the companion is a line. A companion of another type is not seen by callers that go
// through here, while hiddenQualifiersForm, functionPowerForm and the root form also pass the
// companion to nodeText directly.
const CParentNode *hiddenLine(const CNode &node)
{
    return node.companion && node.companion->nodeType == NODE_LINE ? static_cast<const CParentNode *>(node.companion)
                                                                    : nullptr;
}

// A block element, or the bare content without a name.
void wrapBlock(QString &out, const CNode &node, const QString &content, int level)
{
    // Replaces out rather than appending, so out must not yet hold anything that is still needed.
    if (node.content.elementName.isEmpty())
        out = content;
    else
        makeMathMLTag(out, node.content.elementName, content, otherAttributes(node), level, false);
}

// A row of the presentation skeleton a content construct was laid out in
// (the bar and the bound variables of a set builder): it stands for what it
// holds.
bool isBareRow(const CNode *node)
{
    // A row that carries attributes of its own does not count as bare; it is written through its
    // own writer, so those attributes are not dropped.
    const CFormulaNode *f = asFormula(node);
    return f && f->content.contentKind == 0 && f->content.elementName == QLatin1String("mrow")
           && f->attributes.otherAttributes.isEmpty();
}

// Frames, lines and bare rows are entered here and their own writers are not called, so several
// lines in a slot come out one after another with nothing around them.
void unwrappedSequence(const CParentNode &node, QString &out, int level, int &count)
{
    for (const CNode *child : node.children()) {
        if (child->nodeType == NODE_FRAME || child->nodeType == NODE_LINE || isBareRow(child))
            unwrappedSequence(*static_cast<const CParentNode *>(child), out, level, count);
        else
            nodeText(child, out, level, count);
    }
}

// An unnamed formula adds its flattened children and their number; a named one counts as a single
// element however many children it has. The block argument chooses between tags laid out by level
// and the inline forms.
void genericForm(const CFormulaNode &node, QString &out, int level, int &count, bool block)
{
    if (node.content.elementName.isEmpty()) {
        count = 0;
        unwrappedSequence(node, out, level, count);
        return;
    }
    count = 1;
    const QString &name = node.content.elementName;
    const QString attributes = otherAttributes(node);
    int n = 0;
    // The two piece kinds are kept off the direct route because each writes only one end of an
    // element: the value gives the start tag followed by its content, the condition gives its
    // content followed by the end tag. Together they make one element, so the value has to be
    // written before its condition.
    if (block && node.content.contentKind != CONTENT_KIND_PIECE_VALUE
        && node.content.contentKind != CONTENT_KIND_PIECE_CONDITION) {
        // The element's start, its children and its end straight into out.
        appendMathMLOpenTag(out, name, attributes, level);
        appendChildMathML(node, out, level + 1, n);
        appendMathMLCloseTag(out, name, level);
        return;
    }
    QString inner;
    node.writeChildSequence(inner, level + 1, n);
    switch (node.content.contentKind) {
    // The attributes go out here with the start tag; the condition passes none.
    case CONTENT_KIND_PIECE_VALUE:
        if (block)
            makeMathMLOpenTag(out, name, inner, attributes, level);
        else
            makeMathMLInlineOpenTag(out, name, inner, attributes, level);
        break;
    case CONTENT_KIND_PIECE_CONDITION:
        if (block)
            makeMathMLCloseTag(out, name, inner, level);
        else
            makeMathMLInlineCloseTag(out, name, inner);
        break;
    default:
        if (block)
            makeMathMLTag(out, name, inner, attributes, level, false);
        else
            makeMathMLInlineTag(out, name, inner, attributes, level);
        break;
    }
}

// A part of a number read from a cn (real and imaginary parts, numerator and
// denominator, modulus and angle): it has no element of its own and writes
// its digits as the number's text.
bool isNumberPart(const CFormulaNode &node)
{
    // More than one slot, or an element name of its own, means the formula is not a bare part.
    if (!node.content.elementName.isEmpty() || node.childCount() != 1)
        return false;
    // Frames, lines, presentation formulas and unnamed content are passed over on the way up. The
    // nearest named content ancestor decides, so a part inside another named element that itself
    // lies in a cn is not taken as a number part.
    for (const CNode *up = node.parent; up; up = up->parent) {
        if (up->nodeType != NODE_FORMULA || up->content.contentKind == 0)
            continue;
        if (up->content.elementName.isEmpty())
            continue;
        return up->content.elementName == QLatin1String("cn");
    }
    return false;
}

// Tries for text first and falls back to genericForm when the slot holds something other than
// tokens. contentSlotText gives only the text before the first obstacle in that case, so text is
// used only when plain is set.
void tokenForm(const CFormulaNode &node, QString &out, int level, int &count)
{
    bool plain = false;
    bool noSeparator = true;
    QString text = node.contentSlotText(0, plain, noSeparator);
    if (!plain) {
        // The digits of a number in another base lie in a row of their own.
        const CParentNode *line = node.childCount() == 1 ? node.lineInFrameAt(0, 0) : nullptr;
        const CFormulaNode *row = line && line->childCount() == 1 ? asFormula(line->firstChild()) : nullptr;
        if (row && isBareRow(row) && row->childCount() == 1) {
            bool rowNoSeparator = true;
            // plain is passed on to this second try: if the row holds more than tokens it stays
            // false, and the generic form below is taken.
            const QString rowText = row->contentSlotText(0, plain, rowNoSeparator);
            if (plain)
                text = rowText;
        }
    }
    if (plain) {
        count = 1;
        if (node.content.elementName.isEmpty())
            out = text;
        else
            makeMathMLInlineTag(out, node.content.elementName, text, otherAttributes(node), level);
        return;
    }
    // noSeparator serves as the block argument, so a slot whose first non-token child carries the
    // separator mark on its right is written with the inline tags.
    genericForm(node, out, level, count, noSeparator);
}

// Value is set only on success. Surrounding blanks are dropped and leading zeros go with the
// number conversion: " 016 " gives "16". A sign, a decimal point or a blank between digits makes
// it fail.
bool wholeNumberText(const QString &slotText, QString &value)
{
    // The slot text keeps the token writer's protected blanks.
    QString text = slotText;
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    int start = 0;
    int end = text.size();
    auto blank = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    };
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    // Nine digits at most keeps toInt within a 32-bit int: 999999999 fits, while ten digits could
    // pass 2147483647. Text of blanks alone is refused here too.
    if (start == end || end - start > 9)
        return false;
    for (int i = start; i < end; ++i) {
        if (text.at(i).unicode() < '0' || text.at(i).unicode() > '9')
            return false;
    }
    value = QString::number(text.midRef(start, end - start).toInt());
    return true;
}

// One set-property step of a number's base carrier: the attribute name, the
// slots it goes to and comes from as read (a number and whether it read as
// one), and whether the value must be a whole number.
struct SetPropertyStep
{
    // The read flags tell a missing or unreadable number from a real one; setPropertyPass skips a
    // step unless both are set and both slots exist.
    int target = -1;
    bool targetRead = false;
    int source = -1;
    bool sourceRead = false;
    QString name;
    bool integer = false;
};

// The steps of a set-property instruction, parsed once a text: a document
// holds many numbers in another base and every one carries the same text.
const QVector<SetPropertyStep> &setPropertySteps(const QString &instruction)
{
    // The returned reference points into this cache of the current thread. A later call may clear
    // it, so finish with the steps before asking for those of another instruction.
    thread_local QHash<QString, QVector<SetPropertyStep>> parsed;
    auto found = parsed.constFind(instruction);
    if (found != parsed.constEnd())
        return *found;
    // The cache is emptied as a whole once it holds 256 texts, which bounds its size without
    // tracking which entries were used last.
    if (parsed.size() >= 256)
        parsed.clear();
    QVector<SetPropertyStep> steps;
    AST_TXML_Compound *tree = nullptr;
    DiagnosticList messages;
    // A text that fails to parse, or has no apply element, gives an empty list. That list is
    // cached like any other, so the same text is not parsed again while the entry lasts.
    const int rc = parseXmlText(QStringLiteral("(internal postprocessing)"), instruction, &tree, messages, 0);
    std::unique_ptr<AST_TXML_Compound> owner(tree);
    AST_TXML_Tag *apply = rc == 0 && tree ? tree->findTag(QStringLiteral("apply")) : nullptr;
    for (int i = 0; apply && apply->children && i < apply->children->count(); ++i) {
        AST_TXML_Node *n = apply->children->item(i);
        if (!n || n->kind != AST_TXML_Node::KindTag)
            continue;
        auto *tag = static_cast<AST_TXML_Tag *>(n);
        if (tag->localName != QLatin1String("set-property"))
            continue;
        // A missing attribute gives -1 with read false; one that is not a number leaves read false
        // as well. Blanks around the number are allowed.
        auto number = [tag](const char *name, int &value, bool &read) {
            AST_TXML_Attribute *a = tag->getAttribute(QLatin1String(name));
            read = false;
            value = a ? a->getStringValue().trimmed().toInt(&read) : -1;
        };
        SetPropertyStep step;
        number("node", step.target, step.targetRead);
        number("value", step.source, step.sourceRead);
        AST_TXML_Attribute *nameAttribute = tag->getAttribute(QStringLiteral("name"));
        // A step without a name has no attribute to set and is left out; bad slot numbers are kept
        // and are sorted out later, when the number of slots is known.
        if (!nameAttribute)
            continue;
        step.name = nameAttribute->getStringValue();
        AST_TXML_Attribute *typeAttribute = tag->getAttribute(QStringLiteral("type"));
        step.integer = typeAttribute && typeAttribute->getStringValue() == QLatin1String("integer");
        steps << step;
    }
    return *parsed.insert(instruction, steps);
}

// The set-property instruction of a number's base carrier: attributes taken
// from slots and given to the content element of another slot.
void setPropertyPass(const CFormulaNode &node)
{
    // The carrier's element name field holds the instruction text itself, recognised by its
    // leading "<". Any other name means there is nothing to do.
    const QString &instruction = node.content.elementName;
    if (!instruction.startsWith(QLatin1Char('<')))
        return;
    const int slotTotal = node.childCount();
    // Slot numbers count from 0: with two slots, 0 and 1 pass, while 2 and -1 are refused.
    auto inRange = [slotTotal](int value, bool read) { return read && value >= 0 && value < slotTotal; };
    for (const SetPropertyStep &step : setPropertySteps(instruction)) {
        if (!inRange(step.target, step.targetRead) || !inRange(step.source, step.sourceRead))
            continue;
        const int target = step.target, source = step.source;
        // The formula that receives the attribute: down through unnamed
        // content parts from the start of the slot.
        const CParentNode *line = node.lineInFrameAt(target, 0);
        CNode *found = nullptr;
        CNode *walk = line ? line->firstChild() : nullptr;
        // The walk follows only the first child of the first line at each step, and the limit of
        // 64 bounds it on very deep nesting.
        for (int depth = 0; walk && depth < 64; ++depth) {
            if (walk->nodeType != NODE_FORMULA)
                break;
            // A presentation formula ends the search without a receiver, unless it is auxiliary;
            // auxiliary formulas are stepped through.
            if (walk->content.contentKind == 0 && !walk->hasFlag(CONTENT_AUXILIARY))
                break;
            // A named formula takes the attribute only when it is not auxiliary, since
            // writeContentMathML writes nothing for an auxiliary one and the attribute would not
            // show.
            if (!walk->content.elementName.isEmpty() && !walk->hasFlag(CONTENT_AUXILIARY)) {
                found = walk;
                break;
            }
            const CParentNode *inner = static_cast<CParentNode *>(walk)->lineInFrameAt(0, 0);
            walk = inner ? inner->firstChild() : nullptr;
        }
        if (!found)
            continue;
        bool plain = false;
        bool noSeparator = true;
        const QString text = node.contentSlotText(source, plain, noSeparator);
        // A source slot holding more than tokens gives no value; the step is skipped, and an
        // attribute already on the element keeps its value.
        if (!plain)
            continue;
        QString value = text;
        if (step.integer && !wholeNumberText(text, value))
            continue;
        // Unlike the temporary marks of the other forms, this attribute stays on the node after
        // the write. The next write sets it again from the slot's current text.
        found->attributes.setOtherAttribute(step.name, value);
    }
}

// The first formula in the first line is taken as the table, and its slots are read row by row.
// Without such a formula no rows are written.
void matrixRows(const CFormulaNode &node, QString &out, int level)
{
    const CParentNode *line = node.lineInFrameAt(0, 0);
    const CFormulaNode *table = nullptr;
    for (int i = 0; line && i < line->childCount() && !table; ++i)
        table = asFormula(line->childAt(i));
    if (!table)
        return;
    // At least one column, since the row count below divides by it.
    const int columns = std::max(1, int(table->columns));
    // Rounds up so that a short last row is kept: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows,
    // the last with one cell.
    const int rows = (table->childCount() + columns - 1) / columns;
    for (int r = 0; r < rows; ++r) {
        QString cells;
        for (int c = 0; c < columns; ++c) {
            const int index = r * columns + c;
            if (index >= table->childCount())
                break;
            QString text;
            int n = 0;
            // Each cell writes into a string of its own that is then appended, because
            // writeContentMathML clears the string it is given and would wipe the cells before it.
            table->childAt(index)->writeMathML(text, level + 2, n);
            cells += text;
        }
        QString row;
        makeMathMLTag(row, QStringLiteral("matrixrow"), cells, QString(), level + 1, false);
        out += row;
    }
}

bool hasRoleText(const CNode *node, const char *role)
{
    return node->content.mathmlTemplate == QLatin1String(role);
}

// Puts the parts of a set builder in a fixed order, whatever their order in the line: bound
// variables, separators, the qualifier, then the rest. A first pass counts the parts to see
// whether the layout fits; if not, genericForm writes the formula as it stands.
void setBuilderForm(const CFormulaNode &node, QString &out, int level, int &count)
{
    // The line is used only when the formula has one slot and that slot has one line; any other
    // shape goes to genericForm.
    const CParentNode *line = node.childCount() == 1 && node.firstChild()->nodeType == NODE_FRAME
                                      && static_cast<const CParentNode *>(node.firstChild())->childCount() == 1
                                  ? node.lineInFrameAt(0, 0)
                                  : nullptr;
    const CParentNode *hidden = hiddenLine(node);
    // The rule's qualifier: a condition or a domain.
    auto isQualifier = [](const CNode *c) {
        return c->content.elementName == QLatin1String("condition")
               || c->content.elementName == QLatin1String("domainofapplication");
    };
    // Auxiliary nodes are left out of the count of others, so a line holding only such nodes
    // besides the qualifier does not pass for one with an element.
    int conditions = 0, bvars = 0, separators = 0, others = 0;
    for (int i = 0; line && i < line->childCount(); ++i) {
        const CNode *c = line->childAt(i);
        if (isQualifier(c))
            ++conditions;
        else if (c->content.elementName == QLatin1String("bvar"))
            ++bvars;
        else if (hasRoleText(c, "|sep4bvar"))
            ++separators;
        else if (!c->hasFlag(CONTENT_AUXILIARY))
            ++others;
    }
    // There must be exactly one qualifier, and the bound variables must come from one place: from
    // the visible line when there is no companion, or from the hidden line when the visible one
    // shows neither variables nor separators but does hold some other element.
    const bool applies = line && conditions == 1
                         && ((!node.companion && (bvars > 0 || separators > 0))
                             || (hidden && bvars == 0 && separators == 0 && others > 0));
    if (!applies) {
        genericForm(node, out, level, count, true);
        return;
    }
    // Without an element of its own the formula adds no nesting, so its parts stay at the caller's
    // level.
    const int m = node.content.elementName.isEmpty() ? level : level + 1;
    QString bvarText, separatorText, conditionText, otherText;
    int n = 0;
    for (int i = 0; i < line->childCount(); ++i) {
        const CNode *c = line->childAt(i);
        if (isQualifier(c))
            nodeText(c, conditionText, m, n);
        else if (c->content.elementName == QLatin1String("bvar"))
            nodeText(c, bvarText, m, n);
        else if (hasRoleText(c, "|sep4bvar"))
            nodeText(c, separatorText, m, n);
        else
            nodeText(c, otherText, m, n);
    }
    // Nothing visible gave bound variables, so the hidden line supplies them. Being stored in
    // bvarText, they still come before the condition.
    if (bvarText.isEmpty() && separatorText.isEmpty() && hidden)
        childSequence(*hidden, bvarText, m, n);
    const QString inner = bvarText + separatorText + conditionText + otherText;
    if (node.content.elementName.isEmpty()) {
        out = inner;
        count = n;
        return;
    }
    count = 1;
    makeMathMLTag(out, node.content.elementName, inner, otherAttributes(node), level, false);
}

// Nodes of the infix-operator type below a formula, through unnamed parts.
void collectQualifiers(const CParentNode &node, QVector<CNode *> &found)
{
    prefetchChildren(node);
    for (CNode *c : node.children()) {
        if (c->content.contentKind == CONTENT_KIND_INFIX_OPERATOR) {
            found << c;
            continue;
        }
        if (c->nodeType == NODE_FRAME || c->nodeType == NODE_LINE
            || (c->nodeType == NODE_FORMULA && c->content.contentKind == CONTENT_KIND_PART))
            collectQualifiers(*static_cast<CParentNode *>(c), found);
    }
}

// Writes the qualifiers right after the start tag and then the children. It changes node kinds in
// the tree for the duration, so a return added between the two loops would leave the tree altered.
void qualifiersFirstForm(const CFormulaNode &node, QString &out, int level, int &count)
{
    QVector<CNode *> qualifiers;
    collectQualifiers(node, qualifiers);
    appendMathMLOpenTag(out, node.content.elementName, otherAttributes(node), level);
    int n = 0;
    for (CNode *q : qualifiers) {
        nodeText(q, out, level + 1, n);
        // The kind changes only after the node's own write, which needs the old kind to choose its
        // form. While the children are written the node then no longer passes as an infix
        // operator.
        q->content.contentKind = 11;
    }
    childSequence(node, out, level + 1, n);
    // collectQualifiers takes nodes of this one kind only, so setting the constant restores each
    // node exactly.
    for (CNode *q : qualifiers)
        q->content.contentKind = CONTENT_KIND_INFIX_OPERATOR;
    count = 1;
    appendMathMLCloseTag(out, node.content.elementName, level);
}

// The carriers of a formula's roles, from one walk of the formula's own
// tree (findRoleCarriers) instead of one walk a role.
struct RoleCarriers
{
    QVector<QString> roles;
    QVector<CNode *> carriers;

    // A role asked for twice is kept once, so several references to one role share one search
    // result.
    void want(const QString &role)
    {
        if (!roles.contains(role)) {
            roles << role;
            carriers << nullptr;
        }
    }
    // Null both for a role never registered and for one whose carrier was not found; callers skip
    // the reference in either case.
    CNode *carrier(const QString &role) const
    {
        const int i = roles.indexOf(role);
        return i < 0 ? nullptr : carriers.at(i);
    }
};

// Depth-first in document order, and the first match for a role wins. The result is the number of
// roles still without a carrier; 0 ends the walk at every level above. Tokens are passed over,
// having nothing below them to search.
int findCarriersBelow(const CParentNode &node, const QVector<QString> &roles, QVector<CNode *> &carriers, int left)
{
    prefetchChildren(node);
    for (CNode *child : node.children()) {
        if (child->nodeType == NODE_TOKEN)
            continue;
        if (child->nodeType == NODE_FORMULA) {
            if (child->hasFlag(FBTN_TEMPLATE_PART)) {
                for (int i = 0; i < roles.size(); ++i) {
                    if (!carriers.at(i) && child->content.mathmlTemplate == roles.at(i)) {
                        carriers[i] = child;
                        --left;
                    }
                }
                if (left == 0)
                    return 0;
            }
            // The formula itself was tested above, but its inside is not searched when its hidden
            // line holds a template slot. Carriers within such a nested construct are thus not
            // handed to the outer formula.
            if (child->content.contentKind != 0 && child->companion && child->companion->nodeType == NODE_LINE) {
                bool kept = false;
                for (const CNode *h : static_cast<const CParentNode *>(child->companion)->children())
                    kept = kept || h->hasFlag(FBTN_TEMPLATE_SLOT);
                if (kept)
                    continue;
            }
        }
        left = findCarriersBelow(*static_cast<const CParentNode *>(child), roles, carriers, left);
        if (left == 0)
            return 0;
    }
    return left;
}

// A carrier written where its reference stands: its auxiliary bit off for
// that write.
void writeCarrier(CNode *carrier, QString &out, int level, int &count)
{
    // writeContentMathML gives nothing for an auxiliary node, so the bit must be off during the
    // write. The former state is put back, not simply set, because a carrier may also be an
    // ordinary visible node.
    const bool auxiliary = carrier->hasFlag(CONTENT_AUXILIARY);
    carrier->clearFlag(CONTENT_AUXILIARY);
    nodeText(carrier, out, level, count);
    carrier->setFlag(CONTENT_AUXILIARY, auxiliary);
}

// Works in three steps: gather the roles the hidden line refers to, find their carriers in one
// walk, then write the hidden line in order with each reference replaced by its carrier. The
// visible children follow.
void hiddenQualifiersForm(const CFormulaNode &node, QString &out, int level, int &count)
{
    const CParentNode *hidden = hiddenLine(node);
    // Without an element of its own the companion is written as it is, followed by the children;
    // references are not resolved on this route.
    if (node.content.elementName.isEmpty()) {
        count = 0;
        nodeText(node.companion, out, level, count);
        childSequence(node, out, level, count);
        return;
    }
    // The element's start, its qualifiers, its children and its end straight
    // into out.
    appendMathMLOpenTag(out, node.content.elementName, otherAttributes(node), level);
    int n = 0;
    // Carriers written in front are passed over in the sequence that follows,
    // so that a bound variable shown after an integral is not written twice.
    QVector<CNode *> written;
    RoleCarriers carriers;
    for (int i = 0; hidden && i < hidden->childCount(); ++i) {
        const CNode *h = hidden->childAt(i);
        if (!h->hasFlag(CONTENT_ROLE_REFERENCE))
            continue;
        // A split interval is one hidden node that stands for two carriers, its low and its high
        // bound, so it asks for two roles.
        if (h->content.contentKind == CONTENT_KIND_SPLIT_INTERVAL) {
            carriers.want(intervalRoleText(0));
            carriers.want(intervalRoleText(1));
        } else {
            carriers.want(h->content.mathmlTemplate);
        }
    }
    findRoleCarriers(node, carriers.roles, carriers.carriers);
    for (int i = 0; hidden && i < hidden->childCount(); ++i) {
        const CNode *h = hidden->childAt(i);
        if (!h->hasFlag(CONTENT_ROLE_REFERENCE)) {
            nodeText(h, out, level + 1, n);
            continue;
        }
        if (h->content.contentKind == CONTENT_KIND_SPLIT_INTERVAL) {
            CNode *low = carriers.carrier(intervalRoleText(0));
            CNode *high = carriers.carrier(intervalRoleText(1));
            // Both carriers are needed, since the interval element is built from the pair.
            if (!low || !high)
                continue;
            QString bounds, lowText, highText;
            int m = 0;
            writeCarrier(low, lowText, level + 2, m);
            writeCarrier(high, highText, level + 2, m);
            // A bound that writes nothing drops the whole interval: with a lower bound typed and
            // the upper still empty, no interval element appears.
            if (lowText.isEmpty() || highText.isEmpty())
                continue;
            QString element;
            makeMathMLTag(element, h->content.elementName, lowText + highText, otherAttributes(*h), level + 1, false);
            out += element;
            // The interval counts as one element; the bounds counted in m lie inside it.
            n = addElementCount(n, 1);
            continue;
        }
        CNode *carrier = carriers.carrier(h->content.mathmlTemplate);
        if (!carrier)
            continue;
        writeCarrier(carrier, out, level + 1, n);
        // writeCarrier has put the bit back by now, so this asks whether the child sequence would
        // write the carrier again. Carriers that were auxiliary already are not listed, otherwise
        // the clearing at the end would make them visible.
        if (!carrier->hasFlag(CONTENT_AUXILIARY))
            written << carrier;
    }
    // Hides the carriers already written while the children go out. The same list is used to show
    // them again, so nothing may return in between.
    for (CNode *c : written)
        c->setFlag(CONTENT_AUXILIARY);
    childSequence(node, out, level + 1, n);
    for (CNode *c : written)
        c->clearFlag(CONTENT_AUXILIARY);
    count = 1;
    appendMathMLCloseTag(out, node.content.elementName, level);
}

// The degree row a moment without a degree was given: it stands for no
// element until something is typed into it.
bool isEmptyDegreeSlot(const CNode *slot)
{
    // Each level must match: a frame with one line, in it one formula named degree, whose first
    // inner line exists and has no children. Any other shape is treated as filled and is written.
    const CParentNode *frame = slot && slot->nodeType == NODE_FRAME ? static_cast<const CParentNode *>(slot) : nullptr;
    const CParentNode *line = frame && frame->childCount() == 1 ? static_cast<const CParentNode *>(frame->firstChild())
                                                                : nullptr;
    const CFormulaNode *row = line && line->childCount() == 1 ? asFormula(line->firstChild()) : nullptr;
    if (!row || row->content.elementName != QLatin1String("degree"))
        return false;
    const CLineNode *inner = firstInnerLine(row);
    return inner && inner->childCount() == 0;
}

// Builds the element as head, then body, with an optional tail placed inside the body. The head
// comes from the hidden line; a superscript at the start of the first slot is written ahead of the
// rest of that slot.
void functionPowerForm(const CFormulaNode &node, QString &out, int level, int &count)
{
    QString head, tail;
    int n = 0;
    const CParentNode *hidden = hiddenLine(node);
    // A token at the end of the hidden line is held back as the tail. With hidden children A, B
    // and a token, A and B form the head and the token is placed later; otherwise the whole
    // companion is the head.
    if (hidden && hidden->childCount() >= 2 && hidden->lastChild()->nodeType == NODE_TOKEN) {
        for (int i = 0; i + 1 < hidden->childCount(); ++i)
            nodeText(hidden->childAt(i), head, level, n);
        nodeText(hidden->lastChild(), tail, level, n);
    } else if (node.companion) {
        nodeText(node.companion, head, level + 1, n);
    }
    QString body;
    const CParentNode *first = node.lineInFrameAt(0, 0);
    const CFormulaNode *script = first ? asFormula(first->firstChild()) : nullptr;
    if (script && script->buttonId == QLatin1String("@sup") && script->content.elementName.isEmpty()
        && script->content.contentKind == CONTENT_KIND_PART) {
        // The script's slots go out last to first, with the tail right after the last one. With
        // two slots the order is slot 1, tail, slot 0. An empty degree row is skipped only in that
        // last slot, and the tail is still added.
        for (int i = script->childCount() - 1; i >= 0; --i) {
            if (i != script->childCount() - 1 || !isEmptyDegreeSlot(script->childAt(i)))
                nodeText(script->childAt(i), body, level + 1, n);
            if (i == script->childCount() - 1)
                body += tail;
        }
        // The script is part of the first slot and has just been written, so it is marked
        // auxiliary while that slot is written and then gets its former state back.
        CNode *w = writable(script);
        const bool auxiliary = w->hasFlag(CONTENT_AUXILIARY);
        w->setFlag(CONTENT_AUXILIARY);
        nodeText(node.childAt(0), body, level + 1, n);
        w->setFlag(CONTENT_AUXILIARY, auxiliary);
    } else {
        nodeText(node.childAt(0), body, level + 1, n);
        // With no script in front, the tail follows the first slot.
        body += tail;
    }
    for (int i = 1; i < node.childCount(); ++i)
        nodeText(node.childAt(i), body, level + 1, n);
    count = 1;
    makeMathMLTag(out, node.content.elementName, head + body, otherAttributes(node), level, false);
}

// For layouts whose slot order is the opposite of the element order: with slots 0 and 1, slot 1 is
// written first.
void reversedSlots(const CFormulaNode &node, QString &out, int level, int &count)
{
    for (int i = node.childCount() - 1; i >= 0; --i)
        nodeText(node.childAt(i), out, level, count);
}

// The right side is looked at first, so a node with marks on both sides gets only the one behind
// it. A count of -1 stays as it is instead of turning into 0.
void addSeparatorMarks(const CNode &node, QString &out, int &count)
{
    const QString mark = sepMarkText();
    if (node.content.right == mark) {
        if (count != -1)
            ++count;
        // A block element ends with a line break; the mark goes before it, so that it stays on the
        // element's own line: "x\n" becomes "x", mark, "\n".
        if (out.endsWith(QLatin1Char('\n')))
            out.insert(out.size() - 1, mark);
        else
            out += mark;
    } else if (node.content.left == mark) {
        if (count != -1)
            ++count;
        out.prepend(mark);
    }
}

} // namespace

// The carriers vector is refilled with one null per role, so earlier content is lost and index i
// answers for role i. A null left afterwards means no carrier was found. With no roles the tree is
// not walked.
void findRoleCarriers(const CParentNode &node, const QVector<QString> &roles, QVector<CNode *> &carriers)
{
    carriers.fill(nullptr, roles.size());
    if (!roles.isEmpty())
        findCarriersBelow(node, roles, carriers, roles.size());
}

// The node argument is left unchanged when nothing is found, so a caller that tests it must set it
// to null beforehand.
void CParentNode::findChild(const QString &name, CNode *&node) const
{
    QVector<CNode *> carriers;
    findRoleCarriers(*this, {name}, carriers);
    if (carriers.first())
        node = carriers.first();
}

// plain is true only when the slot held nothing but token text, or no lines at all; a missing slot
// gives an empty text with plain false. When plain is false the returned text is merely the part
// before the obstacle, so test plain first.
QString CFormulaNode::contentSlotText(int index, bool &plain, bool &noSeparator) const
{
    noSeparator = true;
    plain = false;
    const CNode *frame = childAt(index);
    if (!frame || frame->nodeType != NODE_FRAME)
        return QString();
    const auto *f = static_cast<const CParentNode *>(frame);
    if (f->childCount() == 0) {
        plain = true;
        return QString();
    }
    QString text;
    // The texts of several lines are joined with nothing between them.
    for (const CNode *line : f->children()) {
        if (line->nodeType != NODE_LINE)
            continue;
        const auto *l = static_cast<const CParentNode *>(line);
        for (const CNode *child : l->children()) {
            if (child->nodeType != NODE_TOKEN) {
                // noSeparator turns false only if the first non-token child carries the mark on
                // its right; children after that one are not looked at.
                if (child->content.right == sepMarkText())
                    noSeparator = false;
                return text;
            }
            // The token helper can end the reading as well, and plain is then still false.
            if (appendTokenSlotText(*static_cast<const CPlaneText *>(child), text))
                return text;
        }
    }
    plain = true;
    return text;
}

// Entry point for one content formula: clears out, picks a form by content kind, then adds the
// separator marks. Because out is cleared, callers that gather several nodes must hand in a
// separate string or use the appending helpers. An auxiliary formula leaves the text empty and the
// count 0.
void CFormulaNode::writeContentMathML(QString &out, int depth, int &written) const
{
    out.clear();
    written = 0;
    if (hasFlag(CONTENT_AUXILIARY))
        return;
    if (content.type == defaultLogBaseMark()) {
        // The base 10 shown for a logarithm read without one.
        CNode *self = writable(this);
        // The mark is taken off for the inner call, which would otherwise enter this branch again
        // without end. It is put back before the text is compared.
        self->content.type.clear();
        writeContentMathML(out, depth, written);
        self->content.type = defaultLogBaseMark();
        QString compact = out;
        // Blanks after ">" and before "<" are removed so that indentation does not affect the
        // comparison: ">\n  <" becomes "><". If the text still equals the default base, nothing is
        // written; a base that was changed is kept as written.
        compact.replace(QRegularExpression(QStringLiteral(">\\s+")), QStringLiteral(">"));
        compact.replace(QRegularExpression(QStringLiteral("\\s+<")), QStringLiteral("<"));
        if (compact == defaultLogBaseText()) {
            out.clear();
            written = 0;
        }
        return;
    }
    const int level = depth;
    switch (content.contentKind) {
    case CONTENT_KIND_TEXT_TOKEN:
        tokenForm(*this, out, level, written);
        break;
    case CONTENT_KIND_PART:
        if (isNumberPart(*this))
            tokenForm(*this, out, level, written);
        else
            genericForm(*this, out, level, written, true);
        break;
    case CONTENT_KIND_PIECE_VALUE:
    case CONTENT_KIND_PIECE_CONDITION:
        genericForm(*this, out, level, written, true);
        break;
    case CONTENT_KIND_BASE:
    case 4:
        // A leading "<" marks a set-property instruction instead of a type name; names without it
        // go through tokenForm.
        if (!content.elementName.startsWith(QLatin1Char('<'))) {
            // Parts and whole numbers of the two-part number types keep
            // their type here; they are written as the number they read.
            tokenForm(*this, out, level, written);
            break;
        }
        // Must come before the write below: the attributes may go to elements in slot 0, and they
        // show only if they are set by then. Other slots serve as attribute sources and are not
        // written here.
        setPropertyPass(*this);
        if (childCount() > 0)
            childAt(0)->writeMathML(out, level, written);
        break;
    case 5:
    case CONTENT_KIND_ANNOTATION: {
        QString inner;
        int n = 0;
        // The template fills the content, and the result counts as one element whatever the
        // template's own count.
        writeFormulaTemplate(*this, inner, level + 1, n);
        written = 1;
        wrapBlock(out, *this, inner, level);
        break;
    }
    case CONTENT_KIND_OPERATOR:
        written = 1;
        if (!content.elementName.isEmpty())
            makeMathMLLine(out, content.elementName, otherAttributes(*this), level);
        // Hidden children follow the operator at the same level, as siblings rather than as its
        // content, so the count can go above 1.
        if (const CParentNode *hidden = hiddenLine(*this))
            childSequence(*hidden, out, level, written);
        break;
    case CONTENT_KIND_MATRIX:
        // Without a name there is no matrix element to hold rows, so the slots are written as an
        // ordinary sequence.
        if (content.elementName.isEmpty()) {
            writeChildSequence(out, level, written);
        } else {
            QString rows;
            matrixRows(*this, rows, level);
            written = 1;
            makeMathMLTag(out, content.elementName, rows, otherAttributes(*this), level, false);
        }
        break;
    case CONTENT_KIND_SET_BUILDER:
        setBuilderForm(*this, out, level, written);
        break;
    case CONTENT_KIND_APPLY:
        qualifiersFirstForm(*this, out, level, written);
        break;
    case CONTENT_KIND_INFIX_OPERATOR:
        // A csymbol can hold bare text and takes the token route; other infix operators are
        // written as elements with children.
        if (content.elementName == QLatin1String("csymbol"))
            tokenForm(*this, out, level, written);
        else
            genericForm(*this, out, level, written, true);
        break;
    case CONTENT_KIND_SPECIAL:
        hiddenQualifiersForm(*this, out, level, written);
        break;
    case CONTENT_KIND_MOMENT:
        functionPowerForm(*this, out, level, written);
        break;
    case CONTENT_KIND_SEMANTICS:
    case 16: {
        const CParentNode *hidden = hiddenLine(*this);
        if (content.elementName.isEmpty()) {
            writeChildSequence(out, level, written);
            break;
        }
        QString inner;
        int n = 0;
        // Kind 16 sets the first hidden child in front and the others behind: with hidden h0, h1
        // and h2 the order is h0, the visible children, h1, h2. The semantics kind writes the
        // visible children first and then the whole hidden line.
        if (content.contentKind == 16 && hidden && hidden->childCount() > 0) {
            nodeText(hidden->firstChild(), inner, level + 1, n);
            childSequence(*this, inner, level + 1, n);
            for (int i = 1; i < hidden->childCount(); ++i)
                nodeText(hidden->childAt(i), inner, level + 1, n);
        } else {
            childSequence(*this, inner, level + 1, n);
            if (hidden)
                childSequence(*hidden, inner, level + 1, n);
        }
        written = 1;
        makeMathMLTag(out, content.elementName, inner, otherAttributes(*this), level, false);
        break;
    }
    case CONTENT_KIND_RESTRICTION:
        if (content.elementName.isEmpty()) {
            writeChildSequence(out, level, written);
        } else {
            QString inner;
            int n = 0;
            // The slots are stored in the opposite order to the one the element needs.
            reversedSlots(*this, inner, level + 1, n);
            written = 1;
            makeMathMLTag(out, content.elementName, inner, otherAttributes(*this), level, false);
        }
        break;
    case CONTENT_KIND_ROOT:
        if (content.elementName.isEmpty()) {
            // The companion comes first, then the slots from last to first; a missing companion
            // adds nothing.
            nodeText(companion, out, level, written);
            reversedSlots(*this, out, level, written);
        } else {
            QString inner;
            int n = 0;
            nodeText(companion, inner, level + 1, n);
            reversedSlots(*this, inner, level + 1, n);
            written = 1;
            makeMathMLTag(out, content.elementName, inner, otherAttributes(*this), level, false);
        }
        break;
    default:
        // Kinds without a form leave the text empty and the count 0, and this return also skips
        // the separator marks.
        return;
    }
    // Has to come last, since several forms assign the whole text and would overwrite a mark added
    // earlier.
    addSeparatorMarks(*this, out, written);
}

// ---------------------------------------------------------------------------
// Status-bar names

QString CFormulaNode::describeMathML() const
{
    // Only an operator with a display name gives a label, set in double quotes; anything else
    // gives an empty string.
    auto quoted = [](const CNode *candidate) {
        if (candidate && candidate->content.contentKind == CONTENT_KIND_OPERATOR && !candidate->displayName.isEmpty())
            return QLatin1Char('"') + candidate->displayName + QLatin1Char('"');
        return QString();
    };
    int kind = content.contentKind;
    if (kind == CONTENT_KIND_APPLY) {
        QVector<CNode *> qualifiers;
        collectQualifiers(*this, qualifiers);
        QString label;
        // The last qualifier with a display name wins. If none has one, the application is treated
        // as a part and named after the first node of its first slot.
        for (const CNode *q : qualifiers) {
            if (!q->displayName.isEmpty())
                label = q->displayName;
        }
        if (!label.isEmpty())
            return QLatin1Char('"') + label + QLatin1Char('"');
        kind = CONTENT_KIND_PART;
    }
    switch (kind) {
    case CONTENT_KIND_PART:
    case CONTENT_KIND_MATRIX:
    case CONTENT_KIND_SET_BUILDER:
    case CONTENT_KIND_INFIX_OPERATOR:
    case CONTENT_KIND_MOMENT:
    case CONTENT_KIND_RESTRICTION: {
        const CParentNode *line = lineInFrameAt(0, 0);
        return quoted(line ? line->firstChild() : nullptr);
    }
    case CONTENT_KIND_SPECIAL:
    case CONTENT_KIND_ROOT: {
        // For these two kinds the operator is looked for at the start of the hidden line instead
        // of in a visible slot.
        const CParentNode *hidden = hiddenLine(*this);
        return quoted(hidden ? hidden->firstChild() : nullptr);
    }
    default:
        return QString();
    }
}

// ---------------------------------------------------------------------------
// Content-only and web forms

namespace {

// Codes from 1 through MML_mmultiscripts are presentation elements, and codes from
// MML_ELEMENT_COUNT up are unknown ones. isPlainlyContentOnly uses the same ranges, so change both
// together.
bool isPresentationOrUnknown(const AST_TXML_Tag *tag)
{
    const int code = mmlElementCode(tag->localName);
    return (code >= 1 && code <= MML_mmultiscripts) || code >= MML_ELEMENT_COUNT;
}

// Bottom-up: every presentation or unknown child element is replaced by its
// own children.
void stripPresentation(AST_TXML_Tag *tag, int depth, int &removed)
{
    // The depth limit bounds the recursion; elements nested deeper are left as they are.
    if (!tag->children || depth > 512)
        return;
    // Grandchildren are handled first. What is moved up in the second loop has therefore been
    // stripped already and need not be looked at again.
    for (int i = 0; i < tag->children->count(); ++i) {
        AST_TXML_Node *n = tag->children->item(i);
        if (n && n->kind == AST_TXML_Node::KindTag)
            stripPresentation(static_cast<AST_TXML_Tag *>(n), depth + 1, removed);
    }
    for (int i = 0; i < tag->children->count();) {
        AST_TXML_Node *n = tag->children->item(i);
        if (!n || n->kind != AST_TXML_Node::KindTag || !isPresentationOrUnknown(static_cast<AST_TXML_Tag *>(n))) {
            ++i;
            continue;
        }
        ++removed;
        // The element is taken out, its children are moved into its place, and only then is it
        // deleted, so they do not go with it. Text children move up too.
        AST_TXML_Node *taken = tag->children->takeChildAt(i);
        auto *child = static_cast<AST_TXML_Tag *>(taken);
        int at = i;
        if (child->children) {
            while (child->children->count() > 0)
                tag->children->insertChild(at++, child->children->takeChildAt(0));
        }
        delete taken;
        // Goes on behind the moved nodes. With children a, mrow(b, c), d and i = 1, b and c land
        // at 1 and 2, and the loop continues at 3 with d.
        i = at;
    }
}

} // namespace

// Returns one cell per document line, or an empty list when math is not exactly one line-break
// table. The pointers belong to the parsed tree and are valid only as long as it lives.
QVector<AST_TXML_Tag *> documentLineCells(AST_TXML_Tag *math)
{
    QVector<AST_TXML_Tag *> cells;
    if (!math || !math->children)
        return cells;
    AST_TXML_Tag *table = nullptr;
    for (int i = 0; i < math->children->count(); ++i) {
        AST_TXML_Node *n = math->children->item(i);
        if (!n)
            continue;
        if (n->kind == AST_TXML_Node::KindTag) {
            // A second element beside the table means this is not a line table; cells is still
            // empty at this point, so the answer is "no lines".
            if (table)
                return cells;
            table = static_cast<AST_TXML_Tag *>(n);
        } else if (n->kind == AST_TXML_Node::KindValue && !n->text().trimmed().isEmpty()) {
            return cells;
        }
    }
    if (!table || table->localName != QLatin1String("mtable") || !table->children)
        return cells;
    // An mtable without linebreak="true" is an ordinary table in the formula, not a list of
    // document lines.
    AST_TXML_Attribute *lineBreak = table->getAttribute(QStringLiteral("linebreak"));
    if (!lineBreak || lineBreak->getStringValue() != QLatin1String("true"))
        return cells;
    for (int r = 0; r < table->children->count(); ++r) {
        AST_TXML_Node *row = table->children->item(r);
        if (!row || row->kind != AST_TXML_Node::KindTag)
            continue;
        auto *rowTag = static_cast<AST_TXML_Tag *>(row);
        AST_TXML_Tag *cell = nullptr;
        for (int c = 0; rowTag->children && c < rowTag->children->count(); ++c) {
            AST_TXML_Node *n = rowTag->children->item(c);
            if (!n || n->kind != AST_TXML_Node::KindTag)
                continue;
            // Each row must hold exactly one element, an mtd. One row that differs discards the
            // cells gathered so far, so a table is never handled in part.
            if (cell || static_cast<AST_TXML_Tag *>(n)->localName != QLatin1String("mtd"))
                return {};
            cell = static_cast<AST_TXML_Tag *>(n);
        }
        if (rowTag->localName != QLatin1String("mtr") || !cell)
            return {};
        cells.append(cell);
    }
    return cells;
}

namespace {

bool hasElementChild(const AST_TXML_Tag *tag)
{
    for (int i = 0; tag->children && i < tag->children->count(); ++i) {
        AST_TXML_Node *n = tag->children->item(i);
        if (n && n->kind == AST_TXML_Node::KindTag)
            return true;
    }
    return false;
}

// Blank text does not count, so indentation between elements is not taken for loose text.
bool hasTextBesideElements(const AST_TXML_Tag *tag)
{
    for (int i = 0; tag->children && i < tag->children->count(); ++i) {
        AST_TXML_Node *n = tag->children->item(i);
        if (n && n->kind == AST_TXML_Node::KindValue && !n->text().trimmed().isEmpty())
            return true;
    }
    return false;
}

// The content-only rewrite. With keepWritten, a text the writer gave at this
// level that holds no presentation element and no loose text is already its
// own content-only form (written text reads back into the same text), so it
// is handed back as it is instead of being read and written once more; count
// is then left as the caller's.
QString rewriteContentOnly(const QString &text, int level, int &count, bool *onlyEmptyMath, bool keepWritten)
{
    if (onlyEmptyMath)
        *onlyEmptyMath = false;
    AST_TXML_Compound *tree = nullptr;
    DiagnosticList messages;
    const int rc = parseXmlText(QStringLiteral("(internal postprocessing)"), text, &tree, messages, 0);
    std::unique_ptr<AST_TXML_Compound> owner(tree);
    AST_TXML_Tag *math = rc == 0 && tree ? tree->findTag(QStringLiteral("math")) : nullptr;
    if (!math) {
        // A count of -1 tells the caller that the text could not be read as math; the text is
        // returned as it came.
        count = -1;
        return text;
    }
    int removed = 0;
    // The document's lines stay lines: in their table each line's cell is
    // rewritten on its own.
    const QVector<AST_TXML_Tag *> cells = documentLineCells(math);
    // Without line cells math is stripped as a whole. With them only the inside of each cell is
    // stripped, because the table, row and cell elements are presentation elements themselves and
    // would be removed along with the line structure.
    if (cells.isEmpty()) {
        stripPresentation(math, 0, removed);
        // The original text is returned, not the tree, and only if nothing was removed, no loose
        // text lies in math and at least one element is there.
        if (keepWritten && removed == 0 && !hasTextBesideElements(math) && hasElementChild(math))
            return text;
        math->deleteTextChildren();
        math->update();
        if (onlyEmptyMath)
            *onlyEmptyMath = !hasElementChild(math);
    } else {
        bool anyElement = false;
        bool textBeside = false;
        for (AST_TXML_Tag *cell : cells) {
            // The depth counts on from math: the table is 1, the row 2 and the cell 3, so the
            // nesting limit is the same on both routes.
            stripPresentation(cell, 3, removed);
            textBeside = textBeside || hasTextBesideElements(cell);
            anyElement = anyElement || hasElementChild(cell);
        }
        if (keepWritten && removed == 0 && !textBeside && anyElement)
            return text;
        for (AST_TXML_Tag *cell : cells) {
            cell->deleteTextChildren();
            cell->update();
        }
        if (onlyEmptyMath)
            *onlyEmptyMath = !anyElement;
    }
    CRootNode frame;
    // The frame starts without children, so that what it holds afterwards comes from the text
    // alone.
    frame.deleteAllChildren();
    {
        // The scope object lives for this read only; the block ends it before the frame is
        // written.
        MathMLReadScope scope{QString()};
        if (math->children)
            frame.readMathML(math);
    }
    // Content that gave no line still needs one to write, so an empty line is added.
    if (frame.childCount() == 0)
        frame.insertChild(-1, new CLineNode());
    QString out;
    count = 0;
    frame.writeMathML(out, level, count);
    return out;
}

} // namespace

// Always reads and rewrites, even when the text is content-only already. If no math element can be
// read, the text comes back unchanged and count becomes -1.
QString contentOnlyMathML(const QString &text, int level, int &count, bool *onlyEmptyMath)
{
    return rewriteContentOnly(text, level, count, onlyEmptyMath, false);
}

namespace {

bool isXmlBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char('\r');
}

bool endsName(QChar c)
{
    return isXmlBlank(c) || c == QLatin1Char('/') || c == QLatin1Char('>') || c == QLatin1Char('<')
           || c == QLatin1Char('=') || c == QLatin1Char('\'') || c == QLatin1Char('"');
}

// The local name of a qualified element name: what follows the first colon.
QStringView localNameOf(const QChar *name, int size)
{
    // For "m:apply" this gives "apply"; a name without a colon is returned whole. The view points
    // into the caller's text and must not outlive it.
    for (int i = 0; i < size; ++i) {
        if (name[i] == QLatin1Char(':'))
            return QStringView(name + i + 1, size - i - 1);
    }
    return QStringView(name, size);
}

} // namespace

// One pass over the text that builds no tree. True means the text can stand as its own
// content-only form; false only means that the scan could not tell, and the caller goes on to the
// parser. When changing it, let doubtful input return false.
bool isPlainlyContentOnly(const QString &text)
{
    const QChar *p = text.constData();
    const int size = text.size();
    int i = 0;
    auto skipBlanks = [&] {
        while (i < size && isXmlBlank(p[i]))
            ++i;
    };
    // The open elements, each as where its qualified name starts and its size.
    QVector<QPair<int, int>> open;
    bool mathClosed = false;
    bool elementInMath = false;
    skipBlanks();
    while (i < size) {
        // With two or more open elements the text lies inside an element below math, such as the x
        // of a ci, and is accepted. Directly in math or outside it only blanks pass.
        if (p[i] != QLatin1Char('<')) {
            // Text: only blanks directly inside math and outside it.
            if (open.size() <= 1 && !isXmlBlank(p[i]))
                return false;
            ++i;
            continue;
        }
        // Once math is closed no further tag may follow, only blanks.
        if (mathClosed)
            return false;
        ++i;
        if (i >= size)
            return false;
        if (p[i] == QLatin1Char('/')) {
            ++i;
            const int start = i;
            while (i < size && !endsName(p[i]))
                ++i;
            const int length = i - start;
            skipBlanks();
            // The end tag must repeat the full qualified name of the innermost open element,
            // prefix included. Comparing the lengths first spares most of the text comparisons.
            if (open.isEmpty() || i >= size || p[i] != QLatin1Char('>') || open.last().second != length
                || QStringView(p + start, length) != QStringView(p + open.last().first, length))
                return false;
            ++i;
            open.removeLast();
            mathClosed = open.isEmpty();
            continue;
        }
        // Comments, sections, declarations and instructions are left to the
        // parser.
        const int start = i;
        while (i < size && !endsName(p[i]))
            ++i;
        const int length = i - start;
        if (length == 0 || p[start] == QLatin1Char('!') || p[start] == QLatin1Char('?'))
            return false;
        const int code = mmlElementCodeCached(localNameOf(p + start, length));
        // The outermost element has to be math; inside it, any presentation or unknown element
        // ends the scan.
        if (open.isEmpty()) {
            if (code != MML_math)
                return false;
        } else if ((code >= 1 && code <= MML_mmultiscripts) || code >= MML_ELEMENT_COUNT) {
            return false;
        }
        // The element is not on the stack yet, so a size of 1 means that it stands directly in
        // math.
        if (open.size() == 1)
            elementInMath = true;
        // Attributes: name, blanks, "=", blanks, a quoted value without "<".
        bool empty = false;
        for (;;) {
            skipBlanks();
            if (i >= size)
                return false;
            if (p[i] == QLatin1Char('>')) {
                ++i;
                break;
            }
            // The slash must be followed at once by ">"; one standing elsewhere among the
            // attributes is refused.
            if (p[i] == QLatin1Char('/')) {
                if (i + 1 >= size || p[i + 1] != QLatin1Char('>'))
                    return false;
                i += 2;
                empty = true;
                break;
            }
            const int nameStart = i;
            while (i < size && !endsName(p[i]))
                ++i;
            if (i == nameStart)
                return false;
            skipBlanks();
            if (i >= size || p[i] != QLatin1Char('='))
                return false;
            ++i;
            skipBlanks();
            if (i >= size || (p[i] != QLatin1Char('\'') && p[i] != QLatin1Char('"')))
                return false;
            const QChar quote = p[i++];
            while (i < size && p[i] != quote) {
                // A "<" within a value is refused, and so is a value whose closing quote is
                // missing.
                if (p[i] == QLatin1Char('<'))
                    return false;
                ++i;
            }
            if (i >= size)
                return false;
            ++i;
        }
        // An empty element is not put on the stack, as no end tag will come for it. It closes the
        // document only when it is math itself.
        if (empty)
            mathClosed = open.isEmpty();
        else
            open.append(qMakePair(start, length));
    }
    // For <math><ci>x</ci></math> both flags are set and the result is true. For <math/> the first
    // is set but the second is not, so the result is false and the parser route decides.
    return mathClosed && elementInMath;
}

// Writes the formula once and derives the content-only form from that text. The cheap scan comes
// first; only when it cannot decide is the text parsed.
void writeMathMLForms(const CFrameNode &frame, int level, QString &plain, QString &contentOnly, int &count)
{
    count = 0;
    frame.writeMathML(plain, level, count);
    if (isPlainlyContentOnly(plain)) {
        contentOnly = plain;
        return;
    }
    // Starts from the first count, because rewriteContentOnly leaves the count alone when it hands
    // the text back. A result of -1 is not passed on, so the count of the plain form then stands.
    int rewritten = count;
    contentOnly = rewriteContentOnly(plain, level, rewritten, nullptr, true);
    if (rewritten != -1)
        count = rewritten;
}

// Brings a text into the form a read and a write produce; a text without readable math comes back
// as it is.
QString normalizeMathMLText(const QString &text)
{
    int count = 0;
    return contentOnlyMathML(text, 0, count);
}

// The plain form is needed only as the source and is dropped; out receives the content-only text.
void CFrameNode::writeMathMLPostprocessed(QString &out, int depth, int &written) const
{
    QString plain;
    writeMathMLForms(*this, depth, plain, out, written);
}

QString CFrameNode::getMathMLPostprocessed() const
{
    QString out;
    int count = 0;
    writeMathMLPostprocessed(out, 0, count);
    return out;
}

// With depth above 0 the bare lines are returned for use inside another element; with depth 0 they
// are set in a complete math element. Two or more lines are put in an mtable, while a single line
// or none goes without.
QString CFrameNode::writeWebMathML(int depth, bool displayBlock) const
{
    QString out;
    int count = 0;
    if (depth > 0) {
        if (childCount() < 2) {
            writeChildSequence(out, depth, count);
        } else {
            QString lines;
            writeChildSequence(lines, depth + 1, count);
            makeMtableElement(out, lines, QString(), depth, false);
        }
        return out;
    }
    QString inner;
    if (childCount() < 2) {
        writeChildSequence(inner, 1, count);
    } else {
        QString lines;
        writeChildSequence(lines, 2, count);
        makeMtableElement(inner, lines, QString(), 1, false);
    }
    makeMathElement(out, inner, displayBlock, 0, false);
    // Runs once over the finished text, and only for the depth 0 form; a deeper form comes back
    // with its ampersands as written, so that an enclosing text can be escaped in one go.
    escapeAmpersands(out);
    return out;
}

// ---------------------------------------------------------------------------
// Switching an application's operator

CNode *CLineNode::switchContentOperator(CNode *&node, int code, bool toOperator)
{
    QString name;
    if (code == 54)
        name = QStringLiteral("divide");
    else if (code == 59)
        name = QStringLiteral("power");
    // The node must be a direct child of this line, since it is replaced by its index here, and it
    // must be a content formula written as apply.
    if (name.isEmpty() || !node || node->parent != this || node->content.contentKind == 0
        || node->content.elementName != QLatin1String("apply"))
        return nullptr;
    QString text;
    int count = 0;
    node->writeMathML(text, 0, count);
    AST_TXML_Compound *tree = nullptr;
    DiagnosticList messages;
    const int rc = parseXmlText(QStringLiteral("(internal postprocessing)"), text, &tree, messages, 0);
    // Owns the parsed tree; apply and first point into it, so it has to live until the read below
    // is done.
    std::unique_ptr<AST_TXML_Compound> owner(tree);
    AST_TXML_Tag *apply = rc == 0 && tree ? tree->findTag(QStringLiteral("apply")) : nullptr;
    AST_TXML_Tag *first = nullptr;
    for (int i = 0; apply && apply->children && i < apply->children->count() && !first; ++i) {
        AST_TXML_Node *n = apply->children->item(i);
        if (n && n->kind == AST_TXML_Node::KindTag)
            first = static_cast<AST_TXML_Tag *>(n);
    }
    // The present operator must match the direction. For code 54 with toOperator set, a leading
    // nop becomes divide; without it, a leading divide becomes nop. Anything else in front gives
    // null.
    const QString from = toOperator ? QStringLiteral("nop") : name;
    if (!first || first->localName != from)
        return nullptr;
    first->localName = toOperator ? name : QStringLiteral("nop");
    CLineNode temporary;
    // The temporary line takes this line's level before reading, so that the new nodes are built
    // for the place they will stand in.
    temporary.setLevel(level);
    {
        MathMLReadScope scope{QString()};
        temporary.readMathML(apply);
    }
    // Exactly one node can take the place of the old one; more or fewer leaves the line unchanged.
    if (temporary.childCount() != 1)
        return nullptr;
    CNode *made = temporary.firstChild();
    if (made->nodeType != NODE_FORMULA
        || (made->content.contentKind == 0 && !made->hasFlag(CONTENT_AUXILIARY)))
        return nullptr;
    // Taken out of the temporary line first, which would otherwise still own the node when it is
    // destroyed at the end of the function.
    made = temporary.takeChildAt(0);
    const int index = indexOf(node);
    CNode *old = nullptr;
    // The replaced node is handed back through old and deleted here. The caller's pointer to it is
    // then set to null, so that it does not go on pointing at freed memory.
    replaceChildAt(index, made, &old);
    delete old;
    node = nullptr;
    return made;
}
