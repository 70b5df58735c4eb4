/*
 * Turns a selection into rectangles and tells whether a point or a caret place falls inside it.
 * One walk over the sibling lines of a frame produces the rectangles; collecting them and hit
 * testing differ only in the visitor they pass to it. Horizontal edges come from the caret places,
 * top and height from the line. The test for a caret place uses no coordinates: it compares child
 * indexes on the way up to the root.
 */
#include "EqSelectionGeometry.h"

#include "CParentNode.h"
#include "CPlaneText.h"

#include <QHash>

namespace {

// The rectangle between two places of one line, as tall as the line.
QRectF spanInLine(const CParentNode *line, const NodePosition &a, const NodePosition &b)
{
    const double top = line->absolutePosition().y();
    const double x1 = positionX(a);
    const double x2 = positionX(b);
    return QRectF(QPointF(std::min(x1, x2), top), QPointF(std::max(x1, x2), top + line->height));
}

// Covers one line from a to b; an empty line gets its own rectangle.
bool coverLine(CParentNode *line, const NodePosition &a, const NodePosition &b,
               const std::function<bool(const QRectF &)> &visit)
{
    // Must come before the a == b test: in an empty line both places are index 0, and the line
    // would otherwise get no rectangle.
    if (line->childCount() == 0)
        return visit(QRectF(line->absolutePosition(), QSizeF(line->width, line->height)));
    // Happens when the selection ends at index 0 of its last line. Nothing is visited, and true
    // keeps the walk going.
    if (a == b)
        return true;
    return visit(spanInLine(line, a, b));
}

// The chain from a place up to the root: the place's own node with its index,
// then each enclosing line with the index of the child leading to it.
QHash<const CNode *, int> chainOf(const NodePosition &position)
{
    QHash<const CNode *, int> chain;
    // The place's own index goes in first, so a caret directly in a line and one deeper below it
    // can be compared by the same lookup.
    chain.insert(position.node, position.index);
    CNode *node = position.node;
    while (node) {
        int index = -1;
        CParentNode *line = node->enclosingLine(true, &index);
        if (!line)
            break;
        chain.insert(line, index);
        node = line;
    }
    return chain;
}

} // namespace

double positionX(const NodePosition &position)
{
    CNode *node = position.node;
    if (!node)
        return 0;
    if (node->nodeType == NODE_TOKEN) {
        QPointF point;
        QSizeF size;
        return caretGeometry(position, point, size) ? point.x() : node->absolutePosition().x();
    }
    auto *line = static_cast<CParentNode *>(node);
    const double left = line->absolutePosition().x();
    // A child's x is relative to its line: with the line at 40 and the child at 12 the result is
    // 52. An index outside the children gives the right edge.
    if (position.index >= 0 && position.index < line->childCount())
        return left + line->childAt(position.index)->x;
    return left + line->width;
}

void walkSelectionRectangles(const QRectF &view, const NodeRange &range,
                             const std::function<bool(const QRectF &)> &visit)
{
    const NodePosition &s = range.start;
    const NodePosition &e = range.end;
    if (range.isEmpty() || !e.node)
        return;
    CLineNode *lineS = lineOfPosition(s);
    CLineNode *lineE = lineOfPosition(e);
    if (!lineS || !lineE)
        return;
    if (lineS == lineE) {
        visit(spanInLine(lineS, s, e));
        return;
    }
    CParentNode *frame = lineS->parent;
    // The walk follows next from the first line, so both lines must be children of the same
    // parent; otherwise nothing is visited.
    if (!frame || lineE->parent != frame)
        return;
    const double top = view.top();
    const double bottom = view.bottom();
    if (lineS->absolutePosition().y() > bottom
        || lineE->absolutePosition().y() + lineE->height < top)
        return;
    for (CNode *n = lineS; n; n = n->next) {
        auto *line = static_cast<CParentNode *>(n);
        const double lineTop = line->absolutePosition().y();
        // Lines are taken to run downwards, so the rest lie below the view too.
        if (lineTop > bottom)
            return;
        if (lineTop + line->height < top) {
            if (line == lineE)
                return;
            continue;
        }
        // The first line starts at s, the last ends at e, and lines between them are covered from
        // 0 to childCount.
        const NodePosition from = line == lineS ? s : NodePosition{line, 0};
        const NodePosition to = line == lineE ? e : NodePosition{line, line->childCount()};
        if (!coverLine(line, from, to, visit) || line == lineE)
            return;
    }
}

void selectionRectangles(const QRectF &view, const NodeRange &range, QVector<QRectF> &out)
{
    out.clear();
    walkSelectionRectangles(view, range, [&out](const QRectF &r) {
        out.append(r);
        return true;
    });
}

bool pointInRange(const QPointF &point, const QRectF &view, const NodeRange &range)
{
    bool inside = false;
    walkSelectionRectangles(view, range, [&](const QRectF &r) {
        inside = r.contains(point);
        return !inside;
    });
    return inside;
}

bool positionInRange(const NodePosition &position, const NodeRange &range)
{
    if (range.isEmpty() || !position.node)
        return false;
    // Both edges count as inside. The end needs this test because the index comparisons below
    // leave it out.
    if (position == range.start || position == range.end)
        return true;
    const QHash<const CNode *, int> startChain = chainOf(range.start);
    const QHash<const CNode *, int> endChain = chainOf(range.end);
    // Climb from the place: the first node on either chain decides.
    CNode *node = position.node;
    int index = position.index;
    while (node) {
        const bool inStart = startChain.contains(node);
        const bool inEnd = endChain.contains(node);
        // Here the paths to both edges meet. With start index 2 and end index 5, children 2 to 4
        // are inside and 5 is not.
        if (inStart && inEnd)
            return index >= startChain.value(node) && index < endChain.value(node);
        // On the end's path alone, the start lies outside this node, so just the upper bound
        // matters; the next case mirrors it.
        if (inEnd)
            return index < endChain.value(node);
        if (inStart)
            return index >= startChain.value(node);
        int up = -1;
        CParentNode *line = node->enclosingLine(true, &up);
        if (!line)
            break;
        node = line;
        index = up;
    }
    return false;
}
