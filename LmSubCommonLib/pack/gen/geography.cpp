// Geography: maps of the land of Natural Earth (npm world-atlas, land at
// 1:110 million) in several projections, the graticule, the temperature zones
// and time zones, and the usual diagrams of map reading and of the earth's
// orbit.
#include "SvgKit.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <functional>

namespace svgkit {

namespace {

// The four colours below are shared by the map pictures, so a change here recolours them together.
// The equator's red and the frame's grey are written out where they are drawn.
const QString kSea = QStringLiteral("#D6ECFA");
const QString kLand = QStringLiteral("#C8DDA8");
const QString kCoast = QStringLiteral("#6D8F4E");
const QString kGrid = QStringLiteral("#7FA7C9");

// The earth's axial tilt, in degrees.
const double kTilt = 23.44;

using Ring = QVector<QPointF>;         // longitude, latitude in degrees
using Projection = std::function<QPointF(const QPointF&)>;

// The land polygons' rings of a TopoJSON file (quantised arcs, delta coded).
QList<Ring> landRings(const QString& file)
{
    // Every failure ends in an empty list: a file that can't be opened, text that isn't JSON (it
    // parses to an empty object) or a missing transform. The caller tests for the empty list and
    // needs no error code.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject topo = QJsonDocument::fromJson(f.readAll()).object();
    const QJsonArray scale = topo.value(QStringLiteral("transform")).toObject().value(QStringLiteral("scale")).toArray();
    const QJsonArray translate = topo.value(QStringLiteral("transform")).toObject().value(QStringLiteral("translate")).toArray();
    if (scale.size() != 2 || translate.size() != 2)
        return {};
    // Decode all arcs before any ring is built, because the geometries refer to arcs by their
    // index in this list. An arc that decodes to nothing is still appended, so the indices don't
    // shift.
    QList<Ring> arcs;
    for (const QJsonValue& a : topo.value(QStringLiteral("arcs")).toArray()) {
        Ring r;
        // The sums restart for each arc: its first pair is a position, the later ones are steps
        // from the pair before. With x values 10 and 5, a scale of 0.1 and a translation of -180,
        // the longitudes are -179 and then 10 + 5 = 15, so -178.5. Scale and translation apply to
        // the running sum, not to the single step.
        double x = 0, y = 0;
        for (const QJsonValue& pv : a.toArray()) {
            const QJsonArray pt = pv.toArray();
            x += pt.at(0).toDouble();
            y += pt.at(1).toDouble();
            r << QPointF(x * scale.at(0).toDouble() + translate.at(0).toDouble(),
                         y * scale.at(1).toDouble() + translate.at(1).toDouble());
        }
        arcs << r;
    }
    QList<Ring> rings;
    // Joins the arcs named by a list of indices into one ring and stores it in rings.
    const auto ring = [&](const QJsonArray& indices) {
        Ring out;
        for (const QJsonValue& iv : indices) {
            const int i = iv.toInt();
            // A negative index means the arc is run backwards, and its position is the bitwise
            // complement: -1 is arc 0 reversed, -3 is arc 2 reversed. Plain negation would be off
            // by one and could not express arc 0 reversed.
            const int k = i < 0 ? ~i : i;
            // An index outside the list is skipped, and the ring goes on with its next arc.
            if (k < 0 || k >= arcs.size())
                continue;
            // A copy is taken because the arc may be reversed and shortened here, while another
            // ring can use the same arc in its stored form.
            Ring a = arcs.at(k);
            if (i < 0)
                std::reverse(a.begin(), a.end());
            // Consecutive arcs share their joining point, so the first point of each later arc is
            // dropped to avoid a duplicate. This must come after the reversal, since only then is
            // the shared point in front.
            if (!out.isEmpty() && !a.isEmpty())
                a.removeFirst();
            out += a;
        }
        // Fewer than three points enclose no area, so such a ring is left out.
        if (out.size() > 2)
            rings << out;
    };
    // A std::function rather than auto, because the lambda calls itself for the members of a
    // collection. Geometry types other than the three handled add no rings. A MultiPolygon has one
    // more level of nesting than a Polygon, hence the extra loop.
    const std::function<void(const QJsonObject&)> geometry = [&](const QJsonObject& g) {
        const QString type = g.value(QStringLiteral("type")).toString();
        if (type == QLatin1String("GeometryCollection")) {
            for (const QJsonValue& v : g.value(QStringLiteral("geometries")).toArray())
                geometry(v.toObject());
        } else if (type == QLatin1String("Polygon")) {
            for (const QJsonValue& r : g.value(QStringLiteral("arcs")).toArray())
                ring(r.toArray());
        } else if (type == QLatin1String("MultiPolygon")) {
            for (const QJsonValue& poly : g.value(QStringLiteral("arcs")).toArray())
                for (const QJsonValue& r : poly.toArray())
                    ring(r.toArray());
        }
    };
    geometry(topo.value(QStringLiteral("objects")).toObject().value(QStringLiteral("land")).toObject());
    return rings;
}

// Puts all rings in a single path: each starts with M, goes on with L and is closed with Z. Under
// the nonzero fill rule a ring lying inside another stays a hole only if it runs the opposite way
// round, so the point order of the rings has to be kept on the way here.
QString ringsPath(const QList<Ring>& projected)
{
    QString d;
    for (const Ring& r : projected) {
        for (int i = 0; i < r.size(); ++i) {
            d += (i == 0 ? QLatin1Char('M') : QLatin1Char('L')) + QString::number(r.at(i).x(), 'f', 1) + QLatin1Char(' ')
                + QString::number(r.at(i).y(), 'f', 1);
        }
        d += QLatin1Char('Z');
    }
    // The three-argument form of arg fills the places in one pass, so the inserted path text is
    // not searched again for place markers.
    return QStringLiteral("<path d=\"%1\" fill=\"%2\" stroke=\"%3\" stroke-width=\"1\" fill-rule=\"nonzero\"/>\n")
        .arg(d, kLand, kCoast);
}

// Projects every point with no clipping, which suits views that show the whole world. The
// hemispheres cut their rings at the rim first and call ringsPath themselves.
QString landPath(const QList<Ring>& rings, const Projection& project)
{
    QList<Ring> projected;
    for (const Ring& r : rings) {
        Ring out;
        for (const QPointF& ll : r)
            out << project(ll);
        projected << out;
    }
    return ringsPath(projected);
}

// Sutherland-Hodgman: the part of a polygon inside a convex polygon
// (counter-clockwise in screen terms does not matter: the inside is the side
// of each edge the clip polygon's centre lies on).
Ring clipConvex(const Ring& subject, const Ring& clip, const QPointF& centre)
{
    // Each pass cuts the result of the pass before by one edge of the clip polygon, and the loop
    // stops early once nothing is left. The result can have fewer than three points, which the
    // caller has to check. A subject that crosses the boundary several times still comes back as
    // one ring, its parts joined along the boundary.
    Ring out = subject;
    for (int i = 0; i < clip.size() && !out.isEmpty(); ++i) {
        const QPointF a = clip.at(i), b = clip.at((i + 1) % clip.size());
        // The cross product of the edge a-b with the vector a-p. Its sign tells the side of the
        // edge and its size grows in proportion to the distance from it, which the interpolation
        // below relies on.
        const auto side = [&](const QPointF& p) {
            return (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
        };
        // Multiplying by this factor makes values on the centre's side positive, whichever way
        // round the clip polygon runs. The centre must therefore lie strictly inside it.
        const double inside = side(centre) >= 0 ? 1 : -1;
        const Ring in = out;
        out.clear();
        for (int k = 0; k < in.size(); ++k) {
            // The index wraps round, so the edge from the last point back to the first is cut too,
            // and the subject need not repeat its first point.
            const QPointF p = in.at(k), q = in.at((k + 1) % in.size());
            const double sp = side(p) * inside, sq = side(q) * inside;
            if (sp >= 0)
                out << p;
            if ((sp >= 0) != (sq >= 0)) {
                // The signs differ here, so the denominator can't be zero. With sp = 3 and sq =
                // -1, t is 3 / 4, and the crossing lies three quarters of the way from p to q.
                const double t = sp / (sp - sq);
                out << p + (q - p) * t;
            }
        }
    }
    return out;
}

// Lambert azimuthal equal-area projection about (lon0, lat0), radius r, centre c.
Projection azimuthal(double lon0, double lat0, double r, QPointF c)
{
    // Captures by value, because the returned function is used after the arguments here are gone.
    return [=](const QPointF& ll) {
        const double l = (ll.x() - lon0) * kPi / 180, p = ll.y() * kPi / 180, p0 = lat0 * kPi / 180;
        // The cosine of the angular distance from the centre of the view: 1 at the centre, 0 at
        // the rim, -1 at the opposite point. Longitudes need no wrapping, as they enter only
        // through sine and cosine.
        const double cosc = std::sin(p0) * std::sin(p) + std::cos(p0) * std::cos(p) * std::cos(l);
        // The lower bound keeps the division finite at the point opposite the centre, where 1 +
        // cosc is 0. At the rim cosc is 0 and k is sqrt(2), the radius that the return line scales
        // to r. Points of the far side land outside the circle.
        const double k = std::sqrt(2 / std::max(1e-9, 1 + cosc));
        const double x = k * std::cos(p) * std::sin(l);
        const double y = k * (std::cos(p0) * std::sin(p) - std::sin(p0) * std::cos(p) * std::cos(l));
        // the hemisphere has radius sqrt(2) in this projection
        return QPointF(c.x() + x * r / std::sqrt(2.0), c.y() - y * r / std::sqrt(2.0));
    };
}

// The line of a parallel or meridian, in pieces that stay on the drawn side
// (for azimuthal views: cosine of the distance to the centre ≥ 0).
QString graticuleLine(const Ring& pts, const Projection& project, const std::function<bool(const QPointF&)>& visible,
                      const QString& stroke, double width)
{
    QString b;
    Ring piece;
    // Ends the current piece. A single point makes no line and is dropped, but the piece is
    // cleared in either case so that the next one starts afresh.
    const auto flush = [&] {
        if (piece.size() > 1)
            b += polyline(piece, stroke, width);
        piece.clear();
    };
    for (const QPointF& ll : pts) {
        if (visible(ll))
            piece << project(ll);
        else
            flush();
    }
    // The last piece has no hidden point after it to end it, so it is written here.
    flush();
    return b;
}

// Draws one half of the earth as a disc. The order matters, as later shapes cover earlier ones:
// sea, land, graticule, and the rim last so that it lies over the cut edges of the land.
QString hemisphere(double lon0, double lat0, const QList<Ring>& land, double r, QPointF c)
{
    const Projection pr = azimuthal(lon0, lat0, r, c);
    const auto visible = [=](const QPointF& ll) {
        const double l = (ll.x() - lon0) * kPi / 180, p = ll.y() * kPi / 180, p0 = lat0 * kPi / 180;
        // The small tolerance keeps points exactly 90° from the centre in spite of rounding. In
        // the polar views the equator lies wholly on the rim and could otherwise break into
        // pieces.
        return std::sin(p0) * std::sin(p) + std::cos(p0) * std::cos(p) * std::cos(l) >= -1e-9;
    };
    QString b = circle(c.x(), c.y(), r, QStringLiteral("none"), 0, kSea);
    // Only the rings with a point on this side; cut at the rim.
    Ring rim;
    // The circle as a polygon with 360 corners, since clipConvex cuts along straight edges. It has
    // the same centre and radius as the projection, so the cut falls where the visible half ends.
    for (int i = 0; i < 360; ++i)
        rim << QPointF(c.x() + r * std::cos(i * kPi / 180), c.y() + r * std::sin(i * kPi / 180));
    QList<Ring> projected;
    for (const Ring& ring : land) {
        if (std::none_of(ring.begin(), ring.end(), visible))
            continue;
        Ring out;
        for (const QPointF& ll : ring)
            out << pr(ll);
        // Clipping works on the projected points, not on longitude and latitude, so that the cut
        // follows the drawn rim. A ring reduced to fewer than three points is dropped.
        out = clipConvex(out, rim, c);
        if (out.size() > 2)
            projected << out;
    }
    b += ringsPath(projected);
    for (int lat = -60; lat <= 60; lat += 30) {
        Ring pts;
        // A point every 2° makes the curves look smooth. About -110° the visible part of a
        // parallel is split at the 180° meridian, and graticuleLine then returns two pieces.
        for (int lon = -180; lon <= 180; lon += 2)
            pts << QPointF(lon, lat);
        b += graticuleLine(pts, pr, visible, lat == 0 ? QStringLiteral("#D0342C") : kGrid, lat == 0 ? 2 : 1);
    }
    // Stops before 180, which is the same meridian as -180 and would be drawn twice.
    for (int lon = -180; lon < 180; lon += 30) {
        Ring pts;
        for (int lat = -90; lat <= 90; lat += 2)
            pts << QPointF(lon, lat);
        b += graticuleLine(pts, pr, visible, kGrid, 1);
    }
    b += circle(c.x(), c.y(), r, QStringLiteral("#555555"), 2);
    return b;
}

// The world in the equirectangular projection, w x h from (x, y).
struct Plate
{
    // Latitude grows upwards and y downwards, hence 90 - lat. With x = 40, y = 70, w = 900 and h =
    // 450 a degree is 2.5 units both ways, and longitude 0 on the equator falls at (490, 295). The
    // call operator lets a Plate be passed wherever a Projection is wanted; yOf and xOf must stay
    // in step with it.
    double x, y, w, h;
    QPointF operator()(const QPointF& ll) const { return QPointF(x + (ll.x() + 180) / 360 * w, y + (90 - ll.y()) / 180 * h); }
    double yOf(double lat) const { return y + (90 - lat) / 180 * h; }
    double xOf(double lon) const { return x + (lon + 180) / 360 * w; }
};

// The sea lies below the land, the grid above it, and the frame comes last so that it covers the
// ends of the grid lines and the land at the map's edge.
QString plateMap(const QList<Ring>& land, const Plate& pl, bool grid)
{
    QString b = rect(pl.x, pl.y, pl.w, pl.h, QStringLiteral("none"), 0, kSea);
    b += landPath(land, pl);
    if (grid) {
        for (int lat = -60; lat <= 60; lat += 30)
            b += line(pl.x, pl.yOf(lat), pl.x + pl.w, pl.yOf(lat), lat == 0 ? QStringLiteral("#D0342C") : kGrid, 1);
        for (int lon = -150; lon <= 150; lon += 30)
            b += line(pl.xOf(lon), pl.y, pl.xOf(lon), pl.y + pl.h, kGrid, 1);
    }
    b += rect(pl.x, pl.y, pl.w, pl.h, QStringLiteral("#555555"), 2);
    return b;
}

QString lonLabel(int lon)
{
    // Neither the prime meridian nor the 180° meridian takes a letter, and -180 is shown as 180°.
    // Otherwise the sign becomes the letter: -150 gives 150°W.
    if (lon == 0 || lon == 180 || lon == -180)
        return QStringLiteral("%1°").arg(std::abs(lon));
    return lon < 0 ? QStringLiteral("%1°W").arg(-lon) : QStringLiteral("%1°E").arg(lon);
}

} // namespace

// Returns only the drawing, without a sheet or title, so the caller has to put it on a sheet of
// matching size.
QString seasonsOrbit(int width, int height)
{
    // The sun in the middle, the earth at the four turning points, its axis
    // keeping its direction through the year (northern hemisphere seasons).
    const double cx = width / 2.0, cy = height / 2.0 + 20, rx = width * 0.36, ry = height * 0.28;
    QString b = ellipse(cx, cy, rx, ry, QStringLiteral("#9E9E9E"), 2);
    b += circle(cx, cy, 40, QStringLiteral("#F57F17"), 3, QStringLiteral("#FFD54F")) + text(cx, cy + 9, 24, QStringLiteral("太阳"));
    // The angle a is measured on the screen, where y grows downwards: 0 is right, 90 is below the
    // sun, 180 left and 270 above. Falling angles therefore run counter-clockwise, in the order of
    // the list.
    struct Spot { double a; QString name; QString date; };
    // The axis leans to the right everywhere: at the left the north pole
    // leans towards the sun (northern summer). Seen from above the north
    // pole the earth runs counter-clockwise.
    const QList<Spot> spots{{180, QStringLiteral("夏至"), QStringLiteral("6月22日前后")},
                            {90, QStringLiteral("秋分"), QStringLiteral("9月23日前后")},
                            {0, QStringLiteral("冬至"), QStringLiteral("12月22日前后")},
                            {270, QStringLiteral("春分"), QStringLiteral("3月21日前后")}};
    for (const Spot& s : spots) {
        const double x = cx + rx * std::cos(s.a * kPi / 180), y = cy + ry * std::sin(s.a * kPi / 180);
        b += circle(x, y, 24, QStringLiteral("#1565C0"), 2, QStringLiteral("#90CAF9"));
        // The same offsets are used at all four places, which keeps the axes parallel. The axis
        // reaches 36 units each way from the centre of a globe of radius 24, so 12 units stand out
        // at each pole.
        const double t = kTilt * kPi / 180;
        b += line(x - 36 * std::sin(t), y + 36 * std::cos(t), x + 36 * std::sin(t), y - 36 * std::cos(t), kInk, 2);
        // Below the sun the name and date go under the globe, elsewhere above it. The date is the
        // outer of the two lines in both cases.
        b += text(x, y + (s.a == 90 ? 62 : -46), 24, s.name, QStringLiteral("middle"), kInk, true);
        b += text(x, y + (s.a == 90 ? 86 : -46 - 26), 18, s.date);
    }
    // Runs from 135° to 120° on the ellipse, from the left towards the bottom, and so shows the
    // direction from the summer solstice to the autumn equinox.
    b += arrow(cx + rx * std::cos(135 * kPi / 180), cy + ry * std::sin(135 * kPi / 180), cx + rx * std::cos(120 * kPi / 180),
               cy + ry * std::sin(120 * kPi / 180), QStringLiteral("#555555"), 3);
    return b;
}

std::vector<Picture> geography()
{
    // Loaded once and shared by all the maps. If no ring could be read, the function returns no
    // pictures at all, not even those that draw no land.
    const QList<Ring> land = landRings(npmFolder() + QStringLiteral("/node_modules/world-atlas/land-110m.json"));
    if (land.isEmpty())
        return {};
    std::vector<Picture> p;
    {   // Land and sea of the world with the graticule.
        // Each picture's size is given to the sheet and again to the Picture, here and in the
        // blocks below, so the two have to be changed together.
        QString b = sheet(980, 560, QStringLiteral("世界海陆分布"));
        const Plate pl{40, 70, 900, 450};
        b += plateMap(land, pl, true);
        for (int lon = -150; lon <= 150; lon += 60)
            b += text(pl.xOf(lon), 545, 16, lonLabel(lon));
        p.push_back({QStringLiteral("worldmap"), 980, 560, b});
    }
    {   // The seven continents and four oceans, named on the land map.
        QString b = sheet(980, 560, QStringLiteral("七大洲和四大洋"));
        const Plate pl{40, 70, 900, 450};
        b += plateMap(land, pl, false);
        struct Name { double lon, lat; QString text; bool sea; };
        const QList<Name> names{{20, 8, QStringLiteral("非洲"), false},        {90, 50, QStringLiteral("亚洲"), false},
                                {15, 52, QStringLiteral("欧洲"), false},        {-100, 45, QStringLiteral("北美洲"), false},
                                {-60, -15, QStringLiteral("南美洲"), false},    {134, -25, QStringLiteral("大洋洲"), false},
                                {40, -78, QStringLiteral("南极洲"), false},      {-160, 5, QStringLiteral("太平洋"), true},
                                {-35, 25, QStringLiteral("大西洋"), true},      {78, -20, QStringLiteral("印度洋"), true},
                                {0, 84, QStringLiteral("北冰洋"), true}};
        for (const Name& n : names) {
            const QPointF at = pl(QPointF(n.lon, n.lat));
            b += text(at.x(), at.y(), n.sea ? 26 : 24, n.text, QStringLiteral("middle"),
                      n.sea ? QStringLiteral("#1565C0") : QStringLiteral("#4E342E"), true);
        }
        p.push_back({QStringLiteral("continents"), 980, 560, b});
    }
    {   // The eastern and western hemispheres, divided at 20°W and 160°E.
        QString b = sheet(600, 600, QStringLiteral("东半球"));
        // The visible half reaches 90° to each side of the central meridian: 70 - 90 = -20 and 70
        // + 90 = 160, the limits named in the caption. The western half about -110 runs from -200,
        // which is 160°E, to -20.
        b += hemisphere(70, 0, land, 250, QPointF(300, 330));
        b += text(300, 595, 18, QStringLiteral("20°W 以东、160°E 以西"));
        p.push_back({QStringLiteral("easthemisphere"), 600, 600, b});
        b = sheet(600, 600, QStringLiteral("西半球"));
        b += hemisphere(-110, 0, land, 250, QPointF(300, 330));
        b += text(300, 595, 18, QStringLiteral("20°W 以西、160°E 以东"));
        p.push_back({QStringLiteral("westhemisphere"), 600, 600, b});
    }
    {   // The polar regions, seen from above each pole.
        QString b = sheet(980, 560, QStringLiteral("北极地区和南极地区"));
        // With a pole as the centre, the longitude given decides which way the map is turned. With
        // 0 the prime meridian points down in the northern view and up in the southern one.
        b += hemisphere(0, 90, land, 220, QPointF(250, 310));
        b += hemisphere(0, -90, land, 220, QPointF(730, 310));
        b += text(250, 555, 22, QStringLiteral("北极地区")) + text(730, 555, 22, QStringLiteral("南极地区"));
        p.push_back({QStringLiteral("polar"), 980, 560, b});
    }
    {   // The graticule on a globe, without the land.
        QString b = sheet(700, 700, QStringLiteral("经纬网"));
        const double lon0 = 20, lat0 = 20, r = 280;
        const QPointF c(350, 380);
        // orthographic view: the globe as a person sees it
        const Projection pr = [=](const QPointF& ll) {
            const double l = (ll.x() - lon0) * kPi / 180, ph = ll.y() * kPi / 180, p0 = lat0 * kPi / 180;
            return QPointF(c.x() + r * std::cos(ph) * std::sin(l),
                           c.y() - r * (std::cos(p0) * std::sin(ph) - std::sin(p0) * std::cos(ph) * std::cos(l)));
        };
        // In this view the near and far sides fall on the same disc, so hidden points have to be
        // left out or the back of the globe would show through. The projection itself can't tell
        // them apart.
        const auto visible = [=](const QPointF& ll) {
            const double l = (ll.x() - lon0) * kPi / 180, ph = ll.y() * kPi / 180, p0 = lat0 * kPi / 180;
            return std::sin(p0) * std::sin(ph) + std::cos(p0) * std::cos(ph) * std::cos(l) >= 0;
        };
        b += circle(c.x(), c.y(), r, QStringLiteral("#555555"), 2, kSea);
        for (int lat = -75; lat <= 75; lat += 15) {
            Ring pts;
            for (int lon = -180; lon <= 180; lon += 2)
                pts << QPointF(lon, lat);
            b += graticuleLine(pts, pr, visible, lat == 0 ? QStringLiteral("#D0342C") : kGrid, lat == 0 ? 3 : 1.5);
        }
        for (int lon = -180; lon < 180; lon += 15) {
            Ring pts;
            for (int lat = -90; lat <= 90; lat += 2)
                pts << QPointF(lon, lat);
            b += graticuleLine(pts, pr, visible, lon == 0 ? QStringLiteral("#1565C0") : kGrid, lon == 0 ? 3 : 1.5);
        }
        // The label positions come from the same projection as the lines, so they follow when the
        // centre of the view is changed. The chosen points must stay on the visible side.
        const QPointF eq = pr(QPointF(70, 0)), pm = pr(QPointF(0, 50)), np = pr(QPointF(0, 90));
        b += text(eq.x() + 6, eq.y() - 8, 22, QStringLiteral("赤道 0°"), QStringLiteral("start"), QStringLiteral("#D0342C"), true);
        b += text(pm.x() - 8, pm.y(), 22, QStringLiteral("本初子午线 0°"), QStringLiteral("end"), QStringLiteral("#1565C0"), true);
        b += text(np.x(), np.y() - 10, 22, QStringLiteral("北极点"));
        p.push_back({QStringLiteral("graticule"), 700, 700, b});
    }
    {   // The five temperature zones between the tropics and the polar circles.
        QString b = sheet(980, 560, QStringLiteral("五带的划分"));
        const Plate pl{40, 70, 900, 450};
        struct Zone { double north, south; QString colour, name; };
        // Listed from north to south, each zone starting where the one before ends, so the bands
        // cover the map without gaps. The limits follow from the tilt: 90 - 23.44 = 66.56 for the
        // polar circles.
        const QList<Zone> zones{{90, 90 - kTilt, QStringLiteral("#E3F2FD"), QStringLiteral("北寒带")},
                                {90 - kTilt, kTilt, QStringLiteral("#E8F5E9"), QStringLiteral("北温带")},
                                {kTilt, -kTilt, QStringLiteral("#FFEBEE"), QStringLiteral("热带")},
                                {-kTilt, -90 + kTilt, QStringLiteral("#E8F5E9"), QStringLiteral("南温带")},
                                {-90 + kTilt, -90, QStringLiteral("#E3F2FD"), QStringLiteral("南寒带")}};
        for (const Zone& z : zones)
            b += rect(pl.x, pl.yOf(z.north), pl.w, pl.yOf(z.south) - pl.yOf(z.north), QStringLiteral("none"), 0, z.colour);
        // The land has to come after the coloured bands, which would cover it, and before the
        // names and lines.
        b += landPath(land, pl);
        for (const Zone& z : zones)
            b += text(pl.x + pl.w - 10, (pl.yOf(z.north) + pl.yOf(z.south)) / 2 + 9, 24, z.name, QStringLiteral("end"), kInk, true);
        // The positions follow kTilt, but the degrees in the labels are plain text and must be
        // edited by hand if the constant changes.
        const QList<QPair<double, QString>> lines{{90 - kTilt, QStringLiteral("北极圈 66.56°N")},
                                                  {kTilt, QStringLiteral("北回归线 23.44°N")},
                                                  {-kTilt, QStringLiteral("南回归线 23.44°S")},
                                                  {-90 + kTilt, QStringLiteral("南极圈 66.56°S")}};
        for (const auto& l : lines) {
            b += line(pl.x, pl.yOf(l.first), pl.x + pl.w, pl.yOf(l.first), QStringLiteral("#D0342C"), 2, true);
            b += text(pl.x + 8, pl.yOf(l.first) - 6, 16, l.second, QStringLiteral("start"), QStringLiteral("#D0342C"));
        }
        b += rect(pl.x, pl.y, pl.w, pl.h, QStringLiteral("#555555"), 2);
        p.push_back({QStringLiteral("zones"), 980, 560, b});
    }
    {   // Theoretical time zones: 24 zones of 15° about the meridians of multiples of 15°.
        QString b = sheet(980, 560, QStringLiteral("时区的划分"));
        const Plate pl{40, 90, 900, 420};
        b += rect(pl.x, pl.y, pl.w, pl.h, QStringLiteral("none"), 0, kSea);
        for (int z = -12; z <= 12; ++z) {
            // The limits are cut at ±180°, so zones -12 and 12 are half as wide: zone 12 runs from
            // 172.5 to 180 instead of to 187.5. Only even zones are painted; odd ones show the sea
            // colour beneath.
            const double west = std::max(-180.0, z * 15 - 7.5), east = std::min(180.0, z * 15 + 7.5);
            if (z % 2 == 0)
                b += rect(pl.xOf(west), pl.y, pl.xOf(east) - pl.xOf(west), pl.h, QStringLiteral("none"), 0, QStringLiteral("#BBDEFB"));
        }
        b += landPath(land, pl);
        for (int z = -12; z <= 12; ++z) {
            // Zone names stand over the central meridian, except for the two half zones, whose
            // middle is (172.5 + 180) / 2 = 176.25. The longitude below the map stays at the true
            // multiple of 15°.
            const double x = pl.xOf(std::max(-176.25, std::min(176.25, z * 15.0)));
            const QString name = z == 0 ? QStringLiteral("中") : (z < 0 ? QStringLiteral("西%1").arg(-z) : QStringLiteral("东%1").arg(z));
            b += text(x, pl.y - 8, 14, name);
            if (z % 2 == 0)
                b += text(pl.xOf(z * 15), pl.y + pl.h + 18, 13, lonLabel(z * 15));
        }
        b += rect(pl.x, pl.y, pl.w, pl.h, QStringLiteral("#555555"), 2);
        b += text(490, 548, 18, QStringLiteral("每个时区跨经度 15°；东、西十二区各跨 7.5°，合为一个时区"));
        p.push_back({QStringLiteral("timezones"), 980, 560, b});
    }
    {   // The eight directions.
        QString b = sheet(600, 600, QStringLiteral("八个方向"));
        // The names run clockwise from north in steps of 45°, matching the angle in the loop.
        const QStringList names{QStringLiteral("北"), QStringLiteral("东北"), QStringLiteral("东"), QStringLiteral("东南"),
                                QStringLiteral("南"), QStringLiteral("西南"), QStringLiteral("西"), QStringLiteral("西北")};
        for (int i = 0; i < 8; ++i) {
            // The angle is counted clockwise from the top, so x takes the sine and y the negative
            // cosine. For i = 2 it is 90°, and the tip is at (510, 330), to the right of the
            // centre.
            const double a = i * 45 * kPi / 180;
            const double len = i % 2 ? 150 : 210;
            b += polygon({QPointF(300 + len * std::sin(a), 330 - len * std::cos(a)),
                          QPointF(300 + 22 * std::sin(a + kPi / 2), 330 - 22 * std::cos(a + kPi / 2)),
                          QPointF(300 + 22 * std::sin(a - kPi / 2), 330 - 22 * std::cos(a - kPi / 2))},
                         kInk, 1.5, i == 0 ? QStringLiteral("#D0342C") : (i % 2 ? QStringLiteral("#BDBDBD") : QStringLiteral("#546E7A")));
            b += text(300 + (len + 36) * std::sin(a), 340 - (len + 36) * std::cos(a), 26, names.at(i), QStringLiteral("middle"), kInk, true);
        }
        p.push_back({QStringLiteral("directions"), 600, 600, b});
    }
    {   // The three forms of a map scale.
        QString b = sheet(880, 588, QStringLiteral("比例尺"));
        b += text(80, 160, 30, QStringLiteral("数字式：1 : 100 000"), QStringLiteral("start"));
        b += text(80, 260, 30, QStringLiteral("文字式：图上 1 厘米代表实地距离 1 千米"), QStringLiteral("start"));
        b += text(80, 360, 30, QStringLiteral("线段式："), QStringLiteral("start"));
        // All three forms state the same scale: 1 cm stands for 100 000 cm, which is 1 km. Each
        // block is one kilometre, and the five numbers stand at the edges of the four blocks.
        for (int i = 0; i < 4; ++i)
            b += rect(220 + i * 120, 380, 120, 20, kInk, 2, i % 2 ? QStringLiteral("#FFFFFF") : kInk);
        for (int i = 0; i <= 4; ++i)
            b += text(220 + i * 120, 440, 22, QString::number(i));
        b += text(720, 440, 22, QStringLiteral("千米"), QStringLiteral("start"));
        b += text(440, 540, 24, QStringLiteral("比例尺 = 图上距离 ÷ 实地距离"));
        p.push_back({QStringLiteral("mapscale"), 880, 588, b});
    }
    {   // Contour lines of a hill with a ridge and a valley.
        QString b = sheet(800, 600, QStringLiteral("等高线地形图"));
        const QStringList colours{QStringLiteral("#C8E6C9"), QStringLiteral("#DCEDC8"), QStringLiteral("#FFF9C4"),
                                  QStringLiteral("#FFE0B2"), QStringLiteral("#FFCCBC")};
        for (int i = 0; i < 5; ++i) {
            // Every line is the same outline shrunk towards (400, 330), with s going 1, 0.82,
            // 0.64, 0.46, 0.28, so the lines stay nested. The largest is drawn first, because each
            // filled shape covers what lies beneath it.
            const double s = 1 - i * 0.18;
            // a hill drawn out to the lower right (ridge) with a notch at the left (valley)
            b += QStringLiteral("<path d=\"M%1 %2 C%3 %4 %5 %6 %7 %8 C%9 %10 %11 %12 %1 %2 Z\" fill=\"%13\" stroke=\"#8D6E63\" stroke-width=\"2.5\"/>\n")
                     .arg(400 - 300 * s).arg(330)
                     .arg(400 - 280 * s).arg(330 - 220 * s)
                     .arg(400 + 250 * s).arg(330 - 220 * s)
                     .arg(400 + 320 * s).arg(330 + 60 * s)
                     .arg(400 + 300 * s).arg(330 + 260 * s)
                     .arg(400 - 200 * s).arg(330 + 150 * s)
                     .arg(colours.at(i));
            // The heights run from 100 to 500 in steps of 100. The summit's 526 fits between the
            // innermost line and the next one, which would be 600.
            b += text(400 - 300 * s + 8, 326, 18, QStringLiteral("%1").arg(100 + i * 100), QStringLiteral("start"), QStringLiteral("#5D4037"));
        }
        b += polygon({QPointF(430, 300), QPointF(418, 324), QPointF(442, 324)}, kInk, 1, kInk);
        b += text(430, 292, 22, QStringLiteral("山顶 526"));
        b += text(700, 560, 20, QStringLiteral("单位：米"), QStringLiteral("end"));
        p.push_back({QStringLiteral("contours"), 800, 600, b});
    }
    {   // The earth's revolution and the seasons.
        QString b = sheet(980, 560, QStringLiteral("地球公转与四季"));
        b += seasonsOrbit(980, 560);
        p.push_back({QStringLiteral("revolution"), 980, 560, b});
    }
    {   // Rotation: day and night with the terminator.
        QString b = sheet(700, 700, QStringLiteral("地球自转与昼夜"));
        const QPointF c(350, 380);
        b += circle(c.x(), c.y(), 240, QStringLiteral("#555555"), 2, QStringLiteral("#FFF8E1"));
        // The dark right half is painted over the lit disc. Its numbers repeat the circle's: 380 -
        // 240 = 140 and 380 + 240 = 620, so a change of centre or radius has to be made here as
        // well. The straight closing edge is the terminator, at right angles to the sun's rays
        // from the left.
        b += path(QStringLiteral("M350 140 A240 240 0 0 1 350 620 Z"), QStringLiteral("none"), 0, QStringLiteral("#37474F"));
        b += text(240, 390, 34, QStringLiteral("昼")) + text(460, 390, 34, QStringLiteral("夜"), QStringLiteral("middle"), QStringLiteral("#FFFFFF"));
        for (const double y : {280.0, 380.0, 480.0})
            b += arrow(20, y, 100, y, QStringLiteral("#F57F17"), 4);
        b += text(60, 260, 22, QStringLiteral("阳光"));
        b += arrow(300, 110, 400, 110, QStringLiteral("#1565C0"), 4) + text(350, 100, 20, QStringLiteral("自西向东"));
        b += text(350, 680, 22, QStringLiteral("晨昏线把地球分为昼半球和夜半球"));
        p.push_back({QStringLiteral("daynight"), 700, 700, b});
    }
    return p;
}

} // namespace svgkit
