// Implicit curves: points of the curve found on a 19 x 19 grid, traced cell
// by cell with a predictor-corrector walk; crossings of branches examined
// again on a small circle. Also the root finders of the view.

#include "MathPlotLog.h"
#include "PlotView.h"

#include <QMap>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The scan runs over 20 lines each way, and the traces size their cells from the same number, so a
// trace ends where another line's search supplies new starting points.
constexpr int Grid = 19;
constexpr double MinStep = 0.1;        // pixels
constexpr double MaxStep = 6;          // pixels
constexpr double Turn = 0.06981317007977318; // 4 degrees
constexpr int MaxIterations = 500;

// What the Newton searches evaluate: the first equation of the plot's
// function, at the plot's derivative and initial state.
struct NewtonTerms
{
    XParser* parser;
    Function* f;
    Equation* e;
    int n;
    DifferentialState* s;

    // Members are initialised in declaration order, so f has to stay declared before e. A plot
    // without a function leaves e null, which callers test before using at().
    NewtonTerms(XParser* parser, const Plot& plot)
        : parser(parser), f(plot.function()), e(f ? f->equation(0) : nullptr), n(plot.derivativeNumber()),
          s(plot.initialState())
    {
    }

    // The plot's value (up 0) or its slope (up 1) at v along the free
    // variable, with the numeric step given.
    double at(int up, double v, double step) const { return parser->derivative(n + up, e, s, v, step); }
};

// One axis of the cell a trace walks in, from lo to hi.
struct CellSpan
{
    double lo;
    double hi;
    double size;

    // A start on the cell's edge (a grid line, or through rounding a grid
    // corner) belongs to the cell beyond it when the walk goes that way.
    void moveBeyond(double direction, double v)
    {
        // In a cell from 0 to 1, a start at 0 with direction -1 moves the cell to -1 to 0;
        // direction 0 leaves it alone.
        const double shift = direction < 0 && v - lo <= size * 1e-9   ? -size
                             : direction > 0 && hi - v <= size * 1e-9 ? size
                                                                      : 0;
        lo += shift;
        hi += shift;
    }

    // How far a step d from v goes towards the edge ahead (1 reaches it).
    double reach(double d, double v) const { return d == 0 ? 0 : std::fabs(d) / (d > 0 ? hi - v : v - lo); }
};

// Points closer than a hundredth of a pixel in both directions count as
// one crossing.
struct CrossingKey
{
    QPointF p;
    double ex;
    double ey;
    bool operator<(const CrossingKey& b) const
    {
        // Points half an ex and a third of an ey apart are neither less than the other, so QMap
        // takes them as one key.
        const double dx = std::fabs(b.p.x() - p.x()) / ex;
        if (dx >= 1)
            return b.p.x() > p.x();
        const double dy = std::fabs(b.p.y() - p.y()) / ey;
        return dy >= 1 && b.p.y() > p.y();
    }
};

} // namespace

// Roots along the horizontal and vertical grid lines start the first traces of a plot. These
// report crossings, and around each distinct one the angles at which branches leave are found and
// traced in a second round.
void PlotView::drawImplicit(Function* f, QPainter* painter)
{
    // A scratch function evaluates f on a small circle around a crossing.
    // It leaves the set on every way out.
    QString text = QStringLiteral("f(x)=0");
    m_parser->resolveNameClash(text, Equation::EqCartesian, -1);
    const int scratchId = m_parser->addFunction(text, QString(), Function::Cartesian, false);
    struct Remover
    {
        XParser* parser;
        int id;
        ~Remover()
        {
            if (id >= 0)
                parser->removeFunction(id);
        }
    } remover{m_parser, scratchId};
    // Declared after remover, so it is destroyed before the function it refers to is removed.
    Plot scratch(m_parser);
    scratch.setFunctionId(scratchId);

    // A range of 20 over 1000 pixels gives 20 * 0.01 / 1000 = 0.0002 plot units.
    const double ex = (m_xmax - m_xmin) * 0.1 * 0.1 / m_clipRect.width();
    const double ey = (m_ymax - m_ymin) * 0.1 * 0.1 / m_clipRect.height();
    const QList<Plot> plots = f->expandPlots(Function::ExpandAll);
    for (const Plot& plot : plots) {
        if (m_stopCalculating)
            break;
        // The plot's parameter value and signs before its roots are
        // searched, not those of the plot drawn before it.
        plot.applyToFunction();
        painter->setPen(penForPlot(plot));
        QList<QPointF> crossings;
        for (int i = 0; i <= Grid; ++i) {
            const double y = m_ymin + (m_ymax - m_ymin) * i / Grid;
            // With 1, y is kept at heldY and x is free; with 0, x is kept at heldX and y is free.
            // The traces change these fields, so each search sets its own again. findRoots has
            // returned its full list before the first trace starts.
            f->implicitHold = 1;
            f->heldY = y;
            for (double x : findRoots(plot, m_xmin, m_xmax, true))
                drawImplicitInSquare(plot, painter, x, y, Qt::Horizontal, &crossings);

            const double x = m_xmin + (m_xmax - m_xmin) * i / Grid;
            f->implicitHold = 0;
            f->heldX = x;
            for (double yr : findRoots(plot, m_ymin, m_ymax, true))
                drawImplicitInSquare(plot, painter, x, yr, Qt::Vertical, &crossings);
        }

        QMap<CrossingKey, QPointF> merged;
        for (const QPointF& p : qAsConst(crossings))
            merged.insert({p, ex, ey}, p);
        // Taken before the second round, so crossings appended by its traces are not examined in
        // turn.
        const QList<QPointF> points = merged.values();
        Function* circle = scratch.function();
        if (!circle)
            continue;
        const double r = std::min(ex, ey);
        const Equation* eq = f->equation(0);
        const QString parameter = eq->hasParameter() ? QStringLiteral(",") + Parser::formatNumber(f->k) : QString();
        for (const QPointF& p : points) {
            // For a crossing at (1, 2) the right side is the curve's function at (1+r*cos(x),
            // 2+r*sin(x)), so its roots are the angles where the curve cuts the circle.
            const QString circleText = QStringLiteral("%1(x)=%2(%3+%6*cos(x),%4+%6*sin(x)%5)")
                                           .arg(circle->equation(0)->name(true), eq->name(true),
                                                Parser::formatNumber(p.x()), Parser::formatNumber(p.y()), parameter,
                                                Parser::formatNumber(r));
            const bool ok = circle->equation(0)->setFstr(circleText);
            qCDebug(lcMathPlot) << "------------ " << ok;
            // The parser's angle unit in radians. In degrees it is pi / 180, and a full turn 2 *
            // pi / a is 360.
            const double a = Parser::angleFactor();
            for (double t : findRoots(scratch, 0, 2 * M_PI / a, false))
                drawImplicitInSquare(plot, painter, p.x() + r * std::cos(a * t), p.y() + r * std::sin(a * t), {},
                                     &crossings);
        }
    }
}

// Walks from (x, y), a point on the curve, to the edge of one grid cell. Each pass takes the
// gradient, steps along the tangent and solves back onto the curve. Places where the walk keeps
// turning back are appended to singular.
void PlotView::drawImplicitInSquare(const Plot& plot, QPainter* painter, double x, double y,
                                    QFlags<Qt::Orientation> orientation, QList<QPointF>* singular)
{
    plot.applyToFunction();
    Plot d1 = plot;
    d1.differentiate();
    const NewtonTerms slope(m_parser, d1);
    Function* f = slope.f;
    if (!slope.e)
        return;
    const double h1 = h(d1);

    const double sx = (m_xmax - m_xmin) / Grid;
    const double sy = (m_ymax - m_ymin) / Grid;
    // A start on a grid line uses its own coordinate as the cell's edge, since rounding could make
    // floor pick the cell before it. Other starts are floored: over a range of 0 to 19, x = 7.4
    // gives the cell from 7 to 8.
    const double x0 = (orientation & Qt::Vertical) ? x : std::floor(Grid * (x - m_xmin) / (m_xmax - m_xmin)) * sx + m_xmin;
    const double y0 = (orientation & Qt::Horizontal) ? y : std::floor(Grid * (y - m_ymin) / (m_ymax - m_ymin)) * sy + m_ymin;
    CellSpan cellX{x0, x0 + sx, sx};
    CellSpan cellY{y0, y0 + sy, sy};

    QPointF start = toPixel(QPointF(x, y), ClipInfinite);
    QPointF end = start;
    double prevTheta = 0;
    int halvings = 0;
    double lastDx = 0, lastDy = 0;
    bool found = true;

    for (int i = 0; i < MaxIterations; ++i) {
        if (i == MaxIterations - 1)
            qCDebug(lcMathPlot) << "Implicit: got to last iteration!";

        // Gradient at the point.
        f->heldX = x;
        f->heldY = y;
        f->implicitHold = 1;
        const double fx = slope.at(0, x, h1);
        f->implicitHold = 0;
        const double fy = slope.at(0, y, h1);

        // Step length in pixels: about one 4-degree turn of the curve.
        const double kappa = std::fabs(pixelCurvature(plot, x, y));
        // On a circle of radius 50 pixels kappa is 0.02 and the step 0.0698 / 0.02 = 3.5 pixels;
        // at radius 200 it would be 14 and is cut to 6. The halvings come after the clamp, so they
        // can go below MinStep.
        double s = kappa < 1e-20 ? MaxStep : std::clamp(Turn / kappa, MinStep, MaxStep);
        s *= std::pow(0.5, halvings);
        if (!found)
            s = std::min(s * 0.25, MinStep);

        const QPointF p1 = painter->transform().map(toPixel(QPointF(x, y), ClipInfinite));
        const QPointF p2 = painter->transform().map(toPixel(QPointF(x + fx, y + fy), ClipInfinite));
        // Dividing the gradient by L scales it to s pixels: 40 pixels long with s = 4 gives L =
        // 10.
        const double L = std::hypot(p2.x() - p1.x(), p2.y() - p1.y()) / s;
        if (L == 0 || !std::isfinite(L)) {
            qCDebug(lcMathPlot) << "length is zero!";
            break;
        }

        // Predictor: along the tangent.
        double dx = -fy / L;
        double dy = fx / L;
        double theta = std::atan(dy / dx);
        if (dx < 0)
            theta += M_PI;
        double d = theta - prevTheta;
        // Wraps the change of direction into 0 to 2 * pi, so that -3 becomes 3.28 and still counts
        // as a reversal below.
        d -= std::floor(d / (2 * M_PI)) * 2 * M_PI;
        // On x * y = 0 walked along y = 0 the gradient is (0, x), so the tangent flips its sign as
        // the walk passes x = 0.
        if (i > 0 && d > 3 * M_PI / 4 && d < 5 * M_PI / 4) {
            // The walk turned back: a crossing, or too long a step.
            if (s <= MinStep * 0.01) {
                singular->append(QPointF(x, y));
                break;
            }
            // Undoes the last step and tries again with a quarter of its length. prevTheta keeps
            // the direction from before the flip, and the zeroed last step cannot be undone twice.
            x -= lastDx;
            y -= lastDy;
            lastDx = lastDy = 0;
            halvings += 2;
            continue;
        }
        prevTheta = theta;
        halvings = std::max(halvings - 1, 0);
        if (i == 0) {
            // The direction is first known here, and only the start can lie on the edge behind the
            // walk.
            cellX.moveBeyond(dx, x);
            cellY.moveBeyond(dy, y);
        }

        // Up to the cell's edge at most.
        const double m = std::max(cellX.reach(dx, x), cellY.reach(dy, y));
        bool leaving = false;
        if (m > 1) {
            dx /= m;
            dy /= m;
            leaving = true;
        }

        // Corrector: back onto the curve along the other variable.
        double nx = x + dx;
        double ny = y + dy;
        f->heldX = nx;
        f->heldY = ny;
        bool ok;
        // A mostly horizontal step means that the function changes faster along y, so solving for
        // y divides by the larger slope. findRoot overwrites its argument even when it fails,
        // hence the copies nx and ny.
        if (std::fabs(dx) > std::fabs(dy)) {
            f->implicitHold = 0;
            ok = findRoot(&ny, plot, true);
        } else {
            f->implicitHold = 1;
            ok = findRoot(&nx, plot, true);
        }
        if (ok) {
            lastDx = nx - x;
            lastDy = ny - y;
            x = nx;
            y = ny;
            found = true;
            // Drawing lags one step behind: this is the segment before the new one, and the line
            // after the loop draws the last.
            painter->drawLine(start, end);
            start = end;
            end = toPixel(QPointF(x, y), ClipInfinite);
            if (leaving)
                break;
        } else {
            // The first failure is retried from the same point with a step of at most MinStep; a
            // second in a row ends the trace.
            if (!found) {
                qCDebug(lcMathPlot) << "Couldn't find root - giving up.";
                break;
            }
            lastDx = lastDy = 0;
            found = false;
        }
    }
    painter->drawLine(start, end);
}

// Curvature of the level curve in radians per pixel, with the derivatives scaled from plot units
// to pixels first. A circle of radius r pixels gives 1 / r. An unsuitable type gives 0, for which
// the caller takes its longest step.
double PlotView::pixelCurvature(const Plot& plot, double x, double y)
{
    Function* f = plot.function();
    if (!f || f->type() < Function::Cartesian || f->type() > Function::Differential) {
        qCCritical(lcMathPlot) << "Unknown function type!";
        return 0;
    }
    Equation* e = f->equation(0);
    const int n = plot.derivativeNumber();
    const double hh = h(plot);
    const double px = m_clipRect.width() / (m_xmax - m_xmin);
    const double py = m_clipRect.height() / (m_ymax - m_ymin);
    auto pd = [&](int i, int j) { return m_parser->partialDerivative(i, j, e, nullptr, x, y, hh, hh); };
    const double fx = pd(n + 1, n) / px;
    const double fy = pd(n, n + 1) / py;
    const double fxx = pd(n + 2, n) / (px * px);
    const double fyy = pd(n, n + 2) / (py * py);
    const double fxy = pd(n + 1, n + 1) / (px * py);
    return (fx * fx * fyy + fy * fy * fxx - 2 * fx * fy * fxy) / std::pow(fx * fx + fy * fy, 1.5);
}

// Newton's method from *v, which is overwritten with the last iterate even on failure and may end
// outside the view. Success depends only on the final value being below 1e-6, not on the loop
// having met its tighter tolerance. For an implicit plot the caller sets the held variable first.
bool PlotView::findRoot(double* v, const Plot& plot, bool fast)
{
    const NewtonTerms p(m_parser, plot);
    if (!p.e)
        return false;
    const double hh = h(plot);
    const double t = std::min(m_xmax - m_xmin, m_ymax - m_ymin) * 1e-4;
    const double tolerance = fast ? 1e-10 : 1e-14;
    double F = p.at(0, *v, hh);
    for (int k = 0; k < (fast ? 10 : 200); ++k) {
        double D = p.at(1, *v, t);
        // A flat spot would divide by zero. The tiny slope throws v far away instead, where
        // findRoots drops it as out of range.
        if (std::fabs(D) < 1e-20)
            D = std::signbit(D) ? -1e-20 : 1e-20;
        const double delta = F / D;
        *v -= delta;
        F = p.at(0, *v, hh);
        if (std::fabs(F) <= tolerance && std::fabs(delta) <= t * 1e-5)
            break;
    }
    return std::fabs(F) < 1e-6;
}

// Newton's method in two variables: each step goes along the gradient by F / |gradient|. For x*x +
// y*y - 1 from (2, 0), F is 3 and the gradient (4, 0), so x drops by 12 / 16 to 1.25. The held
// values and implicitHold of the function are left changed.
bool PlotView::findImplicitPoint(double* x, double* y, const Plot& plot, bool fast)
{
    const NewtonTerms p(m_parser, plot);
    if (!p.e)
        return false;
    Function* f = p.f;
    const double hh = h(plot);
    const double tolerance = fast ? 1e-10 : 1e-14;
    f->implicitHold = 1;
    f->heldY = *y;
    double F = p.at(0, *x, hh);
    for (int k = 0; k < (fast ? 10 : 200); ++k) {
        f->heldX = *x;
        f->heldY = *y;
        f->implicitHold = 1;
        const double gx = p.at(1, *x, (m_xmax - m_xmin) * 1e-5);
        f->implicitHold = 0;
        const double gy = p.at(1, *y, (m_ymax - m_ymin) * 1e-5);
        const double g2 = std::max(gx * gx + gy * gy, 1e-20);
        const double deltaX = gx * F / g2;
        const double deltaY = gy * F / g2;
        *x -= deltaX;
        *y -= deltaY;
        // x is passed as the free variable, so the new y has to be in heldY before the value is
        // taken.
        f->heldY = *y;
        f->implicitHold = 1;
        F = p.at(0, *x, hh);
        if (std::fabs(F) <= tolerance && std::fabs(deltaX) <= (m_xmax - m_xmin) * 1e-10
            && std::fabs(deltaY) <= (m_ymax - m_ymin) * 1e-10)
            break;
    }
    return std::fabs(F) < 1e-6;
}

// Starts Newton from 11 evenly spaced points, then from 41, 161 and 641, and stops after the first
// pass that adds nothing. A first pass without a root therefore returns an empty list.
QList<double> PlotView::findRoots(const Plot& plot, double a, double b, bool fast)
{
    QList<double> roots; // sorted
    for (int g = 10; g < 1000; g *= 4) {
        const double w = (b - a) / g;
        const int before = roots.size();
        double last = 0; // the last root this pass accepted
        for (int l = 0; l <= g; ++l) {
            double v = a + l * w;
            if (!findRoot(&v, plot, fast) || !(a <= v && v <= b))
                continue;
            // Different starts often reach the same root, so one within a quarter of the spacing
            // of a known root is dropped. Over a range of 20 that is 0.5 in the first pass and
            // about 0.008 in the last, which lets close roots in later.
            if (!roots.isEmpty()) {
                const auto above = std::lower_bound(roots.begin(), roots.end(), v);
                const bool nearAbove = above != roots.end() && std::fabs(*above - v) < w / 4;
                const bool nearBelow = above != roots.begin() && std::fabs(*(above - 1) - v) < w / 4;
                if (std::fabs(v - last) < w / 4 || nearAbove || nearBelow)
                    continue;
            }
            const auto at = std::lower_bound(roots.begin(), roots.end(), v);
            if (at != roots.end() && *at == v)
                *at = v;
            else
                roots.insert(at, v);
            last = v;
        }
        if (roots.size() == before)
            break;
    }
    return roots;
}
