// A one-line text of a formula tree for comparing what the MathML reader
// built: frames in brackets with their lines separated by "|", an empty line
// as "_", tokens as 'text' with their style number and marks, formula nodes
// by button identifier and element name with their frames in parentheses.
#ifndef EQ_TREE_DUMP_H
#define EQ_TREE_DUMP_H

#include "CExtNode.h"
#include "CFormulaNode.h"
#include "CParentNode.h"
#include "CPlaneText.h"

#include <QStringList>

namespace EqDump {

// Turns a node tree into a compact string by recursion, so that a test can compare a whole
// structure with one literal. dump() picks the notation from the node type, calls itself for the
// children and joins their texts; tokens and formulas also get the marks built here. A frame with
// one line holding the token x in style 1 gives ['x's1]. The tree is only read.
inline QString flagMarks(const CNode *n)
{
    QString marks;
    if (n->hasFlag(FBTN_HIDDEN))
        marks += QLatin1Char('H');
    if (n->hasFlag(FBTN_READ_ONLY))
        marks += QLatin1Char('I');
    if (n->hasFlag(FBTN_READ_ONLY_2))
        marks += QLatin1Char('R');
    if (n->hasFlag(FBTN_CONTENT))
        marks += QLatin1Char('C');
    // The letters come in a fixed order whatever set the flags: hidden plus content gives !HC.
    // Without flags the exclamation mark is left out too.
    return marks.isEmpty() ? marks : QLatin1Char('!') + marks;
}

inline QString dump(const CNode *n)
{
    // A null child is written out instead of skipped, so its siblings keep their places in the
    // text.
    if (!n)
        return QStringLiteral("null");
    switch (n->nodeType) {
    case NODE_FRAME: {
        QStringList lines;
        for (const CNode *c : static_cast<const CParentNode *>(n)->children())
            lines << dump(c);
        return QLatin1Char('[') + lines.join(QLatin1Char('|')) + QLatin1Char(']');
    }
    case NODE_LINE: {
        QStringList items;
        for (const CNode *c : static_cast<const CParentNode *>(n)->children())
            items << dump(c);
        return items.isEmpty() ? QStringLiteral("_") : items.join(QLatin1Char(' '));
    }
    case NODE_TOKEN: {
        const auto *t = static_cast<const CPlaneText *>(n);
        // Pictures share the token node type, so the cast has to come before the text notation.
        // They return early and show neither style nor marks.
        if (const auto *e = dynamic_cast<const CExtNode *>(t)) {
            if (!e->extContent)
                return QStringLiteral("picture()");
            return QStringLiteral("picture(%1x%2)").arg(e->extContent->size.width()).arg(e->extContent->size.height());
        }
        // The suffixes below are added in a fixed order and only when they apply, so an expected
        // string must keep that order, as in 'x's1e<mi>.
        QString s = QLatin1Char('\'') + t->text + QStringLiteral("'s") + QString::number(t->styleNo);
        if (t->hasFlag(FBTN_NUMERIC_REFERENCE))
            s += QLatin1Char('e');
        if (!t->content.elementName.isEmpty())
            s += QLatin1Char('<') + t->content.elementName + QLatin1Char('>');
        if (t->verticalCenterKind == 6)
            s += QStringLiteral("#space");
        if (t->storedFontSize != 0)
            s += QStringLiteral("@%1").arg(t->storedFontSize);
        // The family is always written, the rest only where it differs from plain black: a bold
        // red Serif gives {Serif,bold,#ff0000}. The arguments are replaced in one pass, so a
        // percent sign in a family name does no harm.
        if (t->ownStyle) {
            const TextStyleRecord &r = *t->ownStyle;
            s += QStringLiteral("{%1%2%3%4}")
                     .arg(r.fontFamily, r.bold ? QStringLiteral(",bold") : QString(),
                          r.italic ? QStringLiteral(",italic") : QString(),
                          r.color == QColor(0, 0, 0) ? QString() : QLatin1Char(',') + r.color.name());
        }
        return s + flagMarks(n);
    }
    case NODE_FORMULA: {
        const auto *f = static_cast<const CFormulaNode *>(n);
        QStringList frames;
        for (const CNode *c : f->children())
            frames << dump(c);
        return f->buttonId + QLatin1Char('{') + f->content.elementName + QLatin1Char('}') + flagMarks(n)
               + QLatin1Char('(') + frames.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    default:
        return QStringLiteral("?");
    }
}

} // namespace EqDump

#endif // EQ_TREE_DUMP_H
