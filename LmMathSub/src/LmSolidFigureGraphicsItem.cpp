/*
 * Keeps the turn, pen and rectangles that the cone, cube and cylinder share, and carries them
 * between screen, page file and copies. A drag in rotation mode goes from mouseMoveEvent to
 * turnBy, which changes m_matrix and calls the subclass's reproject. Rotation mode is switched by
 * the delegate's button through setParameter and ends when the item is deselected. The matrix has
 * to be in place before a model is projected, since project reads it. A page object at the end
 * writes the solids of a scene into a section and builds them again from it.
 */
#include "LmSolidFigureGraphicsItem.h"

#include "LmMathKinds.h"
#include "LmSolidFigureItems.h"

#include "LmCheckDelegateButton.h"
#include "LmCoreGraphicsScene.h"
#include "LmGraphicsDelegateFrame.h"
#include "LmGraphicsScene.h"
#include "LmItemKinds.h"
#include "LmQtConvert.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDomDocument>
#include <QGraphicsSceneMouseEvent>
#include <QUuid>
#include <QtMath>

namespace {

constexpr char kRotationUp[] = ":/btnImage/res/btnImage/btnRotationUp.svg";
constexpr char kRotationDown[] = ":/btnImage/res/btnImage/btnRotationDown.svg";
constexpr int kMatrixBytes = 128;

// Takes a ready QColor as it is and converts what QVariant can turn into one, such as a colour
// name in a string; a value of another kind gives an invalid QColor.
QColor toColor(const QVariant& value)
{
    if (value.userType() == QMetaType::QColor)
        return value.value<QColor>();
    return value.canConvert<QColor>() ? value.value<QColor>() : QColor();
}

} // namespace

// No model is projected here: reproject is pure virtual in this class, and the cone, cube and
// cylinder constructors only add a turn and a delegate. Until prepareNew, an import or a
// reprojection runs, both rectangles stay at 200 by 200 around the origin.
LmSolidFigureGraphicsItem::LmSolidFigureGraphicsItem(QGraphicsItem* parent)
    : LmMathGraphicsItem(nullptr), QGraphicsItem(parent)
{
    m_pen = QPen(QBrush(Qt::black, Qt::SolidPattern), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    m_pen.setJoinStyle(Qt::RoundJoin);
    m_pen.setCapStyle(Qt::RoundCap);
    m_pen.setWidth(4);
    m_pen.setColor(Qt::black);
    setData(LmDataKind, LmKindBoardItem);
    setData(LmDataHasFrame, true);
    setData(LmDataResizable, true);
    setData(LmDataMovable, true);
    setData(LmDataSelectable, true);
    // Without ItemSendsGeometryChanges Qt would not report position changes to itemChange, and the
    // delegate would not hear of them.
    setFlags(ItemIsSelectable | ItemSendsGeometryChanges);
    setUuid(QUuid::createUuid());
    setSupportPropertyPageType(0x8002);
}

LmSolidFigureGraphicsItem::~LmSolidFigureGraphicsItem() = default;

// The point is a row vector on the left of the matrix, so a rotation added to m_matrix later acts
// last, about the axes of the view and not those of the model. Swapping the operands would reverse
// both the turns and their order.
QVector3D LmSolidFigureGraphicsItem::project(const QVector3D& p) const
{
    return p * m_matrix;
}

// Grows the select rectangle by half a pen width on each side, because a stroke is centred on its
// line: (-100, -100, 200, 200) with a pen of 4 becomes (-102, -102, 204, 204).
void LmSolidFigureGraphicsItem::refitBounds()
{
    // Must come before m_boundingRect changes, because the scene still needs the old rectangle for
    // its index and for repainting.
    prepareGeometryChange();
    const double w = m_pen.widthF();
    const QRectF s = m_selectRect;
    m_boundingRect = QRectF(s.left() - w / 2, s.top() - w / 2, s.width() + w, s.height() + w).normalized();
    updateFrame();
}

// Empty for the base class. The cone, cube and cylinder override it to measure their projected
// points and then call refitBounds; setParameter relies on that to bring a new pen width into the
// bounds.
void LmSolidFigureGraphicsItem::updateSelectRect()
{
}

void LmSolidFigureGraphicsItem::setParameter(const QString& key, QVariant value)
{
    if (key == QLatin1String("penWidth")) {
        m_pen.setWidth(value.toInt());
        updateSelectRect();
    } else if (key == QLatin1String("penColor")) {
        m_pen.setColor(toColor(value));
        update(QRectF());
    } else if (key == QLatin1String("isDraw")) {
        m_drawn = value.toBool();
        update(QRectF());
    } else if (key == QLatin1String("rotation")) {
        m_rotation = value.toBool();
        // While a drag turns the model it must not move the item as well, so the two modes exclude
        // each other.
        setData(LmDataMovable, !m_rotation);
    }
}

QVariant LmSolidFigureGraphicsItem::parameter(const QString& key) const
{
    if (key == QLatin1String("pen"))
        return QVariant::fromValue(m_pen);
    if (key == QLatin1String("brushColor"))
        return m_brushColor;
    if (key == QLatin1String("isDraw"))
        return m_drawn;
    if (key == QLatin1String("penColor"))
        return m_pen.color();
    if (key == QLatin1String("penWidth"))
        return m_pen.width();
    if (key == QLatin1String("penStyle"))
        return QVariant::fromValue(m_pen.style());
    return QVariant();
}

void LmSolidFigureGraphicsItem::updateFrame()
{
    LmGraphicsItemDelegate* dg = delegate();
    if (!dg || !dg->frame())
        return;
    const double m = m_pen.widthF() * 0.5;
    dg->frame()->setFrameMargins(m, m, m, m);
}

QRectF LmSolidFigureGraphicsItem::boundingRect() const
{
    return m_boundingRect;
}

QSizeF LmSolidFigureGraphicsItem::size() const
{
    return LmResizableGraphicsItem::size();
}

QString LmSolidFigureGraphicsItem::animationTypeName() const
{
    return QCoreApplication::translate("QObject", "SolidFigureGraphics");
}

QMap<int, QVariant> LmSolidFigureGraphicsItem::getLmPropertys() const
{
    QMap<int, QVariant> map;
    for (int id : {10001, 10002, 10003, 10004})
        map.insert(id, getLmProperty(id));
    // getLmProperty has no case for 10007, so its fixed value is added by hand.
    map.insert(10007, false);
    return map;
}

QVariant LmSolidFigureGraphicsItem::getLmProperty(const int& id) const
{
    switch (id) {
    case 10001: return QVariant::fromValue(m_pen.style());
    case 10002: return m_pen.color();
    case 10003: return m_pen.width();
    case 10004: return 1.0 - m_pen.color().alphaF();
    default: return QVariant();
    }
}

void LmSolidFigureGraphicsItem::setLmProperty(const int& id, const QVariant& value)
{
    if (id == 10002) {
        m_pen.setColor(toColor(value));
        update(QRectF());
    } else if (id == 10003) {
        m_pen.setWidth(value.toInt());
        update(QRectF());
    } else if (id == 10004) {
        QColor c = m_pen.color();
        // The value is a transparency, the reverse of alpha: 0.3 gives alpha 0.7, and 1.5 is held
        // at alpha 0.
        c.setAlphaF(qBound(0.0, 1.0 - value.toDouble(), 1.0));
        m_pen.setColor(c);
        update(QRectF());
    }
    // Needed for 10003, since a new width changes how far the stroke reaches beyond m_selectRect.
    refitBounds();
}

// A target that is not a solid is left alone. m_matrix is not copied at this level: the cone, cube
// and cylinder set it on the target themselves and then project the target again.
void LmSolidFigureGraphicsItem::copyItemParameters(LmItem* target) const
{
    auto* solid = dynamic_cast<LmSolidFigureGraphicsItem*>(target);
    if (!solid)
        return;
    solid->m_selectRect = m_selectRect;
    solid->prepareGeometryChange();
    solid->m_boundingRect = m_boundingRect;
    solid->m_pen = m_pen;
    solid->m_drawn = m_drawn;
    solid->setTransform(transform());
    const LmGraphicsItemDelegate* mine = delegate();
    LmGraphicsItemDelegate* theirs = solid->delegate();
    // An empty link is not passed on, so it does not clear one the target already has.
    if (mine && theirs && !mine->getSuperLinkInfo().isEmpty())
        theirs->setSuperLinkInfo(mine->getSuperLinkInfo(), false);
    copyMaskLayer(solid);
}

// Half a degree per unit of travel: a move of 90 to the right and 20 down adds -45 degrees about
// the y axis and -10 about the x axis, on top of the turn the model already has.
void LmSolidFigureGraphicsItem::turnBy(const QPointF& from, const QPointF& to)
{
    m_matrix.rotate(-0.5 * (to.y() - from.y()), 1, 0, 0);
    m_matrix.rotate(-0.5 * (to.x() - from.x()), 0, 1, 0);
    reproject();
}

QString LmSolidFigureGraphicsItem::matrixToText(const QMatrix4x4& matrix)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << matrix;
    return QString::fromLatin1(bytes.toBase64());
}

bool LmSolidFigureGraphicsItem::matrixFromText(const QString& text, QMatrix4x4* matrix)
{
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    // The length is tested before decoding, so text that was cut short or carries extra bytes is
    // refused as a whole.
    if (bytes.size() != kMatrixBytes)
        return false;
    QDataStream in(bytes);
    QMatrix4x4 m;
    in >> m;
    if (in.status() != QDataStream::Ok)
        return false;
    for (int i = 0; i < 16; ++i) {
        // The test looks at the floats the matrix holds. One NaN or infinity would spread through
        // project into the points and rectangles.
        if (!std::isfinite(m.constData()[i]))
            return false;
    }
    // Reached only when the tests have passed, so on failure the caller's matrix keeps its value.
    // With a null pointer the call just tells whether the text is valid.
    if (matrix)
        *matrix = m;
    return true;
}

void LmSolidFigureGraphicsItem::writeSolidAttributes(QDomElement& info) const
{
    info.setAttribute(QStringLiteral("selectRect"), LmQtConvert::rectFToString(m_selectRect));
    info.setAttribute(QStringLiteral("pen"), LmQtConvert::penToString(m_pen));
    info.setAttribute(QStringLiteral("brushColor"), LmQtConvert::colorToString(m_brushColor));
    info.setAttribute(QStringLiteral("isDraw"), LmQtConvert::boolToString(m_drawn));
    // Despite its name this attribute holds the transparency: alpha 1 is written as 0, and
    // readSolidAttributes subtracts it from 1 again.
    info.setAttribute(QStringLiteral("penAlphaf"), 1.0 - m_pen.color().alphaF());
    info.setAttribute(QStringLiteral("matrix"), matrixToText(m_matrix));
}

// Fills the fields only. The caller has to project the model afterwards, as the importItemXml
// methods do once they have read the sizes too.
void LmSolidFigureGraphicsItem::readSolidAttributes(const QDomElement& info)
{
    m_selectRect = LmQtConvert::stringToRectF(info.attribute(QStringLiteral("selectRect"), QString()));
    m_pen = LmQtConvert::stringToPen(info.attribute(QStringLiteral("pen"), QString()));
    m_brushColor = LmQtConvert::stringToColor(info.attribute(QStringLiteral("brushColor"), QString()));
    m_drawn = LmQtConvert::stringToBool(info.attribute(QStringLiteral("isDraw"), QString()));
    QColor c = m_pen.color();
    // Set after the pen is read, so this attribute decides the alpha whatever the pen text held. A
    // missing one reads as 0, which is fully opaque.
    c.setAlphaF(qBound(0.0, 1.0 - info.attribute(QStringLiteral("penAlphaf"), QString()).toDouble(), 1.0));
    m_pen.setColor(c);
    // A matrix that is not 16 finite numbers keeps the solid's own turn.
    QMatrix4x4 m;
    if (matrixFromText(info.attribute(QStringLiteral("matrix"), QString()), &m))
        m_matrix = m;
}

QVariant LmSolidFigureGraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Losing the selection ends rotation mode: the item can be moved again and the button must
    // show the same state. A delegate of another type, or none, has no such button.
    if (change == ItemSelectedHasChanged && !value.toBool()) {
        m_rotation = false;
        setData(LmDataMovable, true);
        if (auto* dg = qobject_cast<LmSolidFigureItemDelegate*>(delegate())) {
            if (dg->rotationButton())
                dg->rotationButton()->setChecked(false);
        }
    }
    // The delegate sees the change first, and Qt gets the value it returns, which may differ from
    // the one that came in.
    if (delegate())
        return QGraphicsItem::itemChange(change, delegate()->itemChange(change, value));
    return QGraphicsItem::itemChange(change, value);
}

void LmSolidFigureGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem::mousePressEvent(event);
    m_pressed = true;
    m_lastPos = event->pos();
}

// In rotation mode the base class is not called, so the drag turns the model and leaves the item
// where it is.
void LmSolidFigureGraphicsItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_rotation) {
        QGraphicsItem::mouseMoveEvent(event);
        return;
    }
    if (!m_pressed)
        return;
    const QPointF q = m_lastPos;
    // Stored before turning, so that each event adds only the travel since the last one. Measured
    // from the press point, the same travel would count again with every move.
    m_lastPos = event->pos();
    turnBy(q, m_lastPos);
    event->accept();
}

void LmSolidFigureGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    m_pressed = false;
    QGraphicsItem::mouseReleaseEvent(event);
}

// ------------------------------------------------------ LmSolidFigureItemDelegate

LmSolidFigureItemDelegate::LmSolidFigureItemDelegate(QGraphicsItem* item, QObject* parent, int flags)
    : LmMathGraphicsItemDelegate(item, parent, flags)
{
}

// A second call does nothing once buttons exist; otherwise the row would be built twice.
void LmSolidFigureItemDelegate::buildButtons()
{
    if (!ownButtons().isEmpty())
        return;
    LmMathGraphicsItemDelegate::buildButtons();
    m_rotationButton = addCheckButton(QLatin1String(kRotationUp), QLatin1String(kRotationDown));
    m_rotationButton->setObjectName(QStringLiteral("rotation"));
    if (LmMathGraphicsItem* item = LmMathGraphicsItem::fromItem(delegated()))
        m_rotationButton->setChecked(item->parameter(QStringLiteral("rotation")).toBool());
    // The item is looked up at the click, not captured, and with this as context the connection
    // ends together with the delegate.
    connect(m_rotationButton, &LmDelegateButton::clicked, this, [this](bool checked) {
        if (LmMathGraphicsItem* item = LmMathGraphicsItem::fromItem(delegated()))
            item->setParameter(QStringLiteral("rotation"), checked);
    });
}

// ---------------------------------------------------------- LmSolidFigureObject

LmSolidFigureObject::LmSolidFigureObject(QObject* parent) : LmMathObject(parent)
{
}

void LmSolidFigureObject::exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    if (!scene() || !doc || !section)
        return;
    const QList<QGraphicsItem*> items = scene()->items(Qt::DescendingOrder);
    for (QGraphicsItem* item : items) {
        // This is a range test: it relies on the cone having the lowest kind number of the solids
        // and the cylinder the highest. A new solid outside that range would not be written.
        if (!isMathItem(item) || item->type() < LmMathKind::Cone || item->type() > LmMathKind::Cylinder)
            continue;
        auto* lm = dynamic_cast<LmItem*>(item);
        if (!lm)
            continue;
        QDomElement element;
        if (!LmQtConvert::createDomElement(doc, section, element, lm->exportName()))
            continue;
        lm->exportItemXml(doc, &element, resDir);
    }
}

void LmSolidFigureObject::importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    if (!scene() || !section)
        return;
    // The section lists the items top first (as the page exports them): read
    // from the bottom up, so that items of equal z stack again as they did.
    for (QDomNode n = section->lastChild(); !n.isNull(); n = n.previousSibling()) {
        QDomElement element = n.toElement();
        if (element.isNull())
            continue;
        LmSolidFigureGraphicsItem* item = nullptr;
        const QString tag = element.tagName();
        if (tag == QLatin1String(LmMathKind::ConeElement))
            item = new LmConusGraphicsItem(nullptr);
        else if (tag == QLatin1String(LmMathKind::CubeElement))
            item = new LmCubeGraphicsItem(nullptr);
        else if (tag == QLatin1String(LmMathKind::CylinderElement))
            item = new LmCylinderGraphicsItem(nullptr);
        // Tags of other elements in the section are passed over. A new kind of solid needs its own
        // branch above to be read back.
        if (!item)
            continue;
        // The item is filled before it joins the scene, so the scene first sees it with its final
        // bounds.
        item->importItemXml(doc, &element, resDir);
        scene()->addItem(item);
    }
}
