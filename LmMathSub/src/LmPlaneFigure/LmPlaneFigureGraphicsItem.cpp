/*
 * Keeps a flat figure as a list of points in item coordinates and derives the selection rectangle,
 * the bounds and the frame margins from it, in that order, through updateGeometry(),
 * updateBoundingRect() and updateFrame(). A handle drag writes its point straight into the list,
 * and the finished drag becomes an undo command that sets the point again through setParameter().
 * Loading first sets the kind up, then reads the saved attributes, then recomputes the geometry,
 * because the set-up decides how many points are read. Copying and resizing write the points and
 * rectangles directly instead.
 */
#include "LmPlaneFigureGraphicsItem.h"
#include "LmPlaneFigureItemDelegate.h"
#include "LmPlaneFigureItems.h"

#include "LmMathSubLog.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsDelegateFrame.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsView.h"
#include "LmItemKinds.h"
#include "LmQtConvert.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QPainter>
#include <QPolygonF>
#include <QUuid>

#include <cmath>

namespace {

// A value that cannot be converted gives an invalid QColor; a colour name such as "#ff0000" is
// converted by Qt.
QColor toColor(const QVariant& value)
{
    if (value.userType() == QMetaType::QColor)
        return value.value<QColor>();
    return value.canConvert<QColor>() ? value.value<QColor>() : QColor();
}

// A stored Qt::PenStyle passes as it is. Anything else must read as a number from 0 (NoPen) to 6
// (CustomDashLine): 2 gives DashLine, while 7 or plain text gives NoPen.
Qt::PenStyle toPenStyle(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<Qt::PenStyle>())
        return value.value<Qt::PenStyle>();
    bool ok = false;
    const int v = value.toInt(&ok);
    return ok && v >= Qt::NoPen && v <= Qt::CustomDashLine ? Qt::PenStyle(v) : Qt::NoPen;
}

// 1 - alpha of a colour; the colour keeps 16 bits of alpha, so four
// decimals give back what was set.
double transparencyOf(const QColor& color)
{
    // An alpha set to 0.7 may come back as about 0.700008; the difference times 10000 is 2999.92,
    // which rounds to 3000 and gives 0.3 again.
    return qRound((1.0 - color.alphaF()) * 10000.0) / 10000.0;
}

} // namespace

LmPlaneFigureGraphicsItem::LmPlaneFigureGraphicsItem(QGraphicsItem* parent)
    : LmMathGraphicsItem(nullptr), QGraphicsItem(parent)
{
    m_pen = QPen(QBrush(Qt::black), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    setData(LmDataKind, LmKindBoardItem);
    setData(LmDataHasFrame, true);
    setData(LmDataResizable, true);
    setData(LmDataMovable, true);
    setData(LmDataSelectable, true);
    // Without ItemSendsGeometryChanges Qt would not report moves and transforms to itemChange(),
    // and the delegate could not keep the drag handles on their points.
    setFlags(ItemIsSelectable | ItemSendsGeometryChanges);
    setUuid(QUuid::createUuid());
    setSupportPropertyPageType(0x8002);
}

LmPlaneFigureGraphicsItem::~LmPlaneFigureGraphicsItem() = default;

// Colour and style only need a repaint, but the pen width and the points also change the bounds,
// so those keys go through updateGeometry(). Unknown keys are ignored.
void LmPlaneFigureGraphicsItem::setParameter(const QString& key, QVariant value)
{
    if (key == QLatin1String("isDraw")) {
        m_drawn = value.toBool();
        update();
    } else if (key == QLatin1String("showAngle")) {
        m_showAngle = value.toBool();
        // The angle button shows what the figure does, however it changed
        // (the button, the frame of several items, undo or redo).
        if (auto* dg = dynamic_cast<LmPlaneFigureItemDelegate*>(delegate()))
            dg->syncAngleButton();
    } else if (key == QLatin1String("penColor")) {
        m_pen.setColor(toColor(value));
        update();
    } else if (key == QLatin1String("penWidth")) {
        m_pen.setWidth(value.toInt());
        updateGeometry();
    } else if (key == QLatin1String("penStyle")) {
        m_pen.setStyle(toPenStyle(value));
        update();
    } else if (key == QLatin1String("changHandlePos")) {
        const QVariantMap map = value.toMap();
        // A map without an index yields -1 and so changes no point.
        const int index = map.value(QStringLiteral("index"), -1).toInt();
        const QPointF pos = map.value(QStringLiteral("pos")).toPointF();
        // A NaN or infinite coordinate is refused here, since it would spread into the selection
        // rectangle and the bounds.
        if (index >= 0 && index < m_points.size() && std::isfinite(pos.x()) && std::isfinite(pos.y()))
            m_points[index] = pos;
        updateGeometry();
    } else if (key == QLatin1String("adjustSize")) {
        m_adjustSize = value.toBool();
    }
}

QVariant LmPlaneFigureGraphicsItem::parameter(const QString& key) const
{
    if (key == QLatin1String("pen"))
        return QVariant::fromValue(m_pen);
    if (key == QLatin1String("brushColor"))
        return m_brushColor;
    if (key == QLatin1String("isDraw"))
        return m_drawn;
    if (key == QLatin1String("showAngle"))
        return m_showAngle;
    // False here and -1 for "lineStyle" below make the delegate leave out the angle and line style
    // buttons; a kind that offers them has to answer these keys itself.
    if (key == QLatin1String("hasAngleTipItem"))
        return false;
    if (key == QLatin1String("lineStyle"))
        return -1;
    if (key == QLatin1String("penColor"))
        return m_pen.color();
    if (key == QLatin1String("penWidth"))
        return m_pen.width();
    if (key == QLatin1String("penStyle"))
        return QVariant::fromValue(m_pen.style());
    if (key == QLatin1String("showHandleBySelect"))
        return m_showHandleBySelect;
    // An unknown key gives an invalid QVariant, which callers read as false or 0.
    return QVariant();
}

// The margins are half the pen width, 2 for a pen of 4, which is the amount by which the bounds
// extend past the selection rectangle on each side. Does nothing while there is no delegate or
// frame.
void LmPlaneFigureGraphicsItem::updateFrame()
{
    LmGraphicsItemDelegate* dg = delegate();
    if (!dg || !dg->frame())
        return;
    const double m = m_pen.widthF() * 0.5;
    dg->frame()->setFrameMargins(m, m, m, m);
}

// The base figure offers no editable points, so a kind that does must override this and return its
// handles in the order of the points.
QList<LmHandleEllipseItem*> LmPlaneFigureGraphicsItem::createHandles()
{
    return {};
}

// Takes the extent of the points, widened to the delegate's minimum size around the same centre.
// Must run after a change of the points or the pen width, or the bounds stay at their old values.
void LmPlaneFigureGraphicsItem::updateGeometry()
{
    const QRectF r = QPolygonF(m_points).boundingRect();
    QSizeF min(0, 0);
    if (delegate())
        min = delegate()->getMinSize();
    QRectF m(QPointF(0, 0), min);
    m.moveCenter(r.center());
    QRectF s = r.united(m);
    // united() drops an empty rectangle: keep the points' extent either way.
    if (r.isNull() && m.isNull())
        s = QRectF(r.center(), QSizeF(0, 0));
    // Keeps a flat figure selectable: with no minimum size, the points (0,0) and (100,0) give a
    // rectangle of height 0, which grows by 5 on each side to (-5,-5) with size 110 x 10.
    if (s.width() < 5 || s.height() < 5)
        s.adjust(-5, -5, 5, 5);
    m_selectRect = s;
    updateBoundingRect();
}

void LmPlaneFigureGraphicsItem::updateBoundingRect()
{
    // Qt requires this call before the value returned by boundingRect() changes; otherwise the
    // scene's index goes stale and old pixels may remain.
    prepareGeometryChange();
    const double w = m_pen.widthF();
    const QRectF s = m_selectRect;
    // Half the pen width goes on each side, because a stroke is centred on its line: (-5,-5) with
    // size 110 x 10 and a pen of 4 becomes (-7,-7) with size 114 x 14.
    const QRectF b(s.left() - w / 2, s.top() - w / 2, s.width() + w, s.height() + w);
    // A rectangle without a positive width and height leaves the former bounds and frame margins
    // in place.
    if (b.isValid()) {
        m_boundingRect = b.normalized();
        updateFrame();
    }
}

// Makes a handle without a parent item; the delegate attaches it to the frame later. The lambdas
// may hold the plain pointer because their connections end when the handle, as the sender, is
// destroyed.
LmHandleEllipseItem* LmPlaneFigureGraphicsItem::createHandle(int index, bool visible)
{
    auto* handle = new LmHandleEllipseItem(nullptr);
    handle->setHandleData(index, visible);
    handle->setDragAxis(0);
    // The direct connection moves the point and renews the bounds before the handle's signal
    // returns, so the figure follows the drag step by step.
    connect(handle, &LmHandleEllipseItem::sigItemWillDragMoveToPoint, this,
            [this, handle](QPointF pos) {
                moveHandle(handle, pos);
                updateGeometry();
            },
            Qt::DirectConnection);
    connect(handle, &LmHandleEllipseItem::sigItemDragOver, this, [this, handle]() { pushHandleMove(handle); });
    return handle;
}

// Goes by way of scene coordinates, and a handle without a parent is taken to be in them already.
// With the parent at scene (100,50) and the figure at (90,40), both unrotated and unscaled, (5,5)
// becomes (105,55) in the scene and (15,15) in the item.
QPointF LmPlaneFigureGraphicsItem::handleToItem(const LmHandleEllipseItem* handle, const QPointF& pos) const
{
    const QGraphicsItem* parent = handle ? handle->parentItem() : nullptr;
    return mapFromScene(parent ? parent->mapToScene(pos) : pos);
}

QPointF LmPlaneFigureGraphicsItem::itemToHandle(const LmHandleEllipseItem* handle, const QPointF& pos) const
{
    const QGraphicsItem* parent = handle ? handle->parentItem() : nullptr;
    const QPointF scenePos = mapToScene(pos);
    return parent ? parent->mapFromScene(scenePos) : scenePos;
}

// Moves the handle and its point together but leaves the bounds alone, so the caller has to run
// updateGeometry() afterwards.
void LmPlaneFigureGraphicsItem::moveHandle(LmHandleEllipseItem* handle, const QPointF& pos)
{
    if (!handle)
        return;
    QPointF p = pos;
    // Axis 1 keeps the handle's y and axis 2 its x, measured in the parent's coordinates; other
    // values leave both free. The old position is needed here, so this comes before setPos().
    if (handle->dragAxis() == 1)
        p.setY(handle->pos().y());
    else if (handle->dragAxis() == 2)
        p.setX(handle->pos().x());
    handle->setPos(p);
    const int index = handle->data(LmHandleEllipseItem::IndexKey).toInt();
    if (index >= 0 && index < m_points.size())
        m_points[index] = handleToItem(handle, p);
}

// Both ends of the drag are stored in item coordinates, so the step stays right when the figure or
// its frame is moved later. Without a page or view the point keeps its new place, but there is no
// undo step.
void LmPlaneFigureGraphicsItem::pushHandleMove(LmHandleEllipseItem* handle)
{
    if (!handle)
        return;
    auto* page = dynamic_cast<LmCoreGraphicsScene*>(QGraphicsItem::scene());
    LmGraphicsView* view = page ? page->getView() : nullptr;
    if (!view)
        return;
    auto* command = new LmPlaneFigureUndoCommand;
    command->setHandleMove(this, handle->data(LmHandleEllipseItem::IndexKey).toInt(),
                           handleToItem(handle, handle->pressPos()), handleToItem(handle, handle->pos()));
    view->pushUndoCommand(command, true);
}

// The order is that of the points, and the delegate relies on it to match handle i with position
// i.
QList<QPointF> LmPlaneFigureGraphicsItem::handleScenePositions() const
{
    QList<QPointF> list;
    for (const QPointF& p : m_points)
        list << mapToScene(p);
    return list;
}

void LmPlaneFigureGraphicsItem::writeFigureAttributes(QDomElement& element) const
{
    element.setAttribute(QStringLiteral("selectRect"), LmQtConvert::rectFToString(m_selectRect));
    element.setAttribute(QStringLiteral("pen"), LmQtConvert::penToString(m_pen));
    element.setAttribute(QStringLiteral("brushColor"), LmQtConvert::colorToString(m_brushColor));
    element.setAttribute(QStringLiteral("isDraw"), LmQtConvert::boolToString(m_drawn));
    element.setAttribute(QStringLiteral("showAngleTip"), LmQtConvert::boolToString(m_showAngle));
    // What is saved is the transparency, not the alpha: a pen with alpha 0.75 is written as 0.25,
    // and reading subtracts it from 1 again.
    element.setAttribute(QStringLiteral("penAlphaf"), QString::number(transparencyOf(m_pen.color())));
    QStringList parts;
    parts.reserve(m_points.size());
    for (const QPointF& p : m_points)
        parts << LmQtConvert::pointFToString(p);
    element.setAttribute(QStringLiteral("handlePos"), parts.join(QLatin1Char('^')));
}

// Stops after count parts, so "1,2^3,4^5,6" read for 2 points gives (1,2) and (3,4), while
// "1,2^3,4" read for 3 fails. The output is written only on success, so the caller's points
// survive a bad text. A count of 0 succeeds with an empty list.
bool LmPlaneFigureGraphicsItem::parsePoints(const QString& text, int count, QVector<QPointF>* out)
{
    // Walks the parts without splitting the whole text: a saved text may
    // hold far more parts than any figure uses.
    QVector<QPointF> points;
    points.reserve(qMax(0, count));
    int from = 0;
    while (points.size() < count) {
        const int at = text.indexOf(QLatin1Char('^'), from);
        const QString part = text.mid(from, at < 0 ? -1 : at - from);
        const QStringList xy = part.split(QLatin1Char(','));
        bool okX = false, okY = false;
        const double x = xy.size() == 2 ? xy.at(0).trimmed().toDouble(&okX) : 0.0;
        const double y = xy.size() == 2 ? xy.at(1).trimmed().toDouble(&okY) : 0.0;
        if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y))
            return false;
        points << QPointF(x, y);
        if (at < 0)
            break;
        from = at + 1;
    }
    if (points.size() < count)
        return false;
    if (out)
        *out = points;
    return true;
}

void LmPlaneFigureGraphicsItem::readFigureAttributes(const QDomElement& element)
{
    m_selectRect = LmQtConvert::stringToRectF(element.attribute(QStringLiteral("selectRect"), QString()));
    m_pen = LmQtConvert::stringToPen(element.attribute(QStringLiteral("pen"), QString()));
    m_brushColor = LmQtConvert::stringToColor(element.attribute(QStringLiteral("brushColor"), QString()));
    m_drawn = LmQtConvert::stringToBool(element.attribute(QStringLiteral("isDraw"), QString()));
    m_showAngle = LmQtConvert::stringToBool(element.attribute(QStringLiteral("showAngleTip"), QString()));
    QColor c = m_pen.color();
    const double r = element.attribute(QStringLiteral("penAlphaf"), QString()).toDouble();
    // A missing or unreadable attribute counts as 0 and gives an opaque pen. This has to follow
    // the reading of the pen, whose colour it adjusts.
    c.setAlphaF(qBound(0.0, 1.0 - (std::isfinite(r) ? r : 0.0), 1.0));
    m_pen.setColor(c);
    QVector<QPointF> points;
    // By default pointCount() is the number of points the figure holds now, so the set-up must
    // have filled them before this runs.
    if (parsePoints(element.attribute(QStringLiteral("handlePos"), QString()), pointCount(), &points)) {
        m_points = points;
    } else if (element.hasAttribute(QStringLiteral("handlePos"))) {
        // Shown with the default points; the lesson's are kept.
        qCWarning(lmMathLog) << "plane figure" << type() << ": unusable handlePos, the default points stay";
        keepElementRead(element, tr("A figure's points cannot be shown; it shows its first points."));
    }
}

// Only stores the points; the rectangles follow at the next updateGeometry().
void LmPlaneFigureGraphicsItem::setPointsChecked(const QVector<QPointF>& points)
{
    m_points = points;
}

QRectF LmPlaneFigureGraphicsItem::boundingRect() const
{
    return m_boundingRect;
}

void LmPlaneFigureGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->fillRect(m_boundingRect, Qt::red);
}

QString LmPlaneFigureGraphicsItem::animationTypeName() const
{
    return QCoreApplication::translate("QObject", "PlaneFigureGraphics");
}

QMap<int, QVariant> LmPlaneFigureGraphicsItem::getLmPropertys() const
{
    QMap<int, QVariant> map;
    for (int id : {10001, 10002, 10003, 10004})
        map.insert(id, getLmProperty(id));
    map.insert(10006, true);
    return map;
}

QVariant LmPlaneFigureGraphicsItem::getLmProperty(const int& id) const
{
    switch (id) {
    case 10001: return QVariant::fromValue(m_pen.style());
    case 10002: return m_pen.color();
    case 10003: return m_pen.width();
    case 10004: return transparencyOf(m_pen.color());
    default: return QVariant();
    }
}

void LmPlaneFigureGraphicsItem::setLmProperty(const int& id, const QVariant& value)
{
    switch (id) {
    case 10001: m_pen.setStyle(toPenStyle(value)); break;
    // The new colour brings its own alpha and replaces the one in use, so a transparency under
    // 10004 has to be set after the colour.
    case 10002: m_pen.setColor(toColor(value)); break;
    case 10003: m_pen.setWidth(value.toInt()); break;
    case 10004: {
        QColor c = m_pen.color();
        const double v = value.toDouble();
        // Clamped to the range of an alpha: 0.25 gives 0.75, anything above 1 gives 0, and a value
        // that is not finite counts as opaque.
        c.setAlphaF(qBound(0.0, 1.0 - (std::isfinite(v) ? v : 0.0), 1.0));
        m_pen.setColor(c);
        break;
    }
    default:
        updateGeometry();
        return;
    }
    update();
    updateGeometry();
}

LmItem* LmPlaneFigureGraphicsItem::deepCopy() const
{
    // The copy is made with the same number of points, because copyItemParameters() fills only the
    // points the target already has.
    LmPlaneFigureGraphicsItem* copy = lmCreatePlaneFigure(type(), m_points.size());
    if (!copy)
        return nullptr;
    copyItemParameters(copy);
    LmItem::copyItemParameters(copy);
    return copy;
}

void LmPlaneFigureGraphicsItem::copyItemParameters(LmItem* target) const
{
    auto* figure = dynamic_cast<LmPlaneFigureGraphicsItem*>(target);
    if (!figure)
        return;
    // Only indexes present in both figures are copied: with 5 points here and 3 in the target, the
    // first 3 are taken over.
    for (int i = 0; i < figure->m_points.size() && i < m_points.size(); ++i)
        figure->m_points[i] = m_points.at(i);
    // Announced before the target's bounds are overwritten; they are copied rather than
    // recomputed.
    figure->prepareGeometryChange();
    figure->m_selectRect = m_selectRect;
    figure->m_boundingRect = m_boundingRect;
    figure->m_pen = m_pen;
    figure->m_drawn = m_drawn;
    figure->m_showAngle = m_showAngle;
    figure->setTransform(transform());
    const LmGraphicsItemDelegate* mine = delegate();
    LmGraphicsItemDelegate* theirs = figure->delegate();
    if (mine && theirs && !mine->getSuperLinkInfo().isEmpty())
        theirs->setSuperLinkInfo(mine->getSuperLinkInfo(), false);
    copyMaskLayer(figure);
}

// Width and height are those of the bounds, pen included, as size() returns them. Each point keeps
// its relative place: with a selection rectangle of 100 x 50 at (0,0) and a pen of 4, resizing to
// 204 x 104 scales to 200 x 100 and moves (50,25) to (100,50).
void LmPlaneFigureGraphicsItem::resize(double width, double height)
{
    const QSizeF min = delegate() ? delegate()->getMinSize() : QSizeF(0, 0);
    // Written as negated comparisons so that NaN is caught too. Such sizes, and those not above
    // the minimum, leave the points unchanged.
    if (!(width > min.width()) || !(height > min.height()) || !std::isfinite(width) || !std::isfinite(height)) {
        LmResizableGraphicsItem::resize(width, height);
        return;
    }
    const QRectF s = m_selectRect;
    QVector<QPair<float, float>> rel;
    rel.reserve(m_points.size());
    for (const QPointF& p : qAsConst(m_points)) {
        // A rectangle without extent in one direction puts the points at its edge instead of
        // dividing by zero.
        const double rx = s.width() != 0 ? (p.x() - s.left()) / s.width() : 0.0;
        const double ry = s.height() != 0 ? (p.y() - s.top()) / s.height() : 0.0;
        rel << qMakePair(float(rx), float(ry));
    }
    const double w = m_pen.widthF();
    QRectF n(0, 0, width - w, height - w);
    n.moveTopLeft(s.topLeft());
    for (int i = 0; i < m_points.size(); ++i)
        m_points[i] = QPointF(n.left() + n.width() * double(rel.at(i).first), n.top() + n.height() * double(rel.at(i).second));
    m_selectRect = m_points.isEmpty() ? n : QPolygonF(m_points).boundingRect();
    updateBoundingRect();
    LmResizableGraphicsItem::resize(width, height);
}

QSizeF LmPlaneFigureGraphicsItem::size() const
{
    return m_boundingRect.size();
}

// The delegate sees each change first, and its result is what Qt receives; this is how the drag
// handles learn of moves and selection.
QVariant LmPlaneFigureGraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (delegate())
        return QGraphicsItem::itemChange(change, delegate()->itemChange(change, value));
    return QGraphicsItem::itemChange(change, value);
}

void LmPlaneFigureGraphicsItem::exportFigure(QDomDocument* doc, QDomElement* element, const QString& resDir,
                                             bool itemPart)
{
    if (!doc || !element)
        return;
    exportBaseXml(doc, element, resDir);
    QDomElement info = doc->createElement(QStringLiteral("extendInfo"));
    writeOwnAttributesBefore(info);
    writeFigureAttributes(info);
    writeOwnAttributesAfter(info);
    element->appendChild(info);
    if (itemPart)
        LmItem::exportItemXml(doc, element, resDir);
}

void LmPlaneFigureGraphicsItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    exportFigure(doc, element, resDir, exportsItemPart());
}

void LmPlaneFigureGraphicsItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element)
        return;
    // Must come first: it supplies the number of points to read and the default points that stay
    // when the saved ones are unusable.
    setUp();
    importBaseXml(doc, element);
    const QDomElement info = element->firstChildElement(QStringLiteral("extendInfo"));
    readFigureAttributes(info);
    // Comes after the points are read, since its default recomputes the geometry from them and so
    // replaces the saved rectangle.
    readOwnAttributes(info);
    LmItem::importItemXml(doc, element, resDir);
}

// ------------------------------------------------------- LmPlaneFigureUndoCommand

LmPlaneFigureUndoCommand::LmPlaneFigureUndoCommand() : LmUndoCommand(nullptr)
{
}

void LmPlaneFigureUndoCommand::setHandleMove(LmPlaneFigureGraphicsItem* figure, int index, const QPointF& oldPos,
                                             const QPointF& newPos)
{
    // Without a figure the command stays empty, and undo and redo then move no point.
    if (!figure)
        return;
    m_figure = figure;
    m_index = index;
    m_oldPos = oldPos;
    m_newPos = newPos;
}

void LmPlaneFigureUndoCommand::apply(const QPointF& pos)
{
    // The guarded pointer is null once the figure is destroyed, and the step then does nothing.
    // Going through setParameter() also checks the index and renews the bounds.
    auto* figure = qobject_cast<LmPlaneFigureGraphicsItem*>(m_figure.data());
    if (!figure)
        return;
    figure->setParameter(QStringLiteral("changHandlePos"),
                         QVariantMap{{QStringLiteral("index"), m_index}, {QStringLiteral("pos"), pos}});
}

void LmPlaneFigureUndoCommand::undo()
{
    LmUndoCommand::undo();
    apply(m_oldPos);
}

void LmPlaneFigureUndoCommand::redo()
{
    LmUndoCommand::redo();
    // Setting a point to the place it already has changes nothing, so redoing right after the drag
    // does no harm.
    apply(m_newPos);
}
