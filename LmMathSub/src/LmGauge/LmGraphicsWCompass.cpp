/*
 * Draws a pair of compasses on the page and turns pointer gestures into opening, turning, moving
 * or closing them. The geometry follows from the needle point and m_topAngle: outlines, button
 * places and the pencil foot are computed from them on demand, while the turn about the needle
 * lives in the item's transform. Pressing picks the gesture, moving applies it step by step, and
 * releasing clears it. A change of opening has to be followed by refreshBounds, because the bounds
 * are stored, and by a repaint, which also moves the buttons. Painting keeps rendered pictures of
 * the parts, per scale and opening.
 */
#include "LmGraphicsWCompass.h"

#include "LmMathSubLog.h"

#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmItemKinds.h"
#include "LmQtConvert.h"

#include <QDomDocument>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSvgItem>
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QSvgRenderer>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Radians in one degree: the angles here are kept in degrees, while the std functions take
// radians.
constexpr double kDegree = 0.017453292519943295;
// Also the y at which both feet stand, so heights above the page are subtracted from it.
constexpr double kHeight = 632;

QPainterPath closedPolygon(const QVector<QPointF>& points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

// QTransform applies the last call to a point first: the centre goes to the origin, the turn
// happens there, and the centre goes back. Positive degrees turn clockwise on screen, as y grows
// downwards.
QTransform turnAbout(const QPointF& centre, double degrees)
{
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(degrees);
    t.translate(-centre.x(), -centre.y());
    return t;
}

} // namespace

LmGraphicsWCompass::LmGraphicsWCompass(QGraphicsItem* parent) : QGraphicsRectItem(parent)
{
    setRect(0, 0, 860, kHeight);
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    m_stretchIcon = new QGraphicsSvgItem(QStringLiteral(":/LmGauge/res/imgs/stretch.svg"), this);
    m_drawIcon = new QGraphicsSvgItem(QStringLiteral(":/LmGauge/res/imgs/draw.svg"), this);
    m_closeIcon = new QGraphicsSvgItem(QStringLiteral(":/LmGauge/res/imgs/close.svg"), this);
    m_rotateIcon = new QGraphicsSvgItem(QStringLiteral(":/LmGauge/res/imgs/rotate.svg"), this);
    setData(LmDataKind, 6);
    setFlag(ItemIsSelectable, false);
    setDelegate(new LmGraphicsItemDelegate(this, nullptr, 0));
    setUuid(QUuid::createUuid());
    // The pictures are read once; painting renders them.
    m_needleLeg = new QSvgRenderer(QStringLiteral(":/LmGauge/res/imgs/compassLeft.svg"), this);
    m_pencilLeg = new QSvgRenderer(QStringLiteral(":/LmGauge/res/imgs/compassRight2.svg"), this);
    m_head = new QSvgRenderer(QStringLiteral(":/LmGauge/res/imgs/compassHead1.svg"), this);
    // The buttons keep their rendered pictures while the compasses turn (a
    // picture cached in device coordinates would be rendered again at every
    // step of a turn). The compasses themselves keep a picture per part
    // (drawPart): one cached picture of the whole frame would be drawn
    // turned over all of its mostly empty 860 x 632 at every step.
    for (QGraphicsSvgItem* icon : {m_stretchIcon, m_drawIcon, m_closeIcon, m_rotateIcon})
        icon->setCacheMode(ItemCoordinateCache);
    // Comes after the icons are made, since the bounds computed in it include button rectangles
    // sized by those icons.
    resetState();
}

LmGraphicsWCompass::~LmGraphicsWCompass() = default;

void LmGraphicsWCompass::resetState()
{
    m_stretching = false;
    m_rotating = false;
    m_drawing = false;
    m_pressed = false;
    m_rotateAngle = 0;
    m_rotateStartAngle = 0;
    prepareGeometryChange();
    m_currentRadius = kDefaultRadius;
    const QRectF leg = leftLegRect();
    // The needle stands at the lower right corner of the upright left leg, (38, 632). It has to be
    // set before refreshBounds, because both legs are turned about it.
    m_needlePoint = QPointF(int(leg.x() + leg.width()), int(leg.bottom()));
    m_topAngle = kDefaultOpening;
    refreshBounds();
    update();
}

void LmGraphicsWCompass::refreshBounds()
{
    prepareGeometryChange();
    // What the parts paint (their pictures may reach a unit beyond their
    // outlines); the buttons have bounds of their own. The frame rectangle
    // is left out: at the openings teachers use it is mostly empty, and the
    // view would paint it again at every step of a turn.
    m_bounds = shape().boundingRect().adjusted(-1, -1, 1, 1);
}

// m_topAngle is the lean of one leg from the upright, so this is the sine of that lean: the share
// of the leg's length that runs sideways. It is 0 with the compasses closed and 0.5 at a lean of
// 30°.
double LmGraphicsWCompass::cosAlpha() const
{
    return std::cos((90 - m_topAngle) * kDegree);
}

// The share of the leg's length that runs upwards: 1 with the compasses closed, shrinking as they
// open, which lowers the hinge and the head.
double LmGraphicsWCompass::sinAlpha() const
{
    return std::sin((90 - m_topAngle) * kDegree);
}

// False just for a point on the draw button. The point is mapped into item coordinates first, so
// the test holds however the compasses are turned.
bool LmGraphicsWCompass::claimPress(const QPointF& scenePos) const
{
    return !drawButtonRect().contains(mapFromScene(scenePos));
}

QPointF LmGraphicsWCompass::needleScenePos() const
{
    return mapToScene(m_needlePoint);
}

double LmGraphicsWCompass::arcStartAngle() const
{
    // The pencil foot lies at -angle (counter-clockwise) from the needle;
    // taken exactly modulo a whole turn.
    if (!std::isfinite(m_angle))
        return 0;
    // fmod keeps the sign of its first argument, so a negative rest is lifted by a turn: an
    // m_angle of 450 gives -90, then 270.
    double r = std::fmod(-m_angle, 360.0);
    if (r < 0)
        r += 360.0;
    // A tiny negative rest plus 360 can round to exactly 360, which would fall outside the range
    // from 0 up to but not including 360.
    if (r >= 360.0)
        r -= 360.0;
    // Adding 0.0 turns a negative zero, which fmod returns for an m_angle of 0, into a plain zero.
    return r + 0.0;
}

QRectF LmGraphicsWCompass::leftLegRect() const
{
    return QRectF(5, kHeight - kLegLength, 33, kLegLength);
}

// The upright leg leans right about the needle, so its inner top corner lands on the hinge,
// kLegLength * cosAlpha() to the right of the needle and kLegLength * sinAlpha() above it.
QPainterPath LmGraphicsWCompass::leftLegPath() const
{
    const double top = kHeight - kLegLength;
    const QPainterPath leg = closedPolygon({{5, top}, {38, top}, {38, kHeight}, {5, kHeight}});
    return turnAbout(m_needlePoint, m_topAngle).map(leg);
}

// Leans left about the needle first, then moves right by the distance between the feet. That
// brings its inner top corner to the same hinge as the left leg's; shifting before turning would
// swing the foot off the page line.
QPainterPath LmGraphicsWCompass::rightLegPath() const
{
    const double top = kHeight - kLegLength;
    const QPainterPath leg = closedPolygon({{38, top}, {71, top}, {71, kHeight}, {38, kHeight}});
    QPainterPath turned = turnAbout(m_needlePoint, -m_topAngle).map(leg);
    turned.translate(2 * kLegLength * cosAlpha(), 0);
    return turned;
}

QPainterPath LmGraphicsWCompass::headPath() const
{
    QPainterPath head = closedPolygon({{21, 65}, {55, 65}, {55, 151}, {47, 151}, {47, 163}, {76, 163}, {76, 231},
                                       {64, 247}, {12, 247}, {0, 231}, {0, 163}, {29, 163}, {29, 151}, {21, 151},
                                       {21, 65}});
    // The outline is centred on x = 38, the needle's x, so shifting it by one leg's sideways reach
    // centres it on the hinge. Its lower edge, 247, ends 25 units below the hinge.
    head.translate(kLegLength * cosAlpha(), kHeight - kLegLength * sinAlpha() - 182 - 40);
    return head;
}

QRectF LmGraphicsWCompass::buttonRect(const QGraphicsSvgItem* icon, double x, double y) const
{
    return QRectF(QPointF(x, y), icon ? icon->boundingRect().size() : QSizeF(58, 58));
}

// Uses the same shift as the head, so the button rides along with it, starting 65 units above the
// top of the head's outline.
QRectF LmGraphicsWCompass::closeButtonRect() const
{
    return buttonRect(m_closeIcon, kLegLength * cosAlpha() + 10, kHeight - kLegLength * sinAlpha() - 182 - 40);
}

QRectF LmGraphicsWCompass::rotateButtonRect() const
{
    const double h = m_rotateIcon ? m_rotateIcon->boundingRect().height() : 58;
    return buttonRect(m_rotateIcon, kLegLength * cosAlpha() + 20 + 38,
                      kHeight - kLegLength * sinAlpha() - 91 - h / 4 - 40);
}

// Follows a point 140 units up the pencil leg from its foot; the stretch button does the same at
// 280. The term 65 * c raises both further as the legs open.
QRectF LmGraphicsWCompass::drawButtonRect() const
{
    const double c = cosAlpha(), s = sinAlpha();
    const double w = m_drawIcon ? m_drawIcon->boundingRect().width() : 66;
    return buttonRect(m_drawIcon, 2 * kLegLength * c - 140 * c + w / 2 + 16.5 + 5 * c, kHeight - 140 * s - 65 * c);
}

QRectF LmGraphicsWCompass::stretchButtonRect() const
{
    const double c = cosAlpha(), s = sinAlpha();
    const double w = m_stretchIcon ? m_stretchIcon->boundingRect().width() : 66;
    return buttonRect(m_stretchIcon, 2 * kLegLength * c - 280 * c + w / 2 + 16.5 + 5 * c,
                      kHeight - 280 * s - 65 * c);
}

// In item coordinates the pencil foot is level with the needle, whatever the turn; mapping to the
// scene adds the turn. A lean of 30° puts it exactly one leg length away.
QPointF LmGraphicsWCompass::pencilPoint() const
{
    return m_needlePoint + QPointF(2 * kLegLength * cosAlpha(), 0);
}

// Built from the separate outlines, which leaves the open space between the legs out of the item's
// shape. refreshBounds takes its rectangle from here, so a part added to the drawing belongs here
// too.
QPainterPath LmGraphicsWCompass::shape() const
{
    QPainterPath path = leftLegPath();
    path.addPath(rightLegPath());
    path.addPath(headPath());
    path.addRect(closeButtonRect());
    path.addRect(rotateButtonRect());
    path.addRect(drawButtonRect());
    path.addRect(stretchButtonRect());
    return path;
}

void LmGraphicsWCompass::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setRenderHint(QPainter::Antialiasing, true);
    const double c = cosAlpha(), s = sinAlpha();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    QTransform pencil;
    pencil.translate(2 * kLegLength * c, 0);
    QTransform head;
    head.translate(kLegLength * c, kHeight - kLegLength * s - 182 - 40);
    drawPart(painter, 0, m_needleLeg, turnAbout(m_needlePoint, m_topAngle), leftLegRect());
    // In a product of QTransforms the left one acts first: turn, then shift, as in rightLegPath.
    // The two must agree, or the picture would part from the area that takes presses.
    drawPart(painter, 1, m_pencilLeg, turnAbout(m_needlePoint, -m_topAngle) * pencil,
             QRectF(38, kHeight - kLegLength, 33, kLegLength));
    drawPart(painter, 2, m_head, head, QRectF(0, 65, 76, 182));
    painter->restore();
    // The buttons are child items and are moved only here, so a new opening reaches them with the
    // next paint.
    m_closeIcon->setPos(closeButtonRect().topLeft());
    m_stretchIcon->setPos(stretchButtonRect().topLeft());
    m_drawIcon->setPos(drawButtonRect().topLeft());
    m_rotateIcon->setPos(rotateButtonRect().topLeft());
    for (QGraphicsSvgItem* icon : {m_closeIcon, m_stretchIcon, m_drawIcon, m_rotateIcon})
        icon->show();
}

// Draws one part in item coordinates: target is its upright rectangle and place carries that to
// where the part stands. On a raster device the part is rendered once per scale and opening, then
// reused as an image.
void LmGraphicsWCompass::drawPart(QPainter* painter, int part, QSvgRenderer* renderer, const QTransform& place,
                                  const QRectF& target)
{
    // Printed and exported pages keep the parts as drawings.
    if (!painter->paintEngine() || painter->paintEngine()->type() != QPaintEngine::Raster) {
        painter->save();
        painter->setTransform(place, true);
        renderer->render(painter, target);
        painter->restore();
        return;
    }
    // The scale the part is shown at, in quarters: a turn leaves it as it
    // is; a zoom renders the parts again, as sharp as the page.
    const QTransform& world = painter->worldTransform();
    const double ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // The lengths of the two mapped unit vectors give the scale without the turn, so turning the
    // compasses does not ask for new pictures.
    const double shown =
        ratio * std::max(std::hypot(world.m11(), world.m12()), std::hypot(world.m21(), world.m22()));
    // Rounds up so a picture is not coarser than the screen: 1.3 gives 6 quarters, a scale of 1.5.
    // The small subtraction keeps a scale of 1 with rounding noise at 4 quarters instead of 5. The
    // range 1 to 32 limits pictures to between a quarter and eight times item size.
    const int quarters = std::isfinite(shown) ? int(qBound(1.0, std::ceil(shown * 4 - 1e-6), 32.0)) : 4;
    auto it = m_partPictures.find(quarters);
    if (it == m_partPictures.end()) {
        // A few scales at most (the page and its thumbnails).
        if (m_partPictures.size() >= 4)
            m_partPictures.clear();
        it = m_partPictures.insert(quarters, PartPictures());
    }
    // This and the references below point into the cache, so nothing may be inserted or cleared
    // there before the image is drawn.
    PartPictures& pictures = *it;
    // The parts are pictured in place, opened as the compasses are: at rest
    // they show as sharp as drawn straight; a new opening pictures them anew.
    if (pictures.opening != m_topAngle) {
        // The first part painted after a change drops all three pictures of this scale; the other
        // two then find the opening matching and just fill their empty slots.
        pictures = PartPictures();
        pictures.opening = m_topAngle;
    }
    QImage& picture = pictures.pictures[part];
    QRectF& at = pictures.places[part];
    if (picture.isNull()) {
        const double scale = quarters / 4.0;
        const QRectF placed = place.mapRect(target);
        // Grows the placed rectangle to whole pixels so edges are not cut. QRect's corners are
        // inclusive, hence the - 1: 5 to 38 at scale 1.5 becomes pixels 7 to 56, 50 wide.
        const QRect grid(QPoint(int(std::floor(placed.left() * scale)), int(std::floor(placed.top() * scale))),
                         QPoint(int(std::ceil(placed.right() * scale)) - 1, int(std::ceil(placed.bottom() * scale)) - 1));
        // The pixel grid taken back to item units, so the image is drawn exactly where it was
        // rendered, without a shift from the rounding.
        at = QRectF(grid.left() / scale, grid.top() / scale, grid.width() / scale, grid.height() / scale);
        picture = QImage(grid.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // Points pass through these in reverse: place puts the part in item coordinates, the scale
        // turns those into pixels, and the shift brings the grid's corner to the image's origin.
        p.translate(-grid.left(), -grid.top());
        p.scale(scale, scale);
        p.setTransform(place, true);
        renderer->render(&p, target);
    }
    painter->drawImage(at, picture);
}

// The feet and the hinge form an isosceles triangle, so half the radius over the leg length is the
// sine of one leg's lean: with legs of 415, a radius of 415 gives 30°. kLargestRadius must not
// exceed twice kLegLength, or asin yields NaN, which slips past the comparison below.
void LmGraphicsWCompass::setRadiusOpening(int radius)
{
    prepareGeometryChange();
    m_currentRadius = qBound(0, radius, kLargestRadius);
    const double opening = std::asin(m_currentRadius * 0.5 / kLegLength) * 57.29577951308232;
    if (opening >= kLargestOpening) {
        // Held at the largest opening, the feet stand 830 · sin 82° apart:
        // the radius follows, so the circle drawn goes through the pencil.
        m_topAngle = kLargestOpening;
        m_currentRadius = int(2 * kLegLength * std::sin(kLargestOpening * kDegree));
    } else {
        m_topAngle = opening;
    }
    refreshBounds();
}

// The first matching branch wins, so a button lying over a leg takes the press before the body
// does. The rotate button is tested apart and can be set together with m_bodyPressed; the move
// handler then lets turning win.
void LmGraphicsWCompass::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF pos = event->pos();
    m_pressed = true;
    m_pressPos = m_lastPointerPos = pos;
    m_spanAngle = 0;
    if (stretchButtonRect().contains(pos)) {
        m_stretching = true;
        event->accept();
    } else if (drawButtonRect().contains(pos)) {
        m_rotateStartAngle = m_rotateAngle;
        m_drawing = true;
    } else if (leftLegPath().contains(pos) || headPath().contains(pos) || rightLegPath().contains(pos)) {
        m_bodyPressed = true;
        event->accept();
    }
    if (rotateButtonRect().contains(pos))
        m_rotating = true;
    if (closeButtonRect().contains(pos)) {
        m_closePressed = true;
        event->accept();
        // Returns before the base handler, so a press on the close button does not begin a drag
        // there.
        return;
    }
    QGraphicsRectItem::mousePressEvent(event);
}

void LmGraphicsWCompass::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    const QPointF pos = event->pos();
    const QPointF p = m_needlePoint;
    if (m_rotating || m_drawing) {
        m_rotateAngle = m_rotateStartAngle + 360 - QLineF(p, m_pressPos).angleTo(QLineF(p, pos));
        // angleTo measures counter-clockwise from 0 to 360, so going from the new position to the
        // last one gives the clockwise step. event->lastPos() is used because it is mapped with
        // the item's present transform, like pos; m_lastPointerPos was stored before the latest
        // turn.
        const double b = QLineF(p, pos).angleTo(QLineF(p, event->lastPos()));
        if (std::isfinite(b)) {
            // Combined with the transform already there, the step acts in item coordinates about
            // the needle, so the needle stays put in the scene. A value that is not finite would
            // stay in the transform and the sums for good, hence the check.
            setTransform(turnAbout(p, b), true);
            m_angle += b;
            // A step beyond half a turn is read as a short one the other way: 2° back arrives as
            // 358 and adds -2 here, while m_angle takes the 358 and arcStartAngle removes whole
            // turns. At exactly 180 the direction is undecided and nothing is added.
            if (b < 180)
                m_spanAngle += b;
            else if (b > 180)
                m_spanAngle += b - 360;
        }
    } else if (m_stretching) {
        // With the compasses closed and the pointer not yet right of the needle, there is nothing
        // left to close, so the drag is ignored.
        if (m_lastPointerPos.x() > p.x() || m_topAngle > 0) {
            QTransform frame;
            frame.translate(p.x(), p.y());
            frame.rotate(m_rotateAngle);
            const QTransform back = frame.inverted();
            const QPointF a = back.map(m_lastPointerPos);
            const QPointF q = back.map(pos);
            // The radius changes by the pointer's travel along the frame's x axis: from 200, a
            // move of 12 gives 212.
            const double r = q.x() - a.x() + m_currentRadius;
            // Bounded while still a double, because converting a value too large for int is
            // undefined; setRadiusOpening then applies the exact limits.
            if (std::isfinite(r))
                setRadiusOpening(int(qBound(-1.0, std::trunc(r), double(kLargestRadius + 1))));
            update();
        }
    } else if (m_bodyPressed) {
        QGraphicsRectItem::mouseMoveEvent(event);
    }
    m_lastPointerPos = pos;
    event->accept();
}

void LmGraphicsWCompass::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    m_bodyPressed = false;
    m_stretching = false;
    m_rotating = false;
    m_drawing = false;
    m_pressed = false;
    // The span covers the current gesture alone and is zeroed at both press and release, while
    // m_angle goes on adding up across gestures.
    m_spanAngle = 0;
    // A press on the close button counts for its own gesture only.
    const bool closePressed = m_closePressed;
    m_closePressed = false;
    if (closePressed && closeButtonRect().contains(event->pos())) {
        hide();
        event->accept();
        if (auto* page = qobject_cast<LmGraphicsScene*>(QGraphicsItem::scene()))
            page->removeItem(this, false);
        else if (QGraphicsItem::scene())
            QGraphicsItem::scene()->removeItem(this);
        // Deletion waits for the event loop, since this object is still handling its own event.
        // The item leaves its scene first, so the scene does not keep it meanwhile.
        deleteLater();
        return;
    }
    QGraphicsRectItem::mouseReleaseEvent(event);
}

QVariant LmGraphicsWCompass::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // LmGraphicsItem sees the change first, and the value it returns is what the Qt base class
    // receives.
    return QGraphicsRectItem::itemChange(change, LmGraphicsItem::itemChange(change, value));
}

LmItem* LmGraphicsWCompass::deepCopy() const
{
    // Created without a parent or scene, so the caller has to take it over. The constructor gives
    // it a uuid of its own.
    auto* copy = new LmGraphicsWCompass(nullptr);
    copyItemParameters(copy);
    return copy;
}

void LmGraphicsWCompass::copyItemParameters(LmItem* target) const
{
    // A target of another kind, or null, fails the cast and is left untouched.
    auto* compasses = dynamic_cast<LmGraphicsWCompass*>(target);
    if (!compasses)
        return;
    compasses->setPos(pos());
    compasses->setRect(rect());
    compasses->setTransform(transform());
    compasses->refreshBounds();
}

void LmGraphicsWCompass::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!doc || !element)
        return;
    exportBaseXml(doc, element, resDir);
    QDomElement info = doc->createElement(QStringLiteral("GaugeWCompassInfo"));
    info.setAttribute(QStringLiteral("topAngle"), QString::number(m_topAngle, 'g', 6));
    info.setAttribute(QStringLiteral("rotateAngle"), QString::number(m_rotateAngle, 'g', 6));
    info.setAttribute(QStringLiteral("spanAngle"), QString::number(m_spanAngle, 'g', 6));
    info.setAttribute(QStringLiteral("currentRadius"), QString::number(m_currentRadius));
    info.setAttribute(QStringLiteral("angle"), QString::number(m_angle, 'g', 6));
    info.setAttribute(QStringLiteral("transform"), LmQtConvert::transformToString(transform()));
    element->appendChild(info);
    LmItem::exportItemXml(doc, element, resDir);
}

void LmGraphicsWCompass::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    Q_UNUSED(resDir)
    if (!element)
        return;
    importBaseXml(doc, element);
    const QDomElement info = element->namedItem(QStringLiteral("GaugeWCompassInfo")).toElement();
    // A value missing or not a finite number keeps what new compasses have.
    auto number = [&info](const char* name, double fallback) {
        bool ok = false;
        const double v = info.attribute(QLatin1String(name), QString()).toDouble(&ok);
        return ok && std::isfinite(v) ? v : fallback;
    };
    prepareGeometryChange();
    m_rotateAngle = number("rotateAngle", 0);
    // Held to the range the drag allows, since the outlines, the bounds and the pencil foot are
    // computed straight from this angle.
    m_topAngle = qBound(0.0, number("topAngle", kDefaultOpening), kLargestOpening);
    m_currentRadius = int(qBound(0.0, number("currentRadius", kDefaultRadius), double(kLargestRadius)));
    m_spanAngle = number("spanAngle", 0);
    m_angle = number("angle", 0);
    const QString transformText = info.attribute(QStringLiteral("transform"), QString());
    // With no transform stored, the item keeps the one it has.
    if (!transformText.isEmpty())
        setTransform(LmQtConvert::stringToTransform(transformText));
    // Runs after the opening is read, because the stored bounds are derived from it.
    refreshBounds();
    update();
}
