// Frames and lines: layout, drawing, the search for children in a rectangle
// and the line's stream form.
#include "CParentNode.h"

#include "CEqoDrawEngine.h"
#include "CFormulaNode.h"
#include "CPlaneText.h"
#include "EqGlobals.h"
#include "FBtnModel.h"

#include <QDataStream>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Binary search along one axis (vertical for frames, horizontal for lines):
// the first child meeting [nearEdge, farEdge] and the run of its neighbours
// that also meet it.
template <typename Extent>
int searchChildren(const CNodeList &children, double nearEdge, double farEdge, Extent extent,
                   CNode *&first, CNode *&last)
{
    first = nullptr;
    last = nullptr;
    const int count = children.size();
    if (count == 0)
        return -1;
    int lo = 0, hi = count, mid = count / 2;
    // hit stays on the last child probed. When no child meets the range, the search ends beside it
    // with hit on a child that does not, so a non-empty list still gives a non-null first and
    // last.
    int hit = mid;
    for (;;) {
        hit = mid;
        double a = 0, b = 0;
        extent(children.at(mid), a, b);
        // A child that only touches an edge of the range ends the search as a hit. The neighbour
        // loops below compare strictly and leave such a child out.
        if (nearEdge > b)
            lo = mid;
        else if (a > farEdge)
            hi = mid;
        else
            break;
        // Once the interval is down to one step the midpoint repeats, as lo 2 and hi 3 give 2
        // again; without this stop the loop would not end.
        const int nextMid = (lo + hi) / 2;
        if (nextMid == lo || nextMid == hi)
            break;
        mid = nextMid;
    }
    // The walk to either side stops at the first neighbour out of range, which relies on the
    // children being in order along the axis.
    int firstIndex = hit;
    while (firstIndex > 0) {
        double a = 0, b = 0;
        extent(children.at(firstIndex - 1), a, b);
        if (!(b > nearEdge))
            break;
        --firstIndex;
    }
    int lastIndex = hit;
    while (lastIndex + 1 < count) {
        double a = 0, b = 0;
        extent(children.at(lastIndex + 1), a, b);
        if (!(a < farEdge))
            break;
        ++lastIndex;
    }
    first = children.at(firstIndex);
    last = children.at(lastIndex);
    return firstIndex;
}

QColor currentStyleColor()
{
    return currentPenColor();
}

} // namespace

// ---------------------------------------------------------------------------
// Frames

CFrameNode::CFrameNode()
    : CFrameNode(true)
{
}

CFrameNode::CFrameNode(bool withLine)
    : CParentNode(NODE_FRAME)
{
    // A frame made without a line has no children until someone fills it, and layoutFrame leaves
    // its ascent alone meanwhile.
    if (withLine)
        insertChild(-1, new CLineNode());
}

CFrameNode::CFrameNode(const CFrameNode &other)
    : CParentNode(other)
{
}

CLineNode *CFrameNode::lineAt(int index) const
{
    CNode *child = childAt(index);
    return child && child->nodeType == NODE_LINE ? static_cast<CLineNode *>(child) : nullptr;
}

void CFrameNode::setLineSpacing(double factor)
{
    if (factor <= 0)
        factor = 1.0;
    // An unchanged factor ends the walk here, so nested frames are not visited either. A changed
    // one is only stored: the frame keeps its old size until recalcSize runs.
    if (factor == m_lineSpacing)
        return;
    m_lineSpacing = factor;
    for (CNode *child : children())
        if (child->nodeType == NODE_FRAME)
            static_cast<CFrameNode *>(child)->setLineSpacing(factor);
}

void CFrameNode::layoutFrame()
{
    double w = marginLeft;
    double h = marginTop;
    const int count = childCount();
    for (int i = 0; i < count; ++i) {
        CNode *line = childAt(i);
        line->x = marginLeft;
        line->y = h;
        // The factor stretches the step to the next line, so the last line counts with its plain
        // height. Two lines of height 20 with factor 1.5 and no margins lie at 0 and 30 and make a
        // frame 50 high.
        h += line->height * (i == count - 1 ? 1.0 : m_lineSpacing);
        w = std::max(w, marginLeft + line->width);
    }
    width = w + marginRight;
    height = h + marginBottom;
    // Several lines are centred by taking half the height as ascent, margins included; a single
    // line passes on its own ascent, moved down by the top margin.
    if (count >= 2)
        ascent = height / 2;
    else if (count == 1)
        ascent = childAt(0)->y + childAt(0)->ascent;
}

void CFrameNode::recalcSize(int propagate)
{
    // The first layout gives the primitives of the formula around it a size to fit to. Fitting can
    // change this frame's margins, as CGraphText::calcSize does, so a true result calls for a
    // second layout before the parent is told.
    layoutFrame();
    if (parent && parent->nodeType == NODE_FORMULA) {
        auto *formula = static_cast<CFormulaNode *>(parent);
        if (!formula->primitives.isEmpty() && formula->fitPrimitivesToChild(formula, formula->indexOf(this)))
            layoutFrame();
    }
    if (propagate && parent)
        parent->recalcSize(propagate);
}

bool CFrameNode::draw(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &clip)
{
    if (hasFlag(FBTN_HIDDEN) || !engine)
        return false;
    // The nesting outline is an aid for the screen: it is left out of plain output, and its grey
    // top and right against black bottom and left keep adjoining frames apart.
    if (engine->plainOutput == 0 && globalsStorage().optionSet(OPT_SHOW_NESTING)) {
        PenRecord pen;
        pen.style = 1;
        pen.width = 1.0;
        const double l = origin.x(), t = origin.y(), r = origin.x() + width, b = origin.y() + height;
        pen.color = QColor(Qt::gray);
        engine->drawLine(l, t, r, t, pen);
        engine->drawLine(r, t, r, b, pen);
        pen.color = QColor(Qt::black);
        engine->drawLine(r, b, l, b, pen);
        engine->drawLine(l, b, l, t, pen);
    }
    drawChildrenInRect(engine, origin, clip);
    return true;
}

QString CFrameNode::plainText() const
{
    QStringList lines;
    for (const CNode *child : children())
        lines << child->plainText();
    return lines.join(QStringLiteral("\r\n"));
}

int CFrameNode::childrenInRect(const QRectF &rect, const QPointF &origin, CNode *&first, CNode *&last)
{
    return searchChildren(children(), rect.top(), rect.bottom(),
                          [&origin](const CNode *c, double &a, double &b) {
                              a = origin.y() + c->y;
                              b = a + c->height;
                          },
                          first, last);
}

// ---------------------------------------------------------------------------
// Lines

CLineNode::CLineNode()
    : CParentNode(NODE_LINE)
{
}

CLineNode::CLineNode(const CLineNode &other)
    : CParentNode(other)
{
    // The span is a result of layoutLine, so the copy starts at zero until it is laid out itself.
    depthSpan = 0;
}

// Splits a line: children a up to but not including b move from source into the new line, which
// takes over its info and its row and column values. A negative or too large b means the end.
// Neither line is measured here, so both need recalcSize afterwards.
CLineNode::CLineNode(CLineNode &source, int a, int b)
    : CParentNode(NODE_LINE)
{
    copyInfoFrom(source);
    rows = source.rows;
    columns = source.columns;
    if (b < 0 || b > source.childCount())
        b = source.childCount();
    if (a < 0)
        a = 0;
    for (int i = a; i < b; ++i) {
        // Each removal shifts the rest down, so the index stays at a. With a 1 and b 3 in a line
        // of four, index 1 is taken twice and children 0 and 3 remain.
        CNode *node = source.takeChildAt(a);
        if (node)
            insertChild(-1, node);
    }
}

CFormulaNode *CLineNode::formulaChildAt(int index) const
{
    CNode *child = childAt(index);
    return child && child->nodeType == NODE_FORMULA ? static_cast<CFormulaNode *>(child) : nullptr;
}

bool CLineNode::replaceChild(CNode *old, CNode *node)
{
    const int index = indexOf(old);
    return index >= 0 && replaceChildAt(index, node, nullptr);
}

void CLineNode::layoutLine()
{
    // An empty line still takes the space of a placeholder box, so that it can be seen and hit;
    // levels above 2 use the box of level 2.
    if (childCount() == 0) {
        const QSizeF box = levelXSize(std::min(level, 2));
        width = box.width();
        height = box.height();
        ascent = height / 2;
        depthSpan = 0;
        return;
    }
    // The largest ascent becomes the common baseline, and every child is then lowered by what its
    // own ascent lacks.
    double a = 0;
    for (const CNode *child : children())
        a = std::max(a, child->ascent);
    double cursor = 0, w = 0, h = 0, span = 0;
    for (CNode *child : children()) {
        double cx = cursor;
        // A negative width on such a token moves it back over what precedes it, but not past the
        // line's start: with the cursor at 30 and a width of -10 it lands at 20. The line's width
        // is a running maximum because the cursor can go backwards.
        if (child->nodeType == NODE_TOKEN && child->verticalCenterKind == 6 && child->attributes.width < 0)
            cx = std::max(0.0, cursor + child->attributes.width);
        child->x = cx;
        child->y = a - child->ascent;
        cursor = cx + child->width;
        w = std::max(w, cursor);
        h = std::max(h, child->y + child->height);
        // The span is twice the larger part above or below the baseline, so it is symmetric about
        // it: ascent 5 and height 20 give 30. Stretchy tokens are left out, otherwise their own
        // stretched size would feed back into it.
        if (!(child->nodeType == NODE_TOKEN && child->hasFlag(FBTN_STRETCHY)))
            span = std::max(span, 2 * std::max(child->ascent, child->height - child->ascent));
    }
    width = w;
    height = h;
    ascent = a;
    depthSpan = span;
}

void CLineNode::recalcSize(int propagate)
{
    // Stretchy tokens are sized only after the other children have set the line's measures, and
    // their new sizes then need a second layout. They get propagate 0, since this line passes the
    // change on to its parent itself, once, at the end.
    layoutLine();
    bool stretched = false;
    for (CNode *child : children()) {
        if (child->nodeType == NODE_TOKEN && child->hasFlag(FBTN_STRETCHY)) {
            child->recalcSize(0);
            stretched = true;
        }
    }
    if (stretched)
        layoutLine();
    if (propagate && parent)
        parent->recalcSize(propagate);
}

bool CLineNode::draw(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &clip)
{
    if (hasFlag(FBTN_HIDDEN) || !engine)
        return false;
    if (childCount() > 0) {
        drawChildrenInRect(engine, origin, clip);
        drawMarkers(engine);
        return true;
    }
    if (engine->plainOutput)
        return true;
    // The only line of the root frame shows no placeholder, so an empty document stays blank. The
    // result is still true, as in plain output: the line counts as drawn.
    if (parent && parent->isRootFrame() && parent->childCount() == 1)
        return true;
    PenRecord pen;
    pen.color = currentStyleColor();
    pen.style = 2;
    pen.width = engine->thinLineWidth();
    engine->drawRect(QRectF(origin, QSizeF(width, height)), pen);
    return true;
}

QString CLineNode::plainText() const
{
    QString text;
    for (const CNode *child : children())
        if (child->nodeType == NODE_TOKEN)
            text += child->plainText();
    return text;
}

QString CLineNode::typeDescription() const
{
    QString kind, description;
    CNode *self = const_cast<CLineNode *>(this);
    if (CNode *formula = self->enclosingFormula(false)) {
        kind = formula->mathMLKind();
        description = formula->typeDescription();
    } else {
        kind = mathMLKind();
        description = QStringLiteral("\"math\" element");
    }
    QString text = QStringLiteral("line - ") + kind;
    if (!description.isEmpty())
        text += QStringLiteral("; parent node - ") + description;
    return text;
}

int CLineNode::childrenInRect(const QRectF &rect, const QPointF &origin, CNode *&first, CNode *&last)
{
    return searchChildren(children(), rect.left(), rect.right(),
                          [&origin](const CNode *c, double &a, double &b) {
                              a = origin.x() + c->x;
                              b = a + c->width;
                          },
                          first, last);
}

// Returns the index of the gap between children nearest to px, from 0 to childCount(). Both rect
// and px are absolute coordinates.
int CLineNode::nearestChildGap(const QRectF &rect, double px)
{
    if (childCount() == 0)
        return 0;
    const QPointF at = absolutePosition();
    CNode *first = nullptr, *last = nullptr;
    childrenInRect(rect, at, first, last);
    if (!first)
        return 0;
    double best = double(std::numeric_limits<float>::max());
    int result = indexOf(first);
    for (CNode *child = first; child; child = child->next) {
        // Each child offers its left edge, and only the last of the run also its right edge. If
        // the run is one child from 10 to 20 and px is 18, the distances are 8 and 2, so the gap
        // after it wins; on a tie the left edge stays.
        const double score = std::fabs(at.x() + child->x - px);
        if (score < best) {
            best = score;
            result = indexOf(child);
        }
        if (child == last)
            break;
    }
    const double right = std::fabs(at.x() + last->x + last->width - px);
    if (right < best)
        result = indexOf(last) + 1;
    return result;
}

void CLineNode::store(QDataStream &out, const CNodeCaret &caret, const CNodeMarkerList &markers) const
{
    CParentNode::store(out, caret, markers);
    // The position follows only when the flag is 1, and load reads by the same rule; changing one
    // side alone would shift all that comes after it in the stream.
    const bool caretHere = caret.node == this;
    out << qint32(caretHere ? 1 : 0);
    if (caretHere)
        out << caret.position;
    out << depthSpan;
    storeMarkers(out, markers);
}

bool CLineNode::load(QDataStream &in, CNodeCaret &caret, CNodeMarkerList &markers, int markerKind)
{
    LoadGuard guard(caret, markers);
    ParentForm form;
    if (!readParentForm(in, caret, markers, markerKind, form))
        return false;
    qint32 caretHere = 0, caretPosition = 0;
    double span = 0;
    in >> caretHere;
    if (caretHere)
        in >> caretPosition;
    in >> span;
    if (in.status() != QDataStream::Ok)
        return failNodeStream(in, "a line is cut short");
    if (!loadMarkers(in, markers, markerKind))
        return failNodeStream(in, "a line's markers cannot be read");
    // Everything has been read by now, so the line's own fields change only on success. Each
    // failing return leaves before guard.done().
    applyParentForm(form);
    if (caretHere) {
        caret.node = this;
        caret.position = caretPosition;
    }
    depthSpan = span;
    guard.done();
    return true;
}

// ---------------------------------------------------------------------------
// Content marks

CFormulaNode *CLineNode::tokenContentOwner() const
{
    // Climbs from the line over its frame to the formula, and accepts it only if it is a token
    // element not yet marked as content and this line holds exactly one node.
    if (childCount() != 1 || !parent || !parent->parent)
        return nullptr;
    CParentNode *owner = parent->parent;
    if (owner->nodeType != NODE_FORMULA || owner->hasFlag(FBTN_CONTENT))
        return nullptr;
    const QString &name = owner->content.elementName;
    if (name != QLatin1String("cn") && name != QLatin1String("ci") && name != QLatin1String("csymbol"))
        return nullptr;
    return static_cast<CFormulaNode *>(owner);
}

void CLineNode::updateTree()
{
    // Content formulas that merely wrap another content formula are replaced by the inner one. The
    // index stays put after a replacement, so a chain of such wrappers shrinks step by step until
    // the innermost one is left, whose own tree is then updated.
    for (int i = 0; i < childCount();) {
        CNode *child = childAt(i);
        CFormulaNode *inner = nullptr;
        if (child->nodeType == NODE_FORMULA && child->hasFlag(FBTN_CONTENT)) {
            inner = static_cast<CFormulaNode *>(child)->singleSlotFormula();
            if (inner && !inner->hasFlag(FBTN_CONTENT))
                inner = nullptr;
        }
        if (!inner) {
            child->updateTree();
            ++i;
            continue;
        }
        // The inner formula has to leave its line before the wrapper is deleted, or it would be
        // destroyed along with it.
        CParentNode *innerLine = inner->parent;
        innerLine->takeChildAt(innerLine->indexOf(inner));
        replaceChild(child, inner);
        delete child;
        recalcSize(0);
    }
}
