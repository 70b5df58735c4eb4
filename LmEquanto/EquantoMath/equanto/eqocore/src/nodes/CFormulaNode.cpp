/*
 * Lays out, draws, saves and loads a formula node, whose children are slots and whose graphic
 * primitives are placed around them. recalcSize measures the children, places the primitives, then
 * works out the ascent and any padding, each step using the results of the one before.
 * layoutChildren runs the button's graphics program, which can change the margins of the slot
 * frames. verticalCenterKind and verticalCenterValue are shared by these steps: they choose the
 * child or primitive that fixes the baseline. load reads in the order store writes and changes the
 * node's own fields after the last read has succeeded.
 */
#include "CFormulaNode.h"

#include "CEqoDrawEngine.h"
#include "CGraphPrim.h"
#include "CPlaneText.h"
#include "EqGlobals.h"
#include "FrelProgram.h"

#include <QDataStream>
#include <QIODevice>

CFormulaNode::CFormulaNode()
    : CParentNode(NODE_FORMULA)
{
}

CFormulaNode::CFormulaNode(const CFormulaNode &other)
    : CParentNode(other)
    , CNodeExInfo(other)
    , CFormulaExCalc(other)
    , slotPrimitive(other.slotPrimitive)
{
}

CFormulaNode::~CFormulaNode() = default;

// Any node can give its general information, but links and slot bindings exist in formulas alone,
// so the type is checked before the cast.
bool CFormulaNode::assignFrom(const CNode &other)
{
    copyInfoFrom(other);
    if (other.nodeType == NODE_FORMULA) {
        const auto &formula = static_cast<const CFormulaNode &>(other);
        takeLinkFrom(formula);
        slotPrimitive = formula.slotPrimitive;
    }
    return true;
}

// Slot levels are offsets from the formula's level, and children beyond the slot list take the
// formula's level itself. With level 1 and offsets 0 and 1, three children get 1, 2 and 1.
void CFormulaNode::setLevel(int newLevel)
{
    level = newLevel;
    const int n = qMin(childCount(), slotList.size());
    for (int i = 0; i < childCount(); ++i)
        childAt(i)->setLevel(i < n ? newLevel + slotList.at(i).level : newLevel);
    for (CGraphPrim *p : primitives)
        if (p)
            p->level = newLevel;
}

bool CFormulaNode::setPrimitivesFrom(const QVector<CGraphPrimFormula> &list)
{
    setPrimitivesFromDescriptions(list);
    // The old bindings belong to the replaced primitives, so every child starts again at -1 before
    // the binding.
    slotPrimitive = QVector<qint32>(childCount(), -1);
    bindChildren(slotPrimitive);
    return true;
}

// verticalCenterValue counts children from 1. For a child at y 4 with height 10, kinds 8, 9 and 10
// give 9, 4 and 14; without that child the same points of the node's own box are used.
double CFormulaNode::verticalCenter(const QSizeF &size) const
{
    const CNode *child = childAt(verticalCenterValue - 1);
    switch (verticalCenterKind) {
    case 8:
        return child ? child->y + child->height / 2 : size.height() / 2;
    case 9:
        return child ? child->y : 0;
    case 10:
        return child ? child->y + child->height : size.height();
    default:
        return size.height() - levelDescent(level);
    }
}

// The result is measured down from the node's top. When the child or primitive a kind asks for
// does not exist, kinds 1 to 7 fall back to half the height.
double CFormulaNode::ascentFor(const QSizeF &size) const
{
    const double half = size.height() / 2;
    const int n = verticalCenterValue;
    switch (verticalCenterKind) {
    case 1:
        if (n >= 1 && n <= primitives.size() && primitives.at(n - 1)) {
            const QRectF r = primitives.at(n - 1)->box();
            return (r.top() + r.bottom()) / 2;
        }
        return half;
    case 2:
        if (n >= 1 && n <= primitives.size()) {
            double sum = 0;
            for (int i = 0; i < n; ++i) {
                if (const CGraphPrim *p = primitives.at(i)) {
                    const QRectF r = p->box();
                    sum += r.top() + r.bottom();
                }
            }
            // Each term is top plus bottom, twice a middle, hence the division by 2n. Boxes from 0
            // to 10 and from 20 to 30 give (10 + 50) / 4 = 15.
            return sum / (2.0 * n);
        }
        return half;
    case 3:
    case 6:
        if (const CNode *child = childAt(n - 1))
            return child->y + child->ascent;
        return half;
    case 4:
        // This is the middle of the gap between the first and last child: a first child ending at
        // 20 and a last one starting at 24 give 22.
        if (firstChild() && lastChild())
            return (firstChild()->y + firstChild()->height + lastChild()->y) / 2;
        return half;
    case 7:
        if (const CNode *child = childAt(n - 1))
            return child->y + child->height / 2;
        return half;
    case 8:
    case 9:
    case 10: {
        // The chosen centre is moved by font measures of the level. With a centre of 20, a = 12
        // and xh = 6 the ascent is 20 - 12 + 6 - 6 = 8.
        const double a = levelClassAscent(level);
        const double xh = levelXSize(level).height();
        return verticalCenter(size) - a + xh - a / 2;
    }
    default:
        return half;
    }
}

// ---------------------------------------------------------------------------
// Slot contents

CNode *CFormulaNode::singleSlotNode() const
{
    // Steps down from formula to frame to line to node and demands a single child at each step, so
    // a slot with two nodes gives null. Each type is checked before the cast that relies on it.
    if (childCount() != 1)
        return nullptr;
    const CNode *frame = childAt(0);
    if (frame->nodeType != NODE_FRAME || static_cast<const CParentNode *>(frame)->childCount() != 1)
        return nullptr;
    const CNode *line = static_cast<const CParentNode *>(frame)->childAt(0);
    if (line->nodeType != NODE_LINE || static_cast<const CParentNode *>(line)->childCount() != 1)
        return nullptr;
    return static_cast<const CParentNode *>(line)->childAt(0);
}

CFormulaNode *CFormulaNode::singleSlotFormula() const
{
    CNode *n = singleSlotNode();
    return n && n->nodeType == NODE_FORMULA ? static_cast<CFormulaNode *>(n) : nullptr;
}

// A formula of content kind 0 counts as none here, although singleSlotFormula returns it.
CFormulaNode *CFormulaNode::singleSlotContentFormula() const
{
    CFormulaNode *f = singleSlotFormula();
    return f && f->content.contentKind != 0 ? f : nullptr;
}

CPlaneText *CFormulaNode::singleSlotText() const
{
    CNode *n = singleSlotNode();
    return n && n->nodeType == NODE_TOKEN ? static_cast<CPlaneText *>(n) : nullptr;
}

// Unlike singleSlotNode, this accepts a line with any number of nodes, even none, but the formula
// itself must be a content node.
CLineNode *CFormulaNode::singleFrameContent() const
{
    if (!isContentNode() || childCount() != 1)
        return nullptr;
    const CNode *frame = childAt(0);
    if (frame->nodeType != NODE_FRAME || static_cast<const CParentNode *>(frame)->childCount() != 1)
        return nullptr;
    CNode *line = static_cast<const CParentNode *>(frame)->childAt(0);
    return line->nodeType == NODE_LINE ? static_cast<CLineNode *>(line) : nullptr;
}

void CFormulaNode::propagateReadOnly()
{
    if (!parent)
        return;
    // Both flags are passed on as they stand, so a cleared flag here also clears the parent's.
    // Nodes above the parent are not touched.
    parent->setFlag(FBTN_READ_ONLY, hasFlag(FBTN_READ_ONLY));
    parent->setFlag(FBTN_READ_ONLY_2, hasFlag(FBTN_READ_ONLY_2));
}

// ---------------------------------------------------------------------------
// Padded nodes

void CFormulaNode::paddedContent(double &h0, double &d0) const
{
    const CNode *inner = singleSlotNode();
    // Kind 6 marks an inner node that brings its own height and depth. A token gives them
    // directly; a formula is asked recursively and then applies its own attributes, so nested
    // padding builds up from the inside out.
    if (inner && inner->verticalCenterKind == 6) {
        if (inner->nodeType == NODE_TOKEN) {
            h0 = inner->attributes.height;
            d0 = inner->attributes.depth;
            return;
        }
        if (inner->nodeType == NODE_FORMULA) {
            const auto *f = static_cast<const CFormulaNode *>(inner);
            f->paddedContent(h0, d0);
            // The order is width, left space, height, depth. The first two are 0 because only
            // results 2 and 3 are used below.
            const double current[4] = {0, 0, h0, d0};
            double dims[4] = {0, 0, h0, d0};
            int results[4] = {-1, -1, -1, -1};
            f->attributes.applySpacingAttributes(dims, current, results, currentLengthUnits());
            // A result of 0 means that the attribute yielded a value; otherwise the measure from
            // further inside stands.
            if (results[2] == 0)
                h0 = dims[2];
            if (results[3] == 0)
                d0 = dims[3];
            return;
        }
    }
    // Without such an inner node, the measures come from the level and the first child.
    const double a = levelAscent(level);
    d0 = levelSlotDepth(level, a);
    h0 = levelSlotHeight(firstChild(), true, level, a);
}

void CFormulaNode::applyPadding(QSizeF &size)
{
    const CNode *first = firstChild();
    // The frame's margins are taken off because this function sets them itself; left in, each
    // recalculation would pad the earlier padding again.
    const double w0 = first ? first->width - first->marginLeft - first->marginRight : 0;
    double l0 = 0;
    if (first && first->nodeType == NODE_FRAME) {
        const CNode *line = static_cast<const CParentNode *>(first)->firstChild();
        const CNode *node = line && line->nodeType == NODE_LINE ? static_cast<const CParentNode *>(line)->firstChild()
                                                                : nullptr;
        if (node)
            l0 = node->attributes.lspace;
    }
    double h0 = 0, d0 = 0;
    paddedContent(h0, d0);
    const double current[4] = {w0, l0, h0, d0};
    // current keeps the unpadded measures for reference while dims receives the new ones.
    double dims[4] = {w0, l0, h0, d0};
    int results[4] = {-1, -1, -1, -1};
    attributes.applySpacingAttributes(dims, current, results, currentLengthUnits());
    double left = results[1] == 0 ? dims[1] : 0;
    double right = 0;
    if (results[0] == 0) {
        // Space left over goes to the right. With w0 = 40, left = 5 and a wanted width of 60,
        // right becomes 15.
        const double t = dims[0] - (left + w0);
        if (t >= 0) {
            right = t;
        } else {
            // Too little room cuts the left space first: a wanted width of 42 leaves left = 2. A
            // wanted width of 30 gives -10, so the node itself is narrowed to 30 and the content
            // keeps its width.
            left = dims[0] - w0;
            if (left < 0) {
                size.setWidth(dims[0]);
                left = 0;
            }
        }
    }
    // A wanted height or depth below the content's own adds nothing, so the margins cannot turn
    // negative.
    const double top = results[2] == 0 && dims[2] - h0 >= 0 ? dims[2] - h0 : 0;
    const double bottom = results[3] == 0 && dims[3] - d0 >= 0 ? dims[3] - d0 : 0;
    if ((left != 0 || right != 0 || top != 0 || bottom != 0) && first && first->nodeType == NODE_FRAME) {
        CNode *frame = childAt(0);
        frame->marginLeft = left;
        frame->marginRight = right;
        frame->marginTop = top;
        frame->marginBottom = bottom;
    }
}

// ---------------------------------------------------------------------------
// Layout

bool CFormulaNode::layoutChildren()
{
    // An id without a button is flagged as unknown; a node with no id simply has no program to
    // run.
    if (!button) {
        if (!buttonId.isEmpty())
            setFlag(FBTN_UNKNOWN_BUTTON);
        return false;
    }
    if (button->graphicsProgram.isEmpty() || !firstChild() || firstChild()->nodeType != NODE_FRAME)
        return false;
    QVector<CNode *> frames;
    for (CNode *c = firstChild(); c; c = c->next)
        frames.append(c);
    const int n = frames.size();
    // Each frame fills four places in the order left, top, right, bottom, so frame i starts at 4 *
    // i. A frame at 10,0 of size 20 x 8 gives positions 10, 0, 30, 8.
    QVector<double> positions(4 * n), margins(4 * n);
    QVector<double> objects = programObjectValues(n);
    for (int i = 0; i < n; ++i) {
        const CNode *f = frames.at(i);
        positions[4 * i] = f->x;
        positions[4 * i + 1] = f->y;
        positions[4 * i + 2] = f->x + f->width;
        positions[4 * i + 3] = f->y + f->height;
        margins[4 * i] = f->marginLeft;
        margins[4 * i + 1] = f->marginTop;
        margins[4 * i + 2] = f->marginRight;
        margins[4 * i + 3] = f->marginBottom;
    }
    // The program works on a copy, so the values stored in the button stay the same for its other
    // uses.
    QVector<double> locals = button->graphicsValues;
    fillGeometryVariables(locals);
    // Fences around enlarged content take the em of its glyphs, as the
    // glyph of a fence of that size would be wide.
    if (content.type == QLatin1String("bracket"))
        locals[8] *= fenceEnlargement(this, level);
    const int result = evaluateFrameExpressions(button->graphicsProgram, locals, positions.data(), positions.size(),
                                                margins.data(), margins.size(), objects.data(), objects.size());
    // A negative result means failure, and the node and its frames keep their present margins.
    if (result < 0)
        return false;
    takeMarginsFromVariables(locals);
    takeProgramCorners(*button, objects);
    // The node's own margins and corners are taken even for result 0. A non-zero result says that
    // frame margins changed, so the children are calculated again and the caller is told.
    if (result != 0) {
        for (int i = 0; i < n; ++i) {
            CNode *f = frames.at(i);
            f->marginLeft = margins[4 * i];
            f->marginTop = margins[4 * i + 1];
            f->marginRight = margins[4 * i + 2];
            f->marginBottom = margins[4 * i + 3];
        }
        recalcChildren();
    }
    return result != 0;
}

QString CFormulaNode::typeDescription() const
{
    // Climbs through the enclosing content formulas until one gives a description; the result is
    // empty when none does.
    auto enclosingDescription = [this]() {
        CNode *from = parent;
        while (from) {
            CNode *f = from->enclosingContentFormula(false);
            if (!f)
                break;
            const QString d = f->typeDescription();
            if (!d.isEmpty())
                return d;
            from = f->parent;
        }
        return QString();
    };
    QString label;
    if (hasFlag(FBTN_CONTENT)) {
        const QString d = enclosingDescription();
        return d.isEmpty() ? QStringLiteral("autodetected by content element") : d;
    }
    // The first match wins, so missing MathML support hides any element name, and "table" and
    // "bracket" are tested before the general name. An element name "frac" ends up as "frac" in
    // quotes followed by " element".
    if (!hasFlag(FBTN_MATHML_SUPPORT))
        label = QStringLiteral("unsupported in MathML");
    else if (hasFlag(FBTN_EDITABLE_SLOT))
        label = QStringLiteral("auxiliary");
    else if (content.type == QLatin1String("table") && !content.elementName.isEmpty())
        label = QStringLiteral("<mtable>");
    else if (content.type == QLatin1String("bracket"))
        label = QStringLiteral("<mfence>");
    else if (!content.elementName.isEmpty())
        label = QLatin1Char('"') + content.elementName + QLatin1Char('"');
    else if (!content.value.isEmpty() && !content.type.isEmpty())
        label = QLatin1Char('"') + content.type + QLatin1Char('"');
    else if (!content.mathmlTemplate.isEmpty() && !hasFlag(FBTN_TEMPLATE_PART))
        label = content.mathmlTemplate.section(QLatin1Char('\n'), 0, 0);
    if (!label.isEmpty())
        return label + QStringLiteral(" element");
    return enclosingDescription();
}

void CFormulaNode::recalcSize(int propagate)
{
    QSizeF size = calcSize(this);
    refreshButton();
    // A true result calls for a new measurement, after which the primitives are placed once more
    // for the new size. The second result is ignored, which limits the work to two rounds.
    if (placePrimitives(this, button)) {
        size = calcSize(this);
        placePrimitives(this, button);
    }
    // Hidden template parts take no width but keep a height, from the parent when it has one.
    if (hasFlag(FBTN_HIDDEN) && hasFlag(FBTN_HIDDEN_TEMPLATE)) {
        size.setWidth(0);
        size.setHeight(parent && parent->height > 0 ? parent->height : minimalSize().height());
    }
    // The ascent is taken from the size before padding. applyPadding may still narrow the width,
    // so width and height are set after it.
    ascent = ascentFor(size);
    if (verticalCenterKind == 6 && !(hasFlag(FBTN_HIDDEN) && hasFlag(FBTN_HIDDEN_TEMPLATE)))
        applyPadding(size);
    width = size.width();
    height = size.height();
    // The maps served the placing above; the next calculation makes them anew.
    releaseMaps();
    if (propagate && parent)
        parent->recalcSize(propagate);
}

bool CFormulaNode::draw(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &clip)
{
    if (!engine || hasFlag(FBTN_HIDDEN))
        return false;
    if (!hasFlag(FBTN_NO_SLOT_FRAMES)) {
        for (CNode *child : children()) {
            const QRectF box(origin + QPointF(child->x, child->y), QSizeF(child->width, child->height));
            // Boxes that only touch the clip count as meeting it, so a child of zero width on the
            // edge is still drawn.
            const bool meets = box.left() <= clip.right() && box.right() >= clip.left() && box.top() <= clip.bottom()
                               && box.bottom() >= clip.top();
            if (meets)
                child->draw(engine, box.topLeft(), clip);
        }
    }
    // The primitives come last and so lie over the slots; they are drawn even when the flag above
    // leaves the slots out.
    drawPrimitives(engine, origin, this);
    return true;
}

// load reads these parts back in the same order, so a change here needs the same change there.
void CFormulaNode::store(QDataStream &out, const CNodeCaret &caret, const CNodeMarkerList &markers) const
{
    CParentNode::store(out, caret, markers);
    out << linkIndexA << linkIndexB << buttonId;
    storeExInfo(out);
    CFormulaExCalc::store(out);
    out << qint32(slotPrimitive.size());
    for (qint32 v : slotPrimitive)
        out << v;
}

bool CFormulaNode::load(QDataStream &in, CNodeCaret &caret, CNodeMarkerList &markers, int markerKind)
{
    // The guard is told done on the last step, after the whole node has been taken over; every
    // earlier return leaves without that.
    LoadGuard guard(caret, markers);
    ParentForm form;
    if (!readParentForm(in, caret, markers, markerKind, form))
        return false;
    qint32 a = -1, b = -1, n = 0;
    QString id;
    in >> a >> b >> id;
    if (in.status() != QDataStream::Ok)
        return failNodeStream(in, "a formula node is cut short");
    CNodeExInfo exInfo;
    if (!exInfo.loadExInfo(in))
        return false;
    CFormulaExCalc calc;
    if (!calc.load(in))
        return failNodeStream(in, "a formula node's slot records cannot be read");
    in >> n;
    const qint64 left = in.device() ? in.device()->bytesAvailable() : 0;
    // Each binding takes 4 bytes, so a count of 1000 needs 4000 bytes still in the device; this is
    // checked before the vector is allocated. The product is made in 64 bits because a large count
    // would overflow 32.
    if (in.status() != QDataStream::Ok || n < 0 || qint64(n) * 4 > left)
        return failNodeStream(in, "a formula node's slot bindings cannot be read");
    QVector<qint32> bindings(n);
    for (qint32 &v : bindings)
        in >> v;
    if (in.status() != QDataStream::Ok)
        return failNodeStream(in, "a formula node is cut short");

    // Nothing below reads the stream, so the node passes from its old state to the new one as a
    // whole.
    applyParentForm(form);
    linkIndexA = a;
    linkIndexB = b;
    buttonId = id;
    // Follows the assignment of buttonId so that the button is refreshed for the id just loaded.
    refreshButton();
    swapPrimitiveData(exInfo);
    // Assigning through the base reference replaces the slot records alone and leaves the rest of
    // the node as set above.
    static_cast<CFormulaExCalc &>(*this) = calc;
    slotPrimitive = bindings;
    guard.done();
    return true;
}
