// The formula tree written as MathML: child sequences, lines (rows of a
// multi-line frame, rows of a slot), frames and the document's math element
// with its namespace forms, and formula nodes (template fill, fenced
// brackets, operator forms, schemata and tables).
#include "MathMLWriter.h"

#include "AST_TXML.h"
#include "CFormulaNode.h"
#include "CParentNode.h"
#include "EqGlobals.h"
#include "EqLibraryHelpers.h"
#include "MathMLReader.h"
#include "MathMLText.h"
#include "TXML_Parser.h"
#include "EqEntityQueries.h"
#include "CPlaneText.h"
#include "MathMLContentReader.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <typeinfo>

namespace {

const QString kSlotMark = QStringLiteral("///$$$");

QString indent(int level)
{
    return QString(std::max(0, level) * 2, QLatin1Char(' '));
}

QString attribute(const QString &name, const QString &value)
{
    return QStringLiteral(" %1='%2'").arg(name, value);
}

// A node that carries content meaning: a content type, the content bit or
// the auxiliary bit.
bool isContentMarked(const CNode *node)
{
    return node->content.contentKind != 0 || node->hasFlag(FBTN_CONTENT) || node->hasFlag(FBTN_EDITABLE_SLOT);
}

// Whether a line starting at position begins (after blanks) with the slot mark.
bool lineStartsWithMark(const QString &text, int position)
{
    int i = position;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.midRef(i).startsWith(kSlotMark);
}

// The formula's indentation at the start of text and after every line feed
// that is not its last character, except before a line that begins with the
// slot mark.
QString indentTemplate(const QString &text, int level)
{
    const QString pad = indent(level);
    QString out;
    out.reserve(text.size() + pad.size() * 8);
    if (!text.isEmpty() && !lineStartsWithMark(text, 0))
        out += pad;
    for (int i = 0; i < text.size(); ++i) {
        out += text.at(i);
        if (text.at(i) == QLatin1Char('\n') && i + 1 < text.size() && !lineStartsWithMark(text, i + 1))
            out += pad;
    }
    return out;
}

// A slot written at level; a slot of two or more elements goes inside an
// mrow, its lines one level deeper. The slot is written once: a text written
// at a level differs from the one a level deeper only in its indentation,
// and writing it again would double the work at every level of nesting.
QString slotInRow(const CNode *slot, int level)
{
    QString text;
    int count = 0;
    slot->writeMathML(text, level, count);
    if (count < 2)
        return text;
    QString wrapped;
    makeMrowElement(wrapped, indentTemplate(text, 1), level, false);
    return wrapped;
}

QString horizontalName(int bits)
{
    switch (bits & 3) {
    case 1: return QStringLiteral("left");
    case 2: return QStringLiteral("right");
    case 3: return QStringLiteral("center");
    default: return QString();
    }
}

QString verticalName(int bits)
{
    switch (bits & 12) {
    case 4: return QStringLiteral("top");
    case 8: return QStringLiteral("bottom");
    case 12: return QStringLiteral("center");
    default: return QStringLiteral("baseline");
    }
}

// The names of a list of alignment values: all of them when two neighbours
// differ, the first when none differ and not all equal the default; empty
// otherwise.
QString alignmentList(const QVector<int> &values, int defaultValue, QString (*name)(int))
{
    if (values.isEmpty())
        return QString();
    bool differ = false;
    bool allDefault = true;
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0 && values.at(i) != values.at(i - 1))
            differ = true;
        if (values.at(i) != defaultValue)
            allDefault = false;
    }
    if (differ) {
        QStringList names;
        for (int v : values)
            names << name(v);
        return names.join(QLatin1Char(' '));
    }
    return allDefault ? QString() : name(values.first());
}

void writeTable(const CFormulaNode &node, QString &out, int level, int &count)
{
    count = 1;
    const int columns = std::max(1, int(node.columns));
    const int cells = node.childCount();
    const int rows = (cells + columns - 1) / columns;
    auto alignmentOf = [&node](int cell) {
        return cell < node.slotList.size() ? node.slotList.at(cell).alignment : 15;
    };
    // The alignments come from the cells; attributes of the same names that
    // the table was read with are not written twice.
    MathMLAttributes others = node.attributes;
    for (const char *name : {"align", "rowalign", "columnalign"})
        others.removeOtherAttribute(QLatin1String(name));
    QString tableAttributes;
    others.writeOtherAttributes(tableAttributes);
    static const char *const kinds[] = {"axis", "center", "top", "bottom"};
    const int kind = node.verticalCenterKind;
    if (kind >= 7 && kind <= 10) {
        const int v = node.verticalCenterValue;
        if (v >= 1 && v <= cells)
            tableAttributes += attribute(QStringLiteral("align"),
                                         QStringLiteral("%1 %2").arg(QLatin1String(kinds[kind - 7])).arg((v - 1) / columns + 1));
        else if (kind != 7)
            tableAttributes += attribute(QStringLiteral("align"), QLatin1String(kinds[kind - 7]));
    }
    QVector<int> rowValues, columnValues;
    for (int r = 0; r < rows; ++r)
        rowValues << (alignmentOf(r * columns) & 12);
    for (int c = 0; c < columns && c < cells; ++c)
        columnValues << (alignmentOf(c) & 3);
    const QString rowAlign = alignmentList(rowValues, 0, verticalName);
    if (!rowAlign.isEmpty())
        tableAttributes += attribute(QStringLiteral("rowalign"), rowAlign);
    const QString columnAlign = alignmentList(columnValues, 3, horizontalName);
    if (!columnAlign.isEmpty())
        tableAttributes += attribute(QStringLiteral("columnalign"), columnAlign);

    QString body;
    int cell = 0;
    for (int r = 0; r < rows && cell < cells; ++r) {
        QString rowText;
        for (int c = 0; c < columns && cell < cells; ++c, ++cell) {
            QString cellAttributes;
            const int a = alignmentOf(cell);
            if ((a & 12) != (r < rowValues.size() ? rowValues.at(r) : 0))
                cellAttributes += attribute(QStringLiteral("rowalign"), verticalName(a));
            if ((a & 3) != (c < columnValues.size() ? columnValues.at(c) : 3))
                cellAttributes += attribute(QStringLiteral("columnalign"), horizontalName(a));
            QString cellText, wrapped;
            int ignored = 0;
            node.childAt(cell)->writeMathML(cellText, level + 3, ignored);
            makeMtdElement(wrapped, cellText, cellAttributes, level + 2, false);
            rowText += wrapped;
        }
        QString wrappedRow;
        makeMtrElement(wrappedRow, rowText, level + 1, false);
        body += wrappedRow;
    }
    makeMtableElement(out, body, tableAttributes, level, false);
}

// The scripts of a multiscript slot: every node of every line of the slot's
// frame, one text each (a node of several elements inside an mrow).
QStringList scriptTexts(const CNode *slot, int level)
{
    QStringList texts;
    if (!slot || slot->nodeType != NODE_FRAME)
        return texts;
    for (const CNode *line : static_cast<const CParentNode *>(slot)->children()) {
        if (line->nodeType != NODE_LINE)
            continue;
        for (const CNode *node : static_cast<const CParentNode *>(line)->children())
            texts << slotInRow(node, level);
    }
    return texts;
}

// Base, then the post-script pairs, then mprescripts and the pre-script
// pairs; a missing script of a pair is written as none.
QString multiscriptsBody(const CFormulaNode &node, int level)
{
    const MultiscriptLayout &layout = multiscriptTemplate(node.content.type.toInt());
    QString body;
    if (const CNode *base = node.childAt(layout.base)) {
        body += slotInRow(base, level);
    } else {
        QString empty;
        makeInlineMrowElement(empty, QString(), level);
        body += empty;
    }
    QString none;
    makeMathMLLine(none, QStringLiteral("none"), QString(), level);
    auto pairs = [&](int subSlot, int supSlot) {
        const QStringList subs = subSlot >= 0 ? scriptTexts(node.childAt(subSlot), level) : QStringList();
        const QStringList sups = supSlot >= 0 ? scriptTexts(node.childAt(supSlot), level) : QStringList();
        QString text;
        for (int i = 0; i < std::max(subs.size(), sups.size()); ++i)
            text += (i < subs.size() ? subs.at(i) : none) + (i < sups.size() ? sups.at(i) : none);
        return text;
    };
    body += pairs(layout.postSub, layout.postSup);
    const QString pre = pairs(layout.preSub, layout.preSup);
    if (!pre.isEmpty()) {
        QString mark;
        makeMathMLLine(mark, QStringLiteral("mprescripts"), QString(), level);
        body += mark + pre;
    }
    return body;
}

void writeSchema(const CFormulaNode &node, QString &out, int level, int &count)
{
    count = 1;
    const QString &name = node.content.elementName;
    QString attributes;
    QString body;
    if (name == QLatin1String("mfrac")) {
        auto alignmentOf = [&node](int i) { return i < node.slotList.size() ? node.slotList.at(i).alignment : 15; };
        const int numerator = alignmentOf(0);
        if (numerator != 11 && ((numerator & 3) == 1 || (numerator & 3) == 2))
            attributes += attribute(QStringLiteral("numalign"), horizontalName(numerator));
        const int denominator = alignmentOf(1);
        if (denominator != 7 && ((denominator & 3) == 1 || (denominator & 3) == 2))
            attributes += attribute(QStringLiteral("denomalign"), horizontalName(denominator));
        const double width = node.descriptions.isEmpty() ? -1.0 : node.descriptions.first().penWidth;
        if (width != 1.0)
            attributes += attribute(QStringLiteral("linethickness"),
                                    width <= 0 ? QStringLiteral("0") : QString::number(width, 'g') + QStringLiteral("px"));
    }
    static const char *const scripted[] = {"mroot", "mfrac", "msup", "msub", "msubsup", "munder", "mover",
                                           "munderover"};
    bool isScripted = false;
    for (const char *s : scripted)
        isScripted = isScripted || name == QLatin1String(s);
    if (isScripted) {
        for (const CNode *slot : node.children())
            body += slotInRow(slot, level + 1);
    } else if (name == QLatin1String("mmultiscripts")) {
        body = multiscriptsBody(node, level + 1);
    } else {
        if (name == QLatin1String("menclose"))
            attributes += attribute(QStringLiteral("notation"), escapeQuotes(node.content.type));
        int ignored = 0;
        node.writeChildSequence(body, level + 1, ignored);
    }
    node.attributes.writeOtherAttributes(attributes);
    // A script placeholder holds only the reader's filler.
    if (name == QLatin1String("none"))
        makeMathMLLine(out, name, attributes, level);
    else
        makeMathMLTag(out, name, body, attributes, level, false);
}

void writeTemplateFill(const CFormulaNode &node, QString &out, int level, int &count)
{
    count = -1;
    // The button files keep CR LF line ends; the writer's lines end in LF.
    QString work = node.content.mathmlTemplate;
    work.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    work.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The reader's mark of an annotation text that begins with a line end
    // stays inside the formula (it is no XML character either).
    work.remove(QChar(0x0001));
    QVector<int> extraLevels;
    for (int from = 0;;) {
        const int mark = work.indexOf(kSlotMark, from);
        if (mark < 0)
            break;
        int start = mark;
        while (start > 0 && work.at(start - 1) == QLatin1Char(' '))
            --start;
        extraLevels << (mark - start) / 2;
        work.remove(start, mark - start);
        from = start + kSlotMark.size();
    }
    QStringList slotTexts;
    for (int i = 0; i < node.childCount(); ++i) {
        int slotLevel = (i < extraLevels.size() ? extraLevels.at(i) : 0) + level;
        if (slotLevel == 0)
            slotLevel = 1;
        QString text;
        int ignored = 0;
        node.childAt(i)->writeMathML(text, slotLevel, ignored);
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        slotTexts << text;
    }
    substitutePlaceholders(out, indentTemplate(work, level), slotTexts);
    if (!out.isEmpty() && !out.endsWith(QLatin1Char('\n')))
        out += QLatin1Char('\n');
}

void writeOperatorForm(const CFormulaNode &node, QString &out, int level, int &count)
{
    count = 1;
    const bool postfix = node.hasFlag(FBTN_MATHML_POSTFIX);
    const bool infix = !postfix && node.hasFlag(FBTN_MATHML_INFIX);
    QString op;
    makeMathMLInlineTag(op, node.content.type, node.content.value, QString(), level + 1);
    const bool framed = !node.content.frame.isEmpty();
    const int slotLevel = framed ? level + 1 : level + (node.childCount() > 1 ? 2 : 1);
    QString slotText;
    for (int i = 0; i < node.childCount(); ++i) {
        if (infix && i > 0) {
            if (framed) {
                slotText += op;
            } else {
                QString inner;
                makeMathMLInlineTag(inner, node.content.type, node.content.value, QString(), slotLevel);
                slotText += inner;
            }
        }
        QString text;
        int ignored = 0;
        node.childAt(i)->writeMathML(text, slotLevel, ignored);
        slotText += text;
    }
    if (framed) {
        QString attributes;
        node.attributes.writeOtherAttributes(attributes);
        const QString body = infix ? slotText : postfix ? op + slotText : slotText + op;
        makeMathMLTag(out, node.content.frame, body, attributes, level, false);
        return;
    }
    if (node.childCount() > 1) {
        QString row;
        makeMrowElement(row, slotText, level + 1, false);
        slotText = row;
    }
    const QString body = infix ? slotText : postfix ? slotText + op : op + slotText;
    makeMrowElement(out, body, level, false);
}

} // namespace

void writeFormulaTemplate(const CFormulaNode &node, QString &out, int level, int &count)
{
    writeTemplateFill(node, out, level, count);
}

int addElementCount(int total, int count)
{
    return total == -1 || count == -1 ? -1 : total + count;
}

QString nodeMathML(const CNode *node, int level)
{
    QString text;
    int count = 0;
    if (node)
        node->writeMathML(text, level, count);
    return text;
}

QString prefixMathMLNames(const QString &text)
{
    AST_TXML_Compound *tree = nullptr;
    DiagnosticList messages;
    const int rc = parseXmlText(QStringLiteral("(internal postprocessing)"), text, &tree, messages, 0);
    std::unique_ptr<AST_TXML_Compound> owner(tree);
    if (rc != 0 || !tree)
        return text;
    AST_TXML_Tag *math = tree->findTag(QStringLiteral("math"));
    if (!math)
        return text;
    QVector<int> positions;
    math->apply(&positions,
                [](AST_TXML_Node *n, void *data) {
                    if (n->kind != AST_TXML_Node::KindTag)
                        return;
                    auto *list = static_cast<QVector<int> *>(data);
                    list->append(n->startPosition);
                    list->append(n->endPosition);
                },
                0);
    std::sort(positions.begin(), positions.end());
    QString out = text;
    int inserted = 0;
    for (int p : positions) {
        const int at = p + inserted;
        if (p < 0 || at >= out.size())
            continue;
        out.insert(at, QLatin1String("m:"));
        inserted += 2;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Child sequences, lines and frames

void CParentNode::writeMathML(QString &out, int depth, int &written) const
{
    writeChildSequence(out, depth, written);
}

void CParentNode::writeChildSequence(QString &out, int depth, int &written) const
{
    out.clear();
    appendChildMathML(*this, out, depth, written);
}

// Lines and frames below the document write straight into the text of the
// level above: an element's start, its children and its end appended in
// turn, so that no level copies its children's text into its own.
namespace {

void appendInlineEmptyRow(QString &out, int level)
{
    QString row;
    makeInlineMrowElement(row, QString(), level);
    out += row;
}

// The children of a parent at depth inside an element of the given name.
void appendWrapped(const CParentNode &node, const QString &name, const QString &attributes, QString &out, int depth)
{
    appendMathMLOpenTag(out, name, attributes, depth);
    int ignored = 0;
    appendChildMathML(node, out, depth + 1, ignored);
    appendMathMLCloseTag(out, name, depth);
}

QString frameTableAttributes()
{
    return attribute(QStringLiteral("columnalign"), QStringLiteral("left"))
           + attribute(QStringLiteral("linebreak"), QStringLiteral("true"));
}

void appendLine(const CLineNode &line, QString &out, int depth, int &written)
{
    written = 0;
    const CNode *frame = line.parent;
    const int children = line.childCount();
    const bool rowOfFrame = frame && frame->nodeType == NODE_FRAME && line.parent->childCount() >= 2
                            && frame->content.contentKind != 14;
    if (rowOfFrame) {
        appendMathMLOpenTag(out, QStringLiteral("mtr"), QString(), depth);
        appendMathMLOpenTag(out, QStringLiteral("mtd"), QString(), depth + 1);
        if (children == 0) {
            appendInlineEmptyRow(out, depth + 2);
        } else {
            int count = 0;
            appendChildMathML(line, out, depth + 2, count);
        }
        appendMathMLCloseTag(out, QStringLiteral("mtd"), depth + 1);
        appendMathMLCloseTag(out, QStringLiteral("mtr"), depth);
        written = 1;
        return;
    }
    const CNode *owner = frame ? frame->parent : nullptr;
    if (owner && owner->nodeType == NODE_FORMULA) {
        const auto *formula = static_cast<const CFormulaNode *>(owner);
        if (formula->buttonId == QLatin1String("@empty_frame")) {
            if (children > 0)
                appendChildMathML(line, out, depth, written);
            return;
        }
        if (children == 0) {
            // An empty slot of a content construct stands for nothing.
            if (!isContentMarked(&line) && formula->content.contentKind == 0) {
                appendInlineEmptyRow(out, depth);
                written = 1;
            }
            return;
        }
        if (children == 1 || formula->content.contentKind != 0) {
            appendChildMathML(line, out, depth, written);
            return;
        }
        appendWrapped(line, QStringLiteral("mrow"), QString(), out, depth);
        written = 1;
        return;
    }
    bool unwrapped = children == 0;
    if (children == 1 && line.firstChild()->nodeType == NODE_FORMULA
        && static_cast<const CFormulaNode *>(line.firstChild())->buttonId == QLatin1String("@empty_frame"))
        unwrapped = true;
    if (!unwrapped) {
        bool allContent = true;
        for (const CNode *child : line.children())
            allContent = allContent && isContentMarked(child);
        unwrapped = allContent;
    }
    if (unwrapped) {
        appendChildMathML(line, out, depth, written);
        return;
    }
    appendWrapped(line, QStringLiteral("mrow"), QString(), out, depth);
    written = 1;
}

// A frame below the document (depth above 0).
void appendFrame(const CFrameNode &frame, QString &out, int depth, int &written)
{
    written = 0;
    if (frame.childCount() < 2 || frame.content.contentKind == 14) {
        appendChildMathML(frame, out, depth, written);
        return;
    }
    appendWrapped(frame, QStringLiteral("mtable"), frameTableAttributes(), out, depth);
    written = 1;
}

} // namespace

namespace {

// Prefetches only ask the memory; addresses are reckoned as numbers, since
// a guess may point past the node or block it starts from.
void prefetchAt(const void *base, std::uintptr_t offset)
{
    __builtin_prefetch(reinterpret_cast<const void *>(reinterpret_cast<std::uintptr_t>(base) + offset));
}

// The lines of a node a walk reads: the class and flags, the content names,
// the content kind, node type and companion, the children.
void prefetchNode(const void *at, std::uintptr_t offset = 0)
{
    prefetchAt(at, offset);
    prefetchAt(at, offset + 128);
    prefetchAt(at, offset + 320);
}

} // namespace

void prefetchChildren(const CParentNode &node)
{
    const CNodeList &children = node.children();
    if (children.size() > 1) {
        // Child sequences of two or more come from the node pool in the
        // order their parents were made: the next parents' sequences follow
        // this one (a sole child is kept in its parent, already near).
        for (std::uintptr_t offset : {64, 128, 192, 256})
            prefetchAt(children.begin(), offset);
    }
    const CNode *last = nullptr;
    for (const CNode *child : children) {
        prefetchNode(child);
        last = child;
    }
    if (!last)
        return;
    // The node pool keeps nodes of one size in the order they were made,
    // which for a tree read from text is the order a walk visits them: the
    // next nodes of the last child's kind follow it, a block apart.
    const std::uintptr_t size = EqNodePool::blockSize(last->nodeType == NODE_FORMULA ? sizeof(CFormulaNode)
                                                      : last->nodeType == NODE_TOKEN ? sizeof(CPlaneText)
                                                                                     : sizeof(CLineNode));
    prefetchNode(last, size);
    prefetchNode(last, 2 * size);
}

void appendNodeMathML(const CNode *node, QString &out, int depth, int &count)
{
    count = 0;
    if (!node)
        return;
    // Only the exact classes whose writers are these; any other node (the
    // document, a subclass with a writer of its own) writes its own text.
    // The node type first: the class test compares class names when the
    // classes differ, and most nodes are formulas and text nodes.
    if (node->nodeType == NODE_LINE && typeid(*node) == typeid(CLineNode)) {
        appendLine(*static_cast<const CLineNode *>(node), out, depth, count);
        return;
    }
    if (node->nodeType == NODE_FRAME && depth > 0 && typeid(*node) == typeid(CFrameNode)) {
        appendFrame(*static_cast<const CFrameNode *>(node), out, depth, count);
        return;
    }
    QString text;
    node->writeMathML(text, depth, count);
    out += text;
}

void appendChildMathML(const CParentNode &node, QString &out, int depth, int &written)
{
    written = 0;
    prefetchChildren(node);
    for (const CNode *child : node.children()) {
        int count = 0;
        appendNodeMathML(child, out, depth, count);
        written = addElementCount(written, count);
    }
}

void CLineNode::writeMathML(QString &out, int depth, int &written) const
{
    out.clear();
    appendLine(*this, out, depth, written);
}

void CFrameNode::writeMathML(QString &out, int depth, int &written) const
{
    out.clear();
    written = 0;
    if (depth > 0) {
        appendFrame(*this, out, depth, written);
        return;
    }
    written = 1;
    QString inner;
    int count = 0;
    if (childCount() < 2) {
        appendChildMathML(*this, inner, 1, count);
    } else {
        appendWrapped(*this, QStringLiteral("mtable"), frameTableAttributes(), inner, 1);
    }
    const OptionSet *options = globalsStorage().currentOptions();
    const int choice = options ? options->namespaceMode : 0;
    if (choice == 2) {
        makeMathBlockElementWithNamespace(out, inner, 0, false);
    } else {
        makeMathBlockElement(out, inner, 0, false);
        if (choice == 1)
            out = prefixMathMLNames(out);
    }
    // The document is XML of its own: its named references are declared.
    declareNamedReferences(out);
}

QString CFrameNode::getMathML() const
{
    return nodeMathML(this, 0);
}

// ---------------------------------------------------------------------------
// Formula nodes

namespace {

bool isAsciiNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    bool point = false;
    for (QChar c : text) {
        if (c == QLatin1Char('.') && !point)
            point = true;
        else if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    }
    return text != QLatin1String(".");
}

void splitEntityRuns(const QString &text, QVector<QString> &pieces, QVector<qint32> &kinds)
{
    QString work = text;
    quint16 code = 0;
    entityTableQuery(pieces, kinds, work, QStringLiteral("mtext"), -2, code);
}

// The content element that one run of text stands for.
bool contentElementForText(const QString &text, QString &element, QString &tokenText)
{
    QVector<QString> pieces;
    QVector<qint32> kinds;
    splitEntityRuns(text, pieces, kinds);
    if (pieces.size() != 1)
        return false;
    tokenText = pieces.first();
    return contentElementForRun(element, tokenText, pieces.first(), kinds.value(0)) >= 0 && !element.isEmpty();
}

// A typed content token: one run that maps to an element, or a signed number.
bool writeContentToken(const QString &text, QString &out, int depth)
{
    QVector<QString> pieces;
    QVector<qint32> kinds;
    splitEntityRuns(text, pieces, kinds);
    QString element, tokenText;
    if (pieces.size() == 1) {
        tokenText = pieces.first();
        if (contentElementForRun(element, tokenText, pieces.first(), kinds.first()) < 0 || element.isEmpty())
            return false;
        if (tokenText.isEmpty())
            makeMathMLLine(out, element, QString(), depth);
        else
            makeMathMLInlineTag(out, element, tokenText, QString(), depth);
        return true;
    }
    if (pieces.size() == 2 && kinds.first() == ENTITY_RUN_BUTTON
        && (pieces.first() == QLatin1String("@minus") || pieces.first() == QLatin1String("@plus"))
        && isAsciiNumber(pieces.at(1))) {
        tokenText = pieces.at(1);
        if (contentElementForRun(element, tokenText, pieces.at(1), kinds.at(1)) < 0
            || element != QLatin1String("cn"))
            return false;
        makeMathMLInlineTag(out, element, text, QString(), depth);
        return true;
    }
    return false;
}

} // namespace

void CFormulaNode::writeMathML(QString &out, int depth, int &written) const
{
    out.clear();
    written = 0;
    // Content meaning first: a formula typed as content, then the content
    // constructs read from content MathML.
    bool contentPath = false;
    QString slotText;
    bool slotPlain = false;
    if (hasFlag(FBTN_CONTENT) && !hasFlag(FBTN_EDITABLE_SLOT) && content.contentKind == 0) {
        CNode *sole = singleSlotNode();
        if (sole && sole->nodeType == NODE_FORMULA && sole->content.contentKind != 0) {
            writeChildSequence(out, depth, written);
            return;
        }
        bool noSeparator = true;
        slotText = contentSlotText(0, slotPlain, noSeparator);
        if (slotPlain && writeContentToken(slotText, out, depth)) {
            written = 1;
            return;
        }
        contentPath = true;
    }
    if (content.contentKind != 0 || hasFlag(FBTN_EDITABLE_SLOT)) {
        writeContentMathML(out, depth, written);
        return;
    }
    if (contentPath) {
        CNode *sole = singleSlotNode();
        if (sole && sole->nodeType == NODE_FORMULA && sole->hasFlag(FBTN_CONTENT)) {
            sole->writeMathML(out, depth, written);
            return;
        }
        QString name = QStringLiteral("csymbol");
        QString element, text;
        if (slotPlain && contentElementForText(slotText, element, text) && !element.isEmpty())
            name = element;
        QString inner;
        int count = 0;
        writeChildSequence(inner, depth + 1, count);
        makeMathMLTag(out, name, inner, QString(), depth, false);
        written = 1;
        return;
    }
    if (!hasFlag(FBTN_MATHML_SUPPORT)) {
        writeChildSequence(out, depth, written);
        return;
    }
    if (!content.mathmlTemplate.isEmpty() && !hasFlag(FBTN_TEMPLATE_PART)) {
        writeTemplateFill(*this, out, depth, written);
        return;
    }
    if (content.type == QLatin1String("bracket")) {
        QString inner;
        int count = 0;
        writeChildSequence(inner, depth + 1, count);
        // The angle bracket's fences, "&langle;" and "&rangle;", name the
        // mathematical angle brackets; the mfenced reader takes the angle
        // bracket from the older pair of characters, so those are written.
        auto fence = [](const QString &text) {
            const QString character = resolveCharacterReferences(text);
            if (character == QStringLiteral("\u27E8"))
                return QStringLiteral("\u2329");
            if (character == QStringLiteral("\u27E9"))
                return QStringLiteral("\u232A");
            return text;
        };
        makeMfencedElement(out, inner, fence(content.left), fence(content.right), depth, false);
        written = 1;
        return;
    }
    if (!content.value.isEmpty() && !content.type.isEmpty()) {
        writeOperatorForm(*this, out, depth, written);
        return;
    }
    if (content.type == QLatin1String("table") && !content.elementName.isEmpty()) {
        writeTable(*this, out, depth, written);
        return;
    }
    if (content.elementName.isEmpty())
        return;
    writeSchema(*this, out, depth, written);
}
