// Special points of the function a click picked: its crossings of the x
// axis, its point on the y axis and its intersections with the other
// curves, drawn as dots; a selected dot shows its coordinates.

#include "PlotView.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>

namespace {

// Equal to half of DotSize, so the clickable area matches the drawn disc.
constexpr double HitDistance = 6;       // pixels
constexpr double DotSize = 12;          // pixels
constexpr double MatchTolerance = 0.01; // model units
constexpr double Tolerance = 1e-8;
// Samples along a function at most (a parametric range may be huge).
constexpr int MaxSamples = 100000;

// Neither the x nor the y values have strictly opposite signs.
bool sameSide(const QPointF& a, const QPointF& b)
{
    // A coordinate of zero passes with either sign, so a dot on an axis can be hit from both sides
    // of it.
    return !(a.x() * b.x() < 0) && !(a.y() * b.y() < 0);
}

bool finite(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Twice the signed area of the triangle abc. The sign tells on which side of the line ab the point
// c lies; zero means the three are in line.
double orientation(const QPointF& a, const QPointF& b, const QPointF& c)
{
    return (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
}

bool onSegment(const QPointF& a, const QPointF& b, const QPointF& p)
{
    // The orientation is zero along the whole endless line, so the box around a and b limits the
    // match to the segment.
    return std::fabs(orientation(a, b, p)) <= Tolerance && p.x() >= std::min(a.x(), b.x()) - Tolerance
           && p.x() <= std::max(a.x(), b.x()) + Tolerance && p.y() >= std::min(a.y(), b.y()) - Tolerance
           && p.y() <= std::max(a.y(), b.y()) + Tolerance;
}

QString withoutBlanks(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace

void PlotView::applySpecialPointClick(Function* picked)
{
    // A click on a visible dot only toggles that dot. Past this test the selection is dropped and
    // picked must be a valid pointer.
    if (m_showSpecialPoints && m_specialFunctionId >= 0 && hitSpecialPoint(true, m_crosshairReal, m_specialPoints))
        return;
    m_selectedPoints.clear();
    if (m_specialFunctionId >= 0) {
        if (m_specialFunctionId == picked->id()) {
            // findSpecialPoints may have cleared the flag while the id stayed set, so this click
            // can also switch the points on again.
            m_showSpecialPoints = !m_showSpecialPoints;
            if (!m_showSpecialPoints)
                m_specialFunctionId = -1;
        } else {
            m_specialFunctionId = picked->id();
            m_showSpecialPoints = true;
        }
    } else {
        m_showSpecialPoints = !m_showSpecialPoints;
        m_specialFunctionId = m_showSpecialPoints ? picked->id() : -1;
    }
}

// The ends of each segment must lie on different sides of the other, or touch it. For (0,0)-(2,0)
// and (1,-1)-(1,1) the orientations are -2, 2, 2, -2, so both products are -4 and the result is
// true.
bool PlotView::segmentsIntersect(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d)
{
    const double o1 = orientation(a, b, c);
    const double o2 = orientation(a, b, d);
    const double o3 = orientation(c, d, a);
    const double o4 = orientation(c, d, b);
    // With all four points in line the products below are near zero even for segments far apart,
    // so overlap is tested by position.
    if (std::fabs(o1) <= Tolerance && std::fabs(o2) <= Tolerance && std::fabs(o3) <= Tolerance
        && std::fabs(o4) <= Tolerance)
        return onSegment(a, b, c) || onSegment(a, b, d) || onSegment(c, d, a) || onSegment(c, d, b);
    return o1 * o2 <= Tolerance && o3 * o4 <= Tolerance;
}

void PlotView::findSpecialPoints(Function* f, bool show)
{
    if (!show)
        return;
    m_specialPoints.clear();
    const QList<Plot> plots = f->expandPlots(Function::ExpandAll);
    if (plots.isEmpty())
        return;
    const Plot& P = plots.first();
    m_specialColor = P.drawColor();

    auto add = [this](const QPointF& p) {
        // Neighbouring segments share a sample, so a crossing exactly there is found twice; the
        // contains test keeps one dot.
        if (finite(p) && !m_specialPoints.contains(p))
            m_specialPoints.append(p);
    };

    // Across a pole of a negative power there are no axis points.
    bool pole = false;
    if (f->lastPoints.size() > 2 && f->joinedText().contains(QLatin1String("x^-"))) {
        const QPointF first = toReal(f->lastPoints.first());
        for (const QPointF& p : qAsConst(f->lastPoints))
            pole = pole || oppositeQuadrants(first, toReal(p));
    }
    if (!pole)
        add(realValue(P, 0, false));

    const double a = getXmin(f, false);
    const double b = getXmax(f, false);
    // One pixel in model units: 20 units over 800 pixels give steps of 0.025.
    const double dx = (m_xmax - m_xmin) / m_clipRect.width();
    // Written as negations so that a NaN bound or step also ends the search.
    if (!(a <= b) || !(dx > 0))
        return;
    const QString text = withoutBlanks(f->joinedText());
    QList<Function*> others;
    for (Function* g : m_parser->functions())
        if (g->id() != -1 && g->id() != f->id() && withoutBlanks(g->joinedText()) != text)
            others << g;

    for (int k = 1; k <= MaxSamples; ++k) {
        const double v = a + k * dx;
        const QPointF m = realValue(P, v, false);
        const QPointF n = realValue(P, v + dx, false);
        if (pole && oppositeQuadrants(m, n)) {
            // The continue below bypasses the end test at the bottom of the loop, so it is
            // repeated here.
            if (v > b)
                break;
            continue;
        }
        if (!pole) {
            // The x axis, from (a, 0) to (b, 0).
            const double det = (a - b) * (m.y() - n.y());
            if (std::fabs(det) >= Tolerance && segmentsIntersect(QPointF(a, 0), QPointF(b, 0), m, n)) {
                // u is the share of the way from a to b. With a=-10, b=10, m=(1,-1) and n=(2,1),
                // det is 40, u is 23/40=0.575 and the crossing lies at x=1.5.
                const double u = ((a - m.x()) * (m.y() - n.y()) + m.y() * (m.x() - n.x())) / det;
                // segmentsIntersect lets near misses through by its tolerance; here the segment
                // must really reach zero.
                if (std::min(m.y(), n.y()) <= 0 && 0 <= std::max(m.y(), n.y()))
                    add(QPointF(a + u * (b - a), 0));
            }
        }
        for (Function* g : qAsConst(others)) {
            const QList<Plot> gPlots = g->expandPlots(Function::ExpandAll);
            if (gPlots.isEmpty() || v < getXmin(g, false) || v > getXmax(g, false))
                continue;
            const Plot& Q = gPlots.first();
            const QPointF c = realValue(Q, v, false);
            const QPointF d = realValue(Q, v + dx, false);
            // A chord across a pole of g is not part of its curve, and a crossing with it would be
            // a false dot.
            if (g->joinedText().contains(QLatin1String("x^-")) && oppositeQuadrants(c, d))
                continue;
            // Zero for parallel segments, which have no single crossing and would divide by zero
            // below.
            const double det = (c.x() - d.x()) * (m.y() - n.y()) - (c.y() - d.y()) * (m.x() - n.x());
            if (std::fabs(det) >= Tolerance && segmentsIntersect(c, d, m, n)) {
                const double u = ((c.x() - m.x()) * (m.y() - n.y()) - (c.y() - m.y()) * (m.x() - n.x())) / det;
                add(c + u * (d - c));
            }
        }
        if (v > b)
            break;
    }

    // The function id is kept, so applySpecialPointClick still knows which function was picked.
    if (m_specialPoints.isEmpty()) {
        m_showSpecialPoints = false;
        m_selectedPoints.clear();
    }
}

int PlotView::matchingSelection(const QPointF& p) const
{
    for (int i = 0; i < m_selectedPoints.size(); ++i) {
        const QPointF& s = m_selectedPoints[i];
        // y counts only by its sign, x by its size: 1.500 and 1.504 match, 1.50 and 1.52 do not.
        if (sameSide(s, p) && std::fabs(std::fabs(s.x()) - std::fabs(p.x())) < MatchTolerance)
            return i;
    }
    return -1;
}

// A selected point follows the special point that claims it.
bool PlotView::matchSelectedPoint(const QPointF& p)
{
    const int i = matchingSelection(p);
    if (i < 0)
        return false;
    // Sample positions shift with the view, so storing the new coordinates keeps small shifts from
    // adding up past MatchTolerance.
    m_selectedPoints[i] = p;
    return true;
}

// Drawing also updates the selection: a point that matches a selected one moves it and is left for
// the red pass.
void PlotView::drawSpecialPoints(QPainter* painter, bool show, const QVector<QPointF>& points)
{
    if (!show)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPen pen(m_specialColor, DotSize, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    painter->setPen(pen);
    for (const QPointF& p : points)
        if (!matchSelectedPoint(p))
            painter->drawPoint(toPixel(p, ClipInfinite));
    pen.setColor(Qt::red);
    painter->setPen(pen);
    for (const QPointF& s : qAsConst(m_selectedPoints))
        painter->drawPoint(toPixel(s, ClipInfinite));
    // A second pass, so that no red dot covers a coordinate box.
    for (const QPointF& s : qAsConst(m_selectedPoints))
        drawCoordinateBox(painter, toPixel(s, ClipInfinite), s);
    painter->restore();
}

void PlotView::drawCoordinateBox(QPainter* painter, const QPointF& pixel, const QPointF& point)
{
    // Rounds to two decimals with halves going up: 0.125 gives 0.13 and -0.125 gives -0.12.
    auto rounded = [](double v) { return std::floor(v * 100 + 0.5) / 100; };
    const QString text = QStringLiteral(" (%1, %2) ").arg(rounded(point.x()), 0, 'g', -1).arg(rounded(point.y()), 0, 'g', -1);
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(14);
    const QRect box(int(pixel.x() + 6), int(pixel.y() + 6), QFontMetrics(font).horizontalAdvance(text), 30);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(QColor(0xE4, 0xE4, 0xE4), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    painter->setBrush(Qt::white);
    painter->drawRect(box);
    painter->setFont(font);
    painter->setPen(Qt::black);
    painter->drawText(box, Qt::AlignCenter, text);
    painter->restore();
}

bool PlotView::hitSpecialPoint(bool toggle, const QPointF& point, const QVector<QPointF>& points)
{
    const QPointF at = toPixel(point, ClipInfinite);
    for (const QPointF& p : points) {
        if (!sameSide(p, point))
            continue;
        // Measured in pixels, so the reach is the same at every zoom.
        const QPointF d = toPixel(p, ClipInfinite) - at;
        if (std::hypot(d.x(), d.y()) > HitDistance)
            continue;
        if (toggle) {
            // Uses the same matching rule as the drawing, so the dot shown in red is the one a
            // second click deselects.
            const int selected = matchingSelection(p);
            if (selected >= 0)
                m_selectedPoints.removeAt(selected);
            else
                m_selectedPoints.append(p);
        }
        return true;
    }
    return false;
}
