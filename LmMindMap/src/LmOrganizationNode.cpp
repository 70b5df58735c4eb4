/*
 * Builds an organisation chart in which each node places its children in one row below its box and
 * joins them to it with elbow lines. Requests from the box arrive as signals and lead to
 * makeChild, after which the new node is filed in m_children, laid out by updateNodes and recorded
 * for undo. updateNodes measures the children first, then places the box, the row and the lines
 * from cached rectangles. Copying and reading from XML fill the same lists and end in the same
 * layout.
 */
#include "LmOrganizationNode.h"

#include "LmEdge.h"
#include "LmMindMapGlobal.h"
#include "LmOrganizationItem.h"

#include "LmCheckDelegateButton.h"
#include "LmQtConvert.h"

#include <QScopedValueRollback>
#include <QDomDocument>
#include <cmath>

namespace {

constexpr qreal kRowGap = 30;      // between a box and its children's row
constexpr qreal kSiblingGap = 20;  // between two children in the row
constexpr qreal kRowPad = 10;      // at both ends of a row of two or more
constexpr qreal kRootMargin = 4;   // around the top box of the chart

bool shown(const LmNode* child, const LmNode* parent)
{
    // Asks about visibility relative to the parent, so a branch inside a hidden part of the chart
    // is still measured with its children.
    return child->isVisibleTo(parent);
}

} // namespace

LmOrganizationNode::LmOrganizationNode(QGraphicsItem* parent) : LmNode(parent)
{
    m_nodeType = LmMind::KindOrganization;
    auto* item = new LmOrganizationItem(this);
    connect(item, &LmOrganizationItem::addBottomNode, this, &LmOrganizationNode::addChildBelow);
    // The menu's insert requests are turned into the box's button signals, so menu and buttons
    // share the same slots; a sibling from the menu goes after this node.
    connect(item, &LmNodeItem::sigInsertSubordinate, item, &LmOrganizationItem::addBottomNode);
    connect(item, &LmNodeItem::sigInsertSibling, item, &LmNodeItem::addRightNode);
    connect(item, &LmOrganizationItem::addLeftNode, this, &LmOrganizationNode::insertBefore);
    connect(item, &LmNodeItem::addRightNode, this, &LmOrganizationNode::insertAfter);
    setNodeItem(item);

    m_collapseButton = new LmCheckDelegateButton(QString::fromLatin1(LmMind::AddPicture), this, this, Qt::TopLeftSection);
    m_collapseButton->hide();
    m_collapseButton->setCheckedFileName(QString::fromLatin1(LmMind::DelPicture));
    m_collapseButton->setButtonSize(16, 16);
    connect(m_collapseButton, &LmDelegateButton::clicked, this, [this](bool checked) { setIsExpanded(checked, true); });
    LmNode::setDirection(LmMind::DirBottom);
}

LmOrganizationNode::~LmOrganizationNode() = default;

// ----------------------------------------------------------- tree state

void LmOrganizationNode::setDirection(const int& direction)
{
    LmNode::setDirection(direction);
    for (LmNode* child : qAsConst(m_children)) {
        child->setDirection(direction);
        if (LmEdge* e = child->edge())
            e->setDirection(direction);
    }
}

void LmOrganizationNode::removeChild(LmNode* child)
{
    if (!m_children.removeOne(child))
        return;
    // Only the lists change here; neither the child nor its line is deleted.
    m_childEdges.removeOne(child->edge());
    sortChildren();
    updateNodes();
}

void LmOrganizationNode::addChild(LmNode* child)
{
    if (!child)
        return;
    // Files the child without a layout; the caller runs updateNodes when it is done.
    m_childEdges.append(child->edge());
    m_children.append(child);
    sortChildren();
}

void LmOrganizationNode::sortChildren()
{
    // Sorts the nodes alone. m_childEdges keeps its order of arrival, so the line of a child must
    // be fetched with edge(), not by position.
    LmMind::sortByIndex(m_children);
}

// Creates a child with its line, one level deeper and in this node's direction. The caller still
// has to number it and add it and its line to the lists.
LmOrganizationNode* LmOrganizationNode::makeChild()
{
    auto* child = new LmOrganizationNode(this);
    auto* line = new LmEdge(this);
    line->QObject::setParent(this);
    line->setStartNode(this);
    line->setEndNode(child);
    // Set up before it is hung under this node, so that this node lays
    // itself out once, when its caller asks.
    child->setMindMapItem(mindMapItem());
    child->setHierarchy(m_hierarchy + 1);
    child->setIsRoot(false);
    child->setDirection(m_direction);
    line->setDirection(m_direction);
    line->setHierarchy(child->hierarchy());
    attachToParent(child, this);
    return child;
}

LmOrganizationNode* LmOrganizationNode::appendChildNode()
{
    LmOrganizationNode* child = makeChild();
    // The size before the append puts the child last: with children 0 and 1 it gets 2.
    child->setIndex(m_children.size());
    m_childEdges.append(child->edge());
    m_children.append(child);
    // Runs after the child is in the lists, so the expansion shows it together with its siblings.
    // Otherwise no layout happens here and the caller must ask for one.
    if (!m_expanded)
        setIsExpanded(true, true);
    child->enableTextEdit();
    return child;
}

LmOrganizationNode* LmOrganizationNode::insertChildNodeAt(double index)
{
    LmOrganizationNode* child = makeChild();
    child->setIndex(index);
    m_childEdges.append(child->edge());
    m_children.append(child);
    // The index may be a fraction, and sorting turns it into a place in the row.
    sortChildren();
    if (!m_expanded)
        setIsExpanded(true, true);
    updateNodes();
    pushAddUndo(child);
    child->selectLater();
    child->enableTextEdit();
    return child;
}

void LmOrganizationNode::addChildBelow()
{
    LmOrganizationNode* child = appendChildNode();
    updateNodes();
    pushAddUndo(child);
    child->selectLater();
}

void LmOrganizationNode::insertBefore()
{
    // The new node goes under the parent. With this node at index 2 it asks for 1.9, which falls
    // between siblings 1 and 2; without a parent of this kind nothing happens.
    if (auto* parent = qobject_cast<LmOrganizationNode*>(parentNode()))
        parent->insertChildNodeAt(m_index - 0.1);
}

void LmOrganizationNode::insertAfter()
{
    if (auto* parent = qobject_cast<LmOrganizationNode*>(parentNode()))
        parent->insertChildNodeAt(m_index + 0.1);
}

void LmOrganizationNode::insertSuperior(LmNode* child)
{
    if (!child)
        return;
    LmOrganizationNode* inserted = makeChild();
    // The inserted node takes over the number, direction and level of the child, so it stands
    // where the child stood.
    inserted->setIndex(child->index());
    inserted->setDirection(child->direction());
    inserted->setHierarchy(child->hierarchy());
    if (LmEdge* e = inserted->edge()) {
        e->setDirection(child->direction());
        e->setHierarchy(child->hierarchy());
    }
    insertParent(child, inserted, true);
}

void LmOrganizationNode::initDefaultChildren()
{
    appendChildNode();
    appendChildNode();
    // One layout serves both children, and no add step is pushed for undo.
    updateNodes();
    selectLater();
}

void LmOrganizationNode::adoptChild(LmNode* child)
{
    if (!child)
        return;
    LmNode::adoptChild(child);
    // A child that arrives without a line gets one owned by this node.
    if (!child->edge()) {
        auto* line = new LmEdge(this);
        line->QObject::setParent(this);
        line->setStartNode(this);
        line->setEndNode(child);
        line->setDirection(m_direction);
        line->setHierarchy(m_hierarchy);
    }
    // The child keeps the number it brought along and is placed by it.
    m_childEdges.append(child->edge());
    m_children.append(child);
    sortChildren();
    child->setDirection(m_direction);
    if (!m_expanded)
        setIsExpanded(true, true);
    updateNodes();
}

LmNode* LmOrganizationNode::createNode()
{
    return new LmOrganizationNode(nullptr);
}

void LmOrganizationNode::setExpanded(bool expanded, int side)
{
    Q_UNUSED(side)
    setIsExpanded(expanded, false);
}

void LmOrganizationNode::setIsExpanded(bool expanded, bool undoable)
{
    // Stops a repeated request from pushing an empty undo step. It also skips the layout, so
    // callers that need one regardless run updateNodes themselves.
    if (expanded == m_expanded)
        return;
    if (undoable)
        pushExpandUndo(expanded, LmMind::DirBottom);
    m_collapseButton->setChecked(expanded);
    m_expanded = expanded;
    for (LmNode* child : qAsConst(m_children))
        child->setVisible(expanded);
    // The lines are items of this node, not of the children, so hiding the children does not hide
    // them.
    for (LmEdge* edge : qAsConst(m_childEdges)) {
        if (edge)
            edge->setVisible(expanded);
    }
    updateNodes();
}

// --------------------------------------------------------------- layout

QRectF LmOrganizationNode::treeRect() const
{
    // Relies on m_rowWidth and m_rowHeight from the last updateNodes. A 148 x 66 top box over a
    // row 280 wide and 60 high gives 66 + 30 + 10 + 60 = 166 high, and with the margins 288 x 174.
    const QRectF b = nodeItem() ? nodeItem()->boundingRect() : QRectF();
    if (m_children.isEmpty() || !m_expanded) {
        // A leaf has a fixed height, whatever its box.
        const qreal height = m_isRoot ? 86 : LmMind::defaultNodeHeight() + 20;
        return QRectF(0, 0, b.width() + 20, height);
    }
    const qreal height = b.height() + kRowGap + 10 + m_rowHeight;
    const qreal width = qMax(b.width() + 10, m_rowWidth);
    const qreal margin = m_isRoot ? 2 * kRootMargin : 0;
    return QRectF(0, 0, width + margin, height + margin);
}

QRectF LmOrganizationNode::nodeRect() const
{
    const QRectF b = nodeItem() ? nodeItem()->boundingRect() : QRectF();
    // Centres the box in the cached tree, so that cache must be fresh: in a tree 288 wide, a box
    // 148 wide starts at 70.
    const QRectF t = m_treeRectCache;
    return QRectF((t.width() - b.width()) * 0.5, m_isRoot ? kRootMargin : 0, b.width(), b.height());
}

void LmOrganizationNode::placeCollapseButton()
{
    LmNodeItem* item = nodeItem();
    if (!item)
        return;
    m_collapseButton->setVisible(!m_children.isEmpty());
    // setIsExpanded returns early when the state stays the same, so the button's mark is brought
    // into line here too.
    if (m_expanded && !m_children.isEmpty())
        m_collapseButton->setChecked(true);
    const QRectF b = item->boundingRect();
    const QRectF r = m_collapseButton->boundingRect();
    // boundingRect ignores the item's scale, so it is multiplied in. The button sits centred
    // inside the box, its lower edge 2 above the bottom.
    const qreal s = m_collapseButton->scale();
    LmMind::placeButton(m_collapseButton, QPointF(item->x() + (b.width() - r.width() * s) * 0.5,
                                                  item->y() + b.height() - r.height() * s - 2));
}

void LmOrganizationNode::updateNodes()
{
    // Must come before the cached rectangles change, as Qt requires ahead of any change to an
    // item's bounds.
    prepareGeometryChange();
    // The row: pads at both ends unless there is one child alone.
    const int n = m_children.size();
    const qreal pad = n == 1 ? 0 : kRowPad;
    m_rowWidth = pad;
    m_rowHeight = 10;
    for (int i = 0; i < n; ++i) {
        const LmNode* child = m_children.at(i);
        if (!shown(child, this))
            continue;
        const QRectF c = child->treeRect();
        // Two children 120 wide give 10 + 120 + 20 + 120 + 10 = 280; one child alone gives 120.
        m_rowWidth += c.width() + (i == n - 1 ? pad : kSiblingGap);
        m_rowHeight = qMax(m_rowHeight, c.height());
    }
    // The order matters: treeRect reads the row just measured, and nodeRect reads the cached tree.
    m_treeRectCache = treeRect();
    m_nodeRectCache = nodeRect();
    const QRectF box = m_nodeRectCache;
    if (LmNodeItem* item = nodeItem())
        item->setPos(box.topLeft());
    placeCollapseButton();

    // The row starts at the left of the tree, 30 below the box.
    int x = int((m_isRoot ? kRootMargin : 0) + pad);
    const qreal rowY = box.y() + box.height() + kRowGap;
    for (int i = 0; i < n; ++i) {
        LmNode* child = m_children.at(i);
        if (!shown(child, this))
            continue;
        const QRectF c = child->treeRect();
        // In a top node with two children 120 wide, they land at x = 14 and x = 154.
        child->setPos(x, rowY);
        x = int(x + c.width() + (i == n - 1 ? kRowPad : kSiblingGap));
    }
    // Elbows from the box's bottom centre to each child's top centre.
    const qreal ex = box.x() + box.width() * 0.5;
    const qreal ey = box.bottom();
    for (LmNode* child : qAsConst(m_children)) {
        LmEdge* edge = child->edge();
        if (!edge || !shown(child, this))
            continue;
        const QRectF c = child->treeRect();
        const qreal cx = child->x() + c.x() + c.width() * 0.5;
        const bool leftward = ex > cx;
        edge->setLeftward(leftward);
        // The line starts at whichever centre is further left. With the box's centre at 144 and
        // child centres at 74 and 214, the lines start at 74 and 144, both 70 wide.
        edge->setPos(leftward ? cx : ex, ey);
        edge->setEdgeSize(QSize(int(std::abs(ex - cx)), int(std::abs(ey - child->y()))));
        edge->setDirection(LmMind::DirBottom);
    }
    update();
    // Sent last, so a listener finds the box, children and lines already in place.
    emit sizeChanged();
}

// ------------------------------------------------------------ copy, XML

LmItem* LmOrganizationNode::deepCopy() const
{
    auto* copy = new LmOrganizationNode(nullptr);
    copyItemParameters(copy);
    return copy;
}

void LmOrganizationNode::appendCopiedChild(int list, LmNode* copy)
{
    Q_UNUSED(list)
    m_children.append(copy);
    m_childEdges.append(copy->edge());
}

void LmOrganizationNode::copyItemParameters(LmItem* target) const
{
    LmNode::copyItemParameters(target);
    auto* other = dynamic_cast<LmOrganizationNode*>(target);
    if (!other)
        return;
    // Set once the base class has done its copying, so the state reaches the children the copy
    // holds by then. The layout is asked for separately because an unchanged state skips it.
    other->setIsExpanded(m_expanded, false);
    other->updateNodes();
}

void LmOrganizationNode::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!doc || !element)
        return;
    LmNode::exportItemXml(doc, element, resDir);
    // The children sit directly in the node's element.
    for (LmNode* child : qAsConst(m_children)) {
        QDomElement childElement;
        if (LmQtConvert::createDomElement(doc, element, childElement, child->exportName()))
            child->exportItemXml(doc, &childElement, resDir);
    }
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("isExpanded"), m_expanded);
}

void LmOrganizationNode::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element || element->isNull())
        return;
    // Puts m_reading back on every way out, including the early return on an import error.
    const QScopedValueRollback<bool> reading(m_reading, true);
    LmNode::importItemXml(doc, element, resDir);
    if (!importError().isEmpty())
        return;
    for (QDomElement e = element->firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // A nested element with this node's own export name is a child; other elements are passed
        // over without an error.
        if (e.tagName() != exportName())
            continue;
        auto* child = new LmOrganizationNode(this);
        auto* line = new LmEdge(this);
        line->QObject::setParent(this);
        line->setStartNode(this);
        line->setEndNode(child);
        child->setMindMapItem(mindMapItem());
        // Hung under this node once it is read: its layouts while it reads
        // do not run up the whole tree.
        child->setParentNode(this);
        child->importItemXml(doc, &e, resDir);
        attachToParent(child, this);
        // The file's order and numbers are kept as they are.
        m_childEdges.append(line);
        m_children.append(child);
    }
    // A flag the file leaves out keeps the row shown.
    const QDomElement flag = element->firstChildElement(QStringLiteral("isExpanded"));
    // Applied after the loop, so a collapsed node hides the children and lines just read.
    if (!flag.isNull())
        setIsExpanded(LmQtConvert::stringToBool(flag.text()), false);
    updateNodes();
    enableTextEdit();
}
