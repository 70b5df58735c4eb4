/*
 * Draws the branch between two topics and stores it with the page. The size, the direction and the
 * flags are the source; updatePath() derives m_path from them in local coordinates, and painting
 * and hit testing use that cached path. The setters call the virtual updatePath(), so a subclass
 * can give the same values another form. Copying and XML import go through these setters too,
 * where setUpward() has to come before setStraight().
 */
#include "LmEdge.h"

#include "LmMindMapGlobal.h"
#include "LmNode.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsItemDelegate.h"
#include "LmQtConvert.h"

#include <QCursor>
#include <QPainter>
#include <cmath>

namespace {

// A quadratic curve from s to e that leaves s vertically and enters e
// horizontally.
void curve(QPainterPath& path, const QPointF& s, const QPointF& e)
{
    path.moveTo(s);
    // The control point is the corner below or above s: from (0, 40) to (100, 0) it is (0, 0), so
    // the curve climbs first and then turns right.
    path.quadTo(QPointF(s.x(), e.y()), e);
}

} // namespace

LmEdge::LmEdge(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    setDelegate(new LmGraphicsItemDelegate(this, nullptr, 0x10A0));
    const QUuid id = QUuid::createUuid();
    setUuid(id);
    setData(LmDataKind, LmKindBoardItem);
    setData(LmDataHasFrame, false);
    setData(LmDataNoHandles, true);
    setFlag(ItemSendsGeometryChanges, true);
    setFlag(ItemIsSelectable, false);
    setCursor(Qt::SizeAllCursor);
}

LmEdge::~LmEdge() = default;

// y grows downwards, so an upward branch to the right runs from the bottom left corner to the top
// right one. DirLeft mirrors this, starting at the right edge.
void LmEdge::updatePath()
{
    const qreal w = m_size.width();
    const qreal h = m_size.height();
    QPainterPath path;
    switch (m_direction) {
    case LmMind::DirRight:
        if (m_straight) {
            path.moveTo(0, h / 2);
            path.lineTo(w, h / 2);
        } else if (m_upward) {
            curve(path, QPointF(0, h), QPointF(w, 0));
        } else {
            curve(path, QPointF(0, 0), QPointF(w, h));
        }
        break;
    case LmMind::DirLeft:
        if (m_straight) {
            path.moveTo(0, h / 2);
            path.lineTo(w, h / 2);
        } else if (m_upward) {
            curve(path, QPointF(w, h), QPointF(0, 0));
        } else {
            curve(path, QPointF(w, 0), QPointF(0, h));
        }
        break;
    case LmMind::DirBottom:
        // The child sits straight below the parent, with no room for an elbow and its 10 pixel
        // corner.
        if (w <= 2) {
            path.moveTo(w / 2, 0);
            path.lineTo(w / 2, h);
        } else if (m_leftward) {
            path.moveTo(w, 0);
            path.lineTo(w, h / 2);
            path.lineTo(10, h / 2);
            // Rounds the corner from the top of the 10 x 10 box to its left side. With a size of
            // 100 x 40 the line runs (100, 0), (100, 20), (5, 20), then the arc to (0, 25) and
            // down to (0, 40).
            path.arcTo(QRectF(0, h / 2, 10, 10), 90, 90);
            path.lineTo(0, h);
        } else {
            path.moveTo(0, 0);
            path.lineTo(0, h / 2);
            path.lineTo(w - 10, h / 2);
            // The negative sweep turns clockwise, from the top of the box to its right side.
            path.arcTo(QRectF(w - 10, h / 2, 10, 10), 90, -90);
            path.lineTo(w, h);
        }
        break;
    // Other directions leave the path empty, so the setters' shortcut does not apply and each call
    // rebuilds.
    default:
        break;
    }
    m_path = path;
}

// Each setter rebuilds the path only when it changes something: a layout
// sets every branch's values again on every pass.

void LmEdge::setDirection(const int& direction)
{
    // The empty check lets a first call with the default value still build the path, as the
    // constructor does not.
    if (direction == m_direction && !m_path.isEmpty())
        return;
    m_direction = direction;
    updatePath();
    update();
}

// The path built here ignores the hierarchy, but LmFishEdge chooses its shape by it. No repaint is
// requested; callers that need one call update().
void LmEdge::setHierarchy(int hierarchy)
{
    if (hierarchy == m_hierarchy && !m_path.isEmpty())
        return;
    m_hierarchy = hierarchy;
    updatePath();
}

void LmEdge::setUpward(bool upward)
{
    // An unchanged value still has work to do while straight is set, because this call also clears
    // that flag.
    if (upward == m_upward && !m_straight && !m_path.isEmpty())
        return;
    m_upward = upward;
    m_straight = false;
    updatePath();
}

void LmEdge::setStraight(bool straight)
{
    if (straight == m_straight && !m_path.isEmpty())
        return;
    m_straight = straight;
    updatePath();
}

void LmEdge::setLeftward(bool leftward)
{
    if (leftward == m_leftward && !m_path.isEmpty())
        return;
    m_leftward = leftward;
    updatePath();
    update();
}

void LmEdge::setEdgeSize(const QSize& size)
{
    if (size == m_size && !m_path.isEmpty())
        return;
    // boundingRect() is computed from m_size, so the scene must be told before the size changes,
    // or its index keeps the old rectangle.
    prepareGeometryChange();
    m_size = size;
    updatePath();
    update();
}

void LmEdge::setEdgeSize(int width, int height)
{
    setEdgeSize(QSize(width, height));
}

// The given path lasts only until the next updatePath().
void LmEdge::setPath(const QPainterPath& path)
{
    m_path = path;
    update();
}

void LmEdge::setStartNode(LmNode* node)
{
    m_startNode = node;
}

LmNode* LmEdge::startNode() const
{
    // The QPointer turns null once the node is deleted, so callers must check the result; the same
    // holds for endNode().
    return m_startNode.data();
}

void LmEdge::setEndNode(LmNode* node)
{
    m_endNode = node;
    if (!node)
        return;
    node->setEdge(this);
    // Taken once from the node's present z value: a node at 5 puts the branch at -95. A later
    // change of the node's z is not followed.
    setZValue(node->zValue() - 100);
}

LmNode* LmEdge::endNode() const
{
    return m_endNode.data();
}

QRectF LmEdge::boundingRect() const
{
    return QRectF(QPointF(0, 0), QSizeF(m_size));
}

QPainterPath LmEdge::shape() const
{
    return m_path;
}

void LmEdge::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QBrush(QColor(QStringLiteral("#E78080"))), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // Keeps the area between the curve and its chord from being filled.
    painter->setBrush(Qt::transparent);
    painter->drawPath(m_path);
    painter->restore();
}

// The copy has its own uuid, no parent and no start or end node; the caller has to place and
// connect it.
LmItem* LmEdge::deepCopy() const
{
    auto* copy = new LmEdge(nullptr);
    copyItemParameters(copy);
    return copy;
}

void LmEdge::copyItemParameters(LmItem* target) const
{
    auto* other = dynamic_cast<LmEdge*>(target);
    if (!other)
        return;
    other->setPos(pos());
    other->setEdgeSize(m_size);
    other->setUpward(m_upward);
    // Must follow setUpward(), which clears the straight flag.
    other->setStraight(m_straight);
    other->setTransform(transform());
    other->setZValue(zValue());
    other->setHierarchy(m_hierarchy);
    other->setDirection(m_direction);
    // Setters that found their value unchanged returned without a repaint, so one is requested
    // here.
    other->update();
}

// The element names differ from the members: isTop holds the upward flag and isMid the straight
// one. importItemXml() reads the same names, so both methods must change together.
void LmEdge::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!doc || !element)
        return;
    exportBaseXml(doc, element, resDir);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("size"), QSizeF(m_size));
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("hierarchy"), m_hierarchy);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("isTop"), m_upward);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("isMid"), m_straight);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("direction"), m_direction);
}

void LmEdge::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    Q_UNUSED(resDir)
    if (!element || element->isNull())
        return;
    importBaseXml(doc, element);
    const QSizeF size = LmQtConvert::stringToSizeF(LmQtConvert::readDomString(element, QStringLiteral("size")));
    // A size out of any page's reach is read as no size at all.
    const bool sane = size.isValid() && size.width() < 1e6 && size.height() < 1e6;
    // toSize() rounds to whole pixels, so 120.6 x 40.2 becomes 121 x 40; the upper limit also
    // keeps the numbers within the range of int.
    setEdgeSize(sane ? size.toSize() : QSize(0, 0));
    // toInt() gives 0 for missing or unreadable text, here and for the direction.
    setHierarchy(LmQtConvert::readDomString(element, QStringLiteral("hierarchy")).toInt());
    setUpward(LmQtConvert::stringToBool(LmQtConvert::readDomString(element, QStringLiteral("isTop"))));
    // Read after isTop, since setUpward() would wipe the flag again.
    setStraight(LmQtConvert::stringToBool(LmQtConvert::readDomString(element, QStringLiteral("isMid"))));
    setDirection(LmQtConvert::readDomString(element, QStringLiteral("direction")).toInt());
    update();
}

// LmFishEdge inherits this name, so its branches are written under it as well.
QString LmEdge::exportName() const
{
    return QString::fromLatin1(LmItemKind::MindEdgeElement);
}

// QGraphicsItem::scene() is not virtual; this hides it for callers holding an LmEdge, while a
// QGraphicsItem pointer still yields the plain scene.
LmCoreGraphicsScene* LmEdge::scene() const
{
    return LmMind::pageOf(this);
}
