/*
 * Lays out and edits one topic of a mind map, with branches on its left and right. Each side has a
 * list of children, a list of lines, an expanded flag and a cached block size. Edits change the
 * lists, sort them by number and call updateNodes, which measures the sides, places the box, the
 * buttons, the children and their lines, and emits sizeChanged. Measuring asks the children for
 * their treeRect, so a child has to be laid out before its parent. XML and copies rebuild the same
 * lists and set the flags afterwards.
 */
#include "LmMindNode.h"

#include "LmEdge.h"
#include "LmMindMapGlobal.h"
#include "LmMindNodeItem.h"
#include "LmNodeItem.h"

#include "LmCheckDelegateButton.h"
#include "LmQtConvert.h"

#include <QScopedValueRollback>
#include <QDomDocument>
#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kColumnGap = 30;  // between a box and its children's column
constexpr qreal kEdgeInset = 40;  // a branch starts this far inside its box
constexpr qreal kRootMargin = 4;  // around the central topic's box

// isVisible() would be false for a child whose ancestor is hidden, and a branch inside a collapsed
// side would then be measured as empty. This asks only about visibility below the parent.
bool shown(const LmNode* child, const LmNode* parent)
{
    return child->isVisibleTo(parent);
}

using LmMind::placeButton;
using LmMind::sortByIndex;

} // namespace

LmMindNode::LmMindNode(QGraphicsItem* parent) : LmNode(parent)
{
    m_nodeType = LmMind::KindMindMap;
    auto* item = new LmMindNodeItem(this);
    setNodeItem(item);
    connect(item, &LmMindNodeItem::addRightNode, this, &LmMindNode::addOnRight);
    connect(item, &LmNodeItem::sigInsertSubordinate, this, &LmMindNode::insertSubordinate);
    // Signal to signal: a new sibling takes the same path as the bottom button and ends in
    // addBelow.
    connect(item, &LmNodeItem::sigInsertSibling, item, &LmMindNodeItem::addBottomNode);
    connect(item, &LmMindNodeItem::addLeftNode, this, &LmMindNode::addOnLeft);
    connect(item, &LmMindNodeItem::addTopNode, this, &LmMindNode::addAbove);
    connect(item, &LmMindNodeItem::addBottomNode, this, &LmMindNode::addBelow);

    for (LmCheckDelegateButton** slot : {&m_leftButton, &m_rightButton}) {
        auto* button = new LmCheckDelegateButton(QString::fromLatin1(LmMind::AddPicture), this, this, Qt::TopLeftSection);
        button->hide();
        button->setCheckedFileName(QString::fromLatin1(LmMind::DelPicture));
        button->setButtonSize(16, 16);
        *slot = button;
    }
    // A click by the user is an undo step; the code paths that pass false change the side without
    // recording one.
    connect(m_leftButton, &LmDelegateButton::clicked, this, [this](bool checked) { setIsLeftExpanded(checked, true); });
    connect(m_rightButton, &LmDelegateButton::clicked, this, [this](bool checked) { setIsRightExpanded(checked, true); });
    m_branchGap = 20;
    // Both sides are still empty, so this sets the direction and returns before any layout.
    setDirection(LmMind::DirRight);
}

LmMindNode::~LmMindNode() = default;

// ----------------------------------------------------------- tree state

void LmMindNode::setIsRoot(bool root)
{
    LmNode::setIsRoot(root);
    m_branchGap = root ? 30 : 20;
}

// Turns the whole branch over: the children on the other side move to the new one and pass the
// direction on to their own children. Top and bottom move nothing. Children that change side go
// after those already there.
void LmMindNode::setDirection(const int& direction)
{
    LmNode::setDirection(direction);
    QList<LmNode*>* from = nullptr;
    QList<LmEdge*>* fromEdges = nullptr;
    QList<LmNode*>* to = nullptr;
    QList<LmEdge*>* toEdges = nullptr;
    if (direction == LmMind::DirRight) {
        from = &m_leftChildren, fromEdges = &m_leftEdges, to = &m_rightChildren, toEdges = &m_rightEdges;
    } else if (direction == LmMind::DirLeft) {
        from = &m_rightChildren, fromEdges = &m_rightEdges, to = &m_leftChildren, toEdges = &m_leftEdges;
    }
    if (!from || from->isEmpty())
        return;
    // Copied first, because the source lists are emptied before the loop walks the children.
    const QList<LmNode*> moving = *from;
    const QList<LmEdge*> movingEdges = *fromEdges;
    from->clear();
    fromEdges->clear();
    for (LmNode* child : moving) {
        child->setDirection(direction);
        to->append(child);
    }
    toEdges->append(movingEdges);
    // The children re-laid themselves out while they moved; this side follows.
    updateNodes();
}

// Unlinks without deleting: the child and its line live on. The line is found through
// child->edge(), so the child must still have it at this point. For a topic that is on neither
// side nothing changes but the layout.
void LmMindNode::removeChild(LmNode* child)
{
    if (m_leftChildren.removeOne(child)) {
        m_leftEdges.removeOne(child->edge());
        sortLeftChildren();
    } else if (m_rightChildren.removeOne(child)) {
        m_rightEdges.removeOne(child->edge());
        sortRightChildren();
    }
    updateNodes();
}

// The child's own direction picks the side and its number the place, so both must be set before
// the call. A child pointing up or down is ignored. No layout is run here.
void LmMindNode::addChild(LmNode* child)
{
    if (!child)
        return;
    if (child->direction() == LmMind::DirLeft) {
        m_leftChildren.append(child);
        m_leftEdges.append(child->edge());
        sortLeftChildren();
    } else if (child->direction() == LmMind::DirRight) {
        m_rightChildren.append(child);
        m_rightEdges.append(child->edge());
        sortRightChildren();
    }
}

void LmMindNode::sortLeftChildren()
{
    // Sorts the children but not the edge list, so the two lists need not run in the same order. A
    // child's line has to be taken from child->edge(), not by position.
    sortByIndex(m_leftChildren);
}

void LmMindNode::sortRightChildren()
{
    sortByIndex(m_rightChildren);
}

// Makes a topic with its line and ties both to this one, but puts neither in a side's list; the
// caller does that once the number and direction are known.
LmMindNode* LmMindNode::makeChild(LmEdge** edge)
{
    auto* child = new LmMindNode(this);
    auto* line = new LmEdge(this);
    line->QObject::setParent(this);
    line->setStartNode(this);
    line->setEndNode(child);
    attachToParent(child, this);
    child->setMindMapItem(mindMapItem());
    if (edge)
        *edge = line;
    return child;
}

LmMindNode* LmMindNode::newChildNode(double index, int side, bool undoable)
{
    LmEdge* edge = nullptr;
    LmMindNode* child = makeChild(&edge);
    // The number may be a fraction. It is replaced by a whole number when the side is sorted
    // below.
    child->setIndex(index);
    child->setDirection(side);
    child->setHierarchy(m_hierarchy + 1);
    child->setIsRoot(false);
    edge->setDirection(side);
    edge->setHierarchy(child->hierarchy());
    if (side != LmMind::DirLeft) {
        m_rightChildren.append(child);
        m_rightEdges.append(edge);
        sortRightChildren();
        // Adding to a collapsed side opens it, or the new topic could not be seen. It is not
        // recorded as a step of its own, so one addition makes one undo step at most.
        if (!m_rightExpanded)
            setIsRightExpanded(true, false);
    } else {
        m_leftChildren.append(child);
        m_leftEdges.append(edge);
        sortLeftChildren();
        if (!m_leftExpanded)
            setIsLeftExpanded(true, false);
    }
    updateNodes();
    if (undoable)
        pushAddUndo(child);
    child->selectLater();
    child->enableTextEdit();
    return child;
}

void LmMindNode::addOnLeft()
{
    // Siblings are numbered from 0, so their count as the number puts the new topic last.
    newChildNode(m_leftChildren.size(), LmMind::DirLeft, true);
}

void LmMindNode::addOnRight()
{
    newChildNode(m_rightChildren.size(), LmMind::DirRight, true);
}

// The number falls between two siblings: above topic 2 the new one gets 1.9, sorts after 1, and
// after renumbering it is 2 and the old topic 3. The central topic has no parent, so nothing
// happens there.
void LmMindNode::addBeside(double delta)
{
    auto* parent = qobject_cast<LmMindNode*>(parentNode());
    if (parent)
        parent->newChildNode(m_index + delta, m_direction, true);
}

void LmMindNode::addAbove()
{
    addBeside(-0.1);
}

void LmMindNode::addBelow()
{
    addBeside(0.1);
}

void LmMindNode::insertSubordinate()
{
    // The central topic always grows to the right here; a branch grows away from the centre on its
    // own side.
    const int side = m_isRoot || m_direction != LmMind::DirLeft ? LmMind::DirRight : LmMind::DirLeft;
    const int count = side == LmMind::DirLeft ? m_leftChildren.size() : m_rightChildren.size();
    newChildNode(count, side, true);
}

void LmMindNode::insertSuperior(LmNode* child)
{
    if (!child)
        return;
    LmEdge* edge = nullptr;
    LmMindNode* inserted = makeChild(&edge);
    // The new topic takes over the child's number, side and depth before insertParent links the
    // two, while the child still has its old values.
    inserted->setIndex(child->index());
    inserted->setDirection(child->direction());
    inserted->setHierarchy(child->hierarchy());
    inserted->setIsRoot(false);
    edge->setDirection(inserted->direction());
    edge->setHierarchy(inserted->hierarchy());
    insertParent(child, inserted, true);
    inserted->enableTextEdit();
}

void LmMindNode::initDefaultChildren()
{
    m_branchGap = m_isRoot ? 30 : 20;
    // The count is read again for each call, so the two branches get the numbers 0 and 1. Neither
    // is an undo step.
    newChildNode(m_rightChildren.size(), LmMind::DirRight, false);
    newChildNode(m_rightChildren.size(), LmMind::DirRight, false);
    // Both new branches have asked to be selected as well; the central topic asks last.
    selectLater();
}

void LmMindNode::adoptChild(LmNode* child)
{
    if (!child)
        return;
    LmNode::adoptChild(child);
    // A child that brings its own line keeps it; a second one would leave two lines to the same
    // topic.
    if (!child->edge()) {
        auto* line = new LmEdge(this);
        line->QObject::setParent(this);
        line->setStartNode(this);
        line->setEndNode(child);
        line->setDirection(m_direction);
        line->setHierarchy(m_hierarchy);
    }
    // The child joins the side this topic itself points to, at the end. Here opening a collapsed
    // side does count as an undo step, unlike in newChildNode.
    if (m_direction == LmMind::DirRight) {
        child->setIndex(m_rightChildren.size());
        m_rightChildren.append(child);
        m_rightEdges.append(child->edge());
        sortRightChildren();
        if (!m_rightExpanded)
            setIsRightExpanded(true, true);
    } else if (m_direction == LmMind::DirLeft) {
        child->setIndex(m_leftChildren.size());
        m_leftChildren.append(child);
        m_leftEdges.append(child->edge());
        sortLeftChildren();
        if (!m_leftExpanded)
            setIsLeftExpanded(true, true);
    }
    // Turns the adopted branch over if it came from the other side; it has to be done before the
    // layout below measures it.
    child->setDirection(m_direction);
    updateNodes();
}

LmNode* LmMindNode::createNode()
{
    return new LmMindNode(nullptr);
}

// Records no undo step. A side other than left or right is ignored.
void LmMindNode::setExpanded(bool expanded, int side)
{
    if (side == LmMind::DirLeft)
        setIsLeftExpanded(expanded, false);
    else if (side == LmMind::DirRight)
        setIsRightExpanded(expanded, false);
}

void LmMindNode::setIsLeftExpanded(bool expanded, bool undoable)
{
    setSideExpanded(LmMind::DirLeft, expanded, undoable);
}

void LmMindNode::setIsRightExpanded(bool expanded, bool undoable)
{
    if (expanded != m_rightExpanded) {
        qCDebug(lmMindMapLog) << "right side of" << uuid() << "requested expanded:" << expanded;
        qCDebug(lmMindMapLog) << "right side of" << uuid() << "currently expanded:" << m_rightExpanded;
    }
    setSideExpanded(LmMind::DirRight, expanded, undoable);
}

void LmMindNode::setSideExpanded(int side, bool expanded, bool undoable)
{
    const bool left = side == LmMind::DirLeft;
    bool& flag = left ? m_leftExpanded : m_rightExpanded;
    // A side already in the wanted state returns here, so it gets neither an undo step nor a new
    // layout.
    if (expanded == flag)
        return;
    // Recorded while the flag still holds the old state.
    if (undoable)
        pushExpandUndo(expanded, side);
    (left ? m_leftButton : m_rightButton)->setChecked(expanded);
    flag = expanded;
    // Hides the direct children; Qt hides what lies below them and keeps their own settings, so a
    // branch that was collapsed inside is still collapsed when this side opens again.
    for (LmNode* child : left ? m_leftChildren : m_rightChildren)
        child->setVisible(expanded);
    for (LmEdge* edge : left ? m_leftEdges : m_rightEdges) {
        if (edge)
            edge->setVisible(expanded);
    }
    updateNodes();
}

// --------------------------------------------------------------- layout

QRectF LmMindNode::treeRect() const
{
    // Uses the side blocks, so those must be measured first. Example: a central box of 148 x 55
    // with two such branches on the right has a block of 148 x 170; the width is 148 + 148 + 30 +
    // 8 = 334 and the height 170 + 8 = 178.
    const QRectF b = nodeItem() ? nodeItem()->boundingRect() : QRectF();
    qreal width = b.width();
    if (!m_leftChildren.isEmpty() && m_leftExpanded)
        width += m_leftBlock.width() + kColumnGap;
    if (!m_rightChildren.isEmpty() && m_rightExpanded)
        width += m_rightBlock.width() + kColumnGap;
    qreal height = qMax(b.height(), qMax(m_leftBlock.height(), m_rightBlock.height()));
    if (m_isRoot) {
        width += 2 * kRootMargin;
        height += 2 * kRootMargin;
    }
    return QRectF(0, 0, width, height);
}

QRectF LmMindNode::nodeRect() const
{
    const QRectF b = nodeItem() ? nodeItem()->boundingRect() : QRectF();
    const qreal margin = m_isRoot ? kRootMargin : 0;
    // An open left side pushes the box to the right by its block and the column gap. In the
    // example there is none, so x is the margin of 4.
    const qreal x = !m_leftChildren.isEmpty() && m_leftExpanded ? m_leftBlock.width() + kColumnGap + margin : margin;
    // Centred in the cached tree height, which must be up to date: (178 - 55) / 2 = 61.5.
    const qreal y = (m_treeRectCache.height() - b.height()) * 0.5;
    return QRectF(x, y, b.width(), b.height());
}

QRectF LmMindNode::sideBlock(const QList<LmNode*>& children, bool expanded) const
{
    if (children.isEmpty() || !expanded)
        return QRectF(0, 0, 0, 0);
    const int n = children.size();
    const qreal g = m_branchGap;
    // Several children get half a gap above the first and below the last, a single child none. Two
    // boxes of 55 with a gap of 30 give 15 + 55 + 30 + 55 + 15 = 170; one box alone gives 55.
    qreal height = n == 1 ? 0 : g / 2;
    qreal width = g / 2;
    for (int i = 0; i < n; ++i) {
        const LmNode* child = children.at(i);
        // Skipped in the same way as in placeSide; the two must agree, or the children would not
        // fill the block.
        if (!shown(child, this))
            continue;
        const QRectF c = child->treeRect();
        const qreal gap = i < n - 1 ? g : (n == 1 ? 0 : g / 2);
        height += c.height() + gap;
        width = qMax(width, c.width());
    }
    return QRectF(0, 0, width, height);
}

// Works in two passes. The first stacks the children and finds which lie above the box's centre;
// the second sizes the lines, which needs that count complete. It reads the cached rectangles, so
// updateNodes has to fill them before.
void LmMindNode::placeSide(const QList<LmNode*>& children, bool left, const QRectF& block)
{
    const QRectF n = m_nodeRectCache;
    const qreal g = m_branchGap;
    const int count = children.size();
    // How far a child's centre may be off and still get a straight line: 55 / 6 gives 9, in class
    // 46 / 6 gives 7.
    const int threshold = int(LmMind::defaultNodeHeight()) / 6;
    // In the example (178 - 170) / 2 + 15 = 19, so the two children start at y 19 and 19 + 55 + 30
    // = 104.
    qreal y = (m_treeRectCache.height() - block.height()) * 0.5 + (count == 1 ? 0 : g / 2);
    int upper = 0;
    // The index of the child with the straight line, or -1 for none. An only child is always
    // straight, as it is centred on the box.
    int straight = count == 1 ? 0 : -1;
    for (int i = 0; i < count; ++i) {
        LmNode* child = children.at(i);
        if (!shown(child, this))
            continue;
        const QRectF c = child->treeRect();
        child->setPos(left ? n.x() - kColumnGap - c.width() : n.x() + n.width() + kColumnGap, y);
        y += c.height() + (i == count - 1 ? g / 2 : g);
        if (count == 1) {
            straight = 0;
            continue;
        }
        // Positive for a child above the centre. With the box's centre at 89 the children's
        // centres at 46.5 and 131.5 give 42 and -42: the first counts as upper, the second as
        // lower, and none is straight.
        const int m = int(n.center().y() - (child->y() + c.height() * 0.5));
        if (m > threshold)
            ++upper;
        else if (std::abs(m) <= threshold)
            straight = i;
    }
    // The line starts 40 units inside the box: on the right 4 + 148 - 40 = 112. With the child at
    // x 182 its width is 182 - 112 = 70.
    const qreal ex = left ? n.x() + kEdgeInset : qreal(int(n.x() + n.width() - kEdgeInset));
    for (int i = 0; i < count; ++i) {
        LmNode* child = children.at(i);
        LmEdge* edge = child->edge();
        if (!edge || !shown(child, this))
            continue;
        const QRectF c = child->treeRect();
        const qreal centre = child->y() + c.height() * 0.5;
        // The y of the line's top edge: an upper line begins at its child's centre and runs down
        // to the box, a lower one begins at the box's centre. In the example they start at 46.5
        // and 89, both 42 high.
        const qreal ey = i < upper ? centre : n.center().y();
        // A straight line still gets a height of 4, since its real height would be about zero.
        const qreal h = i == straight ? 4 : std::abs(centre - n.center().y());
        int w = 0;
        if (left) {
            edge->setPos(child->x() + c.width(), ey);
            w = int(int(ex) - (child->x() + c.width()));
        } else {
            edge->setPos(ex, ey);
            w = int(child->x() - ex);
        }
        edge->setEdgeSize(QSize(w, int(h)));
        edge->setUpward(i < upper && i != straight);
        edge->setStraight(i == straight);
    }
}

void LmMindNode::placeCollapseButtons()
{
    LmNodeItem* item = nodeItem();
    if (!item)
        return;
    const QRectF b = item->boundingRect();
    const QPointF at = item->pos();
    struct Side
    {
        LmCheckDelegateButton* button;
        const QList<LmNode*>& children;
        bool expanded;
        bool left;
    };
    for (const Side& side : {Side{m_leftButton, m_leftChildren, m_leftExpanded, true},
                             Side{m_rightButton, m_rightChildren, m_rightExpanded, false}}) {
        // The button depends on having children, not on the side being open; otherwise a collapsed
        // side could not be opened again.
        side.button->setVisible(!side.children.isEmpty());
        if (side.expanded && !side.children.isEmpty())
            side.button->setChecked(true);
        const QRectF r = side.button->boundingRect();
        const qreal s = side.button->scale();
        // Two units inside the box's edge. The picture's size is scaled first, because
        // boundingRect() gives it unscaled.
        const qreal x = side.left ? at.x() + 2 : at.x() + b.width() - r.width() * s - 2;
        placeButton(side.button, QPointF(x, at.y() + (b.height() - r.height() * s) * 0.5));
    }
}

// The order matters: the blocks feed treeRect, its height feeds nodeRect, and the buttons,
// children and lines are placed from the cached results. sizeChanged goes out last, so whoever
// answers it sees the finished layout; for the central topic that is the diagram's applyAnchor.
void LmMindNode::updateNodes()
{
    prepareGeometryChange();
    m_leftBlock = sideBlock(m_leftChildren, m_leftExpanded);
    m_rightBlock = sideBlock(m_rightChildren, m_rightExpanded);
    m_treeRectCache = treeRect();
    m_nodeRectCache = nodeRect();
    if (LmNodeItem* item = nodeItem())
        item->setPos(m_nodeRectCache.topLeft());
    placeCollapseButtons();
    // An empty block means a side without children or a collapsed one, where there is nothing to
    // place.
    if (!m_leftBlock.isEmpty())
        placeSide(m_leftChildren, true, m_leftBlock);
    if (!m_rightBlock.isEmpty())
        placeSide(m_rightChildren, false, m_rightBlock);
    update();
    emit sizeChanged();
}

// ------------------------------------------------------------ copy, XML

LmItem* LmMindNode::deepCopy() const
{
    // The copy has no parent; the caller has to attach it and give it its diagram.
    auto* copy = new LmMindNode(nullptr);
    copyItemParameters(copy);
    return copy;
}

// List 0 is the left side, any other value the right. The order is settled later, in
// copyItemParameters.
void LmMindNode::appendCopiedChild(int list, LmNode* copy)
{
    (list == 0 ? m_leftChildren : m_rightChildren).append(copy);
    (list == 0 ? m_leftEdges : m_rightEdges).append(copy->edge());
}

void LmMindNode::copyItemParameters(LmItem* target) const
{
    LmNode::copyItemParameters(target);
    auto* other = dynamic_cast<LmMindNode*>(target);
    if (!other)
        return;
    sortByIndex(other->m_leftChildren);
    sortByIndex(other->m_rightChildren);
    // The central topic spaces its branches wider than a branch does.
    other->m_branchGap = m_branchGap;
    // Set after the children are in place, because collapsing a side hides the children it finds
    // in the list.
    other->setIsLeftExpanded(m_leftExpanded, false);
    other->setIsRightExpanded(m_rightExpanded, false);
    other->updateNodes();
}

void LmMindNode::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!doc || !element)
        return;
    LmNode::exportItemXml(doc, element, resDir);
    const QList<QPair<QString, const QList<LmNode*>*>> sides = {{QStringLiteral("left"), &m_leftChildren},
                                                                {QStringLiteral("right"), &m_rightChildren}};
    // Both side elements are written even when empty. The children go inside them by the same
    // method, so the whole branch is written recursively.
    for (const auto& side : sides) {
        QDomElement sideElement;
        LmQtConvert::createDomElement(doc, element, sideElement, side.first);
        for (LmNode* child : *side.second) {
            QDomElement childElement;
            if (LmQtConvert::createDomElement(doc, &sideElement, childElement, child->exportName()))
                child->exportItemXml(doc, &childElement, resDir);
        }
    }
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("isLeftExpanded"), m_leftExpanded);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("isRightExpanded"), m_rightExpanded);
}

void LmMindNode::readSide(QDomDocument* doc, const QDomElement& side, QList<LmNode*>& children,
                          QList<LmEdge*>& edges, const QString& resDir)
{
    for (QDomElement e = side.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // Elements with another tag are skipped, so they make no empty topic.
        if (e.tagName() != exportName())
            continue;
        LmEdge* edge = nullptr;
        LmMindNode* child = makeChild(&edge);
        // Reads the child's whole branch before it joins the list, so its size is known when this
        // topic is laid out.
        child->importItemXml(doc, &e, resDir);
        children.append(child);
        edges.append(edge);
    }
    // Sorted once the side is read: siblings stored with equal numbers keep
    // the order of the file.
    sortByIndex(children);
}

void LmMindNode::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element || element->isNull())
        return;
    // Set back to its former value on every way out, including the early return for a refused
    // topic.
    const QScopedValueRollback<bool> reading(m_reading, true);
    LmNode::importItemXml(doc, element, resDir);
    // A topic that was refused reads no branches.
    if (!importError().isEmpty())
        return;
    const QDomElement left = element->firstChildElement(QStringLiteral("left"));
    if (!left.isNull())
        readSide(doc, left, m_leftChildren, m_leftEdges, resDir);
    const QDomElement right = element->firstChildElement(QStringLiteral("right"));
    if (!right.isNull())
        readSide(doc, right, m_rightChildren, m_rightEdges, resDir);
    // A flag the file leaves out keeps its side shown.
    const QDomElement leftFlag = element->firstChildElement(QStringLiteral("isLeftExpanded"));
    // Applied after both sides are read: collapsing earlier would miss the children added later.
    if (!leftFlag.isNull())
        setIsLeftExpanded(LmQtConvert::stringToBool(leftFlag.text()), false);
    const QDomElement rightFlag = element->firstChildElement(QStringLiteral("isRightExpanded"));
    if (!rightFlag.isNull())
        setIsRightExpanded(LmQtConvert::stringToBool(rightFlag.text()), false);
    // Needed even when both flags match the current state, since the setters then return without a
    // layout.
    updateNodes();
    enableTextEdit();
}
