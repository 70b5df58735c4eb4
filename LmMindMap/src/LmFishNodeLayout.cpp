// The geometry of a fishbone topic: the sizes of its two blocks of
// children, where its box and its children go, and the head's spine.
//
// Symbols: B the box, N the box's place in the tree rectangle T, h0 and w0
// the default topic height and width, C a child's tree rectangle. Depth
// (hierarchy) 0 is the head, 1 a main bone, 2 a sub-bone, 3 and more the
// small lists.
#include "LmFishNode.h"

#include "LmCheckDelegateButton.h"
#include "LmFishEdge.h"
#include "LmMindMapGlobal.h"
#include "LmNodeItem.h"

#include <QPainter>
#include <cmath>

namespace {

constexpr qreal kRootMargin = 4;
constexpr qreal kGap = 20;       // between a box and its children, between siblings
constexpr qreal kSpineReach = 33; // of a main bone below the spine

bool shown(const LmNode* child, const LmNode* parent)
{
    return child->isVisibleTo(parent);
}

QRectF boxOf(const LmNode* node)
{
    return node->nodeItem() ? node->nodeItem()->boundingRect() : QRectF();
}

} // namespace

QRectF LmFishNode::block(const QList<LmNode*>& children) const
{
    const QRectF b = boxOf(this);
    const qreal h0 = LmMind::defaultNodeHeight();
    const qreal w0 = LmMind::defaultNodeWidth();
    const int g = m_hierarchy;
    const bool open = !children.isEmpty() && m_expanded;
    qreal width = 0;
    qreal height = 0;
    qreal cursor = 0;
    if (g == 1 || g == 2) {
        width = b.width();
        cursor = height = b.height() + (open ? kGap : 0);
    } else if (g >= 3) {
        width = b.width();
        cursor = height = open ? 0 : b.height();
    }
    if (m_expanded) {
        const int n = children.size();
        for (int i = 0; i < n; ++i) {
            const LmNode* child = children.at(i);
            if (!shown(child, this))
                continue;
            const QRectF c = child->treeRect();
            const qreal gap = i == n - 1 ? 0 : kGap;
            switch (child->hierarchy()) {
            case 1:
                width += c.width() + kGap + kSpineReach + h0 / 2;
                height = qMax(height, c.height());
                cursor = height;
                break;
            case 2:
                cursor += c.height() + gap;
                height = cursor;
                width = qMax(width, w0 / 2 + height - h0 / 2 + c.width());
                break;
            default:
                cursor += c.height() + gap;
                height = cursor;
                width = qMax(width, c.width());
                break;
            }
        }
    }
    if (open) {
        if (g == 2)
            width += b.width() / 2;
        else if (g > 2)
            width += b.width() + kGap;
    }
    return QRectF(0, 0, width, height);
}

QRectF LmFishNode::treeRect() const
{
    if (m_hierarchy == 0) {
        const QRectF b = boxOf(this);
        const qreal margin = m_isRoot ? 2 * kRootMargin : 0;
        const qreal width = b.width() + qMax(m_bottomBlock.width() + 60, m_topBlock.width() + 40);
        const qreal height = m_topBlock.height() + m_bottomBlock.height() + b.height() + 40;
        return QRectF(0, 0, width + margin, height + margin);
    }
    return m_direction == LmMind::DirTop ? m_topBlock : m_bottomBlock;
}

QRectF LmFishNode::nodeRect() const
{
    const QRectF b = boxOf(this);
    const QRectF t = m_treeRectCache;
    QPointF at(0, 0);
    if (m_isRoot) {
        at = QPointF(kRootMargin, m_topBlock.height() + kGap + kRootMargin);
    } else if (m_direction == LmMind::DirTop) {
        if (m_hierarchy == 1)
            at.setY(t.height() - b.height()); // next to the spine
        else if (m_hierarchy != 2)
            at.setY((t.height() - b.height()) / 2);
    } else if (m_direction == LmMind::DirBottom) {
        if (m_hierarchy == 2)
            at.setY(t.height() - b.height());
        else if (m_hierarchy != 1)
            at.setY((t.height() - b.height()) / 2);
    }
    return QRectF(at, b.size());
}

void LmFishNode::placeCollapseButton()
{
    LmNodeItem* item = nodeItem();
    if (!item)
        return;
    const bool any = !m_topChildren.isEmpty() || !m_bottomChildren.isEmpty();
    m_collapseButton->setVisible(any);
    if (m_expanded && any)
        m_collapseButton->setChecked(true);
    const QRectF b = item->boundingRect();
    const QRectF r = m_collapseButton->boundingRect();
    const qreal s = m_collapseButton->scale();
    LmMind::placeButton(m_collapseButton, QPointF(item->x() + b.width() - r.width() * s - 2,
                                                  item->y() + (b.height() - r.height() * s) / 2));
}

void LmFishNode::updateNodes()
{
    prepareGeometryChange();
    m_topBlock = block(m_topChildren);
    m_bottomBlock = block(m_bottomChildren);
    m_treeRectCache = treeRect();
    m_nodeRectCache = nodeRect();
    if (LmNodeItem* item = nodeItem())
        item->setPos(m_nodeRectCache.topLeft());
    placeCollapseButton();
    for (const bool top : {true, false}) {
        const QList<LmNode*>& children = top ? m_topChildren : m_bottomChildren;
        if (children.isEmpty())
            continue;
        if (m_hierarchy == 0)
            layOutRoot(top);
        else if (m_hierarchy == 1)
            layOutMainBone(top);
        else if (m_hierarchy == 2)
            layOutSubBone(top);
        else
            layOutList(children);
    }
    update();
    emit sizeChanged();
}

// Main bones stand in a row along the spine, the bottom row 20 further
// right; each bone is a 45-degree stroke from the spine to the left middle
// of its box.
void LmFishNode::layOutRoot(bool top)
{
    const QRectF n = m_nodeRectCache;
    const qreal h0 = LmMind::defaultNodeHeight();
    const qreal cy = n.y() + n.height() / 2;
    const qreal s = top ? n.height() / 2 + h0 / 2 + kGap : h0 / 2 + kGap + kSpineReach;
    qreal x = n.x() + n.width() + (top ? 40 : 60) + s;
    for (LmNode* child : top ? m_topChildren : m_bottomChildren) {
        if (!shown(child, this))
            continue;
        const QRectF c = child->treeRect();
        child->setPos(x, top ? n.y() - kGap - c.height() : cy + kSpineReach + kGap);
        if (LmEdge* e = child->edge()) {
            e->setPos(x - s, top ? cy - s : cy);
            e->setEdgeSize(int(s), int(s));
        }
        x = x + c.width() + s;
    }
}

// Sub-bones climb (or descend) a 45-degree line from the centre of the
// main bone's box.
void LmFishNode::layOutMainBone(bool top)
{
    const QRectF n = m_nodeRectCache;
    const qreal h0 = LmMind::defaultNodeHeight();
    const qreal cx = n.x() + n.width() / 2;
    qreal acc = 0;
    for (LmNode* child : top ? m_topChildren : m_bottomChildren) {
        if (!shown(child, this))
            continue;
        const QRectF c = child->treeRect();
        const qreal x = cx + c.height() + kGap - h0 / 2 + acc;
        LmEdge* e = child->edge();
        if (top) {
            child->setPos(x, n.y() - kGap - c.height() - acc);
            acc = n.y() - child->y();
            const int d = int(child->x() - cx);
            if (e) {
                e->setPos(cx, child->y() + child->nodeRect().center().y());
                e->setEdgeSize(d, d);
            }
        } else {
            child->setPos(x, n.bottom() + kGap + acc);
            acc = child->y() + c.height() - n.bottom();
            const int d = int(child->x() - cx);
            if (e) {
                e->setPos(cx, n.bottom());
                e->setEdgeSize(d, d);
            }
        }
    }
}

// A sub-bone's children hang below it (above the spine) or stack above it
// (below the spine), 20 apart, indented to the box's centre, each joined by
// a stroke at a quarter of the box's width.
void LmFishNode::layOutSubBone(bool top)
{
    const QRectF n = m_nodeRectCache;
    const qreal cx = n.x() + n.width() / 2;
    const qreal ex = n.x() + n.width() / 4;
    qreal cursor = top ? n.bottom() : n.y();
    for (LmNode* child : top ? m_topChildren : m_bottomChildren) {
        if (!shown(child, this))
            continue;
        const QRectF c = child->treeRect();
        LmEdge* e = child->edge();
        if (top) {
            child->setPos(cx, cursor + kGap);
            cursor = cursor + c.height() + kGap;
            if (e) {
                e->setPos(ex, n.bottom());
                e->setEdgeSize(int(n.width() / 4), int(child->y() + c.height() / 2 - n.bottom()));
            }
        } else {
            cursor -= kGap;
            child->setPos(cx, cursor - c.height());
            cursor = child->y();
            const qreal centre = child->y() + c.height() / 2;
            if (e) {
                e->setPos(ex, centre);
                e->setEdgeSize(int(n.width() / 4), int(n.y() - centre));
            }
        }
    }
}

// Deeper topics: a column right of the box; a child level with the box gets
// a short straight line, the others a line from a quarter in.
void LmFishNode::layOutList(const QList<LmNode*>& children)
{
    const QRectF n = m_nodeRectCache;
    const qreal q = n.height() / 4;
    qreal y = 0;
    for (LmNode* child : children) {
        if (!shown(child, this))
            continue;
        const QRectF c = child->treeRect();
        child->setPos(n.right() + n.width() / 4, y);
        y = y + c.height() + kGap;
        const qreal centre = child->y() + c.height() / 2;
        const qreal d = n.center().y() - centre;
        LmEdge* e = child->edge();
        if (!e)
            continue;
        QPointF start;
        qreal height = 0;
        if (d >= q) {
            start = QPointF(n.right() - n.width() / 4, centre);
            height = n.y() - centre;
            e->setUpward(true);
        } else if (std::abs(d) < q) {
            start = QPointF(n.right(), n.center().y());
            height = 2;
            e->setStraight(true);
        } else {
            start = QPointF(n.right() - n.width() / 4, n.bottom());
            height = centre - n.bottom();
            e->setUpward(false);
        }
        e->setPos(start);
        e->setEdgeSize(int(child->x() - start.x()), int(std::abs(height)));
    }
}

void LmFishNode::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    if (!m_isRoot)
        return;
    // The spine from the head's box to an arrowhead whose tip is the tree's
    // right edge.
    const QRectF n = m_nodeRectCache;
    const QRectF t = m_treeRectCache;
    const qreal cy = n.center().y();
    const qreal base = t.right() - SpineArrowLength;
    const QColor colour(QStringLiteral("#E78080"));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Filled without an outline, so that the tip stays on the edge.
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    QPainterPath head;
    head.setFillRule(Qt::OddEvenFill);
    head.moveTo(base, cy - 8);
    head.lineTo(base, cy + 8);
    head.lineTo(t.right(), cy);
    head.lineTo(base, cy - 8);
    painter->drawPath(head);
    painter->setPen(QPen(QBrush(colour), 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawLine(QPointF(n.right(), cy), QPointF(base, cy));
    painter->restore();
}
