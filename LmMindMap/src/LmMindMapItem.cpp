/*
 * Holds one tree of topics as a single board item and keeps a chosen point of it fixed on the
 * page. A tree arrives in one of four ways: newly made, read from XML, pasted or copied; each ends
 * with m_root set, its sizeChanged signal connected to applyAnchor and the anchor computed. From
 * then on a change of size moves the item to suit the anchor, while a move of the item recomputes
 * the anchor. The item paints nothing itself.
 */
#include "LmMindMapItem.h"

#include "LmMindMapGlobal.h"
#include "LmFishNode.h"
#include "LmMindNode.h"
#include "LmOrganizationNode.h"
#include "LmNodeItem.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsItemDelegate.h"
#include "LmQtConvert.h"

#include <QDomDocument>
#include <QTimer>

LmMindMapItem::LmMindMapItem()
{
    setDelegate(new LmGraphicsItemDelegate(this, nullptr, 0));
    const QUuid id = QUuid::createUuid();
    setUuid(id);
    setData(LmDataKind, LmKindBoardItem);
    // Without this flag Qt does not report position changes to itemChange, and the anchor would
    // stay behind when the diagram is moved.
    setFlag(ItemSendsGeometryChanges, true);
    setFlag(ItemIsSelectable, true);
    for (int key : {LmDataResizable, LmDataHasFrame, LmDataMovable, LmDataSelectable})
        setData(key, true);
    setAcceptTouchEvents(true);
    setAcceptDrops(true);
    setSupportPropertyPageType(0x4000);
    setCommonRightMenuType(commonRightMenuType() & ~0x8000);
    // Stands in for the tree's size until there is a central topic: 168 x 55, or 137 x 46 in
    // class.
    m_size = QSize(int(LmMind::defaultNodeWidth()) + 20, int(LmMind::defaultNodeHeight()));
}

LmMindMapItem::~LmMindMapItem() = default;

LmNode* LmMindMapItem::makeNode(int kind)
{
    switch (kind) {
    case LmMind::KindMindMap:
        return new LmMindNode(nullptr);
    case LmMind::KindOrganization:
        return new LmOrganizationNode(nullptr);
    case LmMind::KindFishbone:
        return new LmFishNode(nullptr);
    default:
        qCWarning(lmMindMapLog) << "diagram kind" << kind << "is not drawn on this board";
        return nullptr;
    }
}

bool LmMindMapItem::createRoot(int kind, bool loading)
{
    LmNode* node = makeNode(kind);
    if (!node)
        return false;
    node->setParentItem(this);
    node->QObject::setParent(this);
    m_root = node;
    node->setMindMapItem(this);
    node->setIsRoot(true);
    // The default branches are left out when loading, or they would mix with the branches read
    // from the file.
    if (!loading)
        node->initDefaultChildren();
    node->setPos(10, 0);
    prepareGeometryChange();
    const QRectF b = boundingRect();
    // Half the size back from the origin: a diagram of 200 x 100 goes to (-100, -50). The branches
    // have to exist by now, since they count in the size.
    setPos(-b.width() / 2, -b.height() / 2);
    node->updateNodes();
    computeAnchor();
    // Connected after the first layout, so that the layout does not move the diagram to an anchor
    // not yet computed. The unique connection keeps a topic that is set twice from calling
    // applyAnchor twice.
    connect(node, &LmNode::sizeChanged, this, &LmMindMapItem::applyAnchor, Qt::UniqueConnection);
    return true;
}

void LmMindMapItem::setRootNode(LmNode* node)
{
    m_root = node;
    if (!node)
        return;
    computeAnchor();
    connect(node, &LmNode::sizeChanged, this, &LmMindMapItem::applyAnchor, Qt::UniqueConnection);
}

LmNode* LmMindMapItem::rootNode() const
{
    return m_root.data();
}

// The inverse of applyAnchor: both must use the same point for each kind, or the diagram would
// jump at its next change of size.
void LmMindMapItem::computeAnchor()
{
    if (!m_root)
        return;
    const QPointF p = pos();
    const QRectF b = boundingRect();
    const QRectF r = m_root->nodeRect();
    switch (m_root->nodeType()) {
    case LmMind::KindOrganization:
        m_anchor = QPointF(p.x() + b.width() / 2, p.y());
        break;
    case LmMind::KindFishbone:
        m_anchor = QPointF(p.x(), p.y() + r.center().y());
        break;
    default:
        m_anchor = QPointF(p.x() + r.x() + r.width() / 2, p.y() + b.height() / 2);
        break;
    }
}

void LmMindMapItem::applyAnchor()
{
    if (!m_root)
        return;
    prepareGeometryChange();
    const QRectF b = boundingRect();
    const QRectF r = m_root->nodeRect();
    QPointF p;
    switch (m_root->nodeType()) {
    case LmMind::KindOrganization:
        p = QPointF(m_anchor.x() - b.width() / 2, m_anchor.y());
        break;
    case LmMind::KindFishbone:
        p = QPointF(m_anchor.x(), m_anchor.y() - r.center().y());
        break;
    default:
        // Say the anchor is at x 8 and the central box, 148 wide, moves from x 34 to 84 because
        // the left side grew: the item goes from 8 - 34 - 74 = -100 to 8 - 84 - 74 = -150, and the
        // box stays where it was on the page.
        p = QPointF(m_anchor.x() - r.x() - r.width() / 2, m_anchor.y() - b.height() / 2);
        break;
    }
    // setPos comes back through itemChange, which recomputes m_anchor from the new position, so
    // the value is saved first.
    const QPointF kept = m_anchor;
    setPos(p);
    // Moving here follows the anchor; it does not move it.
    m_anchor = kept;
}

// Unlike createRoot this leaves the item's own position alone. The topic is turned into a root
// before the layout, because a central topic is spaced differently from a branch.
void LmMindMapItem::adoptRoot(LmNode* node)
{
    node->setParentItem(this);
    node->QObject::setParent(this);
    m_root = node;
    node->setMindMapItem(this);
    node->becomeRoot();
    node->setIsRoot(true);
    node->setPos(10, 0);
    node->updateNodes();
    connect(node, &LmNode::sizeChanged, this, &LmMindMapItem::applyAnchor, Qt::UniqueConnection);
    // The anchor of a pasted branch is where it lands, so that its next
    // growth keeps it there.
    computeAnchor();
}

bool LmMindMapItem::pasteItem(QDomDocument& doc, QDomElement& element)
{
    // A whole diagram carries "type"; a single branch carries "nodeType" and becomes the central
    // topic of this diagram. A missing "nodeType" reads as 0, a mind map.
    if (!LmQtConvert::readDomString(element, QStringLiteral("type")).isEmpty()) {
        importItemXml(&doc, &element, QString());
        return m_importError.isEmpty();
    }
    const int kind = LmQtConvert::readDomString(element, QStringLiteral("nodeType")).toInt();
    LmNode* node = makeNode(kind);
    if (!node)
        return false;
    node->importItemXml(&doc, &element, QString());
    // The refused node has no parent yet, so nothing else would delete it.
    if (!node->importError().isEmpty()) {
        m_importError = node->importError();
        delete node;
        return false;
    }
    adoptRoot(node);
    return true;
}

QRectF LmMindMapItem::boundingRect() const
{
    if (!m_root)
        return QRectF(QPointF(0, 0), QSizeF(m_size));
    // The extra 20 units lie on the right and at the bottom only.
    return m_root->mapRectToParent(m_root->boundingRect()).adjusted(0, 0, 20, 20);
}

QPainterPath LmMindMapItem::shape() const
{
    if (!m_root)
        return QGraphicsItem::shape();
    return m_root->mapToParent(m_root->treeShape());
}

void LmMindMapItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    // Nothing to draw: the topics and lines are child items and paint themselves.
    Q_UNUSED(painter)
    Q_UNUSED(option)
    Q_UNUSED(widget)
}

QVariant LmMindMapItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Until a root is set there is no anchor to keep, so early moves are ignored.
    if (change == ItemPositionHasChanged && m_root)
        computeAnchor();
    if (LmGraphicsItemDelegate* dg = delegate())
        dg->itemChange(change, value);
    // A topic's position is relative to its parent, so Qt reports no position change to it when
    // the whole diagram moves. The delegates of selected topics are told here instead.
    if (change == ItemPositionHasChanged) {
        if (LmCoreGraphicsScene* page = LmMind::pageOf(this)) {
            const QList<QGraphicsItem*> selected = page->selectedItems();
            for (QGraphicsItem* item : selected) {
                auto* box = item->type() == LmItemKind::MindNodeItem ? dynamic_cast<LmNodeItem*>(item) : nullptr;
                if (box && box->delegate())
                    box->delegate()->itemChange(ItemPositionHasChanged, QVariant());
            }
        }
    }
    if (change == ItemSceneHasChanged && m_root && LmMind::pageOf(this)) {
        // Lays the tree out again 200 ms after the item enters a page. The timer dies with the
        // diagram, and the QPointer covers a root that is deleted or replaced in the meantime.
        QPointer<LmNode> root = m_root;
        QTimer::singleShot(200, this, [root] {
            if (root)
                root->updateNodes();
        });
    }
    LmGraphicsItem::itemChange(change, value);
    return QGraphicsItem::itemChange(change, value);
}

LmItem* LmMindMapItem::deepCopy() const
{
    auto* copy = new LmMindMapItem;
    LmItem::copyItemParameters(copy);
    copyItemParameters(copy);
    return copy;
}

void LmMindMapItem::copyItemParameters(LmItem* target) const
{
    auto* other = dynamic_cast<LmMindMapItem*>(target);
    if (!other || !m_root)
        return;
    // The target normally has no root yet, so this move computes no anchor; setRootNode at the end
    // takes it from the copied position and the copied tree.
    other->setPos(pos());
    other->setTransform(transform());
    other->setZValue(zValue());
    auto* copy = dynamic_cast<LmNode*>(m_root->deepCopy());
    if (!copy)
        return;
    copy->setParentItem(other);
    copy->QObject::setParent(other);
    copy->setPos(m_root->pos());
    copy->setMindMapItem(other);
    other->prepareGeometryChange();
    other->setRootNode(copy);
}

void LmMindMapItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!doc || !element)
        return;
    // The base data is written even for a diagram without a central topic; the kind and the tree
    // then stay out.
    exportBaseXml(doc, element, resDir);
    if (!m_root)
        return;
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("type"), m_root->nodeType());
    QDomElement node;
    if (LmQtConvert::createDomElement(doc, element, node, m_root->exportName()))
        m_root->exportItemXml(doc, &node, resDir);
}

void LmMindMapItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    m_importError.clear();
    if (!element || element->isNull())
        return;
    const int kind = LmQtConvert::readDomString(element, QStringLiteral("type")).toInt();
    // An existing root is kept along with its kind; the "type" read from the file counts only when
    // the root has to be made.
    if (!m_root && !createRoot(kind, true)) {
        m_importError = tr("This kind of diagram is not drawn on this board.");
        return;
    }
    // One diagram has one central topic: the first "node" is it.
    QDomElement node = element->firstChildElement(m_root->exportName());
    if (!node.isNull()) {
        m_root->importItemXml(doc, &node, resDir);
        m_importError = m_root->importError();
    }
    importBaseXml(doc, element);
    // Taken last, so that the anchor fits the position and size left by everything read above.
    computeAnchor();
}

QString LmMindMapItem::exportName() const
{
    return QString::fromLatin1(LmItemKind::MindMapElement);
}

LmCoreGraphicsScene* LmMindMapItem::scene() const
{
    return LmMind::pageOf(this);
}

QString LmMindMapItem::animationTypeName() const
{
    return tr("MindMap");
}
