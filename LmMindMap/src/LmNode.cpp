/*
 * Holds what the diagram kinds share: a topic's fields, its links to box, line and parent, and its
 * editing, copying and storing. The topic draws nothing itself; its box sends signals for
 * clipboard, deletion and resizing, and the handlers here change the tree and push an undo step.
 * Size changes climb from box to topic and from child to parent, each triggering a layout. Lists
 * of children belong to the derived kinds, reached through childLists() and the virtual methods.
 * Steps are pushed after the change is made, because their first redo does nothing.
 */
#include "LmNode.h"

#include "LmEdge.h"
#include "LmMindMapGlobal.h"
#include "LmMindUndoCommand.h"
#include "LmNodeItem.h"
#include "LmNodeTextEdit.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsDelegateFrame.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmItemClipboard.h"
#include "LmQtConvert.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDomDocument>
#include <QTimer>
#include <cmath>

LmNode::LmNode(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    const QUuid id = QUuid::createUuid();
    setUuid(id);
    setData(LmDataKind, LmKindBoardItem);
    setData(LmDataResizable, true);
    setData(LmDataHasFrame, false);
    setData(LmDataNoHandles, true);
    // Without this flag Qt does not report position changes to itemChange, which forwards them to
    // the delegate.
    setFlag(ItemSendsGeometryChanges, true);
    // Selection goes to the box instead, as selectAlone and the paste handler show.
    setFlag(ItemIsSelectable, false);
    setAcceptTouchEvents(true);
    setCursor(Qt::SizeAllCursor);
}

LmNode::~LmNode() = default;

// ------------------------------------------------------------- virtual base

void LmNode::setMindMapItem(QGraphicsItem* item)
{
    // The diagram is remembered by the box alone; mindMapItem() reads it back from there and gives
    // null for a topic without a box.
    if (m_nodeItem)
        m_nodeItem->setMindMapItem(item);
    const QVector<QList<LmNode*>> lists = childLists();
    for (const QList<LmNode*>& list : lists) {
        for (LmNode* child : list)
            child->setMindMapItem(item);
    }
}

void LmNode::setIsRoot(bool root)
{
    m_isRoot = root;
    if (m_nodeItem)
        m_nodeItem->setIsRoot(root);
}

void LmNode::setDirection(const int& direction)
{
    m_direction = direction;
    if (m_nodeItem)
        m_nodeItem->setDirection(direction);
    if (m_edge)
        m_edge->setDirection(direction);
    // Lays out directly, so m_reading, which holds back slotUpdateNodes, has no effect here.
    updateNodes();
}

QRectF LmNode::treeRect() const
{
    return QRectF();
}

QRectF LmNode::nodeRect() const
{
    return QRectF();
}

void LmNode::updateNodes()
{
}

void LmNode::removeChild(LmNode* child)
{
    Q_UNUSED(child)
}

void LmNode::addChild(LmNode* child)
{
    Q_UNUSED(child)
}

void LmNode::insertSuperior(LmNode* child)
{
    Q_UNUSED(child)
}

void LmNode::insertParent(LmNode* child, LmNode* newParent, bool undoable)
{
    if (!child || !newParent)
        return;
    // Ownership and the line move first, then the lists: newParent enters this topic's list, child
    // leaves it and enters newParent's. With A above B and N inserted, the result is A, N, B.
    attachToParent(child, newParent);
    addChild(newParent);
    removeChild(child);
    newParent->addChild(child);
    // Relies on newParent having its final level by now: at level 2 it puts the child at 3.
    child->setHierarchy(newParent->hierarchy() + 1);
    if (child->edge())
        child->edge()->setHierarchy(newParent->hierarchy() + 1);
    // Laid out from the inside outwards, so this topic is arranged after the branch below it.
    child->updateNodes();
    newParent->updateNodes();
    updateNodes();
    LmCoreGraphicsScene* page = LmMind::pageOf(this);
    // The undo command calls with undoable false when it replays the insertion; selection and a
    // new step are for fresh edits only.
    if (!page || !undoable)
        return;
    if (newParent->nodeItem())
        LmMind::selectAlone(newParent->nodeItem());
    LmMind::pushStep(page, new LmMindUndoCommand(page, this, child, newParent));
}

void LmNode::removeInsertedParent(LmNode* child, LmNode* inserted)
{
    if (!child || !inserted)
        return;
    // The inserted topic is hidden and taken off the list but not deleted. No undo step is
    // recorded here.
    inserted->hide();
    if (inserted->edge())
        inserted->edge()->hide();
    removeChild(inserted);
    attachToParent(child, this);
    addChild(child);
    updateNodes();
}

void LmNode::initDefaultChildren()
{
}

void LmNode::adoptChild(LmNode* child)
{
    if (!child)
        return;
    // Sets up a child that may come from anywhere, such as a pasted branch: it takes this topic's
    // direction and diagram and sits one level deeper. This base version does not enter it in a
    // list of children.
    child->setParentNode(this);
    child->setDirection(m_direction);
    child->setMindMapItem(mindMapItem());
    child->setHierarchy(m_hierarchy + 1);
    // A branch read from a copied central topic arrives marked as root and has to become an
    // ordinary one.
    child->setIsRoot(false);
    attachToParent(child, this);
    if (LmEdge* e = child->edge()) {
        e->setDirection(m_direction);
        e->setHierarchy(m_hierarchy + 1);
        e->show();
    }
    child->show();
}

LmNode* LmNode::createNode()
{
    return nullptr;
}

void LmNode::becomeRoot()
{
}

QPainterPath LmNode::treeShape() const
{
    QPainterPath path;
    // Box and children report shapes in their own coordinates; mapToParent brings each into this
    // topic's before joining them.
    if (m_nodeItem)
        path.addPath(m_nodeItem->mapToParent(m_nodeItem->shape()));
    else
        path.addRect(boundingRect());
    const QVector<QList<LmNode*>> lists = childLists();
    for (const QList<LmNode*>& list : lists) {
        for (const LmNode* child : list) {
            // Asks for visibility relative to this topic, so children hidden by a collapse are
            // left out, while a topic that is itself hidden still yields its full shape.
            if (child->isVisibleTo(this))
                path.addPath(child->mapToParent(child->treeShape()));
        }
    }
    return path;
}

void LmNode::appendCopiedChild(int list, LmNode* copy)
{
    Q_UNUSED(list)
    Q_UNUSED(copy)
}

void LmNode::setHierarchy(int hierarchy)
{
    m_hierarchy = hierarchy;
}

void LmNode::setExpanded(bool expanded, int side)
{
    Q_UNUSED(expanded)
    Q_UNUSED(side)
}

// ------------------------------------------------------------------ fields

void LmNode::setIndex(double index)
{
    // The fraction places a topic between two whole numbers, while the integer copy drops it
    // towards zero: 1.9 gives 1 and -0.1 gives 0.
    m_index = index;
    m_intIndex = int(index);
}

void LmNode::setIndex(int index)
{
    m_index = index;
    m_intIndex = index;
}

LmNode* LmNode::parentNode() const
{
    return m_parentNode.data();
}

void LmNode::setParentNode(LmNode* parent)
{
    m_parentNode = parent;
}

LmEdge* LmNode::edge() const
{
    return m_edge.data();
}

void LmNode::setEdge(LmEdge* edge)
{
    m_edge = edge;
}

LmNodeItem* LmNode::nodeItem() const
{
    return m_nodeItem.data();
}

void LmNode::setNodeItem(LmNodeItem* item)
{
    // Setting the same box again must not repeat the connections below, or each signal would be
    // handled twice.
    if (m_nodeItem == item)
        return;
    m_nodeItem = item;
    if (!item)
        return;
    item->setNode(this);
    connect(item, &LmNodeItem::sigExport, this, &LmNode::exportDiagram);
    connect(item, &LmNodeItem::sizeChanged, this, &LmNode::slotUpdateNodes);
    // The new superior becomes a child of this topic's parent, so the parent does the work; a
    // topic without a parent ignores the request.
    connect(item, &LmNodeItem::sigInsertSuperior, this, [this] {
        if (LmNode* parent = parentNode())
            parent->insertSuperior(this);
    });
    // The box's clipboard keys and entries: a copied box carries its whole
    // branch in the board's item format and in its kind's own.
    connect(item, &LmNodeItem::sigCopy, this, [this] { copyBranch(); });
    connect(item, &LmNodeItem::sigCut, this, [this] {
        // The branch is removed only once the copy has succeeded, so a failed copy loses nothing.
        // A central topic cannot be cut.
        if (!m_isRoot && copyBranch())
            removeNode();
    });
    connect(item, &LmNodeItem::sigDelete, this, [this] {
        if (!m_isRoot) {
            removeNode();
            return;
        }
        // A central topic takes its whole diagram with it.
        auto* page = qobject_cast<LmGraphicsScene*>(LmMind::pageOf(this));
        QGraphicsItem* diagram = mindMapItem();
        if (page && diagram && diagram->scene() == page)
            LmMind::pushStep(page, new LmGraphicsBaseItemUndoCommand(page, QSet<QGraphicsItem*>{diagram}, {}));
    });
    connect(item, &LmNodeItem::sigPaste, this, [this] {
        auto* page = qobject_cast<LmGraphicsScene*>(LmMind::pageOf(this));
        if (!page || !m_nodeItem)
            return;
        // The page's diagram core puts a copied branch into the one
        // selected topic.
        page->clearSelection();
        m_nodeItem->setSelected(true);
        LmItemClipboard::paste(page, QApplication::clipboard()->mimeData(), QPointF(20, 20));
    });
}

bool LmNode::copyBranch()
{
    auto* page = qobject_cast<LmGraphicsScene*>(LmMind::pageOf(this));
    if (!page || !m_nodeItem)
        return false;
    // The box names the extra clipboard format of its kind, lm/mindNode for a mind-map box. The
    // result tells the cut handler whether it may remove the branch.
    return LmItemClipboard::copy(page, {m_nodeItem}, {m_nodeItem->pasteMimeType()});
}

QGraphicsItem* LmNode::mindMapItem() const
{
    return m_nodeItem ? m_nodeItem->mindMapItem() : nullptr;
}

// ------------------------------------------------------------ tree editing

void LmNode::attachToParent(LmNode* child, LmNode* parent)
{
    // Moves a child in three trees at once: the topic tree, QObject ownership and the graphics
    // items. The lists of children are left alone, so callers pair this with addChild and
    // removeChild.
    if (!child)
        return;
    // The former parent stops listening, otherwise it would lay itself out again whenever a child
    // it no longer has changes size.
    LmNode* old = child->parentNode();
    if (old && old != parent)
        disconnect(child, &LmNode::sizeChanged, old, &LmNode::slotUpdateNodes);
    child->setParentNode(parent);
    child->QObject::setParent(parent);
    child->setParentItem(parent);
    // UniqueConnection makes attaching to the same parent again harmless: one size change still
    // causes one layout.
    if (parent)
        connect(child, &LmNode::sizeChanged, parent, &LmNode::slotUpdateNodes, Qt::UniqueConnection);
    // The line starts at the parent and is its child item, so it must move along with the topic.
    if (LmEdge* e = child->edge()) {
        e->setStartNode(parent);
        e->setParentItem(parent);
        e->QObject::setParent(parent);
    }
}

bool LmNode::pasteIntoNode(QDomDocument& doc, QDomElement& element)
{
    // The pasted branch will sit one level below this topic, so its own depth is counted from
    // there and refused before anything is created.
    if (!acceptNesting(element, m_hierarchy + 1))
        return false;
    LmNode* node = createNode();
    if (!node)
        return false;
    node->importItemXml(&doc, &element, QString());
    // The node is not yet adopted at this point, so a failed read is undone by deleting it.
    if (!node->importError().isEmpty()) {
        delete node;
        return false;
    }
    adoptChild(node);
    // Must follow adoptChild, because the command takes the parent from node->parentNode() when it
    // is built.
    if (LmCoreGraphicsScene* page = LmMind::pageOf(this))
        LmMind::pushStep(page, new LmMindUndoCommand(page, node, nullptr));
    // The new child may have shifted the selected box, so its delegate is told of a position
    // change and the frame is lifted above its former level.
    if (m_nodeItem && m_nodeItem->isSelected()) {
        if (LmGraphicsItemDelegate* dg = m_nodeItem->delegate()) {
            dg->itemChange(QGraphicsItem::ItemPositionHasChanged, QVariant());
            if (dg->frame())
                dg->frame()->setZValue(dg->frame()->zValue() + 100);
        }
    }
    return true;
}

void LmNode::removeNode()
{
    if (m_nodeItem && m_nodeItem->isSelected())
        m_nodeItem->setSelected(false);
    // The topic leaves its parent's list but stays in existence, hidden, so that undo can show it
    // again. The step built below reads parentNode(), which therefore has to outlive removeChild.
    if (LmNode* parent = parentNode())
        parent->removeChild(this);
    hide();
    if (m_edge)
        m_edge->hide();
    LmCoreGraphicsScene* page = LmMind::pageOf(this);
    LmMind::pushStep(page, new LmMindUndoCommand(page, nullptr, this));
}

void LmNode::setText(const QString& text)
{
    if (m_nodeItem)
        m_nodeItem->setText(text);
}

// To be called once the side already has its new state, since the step does nothing on its first
// redo.
void LmNode::pushExpandUndo(bool expanded, int side)
{
    LmCoreGraphicsScene* page = LmMind::pageOf(this);
    LmMind::pushStep(page, new LmMindUndoCommand(page, this, expanded, side));
}

void LmNode::pushAddUndo(LmNode* added)
{
    LmCoreGraphicsScene* page = LmMind::pageOf(this);
    if (page && added)
        LmMind::pushStep(page, new LmMindUndoCommand(page, added, nullptr));
}

void LmNode::enableTextEdit()
{
    if (m_nodeItem && m_nodeItem->textEdit())
        m_nodeItem->textEdit()->setIsAllowEdit(true);
}

void LmNode::selectLater()
{
    // Passing this as context drops the call if the topic is destroyed within the 10 ms; box and
    // page are looked up again because they may have gone meanwhile.
    QTimer::singleShot(10, this, [this] {
        if (m_nodeItem && LmMind::pageOf(this))
            LmMind::selectAlone(m_nodeItem);
    });
}

bool LmNode::acceptNesting(const QDomElement& element, int depth)
{
    // depth is the level at which the element would hang: at depth 3 it may nest MaxNesting - 3
    // levels further. A negative limit refuses at once, without measuring.
    const int limit = LmMind::MaxNesting - depth;
    if (limit >= 0 && LmMind::nodeNesting(element, limit) <= limit) {
        // Clears the message of an earlier refusal, since pasteIntoNode treats any text in it as a
        // failed read.
        m_importError.clear();
        return true;
    }
    m_importError = tr("The diagram nests its topics deeper than %1 levels and is not read.").arg(LmMind::MaxNesting);
    qCWarning(lmMindMapLog) << m_importError;
    return false;
}

// ---------------------------------------------------------- QGraphicsItem

QRectF LmNode::boundingRect() const
{
    // Qt caches this rectangle, so a kind whose treeRect changes has to announce it with
    // prepareGeometryChange first.
    return treeRect();
}

QPainterPath LmNode::shape() const
{
    return treeShape();
}

void LmNode::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    // Box and line are items that paint themselves; the topic only groups them.
    Q_UNUSED(painter)
    Q_UNUSED(option)
    Q_UNUSED(widget)
}

QVariant LmNode::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (LmGraphicsItemDelegate* dg = delegate())
        dg->itemChange(change, value);
    return QGraphicsItem::itemChange(change, value);
}

void LmNode::slotUpdateNodes()
{
    // While m_reading is set, the size changes of box and children cause no layout.
    if (!m_reading)
        updateNodes();
}

// ------------------------------------------------------------------ LmItem

LmItem* LmNode::deepCopy() const
{
    auto* copy = new LmNode(nullptr);
    copyItemParameters(copy);
    return copy;
}

void LmNode::copyItemParameters(LmItem* target) const
{
    // A target that is not a topic is left untouched.
    auto* other = dynamic_cast<LmNode*>(target);
    if (!other)
        return;
    other->m_hierarchy = m_hierarchy;
    other->m_topic = m_topic;
    other->setPos(pos());
    other->m_isRoot = m_isRoot;
    other->m_direction = m_direction;
    other->setZValue(zValue());
    other->setTransform(transform());
    other->setIndex(m_index);
    other->m_nodeType = m_nodeType;
    if (m_nodeItem && other->m_nodeItem) {
        m_nodeItem->copyItemParameters(other->m_nodeItem);
        other->m_nodeItem->setText(m_nodeItem->text());
    }
    // The copy refers to the same diagram as its source until setMindMapItem is called on it
    // again.
    other->setMindMapItem(mindMapItem());
    if (m_edge) {
        auto* edgeCopy = dynamic_cast<LmEdge*>(m_edge->deepCopy());
        if (edgeCopy) {
            // Owned by the copy until the copy hangs under a parent.
            edgeCopy->QObject::setParent(other);
            edgeCopy->setEndNode(other);
            edgeCopy->setDirection(m_direction);
            edgeCopy->setHierarchy(other->m_hierarchy);
        }
    }
    const QVector<QList<LmNode*>> lists = childLists();
    for (int list = 0; list < lists.size(); ++list) {
        for (const LmNode* child : lists.at(list)) {
            // deepCopy calls back into this method for the child, so its whole branch is finished
            // before it is attached. The list number keeps the side: in a mind map 0 is left and 1
            // is right.
            auto* copy = dynamic_cast<LmNode*>(child->deepCopy());
            if (!copy)
                continue;
            attachToParent(copy, other);
            other->appendCopiedChild(list, copy);
        }
    }
}

void LmNode::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!doc || !element)
        return;
    // Writes the topic's own fields, then box and line as nested elements under their export
    // names, by which importParts finds them. Children are not written here.
    exportBaseXml(doc, element, resDir);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("topic"), m_topic);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("isRoot"), m_isRoot);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("direction"), m_direction);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("hierarchy"), m_hierarchy);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("index"), m_index);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("nodeType"), m_nodeType);
    if (m_nodeItem) {
        QDomElement box;
        if (LmQtConvert::createDomElement(doc, element, box, m_nodeItem->exportName()))
            m_nodeItem->exportItemXml(doc, &box, resDir);
    }
    if (m_edge) {
        QDomElement line;
        if (LmQtConvert::createDomElement(doc, element, line, m_edge->exportName()))
            m_edge->exportItemXml(doc, &line, resDir);
    }
}

void LmNode::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element || element->isNull())
        return;
    // Only the top of a read looks at the nesting: the levels below are
    // inside what it has measured.
    if (!parentNode() && !acceptNesting(*element, 0))
        return;
    importBaseXml(doc, element);
    setHierarchy(LmQtConvert::readDomString(element, QStringLiteral("hierarchy")).toInt());
    m_topic = LmQtConvert::readDomString(element, QStringLiteral("topic"));
    bool ok = false;
    const double index = LmQtConvert::readDomString(element, QStringLiteral("index")).toDouble(&ok);
    setIndex(ok && std::isfinite(index) ? index : 0.0);
    setIsRoot(LmQtConvert::stringToBool(LmQtConvert::readDomString(element, QStringLiteral("isRoot"))));
    setDirection(LmQtConvert::readDomString(element, QStringLiteral("direction")).toInt());
    m_nodeType = LmQtConvert::readDomString(element, QStringLiteral("nodeType")).toInt();
    importParts(doc, element, resDir);
}

void LmNode::importParts(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (m_nodeItem) {
        // An element without a box or line entry leaves that part as it was created.
        QDomElement box = element->firstChildElement(m_nodeItem->exportName());
        if (!box.isNull())
            m_nodeItem->importItemXml(doc, &box, resDir);
        // A box shows whenever its topic does; lessons saved by earlier
        // versions marked the boxes under a collapsed branch as hidden.
        m_nodeItem->setVisible(true);
    }
    if (m_edge) {
        QDomElement line = element->firstChildElement(m_edge->exportName());
        if (!line.isNull())
            m_edge->importItemXml(doc, &line, resDir);
    }
}

QString LmNode::exportName() const
{
    return QString::fromLatin1(LmItemKind::MindNodeElement);
}

LmCoreGraphicsScene* LmNode::scene() const
{
    // QGraphicsItem::scene() is not virtual, so this version is chosen only when called through an
    // LmNode; a QGraphicsItem pointer gets Qt's own.
    return LmMind::pageOf(this);
}
