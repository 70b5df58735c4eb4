/*
 * Builds, outlines, paints, stores and copies the cone, cube and cylinder. Model points are
 * projected through m_matrix into cached lists, updateSelectRect measures those lists, and
 * painting works from the cached points alone. Whatever changes a size or the matrix therefore has
 * to project again before the next paint. Hidden lines are found from the projected z: the point
 * with the smallest z is the farthest, and the lines or the arc around it are dashed. A new solid
 * goes through prepareNew, while an imported one is projected at the end of reading its
 * attributes.
 */
#include "LmSolidFigureItems.h"

#include "LmGraphicsItemDelegate.h"

#include <QDomDocument>
#include <QPainter>
#include <QUuid>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// One rim point per degree. The model loops turn the index straight into an angle, and the
// cylinder's outline uses steps of 90, 180 and 270, so another count would leave the circle open
// and shift the arcs.
constexpr int kRimPoints = 360;
constexpr char kExtendInfo[] = "extendInfo";

// A size from a page file; missing, unreadable, non-finite or non-positive
// values take the solid's default.
double readSize(const QDomElement& info, const char* name, double fallback)
{
    bool ok = false;
    const double v = info.attribute(QLatin1String(name), QString()).toDouble(&ok);
    return ok && std::isfinite(v) && v > 0 ? v : fallback;
}

// Keeps six significant digits: 123.456789 is stored as 123.457, so a size may come back slightly
// changed.
void writeSize(QDomElement& info, const char* name, double value)
{
    info.setAttribute(QLatin1String(name), QString::number(value, 'g', 6));
}

// Direction of d in degrees, [0, 360).
double direction(double x, double y)
{
    // A vertical direction gets its exact value here; a point equal to the origin counts as 90.
    if (x == 0)
        return y >= 0 ? 90 : 270;
    double a = qRadiansToDegrees(std::atan2(y, x));
    if (a < 0)
        a += 360;
    // A tiny negative angle plus 360 can round to exactly 360, which has to become 0 to stay in
    // the range.
    if (a >= 360)
        a -= 360;
    return a;
}

// Dropping z is all that a parallel projection needs to reach the screen.
QPolygonF toPolygon(const QVector<QVector3D>& points)
{
    QPolygonF p;
    p.reserve(points.size());
    for (const QVector3D& v : points)
        p << QPointF(v.x(), v.y());
    return p;
}

// Called from the constructor of each concrete solid, so the delegate is there before a model is
// projected and updateFrame can look for its frame.
void setupSolid(LmSolidFigureGraphicsItem* item)
{
    auto* dg = new LmSolidFigureItemDelegate(item, nullptr, 0x14A4);
    item->setDelegate(dg);
    dg->setMinSize(QSizeF(20, 20));
}

} // namespace

// Index of the smallest z, the point farthest from the viewer. On a tie the lowest index wins; an
// empty list gives -1, which callers must test before using it as an index.
int lmFarIndex(const QVector<QVector3D>& rim)
{
    int best = -1;
    for (int i = 0; i < rim.size(); ++i) {
        if (best < 0 || rim.at(i).z() < rim.at(best).z())
            best = i;
    }
    return best;
}

// ------------------------------------------------------------------------ cone

// ------------------------------------------------------------ round solids

void LmRoundSolidGraphicsItem::resize(double width, double height)
{
    const double h0 = m_selectRect.height();
    const double f = height / h0;
    // A collapsed solid (select height 0) or a bad size cannot be scaled.
    if (!(h0 > 0) || !std::isfinite(f) || !(f > 0))
        return;
    // Only the height ratio scales the model, so its proportions stay: from a select height of 100
    // to 150, f is 1.5 and both height and radius grow by half, whatever width was asked for.
    m_height *= f;
    m_radius *= f;
    m_selectRect.setWidth(width);
    m_selectRect.setHeight(height);
    reproject();
    LmResizableGraphicsItem::resize(width, height);
}

void LmRoundSolidGraphicsItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!doc || !element)
        return;
    exportBaseXml(doc, element, resDir);
    QDomElement info = doc->createElement(QLatin1String(kExtendInfo));
    writeSolidAttributes(info);
    writeSize(info, "height", m_height);
    writeSize(info, "radius", m_radius);
    element->appendChild(info);
}

void LmRoundSolidGraphicsItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element)
        return;
    importBaseXml(doc, element);
    // Without this child the element is null and its attributes read as missing, so height and
    // radius take their defaults.
    const QDomElement info = element->namedItem(QLatin1String(kExtendInfo)).toElement();
    readSolidAttributes(info);
    m_height = readSize(info, "height", kHeight);
    m_radius = readSize(info, "radius", kRadius);
    setUuid(QUuid::createUuid());
    // Has to follow the matrix and both sizes, since the projection uses all three.
    reproject();
    LmItem::importItemXml(doc, element, resDir);
}

// Shared by cone and cylinder. The base copy leaves out the matrix, so it is set here, and the
// target is projected last, when turn and sizes are complete. The new uuid keeps source and copy
// apart.
void LmRoundSolidGraphicsItem::copyRoundParameters(LmRoundSolidGraphicsItem* target) const
{
    LmSolidFigureGraphicsItem::copyItemParameters(target);
    target->m_height = m_height;
    target->m_radius = m_radius;
    // The copy keeps the source's turn.
    target->m_matrix = m_matrix;
    target->setUuid(QUuid::createUuid());
    target->reproject();
}

LmConusGraphicsItem::LmConusGraphicsItem(QGraphicsItem* parent) : LmRoundSolidGraphicsItem(parent)
{
    // The tilt brings the apex forward: its z becomes sin 10° times half the height, which is
    // above 0, so outline treats the base as partly hidden.
    m_matrix.rotate(10, 1, 0, 0);
    setupSolid(this);
}

void LmConusGraphicsItem::prepareNew()
{
    setUuid(QUuid::createUuid());
    buildModel();
}

// Places the model around the origin, with the apex at minus half the height because y grows
// downwards on the screen. The rim is a circle in the xz plane at plus half the height, one point
// per degree, starting on the positive x axis.
void LmConusGraphicsItem::buildModel()
{
    m_apex = QVector3D(0, float(-m_height / 2), 0);
    m_base = QVector3D(0, float(m_height / 2), 0);
    m_projRim.clear();
    m_projRim.reserve(kRimPoints);
    for (int i = 0; i < kRimPoints; ++i) {
        const double a = i * M_PI / 180;
        const QVector3D rim(float(std::cos(a) * m_radius), float(m_height * 0.5), float(std::sin(a) * m_radius));
        m_projRim << project(rim);
    }
    m_projApex = project(m_apex);
    m_projBase = project(m_base);
    updateSelectRect();
}

// The rim and the apex are the extreme points of a cone, so their common rectangle holds the whole
// figure. refitBounds then adds the pen.
void LmConusGraphicsItem::updateSelectRect()
{
    QPolygonF points = toPolygon(m_projRim);
    points << QPointF(m_projApex.x(), m_projApex.y());
    m_selectRect = points.boundingRect();
    refitBounds();
}

// Finds the rim points where a line from the apex just touches the projected rim; these are the
// ends of the visible slant sides. An apex that projects inside the rim has none. The test
// compares directions seen from the apex, so it works at any turn.
QList<int> LmConusGraphicsItem::tangentIndices() const
{
    QList<int> result;
    const int n = m_projRim.size();
    if (n == 0)
        return result;
    QVector<double> dir(n);
    for (int i = 0; i < n; ++i)
        dir[i] = direction(m_projRim.at(i).x() - m_projApex.x(), m_projRim.at(i).y() - m_projApex.y());
    // Which side of the line from the apex through rim point i point j lies
    // on: 1 or 2, 0 on the line itself.
    auto sideOf = [&dir](int i, int j) {
        // Brings the difference into one turn: from direction 350 to 10 it is -340, so 20, which
        // is side 1; from 10 to 350 it is 340, side 2.
        double delta = dir[j] - dir[i];
        if (delta < 0)
            delta += 360;
        if (delta == 0 || delta == 180)
            return 0;
        return delta > 0 && delta < 180 ? 1 : 2;
    };
    for (int i = 0; i < n; ++i) {
        // A tangent point has the whole rim on one side, its two neighbours
        // first: most points fail there, so the whole rim is walked only
        // for the few that could be tangents.
        const int next = sideOf(i, (i + 1) % n);
        const int previous = sideOf(i, (i + n - 1) % n);
        if (next != 0 && previous != 0 && next != previous)
            continue;
        int side = 0;
        bool tangent = true;
        for (int step = 1; step < n; ++step) {
            const int s = sideOf(i, (i + step) % n);
            // A point on the line belongs to neither side and must not settle the question.
            if (s == 0)
                continue;
            if (side == 0) {
                side = s;
            } else if (s != side) {
                tangent = false;
                break;
            }
        }
        if (tangent)
            result << i;
    }
    return result;
}

int LmConusGraphicsItem::farIndex() const
{
    return lmFarIndex(m_projRim);
}

// Splits the cone into lines to draw solid and lines to draw dashed, without touching the painter.
// An unbuilt model gives an empty outline, and paint then draws nothing.
LmConusGraphicsItem::Outline LmConusGraphicsItem::outline() const
{
    Outline o;
    const int n = m_projRim.size();
    if (n == 0)
        return o;
    const QList<int> tangents = tangentIndices();
    const int m = farIndex();
    auto at = [this](int i) { const QVector3D& v = m_projRim.at(i); return QPointF(v.x(), v.y()); };
    if (tangents.size() == 2) {
        const int t0 = tangents.at(0);
        const int t1 = tangents.at(1);
        o.slant << at(t0) << QPointF(m_projApex.toPoint()) << at(t1);
        // The base centre lies opposite the apex through the origin. An apex with positive z
        // therefore means that the base faces away and the side hides part of its rim.
        if (m_projApex.z() > 0) {
            QPolygonF one;
            for (int i = t0; i <= t1; ++i)
                one << at(i);
            QPolygonF two;
            // The other way round the rim, counted down across index 0. With t0 = 185 and t1 = 355
            // the first arc is 185 to 355, and this one runs from 545 to 355, which modulo 360 is
            // 185 down to 0, then 359 to 355. Both arcs contain both tangent points, so they meet
            // the slant sides.
            for (int i = t0 + n; i >= t1; --i)
                two << at(i % n);
            // The arc that holds the farthest rim point is the hidden one.
            const bool mInOne = t0 < m && m < t1;
            o.dashedArc = mInOne ? one : two;
            o.solidArc = mInOne ? two : one;
        }
    }
    // With the apex behind the base the whole rim is in view. Without tangents there are no slant
    // sides, and the apex is shown as a point inside the rim.
    if (m_projApex.z() < 0 || tangents.isEmpty()) {
        o.wholeRim = toPolygon(m_projRim);
        o.apexPoint = true;
    }
    return o;
}

void LmConusGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    beginDrawMask(painter, option, widget);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPen pen = m_pen;
    painter->setPen(pen);
    const Outline o = outline();
    if (!o.slant.isEmpty())
        painter->drawPolyline(o.slant);
    if (!o.dashedArc.isEmpty()) {
        pen.setStyle(Qt::DashLine);
        painter->setPen(pen);
        painter->drawPolyline(o.dashedArc);
        // The style has to go back to solid before the visible arc, or that arc would be dashed as
        // well.
        pen.setStyle(Qt::SolidLine);
        painter->setPen(pen);
        painter->drawPolyline(o.solidArc);
    }
    if (!o.wholeRim.isEmpty()) {
        painter->drawPolygon(o.wholeRim, Qt::OddEvenFill);
        const QPointF apex(m_projApex.x(), m_projApex.y());
        painter->drawPoints(&apex, 1);
    }
    painter->restore();
    endDrawMask(painter, option, widget);
}

void LmConusGraphicsItem::copyItemParameters(LmItem* target) const
{
    auto* cone = dynamic_cast<LmConusGraphicsItem*>(target);
    if (!cone)
        return;
    copyRoundParameters(cone);
}

// prepareNew gives the copy a model of its own, then the solid's values and the general item
// values are laid over it. The copy has no parent and is in no scene yet; that is left to the
// caller.
LmItem* LmConusGraphicsItem::deepCopy() const
{
    auto* copy = new LmConusGraphicsItem(nullptr);
    copy->prepareNew();
    copyItemParameters(copy);
    LmItem::copyItemParameters(copy);
    return copy;
}

// ------------------------------------------------------------------------ cube

LmCubeGraphicsItem::LmCubeGraphicsItem(QGraphicsItem* parent) : LmSolidFigureGraphicsItem(parent)
{
    // The order matters: the turn about y acts first and the one about x second. The corner (-1,
    // 1, -1), index 7, then has the smallest z, about -1.68, and becomes the hidden corner.
    m_matrix.rotate(30, 0, 1, 0);
    m_matrix.rotate(30, 1, 0, 0);
    setupSolid(this);
}

// The tables belong together: faces and neighbours hold indices into the corner list. Each face
// lists its corners in ring order, which segments needs to find the diagonal, and each corner has
// the three others it shares an edge with. Reordering one table means reworking the other two.
void LmCubeGraphicsItem::buildTables()
{
    m_unitCorners = {QVector3D(1, 1, 1),   QVector3D(1, -1, 1),   QVector3D(-1, -1, 1),  QVector3D(-1, 1, 1),
                     QVector3D(1, 1, -1),  QVector3D(1, -1, -1),  QVector3D(-1, -1, -1), QVector3D(-1, 1, -1)};
    m_faces = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 4, 5, 1}, {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};
    m_neighbours = {{1, 3, 4}, {0, 2, 5}, {1, 3, 6}, {0, 2, 7}, {0, 5, 7}, {1, 4, 6}, {2, 5, 7}, {3, 4, 6}};
}

void LmCubeGraphicsItem::prepareNew()
{
    setUuid(QUuid::createUuid());
    buildTables();
    projectCorners();
}

void LmCubeGraphicsItem::projectCorners()
{
    // Lets a cube be turned or resized before prepareNew has run.
    if (m_unitCorners.isEmpty())
        buildTables();
    m_corners.clear();
    for (const QVector3D& v : qAsConst(m_unitCorners)) {
        const QVector3D p = project(v);
        // The unit corner is turned first and scaled after, with length along x, height along y
        // and width along z of the view. Corners run from -1 to 1, hence the half: a length of 100
        // takes x = 1 to 50.
        m_corners << QVector3D(float(p.x() * m_length * 0.5), float(p.y() * m_height * 0.5),
                               float(p.z() * m_width * 0.5));
    }
    updateSelectRect();
}

void LmCubeGraphicsItem::updateSelectRect()
{
    m_selectRect = toPolygon(m_corners).boundingRect();
    refitBounds();
}

int LmCubeGraphicsItem::hiddenCorner() const
{
    return lmFarIndex(m_corners);
}

// Gives each of the 12 edges once. The three at the hidden corner are dashed; the other nine come
// from the corners diagonally opposite it on its three faces. For hidden corner 7 the dashed edges
// go to 3, 4 and 6, and the solid ones start from 5, 2 and 0, three each.
QList<LmSolidSegment> LmCubeGraphicsItem::segments() const
{
    QList<LmSolidSegment> list;
    const int h = hiddenCorner();
    if (h < 0 || m_neighbours.size() != 8)
        return list;
    auto at = [this](int i) { return QPointF(m_corners.at(i).x(), m_corners.at(i).y()); };
    for (int n : m_neighbours.at(h))
        list << LmSolidSegment{at(h), at(n), true};
    for (const QVector<int>& face : m_faces) {
        const int k = face.indexOf(h);
        if (k < 0)
            continue;
        // Two places on in the ring is the diagonal corner: in face {4, 5, 6, 7} corner 7 is at
        // place 3, and (3 + 2) % 4 = 1 gives corner 5.
        const int o = face.at((k + 2) % 4);
        for (int n : m_neighbours.at(o))
            list << LmSolidSegment{at(o), at(n), false};
    }
    return list;
}

void LmCubeGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    beginDrawMask(painter, option, widget);
    painter->save();
    QPen pen = m_pen;
    for (const LmSolidSegment& s : segments()) {
        pen.setStyle(s.dashed ? Qt::DashLine : Qt::SolidLine);
        painter->setPen(pen);
        painter->drawLine(s.from, s.to);
    }
    painter->restore();
    endDrawMask(painter, option, widget);
}

// Scales the three edges by the height ratio alone, so a cube stays a cube. projectCorners then
// measures the select rectangle from the new corners. A select height of 0 or a ratio that is not
// finite and positive changes nothing.
void LmCubeGraphicsItem::resize(double width, double height)
{
    const double h0 = m_selectRect.height();
    const double f = height / h0;
    if (!(h0 > 0) || !std::isfinite(f) || !(f > 0))
        return;
    m_length *= f;
    m_width *= f;
    m_height *= f;
    m_selectRect.setWidth(width);
    m_selectRect.setHeight(height);
    projectCorners();
    LmResizableGraphicsItem::resize(width, height);
}

void LmCubeGraphicsItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!doc || !element)
        return;
    exportBaseXml(doc, element, resDir);
    QDomElement info = doc->createElement(QLatin1String(kExtendInfo));
    writeSolidAttributes(info);
    writeSize(info, "length", m_length);
    writeSize(info, "width", m_width);
    writeSize(info, "height", m_height);
    element->appendChild(info);
}

void LmCubeGraphicsItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element)
        return;
    setUuid(QUuid::createUuid());
    buildTables();
    importBaseXml(doc, element);
    const QDomElement info = element->namedItem(QLatin1String(kExtendInfo)).toElement();
    readSolidAttributes(info);
    m_length = readSize(info, "length", kSize);
    m_width = readSize(info, "width", kSize);
    m_height = readSize(info, "height", kSize);
    // Comes after the matrix and sizes are read. It also replaces the select rectangle taken from
    // the file with one measured from the corners.
    projectCorners();
    LmItem::importItemXml(doc, element, resDir);
}

void LmCubeGraphicsItem::copyItemParameters(LmItem* target) const
{
    auto* cube = dynamic_cast<LmCubeGraphicsItem*>(target);
    if (!cube)
        return;
    // The base copy does not carry the sizes or the turn, so they follow here, and the corners are
    // projected only when all are set.
    LmSolidFigureGraphicsItem::copyItemParameters(cube);
    cube->m_length = m_length;
    cube->m_width = m_width;
    cube->m_height = m_height;
    // The copy keeps the source's turn.
    cube->m_matrix = m_matrix;
    cube->setUuid(QUuid::createUuid());
    cube->buildTables();
    cube->projectCorners();
}

LmItem* LmCubeGraphicsItem::deepCopy() const
{
    auto* copy = new LmCubeGraphicsItem(nullptr);
    copy->prepareNew();
    copyItemParameters(copy);
    LmItem::copyItemParameters(copy);
    return copy;
}

// -------------------------------------------------------------------- cylinder

LmCylinderGraphicsItem::LmCylinderGraphicsItem(QGraphicsItem* parent) : LmRoundSolidGraphicsItem(parent)
{
    m_matrix.rotate(10, 1, 0, 0);
    setupSolid(this);
}

void LmCylinderGraphicsItem::prepareNew()
{
    // Adds to the 10 degrees from the constructor, so a new cylinder starts at 20, and a further
    // call would tilt it more. In deepCopy this does not matter, since the source's matrix
    // replaces it afterwards.
    m_matrix.rotate(10, 1, 0, 0);
    setUuid(QUuid::createUuid());
    buildModel();
}

void LmCylinderGraphicsItem::buildModel()
{
    m_top = QVector3D(0, float(-m_height / 2), 0);
    m_bottom = QVector3D(0, float(m_height / 2), 0);
    m_projTopCentre = project(m_top);
    m_projBottomCentre = project(m_bottom);
    // The lists are filled by appending, so a rebuild has to empty them first. Otherwise the rims
    // would grow by 360 points with each turn, and the index steps in outline would no longer be
    // degrees.
    m_topRim.clear();
    m_bottomRim.clear();
    m_projTop.clear();
    m_projBottom.clear();
    const float pi = 3.1415927f;
    for (int i = 0; i < kRimPoints; ++i) {
        const float a = float(i) * pi / 180.0f;
        const float x = float(std::cos(a) * m_radius);
        const float z = float(std::sin(a) * m_radius);
        const QVector3D top(x, float(-m_height / 2), z);
        const QVector3D bottom(x, float(m_height / 2), z);
        m_topRim << top;
        m_bottomRim << bottom;
        m_projTop << project(top);
        m_projBottom << project(bottom);
    }
    updateSelectRect();
}

// Both rims together reach as far as the cylinder does, since the sides only join points of the
// two.
void LmCylinderGraphicsItem::updateSelectRect()
{
    QPolygonF all = toPolygon(m_projTop);
    all += toPolygon(m_projBottom);
    m_selectRect = all.boundingRect();
    refitBounds();
}

// Works with index steps as degrees. In the starting position the farthest rim point is m = 270
// and the nearest k = 90: the far rim is solid from 0 to 179 and dashed from 180 to 359, and the
// sides stand at 0 and 180. Rims that are empty or of unequal length give an empty outline.
LmCylinderGraphicsItem::Outline LmCylinderGraphicsItem::outline() const
{
    Outline o;
    const int n = m_projTop.size();
    if (n == 0 || m_projBottom.size() != n)
        return o;
    const int m = lmFarIndex(m_projTop);
    const int k = (m + 180) % n;
    // Compares the two rims at the same angle. The one with the larger z faces the viewer and is
    // drawn whole; on a tie the top is taken.
    o.nearIsTop = !(m_projTop.at(k).z() < m_projBottom.at(k).z());
    const QVector<QVector3D>& nearRim = o.nearIsTop ? m_projTop : m_projBottom;
    const QVector<QVector3D>& farRim = o.nearIsTop ? m_projBottom : m_projTop;
    o.nearRim = toPolygon(nearRim);
    for (int j = 0; j < 180; ++j) {
        // Starting at k + 270 is the same as k - 90 without a negative index, so the 180 points
        // are centred on the nearest point; the dashed half is centred on the farthest in the same
        // way.
        const QVector3D& s = farRim.at((k + 270 + j) % n);
        o.farSolid << QPointF(s.x(), s.y());
        const QVector3D& t = farRim.at((m + 270 + j) % n);
        o.farDashed << QPointF(t.x(), t.y());
    }
    // A quarter turn from the farthest point lies the left or right edge of the cylinder, and half
    // a turn on lies the other.
    const int i = (m + 90) % n;
    for (int idx : {i, (i + 180) % n})
        o.sides << QLineF(m_projTop.at(idx).x(), m_projTop.at(idx).y(), m_projBottom.at(idx).x(),
                          m_projBottom.at(idx).y());
    return o;
}

void LmCylinderGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    beginDrawMask(painter, option, widget);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPen pen = m_pen;
    painter->setPen(pen);
    const Outline o = outline();
    if (!o.nearRim.isEmpty()) {
        painter->save();
        painter->drawPolygon(o.nearRim, Qt::OddEvenFill);
        painter->restore();
        painter->drawPolyline(o.farSolid);
        // The dashed pen is kept inside this save and restore, so the sides that follow are drawn
        // with the solid's own pen again.
        painter->save();
        pen.setStyle(Qt::DashLine);
        painter->setPen(pen);
        painter->drawPolyline(o.farDashed);
        painter->restore();
        for (const QLineF& line : o.sides)
            painter->drawLine(line);
    }
    painter->restore();
    endDrawMask(painter, option, widget);
}

void LmCylinderGraphicsItem::copyItemParameters(LmItem* target) const
{
    auto* cylinder = dynamic_cast<LmCylinderGraphicsItem*>(target);
    if (!cylinder)
        return;
    copyRoundParameters(cylinder);
}

// The order counts: prepareNew tilts the new cylinder, and copyItemParameters then overwrites that
// turn with the source's and projects again.
LmItem* LmCylinderGraphicsItem::deepCopy() const
{
    auto* copy = new LmCylinderGraphicsItem(nullptr);
    copy->prepareNew();
    copyItemParameters(copy);
    LmItem::copyItemParameters(copy);
    return copy;
}
