// Formula buttons built in code (a fraction with its bar, a radical with a
// spline hook, sub- and superscripts, a bracket pair, a table) and helpers
// that fill their slots, for tests and benchmarks of the formula tree.
#ifndef EQ_FORMULA_BUILDERS_H
#define EQ_FORMULA_BUILDERS_H

#include "CFormulaNode.h"
#include "CPlaneText.h"
#include "CRootNode.h"
#include "EqGlobals.h"
#include "EqTextStyles.h"
#include "FrelProgram.h"

#include <QStringList>

#include <initializer_list>

namespace EqBuild {

inline SlotRecord slot(double x, double y, double w, double h, int alignment, int level = 0)
{
    SlotRecord s;
    s.rect = QRectF(x, y, w, h);
    s.alignment = alignment;
    s.level = level;
    return s;
}

inline GraphicsObjectRecord object(int shape, const QRectF &rect, double penWidth = 1.0)
{
    GraphicsObjectRecord g;
    g.shape = shape;
    g.rect = rect;
    g.penWidth = penWidth;
    g.color = QColor(0, 0, 0, 255);
    return g;
}

inline FXmlBtn formulaButton(const QString &id, const QString &element)
{
    FXmlBtn b;
    b.kind = FBtn::KindFormula;
    b.id = id;
    b.content.elementName = element;
    return b;
}

// Numerator over denominator with a bar between them; the baseline runs
// through the bar.
inline FXmlBtn fraction()
{
    FXmlBtn b = formulaButton(QStringLiteral("frac"), QStringLiteral("mfrac"));
    b.slotList = {slot(5, 0, 90, 44, 3 | 8), slot(5, 56, 90, 44, 3 | 4)};
    GraphicsObjectRecord bar = object(GraphicsObjectRecord::ShapeLine, QRectF(0, 50, 100, 0));
    b.graphics = {bar};
    b.verticalCenterKind = 4;
    return b;
}

inline GraphicsInstruction op(qint32 operation, qint32 a = 0, qint32 b = 0, double constant = 0)
{
    GraphicsInstruction i;
    i.operation = operation;
    i.operandA = a;
    i.operandB = b;
    i.constant = constant;
    return i;
}

// A radical: its frame-geometry program keeps a left margin of 0.8 em in the
// radicand's frame and places the hook (a filled spline) in that margin and
// the bar above the radicand.
inline FXmlBtn radical()
{
    typedef GraphicsInstruction G;
    FXmlBtn b = formulaButton(QStringLiteral("sqrt"), QStringLiteral("msqrt"));
    b.slotList = {slot(0, 8, 100, 92, 1 | 4)};
    GraphicsObjectRecord hook = object(GraphicsObjectRecord::ShapeExtSpline, QRectF(0, 0, 0, 0));
    hook.pathX = {0, 30, 60, 100};
    hook.pathY = {60, 50, 100, 0};
    hook.pathKinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo};
    hook.offsetDirectionX = 1.2;
    hook.positionScheme = 1;
    GraphicsObjectRecord bar = object(GraphicsObjectRecord::ShapeLine, QRectF(0, 0, 0, 0));
    bar.positionScheme = 1;
    b.graphics = {hook, bar};
    b.graphicsValues = QVector<double>(FrelCompileContext::PredefinedLocals, 0.0);
    b.graphicsProgram = {
        // radicand.left_margin = em * 0.8
        op(G::Load, 0, 8), op(G::Push, 0, 0, 0.8), op(G::Multiply), op(G::Store, 1, -4),
        // hook: the radicand's margin, top to bottom
        op(G::Load, 1, 0), op(G::Store, -1, 0), op(G::Load, 1, 1), op(G::Store, -1, 1),
        op(G::Load, 1, 0), op(G::Load, 1, -4), op(G::Add), op(G::Store, -1, 2),
        op(G::Load, 1, 3), op(G::Store, -1, 3),
        // bar: from the hook's top end along the radicand's top
        op(G::Load, 1, 0), op(G::Load, 1, -4), op(G::Add), op(G::Store, -2, 0),
        op(G::Load, 1, 1), op(G::Store, -2, 1), op(G::Load, 1, 2), op(G::Store, -2, 2),
        op(G::Load, 1, 1), op(G::Store, -2, 3)};
    b.verticalCenterKind = 3;
    b.verticalCenterValue = 1;
    return b;
}

// Puts buttons into the current toolbar set (one toolbar), so that nodes
// find them by identifier.
inline void installButtons(std::initializer_list<FXmlBtn> buttons)
{
    auto *set = new FBtnToolbarSet();
    FBtnToolbar toolbar;
    for (const FXmlBtn &b : buttons)
        toolbar.append(b);
    set->append(toolbar);
    set->rebuildNameMaps();
    globalsStorage().setToolbarSet(set, [](FBtnToolbarSet *s) { delete s; });
}

// Base with a raised (superscript) or lowered (subscript) script one size smaller.
inline FXmlBtn script(bool super)
{
    FXmlBtn b = formulaButton(super ? QStringLiteral("sup") : QStringLiteral("sub"),
                              super ? QStringLiteral("msup") : QStringLiteral("msub"));
    if (super)
        b.slotList = {slot(0, 35, 70, 65, 1 | 8), slot(70, 0, 30, 50, 1 | 8, 1)};
    else
        b.slotList = {slot(0, 0, 70, 65, 1 | 4), slot(70, 50, 30, 50, 1 | 4, 1)};
    b.verticalCenterKind = 3;
    b.verticalCenterValue = 1;
    return b;
}

// Round brackets as filled splines that stretch with the content; the
// program keeps half an em on either side of the content for them.
inline FXmlBtn brackets()
{
    typedef GraphicsInstruction G;
    FXmlBtn b = formulaButton(QStringLiteral("()"), QString());
    b.content.type = QStringLiteral("bracket");
    b.content.left = QStringLiteral("(");
    b.content.right = QStringLiteral(")");
    b.slotList = {slot(0, 0, 100, 100, 1 | 4)};
    GraphicsObjectRecord left = object(GraphicsObjectRecord::ShapeExtSpline, QRectF(0, 0, 0, 0));
    left.pathX = {100, 0, 0, 100};
    left.pathY = {0, 25, 75, 100};
    left.pathKinds = {PathMoveTo, PathBezierTo, PathBezierTo, PathBezierTo};
    left.offsetDirectionX = 1.4;
    left.positionScheme = 1;
    GraphicsObjectRecord right = left;
    right.pathX = {0, 100, 100, 0};
    right.offsetDirectionX = -1.4;
    b.graphics = {left, right};
    b.graphicsValues = QVector<double>(FrelCompileContext::PredefinedLocals, 0.0);
    b.graphicsProgram = {
        // content.left_margin = content.right_margin = em * 0.5
        op(G::Load, 0, 8), op(G::Push, 0, 0, 0.5), op(G::Multiply), op(G::Store, 1, -4),
        op(G::Load, 0, 8), op(G::Push, 0, 0, 0.5), op(G::Multiply), op(G::Store, 1, -2),
        // the left bracket in the left margin
        op(G::Load, 1, 0), op(G::Store, -1, 0), op(G::Load, 1, 1), op(G::Store, -1, 1),
        op(G::Load, 1, 0), op(G::Load, 1, -4), op(G::Add), op(G::Store, -1, 2),
        op(G::Load, 1, 3), op(G::Store, -1, 3),
        // the right bracket in the right margin
        op(G::Load, 1, 2), op(G::Load, 1, -2), op(G::Subtract), op(G::Store, -2, 0),
        op(G::Load, 1, 1), op(G::Store, -2, 1), op(G::Load, 1, 2), op(G::Store, -2, 2),
        op(G::Load, 1, 3), op(G::Store, -2, 3)};
    b.verticalCenterKind = 3;
    b.verticalCenterValue = 1;
    return b;
}

inline FXmlBtn table(int rows, int columns)
{
    FXmlBtn b = formulaButton(QStringLiteral("table"), QStringLiteral("mtable"));
    b.valueText = QStringLiteral("table");
    b.content.type = QStringLiteral("table");
    b.rows = rows;
    b.columns = columns;
    return b;
}

inline CPlaneText *token(const QString &text)
{
    auto *t = new CPlaneText();
    t->text = text;
    t->setStyleNo(plainTextStyleForChar(text.isEmpty() ? QChar(' ') : text.at(0)), TextStyleRecord());
    return t;
}

// The first line of slot i of a formula node.
inline CLineNode *slotLine(CFormulaNode *f, int i)
{
    return f->lineInFrameAt(i, 0);
}

// Appends tokens and nodes to a line; texts become tokens.
struct Item
{
    Item(const char *text)
        : node(token(QString::fromUtf8(text)))
    {
    }
    Item(CNode *n)
        : node(n)
    {
    }
    CNode *node;
};

inline void fill(CLineNode *line, std::initializer_list<Item> items)
{
    for (const Item &i : items)
        line->insertChild(-1, i.node);
}

inline CFormulaNode *make(const FXmlBtn &button, std::initializer_list<std::initializer_list<Item>> contents)
{
    CFormulaNode *f = createFormulaFromButton(button);
    int i = 0;
    for (const auto &items : contents)
        fill(slotLine(f, i++), items);
    return f;
}

// The children of a parent as text: tokens by their text, others as "F".
inline QString childTexts(const CParentNode *p)
{
    QStringList parts;
    for (const CNode *c : p->children())
        parts << (c->nodeType == NODE_TOKEN ? static_cast<const CPlaneText *>(c)->text : QStringLiteral("F"));
    return parts.join(QLatin1Char(','));
}

// The sibling and parent links of a parent's children mirror the vector.
inline bool linksSound(const CParentNode *p)
{
    const CNode *previous = nullptr;
    for (const CNode *c : p->children()) {
        if (c->parent != p || c->previous != previous || (previous && previous->next != c))
            return false;
        previous = c;
    }
    return !previous || !previous->next;
}

// A content formula of one slot holding the given nodes: the content bit
// and a content kind, as the content reader makes them.
inline CFormulaNode *contentFormula(const QString &element, std::initializer_list<Item> items)
{
    FXmlBtn button = formulaButton(QStringLiteral("@") + element, element);
    button.slotList = {slot(0, 0, 100, 100, 15)};
    CFormulaNode *f = make(button, {items});
    f->content.contentKind = 1;
    f->setFlag(FBTN_CONTENT);
    return f;
}

} // namespace EqBuild

#endif // EQ_FORMULA_BUILDERS_H
