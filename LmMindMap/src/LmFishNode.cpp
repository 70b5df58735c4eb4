// The fishbone topic: its two sides, adding, collapsing, becoming a head,
// copies and the page XML. The geometry is in LmFishNodeLayout.cpp.
#include "LmFishNode.h"

#include "LmFishEdge.h"
#include "LmFishItem.h"
#include "LmMindMapGlobal.h"

#include "LmCheckDelegateButton.h"
#include "LmQtConvert.h"

#include <QScopedValueRollback>
#include <QDomDocument>

namespace {

// Null comes back both for a child without an edge and for an edge of another class, so an edge
// list can hold null entries. The sorting calls below are given the child lists only, so find a
// child's bone through its edge(), not by its position in the edge list.
LmFishEdge* boneOf(const LmNode* node)
{
    return qobject_cast<LmFishEdge*>(node->edge());
}

} // namespace

LmFishNode::LmFishNode(QGraphicsItem* parent) : LmNode(parent)
{
    m_nodeType = LmMind::KindFishbone;
    auto* item = new LmFishItem(this);
    setNodeItem(item);
    connect(item, &LmNodeItem::addRightNode, this, &LmFishNode::addBone);
    connect(item, &LmNodeItem::sigInsertSubordinate, item, &LmNodeItem::addRightNode);
    connect(item, &LmNodeItem::sigInsertSibling, this, &LmFishNode::addSibling);

    // The button has to exist before updateNodes() runs at the end of the constructor: the box is
    // already set by then, and placeCollapseButton() uses the button without a null check.
    m_collapseButton = new LmCheckDelegateButton(QString::fromLatin1(LmMind::AddPicture), this, this, Qt::TopLeftSection);
    m_collapseButton->hide();
    m_collapseButton->setCheckedFileName(QString::fromLatin1(LmMind::DelPicture));
    m_collapseButton->setButtonSize(16, 16);
    connect(m_collapseButton, &LmDelegateButton::clicked, this, [this](bool checked) { setIsExpanded(checked, true); });
    updateNodes();
}

LmFishNode::~LmFishNode() = default;

// ----------------------------------------------------------- tree state

void LmFishNode::setDirection(const int& direction)
{
    // On a head this override would gather the bones of both sides on one, which is why
    // becomeRoot() calls the base version instead. Any direction but top or bottom leaves the two
    // lists as they are.
    LmNode::setDirection(direction);
    if (direction != LmMind::DirTop && direction != LmMind::DirBottom)
        return;
    const bool top = direction == LmMind::DirTop;
    QList<LmNode*>& to = top ? m_topChildren : m_bottomChildren;
    QList<LmFishEdge*>& toEdges = top ? m_topEdges : m_bottomEdges;
    QList<LmNode*>& from = top ? m_bottomChildren : m_topChildren;
    QList<LmFishEdge*>& fromEdges = top ? m_bottomEdges : m_topEdges;
    // Copied first, because the source list is emptied before the loop and the second loop still
    // needs to know which children moved.
    const QList<LmNode*> moving = from;
    from.clear();
    fromEdges.clear();
    for (LmNode* child : moving) {
        child->setDirection(direction);
        // Numbering goes on after the children already there: with two on the target side, the
        // first to arrive gets index 2 and the next 3, so they keep their order behind the old
        // ones.
        child->setIndex(to.size());
        to.append(child);
        toEdges.append(boneOf(child));
    }
    for (LmNode* child : qAsConst(to)) {
        // A child that just moved has its direction (and its subtree)
        // already: turning it again would turn its subtree again, level
        // by level.
        if (!moving.contains(child))
            child->setDirection(direction);
        if (LmEdge* e = child->edge())
            e->setDirection(direction);
    }
    LmMind::sortByIndex(to);
    updateNodes();
}

// Takes the child off its side without deleting it. The child must still have its bone here, since
// the edge list entry is found through the child. A child on neither side changes no list, but the
// layout still runs.
void LmFishNode::removeChild(LmNode* child)
{
    if (m_topChildren.removeOne(child)) {
        m_topEdges.removeOne(boneOf(child));
        LmMind::sortByIndex(m_topChildren);
    } else if (m_bottomChildren.removeOne(child)) {
        m_bottomEdges.removeOne(boneOf(child));
        LmMind::sortByIndex(m_bottomChildren);
    }
    updateNodes();
}

// The child's own direction picks the side, and a child that points neither up nor down is not
// listed. Its index must be set beforehand because the side is sorted by it. No layout happens
// here, so the caller has to run updateNodes().
void LmFishNode::addChild(LmNode* child)
{
    if (!child)
        return;
    if (child->direction() == LmMind::DirTop) {
        m_topChildren.append(child);
        m_topEdges.append(boneOf(child));
        LmMind::sortByIndex(m_topChildren);
    } else if (child->direction() == LmMind::DirBottom) {
        m_bottomChildren.append(child);
        m_bottomEdges.append(boneOf(child));
        LmMind::sortByIndex(m_bottomChildren);
    }
}

// Passes the depth down the whole subtree, each bone taking the depth of the child it leads to: a
// main bone moved from 1 to 2 gives its children 3. Depth picks the layout routine in
// updateNodes(), so positions are stale until that runs.
void LmFishNode::setHierarchy(int hierarchy)
{
    LmNode::setHierarchy(hierarchy);
    for (const QList<LmNode*>* side : {&m_topChildren, &m_bottomChildren}) {
        for (LmNode* child : *side) {
            child->setHierarchy(hierarchy + 1);
            if (LmEdge* e = child->edge())
                e->setHierarchy(hierarchy + 1);
        }
    }
}

// ---------------------------------------------------------------- adding

LmFishNode* LmFishNode::makeChild(int direction, LmFishEdge** edge)
{
    auto* line = new LmFishEdge(this);
    // Puts the line into the QObject tree as well, so that it is destroyed with this node.
    line->QObject::setParent(this);
    auto* child = new LmFishNode(this);
    child->setDirection(direction);
    child->setMindMapItem(mindMapItem());
    child->setHierarchy(m_hierarchy + 1);
    child->setIsRoot(false);
    line->setStartNode(this);
    line->setEndNode(child);
    line->setDirection(direction);
    line->setHierarchy(child->hierarchy());
    if (edge)
        *edge = line;
    return child;
}

// Unlike addChild(), this goes by the direction passed in and treats everything but top as bottom.
// The child needs its bone and its index before the call.
void LmFishNode::putOnSide(LmNode* child, int direction)
{
    if (direction == LmMind::DirTop) {
        m_topChildren.append(child);
        m_topEdges.append(boneOf(child));
        LmMind::sortByIndex(m_topChildren);
    } else {
        m_bottomChildren.append(child);
        m_bottomEdges.append(boneOf(child));
        LmMind::sortByIndex(m_bottomChildren);
    }
}

LmFishNode* LmFishNode::newChildNode(int direction, bool select, bool undoable)
{
    // A folded node is opened first, because block() leaves no room for children while m_expanded
    // is false.
    if (!m_expanded)
        setIsExpanded(true, true);
    LmFishNode* child = makeChild(direction, nullptr);
    // The size is read before the child joins the side, so the new bone sorts last: with three
    // bones there it gets index 3.
    child->setIndex(direction == LmMind::DirTop ? m_topChildren.size() : m_bottomChildren.size());
    // The constructor laid the child out before it had its depth and direction. Its blocks must be
    // measured again now, because this node's own layout below reads the child's treeRect().
    child->updateNodes();
    attachToParent(child, this);
    putOnSide(child, direction);
    updateNodes();
    if (undoable)
        pushAddUndo(child);
    if (select)
        child->selectLater();
    child->enableTextEdit();
    return child;
}

void LmFishNode::addBone()
{
    // A branch adds on its own side only; the alternation below is for the head alone. The
    // starting pair from initDefaultChildren() does not touch the flag, so the first bone added
    // after it goes on top.
    int side = m_direction == LmMind::DirTop ? LmMind::DirTop : LmMind::DirBottom;
    if (m_isRoot) {
        // The head's bones alternate: top, bottom, top, ...
        side = m_nextRootSideTop ? LmMind::DirTop : LmMind::DirBottom;
        m_nextRootSideTop = !m_nextRootSideTop;
    }
    newChildNode(side, true, true);
}

// Sends the request through the parent's box, which its constructor wired to addBone(). The
// sibling therefore lands at the end of a side, not next to this node, and beside a main bone it
// takes whichever side the head's alternation is at. A head has no parent, so nothing happens.
void LmFishNode::addSibling()
{
    LmNode* parent = parentNode();
    if (!parent)
        return;
    if (auto* box = qobject_cast<LmFishItem*>(parent->nodeItem()))
        emit box->addRightNode();
}

// The new node takes over the child's direction, index and depth, so it can stand exactly where
// the child stood. It is not put on a side here; insertParent() is handed both nodes for that.
void LmFishNode::insertSuperior(LmNode* child)
{
    if (!child)
        return;
    LmFishEdge* line = nullptr;
    LmFishNode* inserted = makeChild(child->direction(), &line);
    inserted->setIndex(child->index());
    inserted->setHierarchy(child->hierarchy());
    line->setHierarchy(child->hierarchy());
    if (LmEdge* old = child->edge())
        line->setUpward(old->upward());
    attachToParent(inserted, this);
    insertParent(child, inserted, true);
}

// The two starting bones are neither selected nor recorded for undo; this node itself ends up
// selected.
void LmFishNode::initDefaultChildren()
{
    newChildNode(LmMind::DirTop, false, false);
    newChildNode(LmMind::DirBottom, false, false);
    selectLater();
}

void LmFishNode::adoptChild(LmNode* child)
{
    if (!child)
        return;
    LmNode::adoptChild(child);
    // A child can arrive without a bone. It has to get one before putOnSide(), which lists
    // whatever edge the child has at that moment.
    if (!child->edge()) {
        auto* line = new LmFishEdge(this);
        line->QObject::setParent(this);
        line->setStartNode(this);
        line->setEndNode(child);
        line->setDirection(child->direction());
        line->setHierarchy(child->hierarchy());
    }
    // The child joins the side this node faces, as its last bone. For a head that is the side
    // becomeRoot() left in the direction, not the alternation of addBone().
    if (m_direction == LmMind::DirTop || m_direction == LmMind::DirBottom) {
        child->setIndex(m_direction == LmMind::DirTop ? m_topChildren.size() : m_bottomChildren.size());
        putOnSide(child, m_direction);
    }
    child->setDirection(m_direction);
    child->setHierarchy(m_hierarchy + 1);
    if (!m_expanded)
        setIsExpanded(true, true);
    updateNodes();
}

LmNode* LmFishNode::createNode()
{
    return new LmFishNode(nullptr);
}

// Both sides fold together here, so the side is ignored. The change is applied without recording a
// new undo step.
void LmFishNode::setExpanded(bool expanded, int side)
{
    Q_UNUSED(side)
    setIsExpanded(expanded, false);
}

void LmFishNode::setIsExpanded(bool expanded, bool undoable)
{
    // A call that changes nothing stops here, so it records no empty undo step.
    if (expanded == m_expanded)
        return;
    if (undoable)
        pushExpandUndo(expanded, LmMind::DirTop);
    m_collapseButton->setChecked(expanded);
    m_expanded = expanded;
    // A head has bones on both sides, a branch only on the one it faces.
    const bool top = m_isRoot || m_direction == LmMind::DirTop;
    const bool bottom = m_isRoot || m_direction == LmMind::DirBottom;
    // The bones are hidden one by one because they are items beside the children, not inside them.
    // Hiding a child takes its own subtree along, as Qt does for child items.
    auto showSide = [expanded](const QList<LmNode*>& children, const QList<LmFishEdge*>& edges) {
        for (LmNode* child : children)
            child->setVisible(expanded);
        for (LmFishEdge* edge : edges) {
            if (edge)
                edge->setVisible(expanded);
        }
    };
    if (top)
        showSide(m_topChildren, m_topEdges);
    if (bottom)
        showSide(m_bottomChildren, m_bottomEdges);
    updateNodes();
}

void LmFishNode::becomeRoot()
{
    // The depth comes first, since the bones below take m_hierarchy + 1, which must be 1 by then.
    // Bones are dealt out only while m_isRoot is still false; a node that is already a head keeps
    // its sides.
    setHierarchy(0);
    if (!m_isRoot && (m_direction == LmMind::DirTop || m_direction == LmMind::DirBottom)) {
        // Its bones were all on one side: they go round the spine in turn,
        // in their old order.
        QList<LmNode*>& own = m_direction == LmMind::DirTop ? m_topChildren : m_bottomChildren;
        QList<LmFishEdge*>& ownEdges = m_direction == LmMind::DirTop ? m_topEdges : m_bottomEdges;
        // Copied because the emptied list is itself one of the two being refilled. Of five bones,
        // numbers 0, 2 and 4 become top 0, 1 and 2, while 1 and 3 become bottom 0 and 1. With
        // three above and two below, the head then faces down.
        const QList<LmNode*> bones = own;
        own.clear();
        ownEdges.clear();
        for (int i = 0; i < bones.size(); ++i) {
            LmNode* child = bones.at(i);
            const int side = i % 2 == 0 ? LmMind::DirTop : LmMind::DirBottom;
            child->setIndex(side == LmMind::DirTop ? m_topChildren.size() : m_bottomChildren.size());
            child->setDirection(side);
            if (LmEdge* e = child->edge())
                e->setDirection(side);
            (side == LmMind::DirTop ? m_topChildren : m_bottomChildren).append(child);
            (side == LmMind::DirTop ? m_topEdges : m_bottomEdges).append(boneOf(child));
            child->setHierarchy(m_hierarchy + 1);
            // Each bone is measured again with its new side and depth before the head's own layout
            // reads its size.
            child->updateNodes();
        }
    }
    // A branch pasted onto this head later lands on the side this names.
    LmNode::setDirection(m_topChildren.size() > m_bottomChildren.size() ? LmMind::DirBottom : LmMind::DirTop);
    LmMind::sortByIndex(m_topChildren);
    LmMind::sortByIndex(m_bottomChildren);
    updateNodes();
}

// ------------------------------------------------------------ copy, XML

LmItem* LmFishNode::deepCopy() const
{
    auto* copy = new LmFishNode(nullptr);
    copyItemParameters(copy);
    return copy;
}

// List 0 is the top side and any other the bottom, in the order childLists() returns them.
void LmFishNode::appendCopiedChild(int list, LmNode* copy)
{
    (list == 0 ? m_topChildren : m_bottomChildren).append(copy);
    (list == 0 ? m_topEdges : m_bottomEdges).append(boneOf(copy));
}

void LmFishNode::copyItemParameters(LmItem* target) const
{
    LmNode::copyItemParameters(target);
    auto* other = dynamic_cast<LmFishNode*>(target);
    if (!other)
        return;
    LmMind::sortByIndex(other->m_topChildren);
    LmMind::sortByIndex(other->m_bottomChildren);
    // A fresh copy starts expanded. The flag is applied once the copied children are listed,
    // because setIsExpanded() hides only what is in the lists.
    other->setIsExpanded(m_expanded, false);
    other->updateNodes();
}

void LmFishNode::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!doc || !element)
        return;
    LmNode::exportItemXml(doc, element, resDir);
    // These two names are the ones importItemXml() looks up, so both places must change together.
    const QList<QPair<QString, const QList<LmNode*>*>> sides = {{QStringLiteral("top"), &m_topChildren},
                                                                {QStringLiteral("bottom"), &m_bottomChildren}};
    for (const auto& side : sides) {
        QDomElement sideElement;
        LmQtConvert::createDomElement(doc, element, sideElement, side.first);
        for (LmNode* child : *side.second) {
            QDomElement childElement;
            if (LmQtConvert::createDomElement(doc, &sideElement, childElement, child->exportName()))
                child->exportItemXml(doc, &childElement, resDir);
        }
    }
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("isExpanded"), m_expanded);
}

void LmFishNode::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element || element->isNull())
        return;
    // Holds the flag true while reading and puts the old value back on each way out, the early
    // return on an error included.
    const QScopedValueRollback<bool> reading(m_reading, true);
    LmNode::importItemXml(doc, element, resDir);
    if (!importError().isEmpty())
        return;
    const QList<QPair<QString, bool>> sides = {{QStringLiteral("top"), true}, {QStringLiteral("bottom"), false}};
    for (const auto& side : sides) {
        const QDomElement sideElement = element->firstChildElement(side.first);
        for (QDomElement e = sideElement.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            // Elements of another name are skipped, not treated as an error.
            if (e.tagName() != exportName())
                continue;
            auto* line = new LmFishEdge(this);
            line->QObject::setParent(this);
            auto* child = new LmFishNode(this);
            line->setStartNode(this);
            line->setEndNode(child);
            child->setMindMapItem(mindMapItem());
            // Hung under this node once it is read: its layouts while it
            // reads do not run up the whole tree.
            child->setParentNode(this);
            child->importItemXml(doc, &e, resDir);
            attachToParent(child, this);
            QList<LmNode*>& children = side.second ? m_topChildren : m_bottomChildren;
            children.append(child);
            (side.second ? m_topEdges : m_bottomEdges).append(line);
            // Sorted after each arrival, so the index decides the order, not the place in the
            // file.
            LmMind::sortByIndex(children);
        }
    }
    // A flag the file leaves out keeps the bones shown.
    const QDomElement flag = element->firstChildElement(QStringLiteral("isExpanded"));
    // Applied after the children are read, since folding hides only bones already in the lists.
    if (!flag.isNull())
        setIsExpanded(LmQtConvert::stringToBool(flag.text()), false);
    // Each child ends its own reading with this call, so sizes are settled from the deepest topics
    // upwards.
    updateNodes();
    enableTextEdit();
}
