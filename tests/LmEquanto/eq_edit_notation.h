// The line notation of the editing tests: documents written as text, read
// back as text, places named by child indices, and the link check of a tree.
#ifndef EQ_EDIT_NOTATION_H
#define EQ_EDIT_NOTATION_H

#include "CFormulaNode.h"
#include "CPlaneText.h"
#include "CRootNode.h"
#include "EqGlobals.h"
#include "EqNodePosition.h"
#include "FBtnModel.h"
#include "MathMLReader.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace EqNotation {

// A document from a line notation: lines separated by "|", tokens by " ",
// each token "text" or "text:style" (style 2 when not given); "_" alone is an
// empty line. Tokens of one style merge, of different styles do not.
inline void fill(CFrameNode &frame, const QString &notation)
{
    frame.deleteAllChildren();
    for (const QString &lineText : notation.split(QLatin1Char('|'))) {
        auto *line = new CLineNode();
        frame.insertChild(-1, line);
        if (lineText == QLatin1String("_"))
            continue;
        for (const QString &item : lineText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            auto *token = new CPlaneText();
            const int colon = item.lastIndexOf(QLatin1Char(':'));
            token->text = colon > 0 ? item.left(colon) : item;
            token->styleNo = colon > 0 ? item.mid(colon + 1).toInt() : 2;
            line->insertChild(-1, token);
        }
    }
    frame.recalcTree();
}

// The notation back (styles shown only when not 2); formulas as "{...}" with
// their slot frames.
inline QString notation(const CNode *node)
{
    if (!node)
        return QStringLiteral("null");
    switch (node->nodeType) {
    case NODE_TOKEN: {
        auto *t = static_cast<const CPlaneText *>(node);
        return t->styleNo == 2 ? t->text : t->text + QLatin1Char(':') + QString::number(t->styleNo);
    }
    case NODE_LINE: {
        QStringList items;
        for (const CNode *c : static_cast<const CParentNode *>(node)->children())
            items << notation(c);
        return items.isEmpty() ? QStringLiteral("_") : items.join(QLatin1Char(' '));
    }
    case NODE_FRAME: {
        QStringList lines;
        for (const CNode *c : static_cast<const CParentNode *>(node)->children())
            lines << notation(c);
        return lines.join(QLatin1Char('|'));
    }
    default: {
        QStringList frames;
        for (const CNode *c : static_cast<const CParentNode *>(node)->children())
            frames << notation(c);
        return QLatin1Char('{') + frames.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    }
}

// A place anywhere in the tree as the child indices from the root, then ":"
// and the index: "0:2" is index 2 of line 0, "0.1.0.0:0" the start of the
// first slot of the formula at child 1 of line 0, "0.0:1" offset 1 of the
// first token of line 0.
inline NodePosition placeAt(CParentNode &root, const QString &text)
{
    const QStringList halves = text.split(QLatin1Char(':'));
    CNode *node = &root;
    for (const QString &step : halves.value(0).split(QLatin1Char('.'))) {
        if (!node || node->nodeType == NODE_TOKEN)
            return NodePosition();
        node = static_cast<CParentNode *>(node)->childAt(step.toInt());
    }
    return NodePosition{node, halves.value(1).toInt()};
}

inline QString placeOf(const CParentNode &root, const NodePosition &p)
{
    if (!p.node)
        return QStringLiteral("null");
    QStringList steps;
    for (const CNode *n = p.node; n && n != &root; n = n->parent) {
        if (!n->parent)
            return QStringLiteral("foreign");
        steps.prepend(QString::number(n->parent->indexOf(n)));
    }
    return steps.join(QLatin1Char('.')) + QLatin1Char(':') + QString::number(p.index);
}

// A document from MathML text (starting "<") or the line notation of fill().
inline bool build(CRootNode &root, const QString &doc)
{
    if (doc.startsWith(QLatin1Char('<')))
        return readMathMLText(&root, doc, QStringLiteral("test"));
    // Locks: "r" read-only, "ri" read-only and immovable (style 5, so
    // that the token merges with nothing).
    QString plain = doc;
    plain.replace(QLatin1String(":ri"), QLatin1String(":7"));
    plain.replace(QLatin1String(":r"), QLatin1String(":6"));
    fill(root, plain);
    for (CNode *line : root.children()) {
        for (CNode *c : static_cast<CParentNode *>(line)->children()) {
            auto *t = static_cast<CPlaneText *>(c);
            if (t->styleNo == 6 || t->styleNo == 7) {
                t->setFlag(t->styleNo == 6 ? EQ_NODE_READ_ONLY : EQ_NODE_LOCKED);
                t->styleNo = 5;
            }
        }
    }
    return true;
}

// Parent, sibling and child links agree everywhere below node.
inline bool linksHold(const CNode *node, QString &why)
{
    if (node->nodeType == NODE_TOKEN)
        return true;
    auto *parent = static_cast<const CParentNode *>(node);
    const CNode *previous = nullptr;
    for (const CNode *c : parent->children()) {
        if (c->parent != parent || c->previous != previous || (previous && previous->next != c)) {
            why = QStringLiteral("links broken below a node of kind %1").arg(node->nodeType);
            return false;
        }
        if ((parent->nodeType == NODE_FRAME) != (c->nodeType == NODE_LINE)) {
            why = QStringLiteral("a frame child that is no line, or a line out of a frame");
            return false;
        }
        previous = c;
        if (!linksHold(c, why))
            return false;
    }
    if (previous && previous->next) {
        why = QStringLiteral("the last child has a next sibling");
        return false;
    }
    return true;
}

// The links hold, and the caret and the selection edges name places of the
// tree.
inline bool documentSound(const CRootNode &root, QString &why)
{
    if (!linksHold(&root, why))
        return false;
    if (!root.isValidPosition(root.caret)) {
        why = QStringLiteral("caret outside the tree");
        return false;
    }
    if (!root.selection.isEmpty()
        && (!root.isValidPosition(root.selection.start) || !root.isValidPosition(root.selection.end))) {
        why = QStringLiteral("selection outside the tree");
        return false;
    }
    return true;
}

// A button of the library's toolbar set by its id; null when absent.
inline const FXmlBtn *toolbarButton(const QString &id)
{
    int toolbar = -1, index = -1;
    FBtnToolbarSet *set = globalsStorage().toolbarSet();
    if (!set || set->findButton(id, toolbar, index) != 0)
        return nullptr;
    return set->toolbarAt(toolbar)->buttonAt(index);
}

// The text buttons of the library's toolbar set in toolbar order, each id
// once (several toolbars share a button).
inline QVector<const FXmlBtn *> textButtons()
{
    QVector<const FXmlBtn *> found;
    QSet<QString> seen;
    const FBtnToolbarSet *set = globalsStorage().toolbarSet();
    for (int t = 0; set && t < set->count(); ++t) {
        const FBtnToolbar *bar = set->toolbarAt(t);
        for (int b = 0; bar && b < bar->count(); ++b) {
            const FXmlBtn *button = bar->buttonAt(b);
            if (button && button->kind == FBtn::KindText && !seen.contains(button->id)) {
                seen.insert(button->id);
                found << button;
            }
        }
    }
    return found;
}

// The option word for the time of one test.
class OptionWordScope
{
public:
    explicit OptionWordScope(quint32 word)
    {
        OptionSet *set = globalsStorage().currentOptions();
        m_was = set->optionWord;
        set->optionWord = word;
    }
    ~OptionWordScope() { globalsStorage().currentOptions()->optionWord = m_was; }
    OptionWordScope(const OptionWordScope &) = delete;
    OptionWordScope &operator=(const OptionWordScope &) = delete;

private:
    quint32 m_was = 0;
};

// The document's MathML on one line, without the indentation and the math
// element.
inline QString mathMLOnOneLine(CRootNode &root)
{
    QString text = root.getMathML();
    text.remove(QRegularExpression(QStringLiteral("[\\r\\n]+ *")));
    text.remove(QStringLiteral("<math display = 'block'>"));
    text.remove(QStringLiteral("</math>"));
    return text;
}

// The first token at or below node whose text is text; null when none.
inline CNode *findTokenWithText(CNode *node, const QString &text)
{
    if (!node)
        return nullptr;
    if (node->nodeType == NODE_TOKEN)
        return static_cast<CPlaneText *>(node)->text == text ? node : nullptr;
    auto *parent = static_cast<CParentNode *>(node);
    for (int i = 0; i < parent->childCount(); ++i)
        if (CNode *found = findTokenWithText(parent->childAt(i), text))
            return found;
    return nullptr;
}

} // namespace EqNotation

#endif // EQ_EDIT_NOTATION_H
