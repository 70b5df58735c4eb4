// Curves of explicit, parametric, polar and differential functions, sampled
// adaptively along their free variable, and the evaluation helpers the rest
// of the view uses.

#include "MathPlotLog.h"
#include "PlotView.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Samples one curve may take at most, refinements included.
constexpr int MaxSamples = 2000000;

// The polyline of one curve as its accepted segments arrive: a segment that
// starts where the line ends continues it, and nearly collinear points
// collapse into one segment.
class CurvePolyline
{
public:
    QPolygonF points;

    // Adds the segment p-q. When the line ended elsewhere (the curve was
    // interrupted), the finished line goes into *finished first and the
    // answer is true.
    bool add(const QPointF& p, const QPointF& q, QPolygonF* finished)
    {
        if (points.isEmpty())
            points << p;
        if (points.last() != p) {
            *finished = points;
            points.clear();
            points << p << q;
            startReference();
            return true;
        }
        if (!m_haveReference) {
            points << q;
            startReference();
            return false;
        }
        const QPointF last = points.last();
        points.last() = q;
        const QPointF before = points[points.size() - 2];
        const double theta = std::atan2(before.y() - q.y(), before.x() - q.x());
        m_maxSeg = std::max(m_maxSeg, std::hypot(before.x() - q.x(), before.y() - q.y()));
        const double twoPi = 2 * M_PI;
        double d1 = m_theta0 - theta;
        double d2 = theta - m_theta0;
        d1 -= std::floor(d1 / twoPi) * twoPi;
        d2 -= std::floor(d2 / twoPi) * twoPi;
        if (d2 > d1)
            m_devNeg = std::max(m_devNeg, d1);
        else
            m_devPos = std::max(m_devPos, d2);
        if ((m_devPos + m_devNeg) * m_maxSeg >= 0.5) {
            // Bent too far: keep the corner.
            points.last() = last;
            points << q;
            startReference();
        }
        return false;
    }

private:
    void startReference()
    {
        const int n = points.size();
        m_theta0 = std::atan2(points[n - 2].y() - points[n - 1].y(), points[n - 2].x() - points[n - 1].x());
        m_devPos = m_devNeg = m_maxSeg = 0;
        m_haveReference = true;
    }

    bool m_haveReference = false;
    double m_theta0 = 0;
    double m_devPos = 0;
    double m_devNeg = 0;
    double m_maxSeg = 0;
};

// The curve's points taken ahead along the current step, a block at a
// time; the sampler takes one when it asks for exactly its x. Each block is
// half as long again as the run of points the sampler took from the block
// before: long where the step holds, short where it keeps changing, so
// that few points are taken in vain.
class SamplesAhead
{
public:
    bool take(double x, QPointF* point)
    {
        if (m_next >= m_count || m_x[m_next] != x)
            return false;
        *point = m_points[m_next++];
        return true;
    }

    // The x the sampler goes through from x on at this step, up to b.
    const double* plan(double x, double step, double b, int* count)
    {
        const int length = std::clamp(m_next + m_next / 2 + 1, 2, BlockPoints);
        int n = 0;
        m_x[n++] = x;
        while (n < length && m_x[n - 1] + step > m_x[n - 1] && m_x[n - 1] + step <= b) {
            m_x[n] = m_x[n - 1] + step;
            ++n;
        }
        m_count = 0;
        m_next = 0;
        *count = n;
        return m_x;
    }
    QPointF* points() { return m_points; }
    void taken(int count) { m_count = count; }

private:
    double m_x[BlockPoints];
    QPointF m_points[BlockPoints];
    int m_count = 0;
    int m_next = 16;
};

} // namespace

// One point with x <= 0 and y <= 0, the other with x >= 0 and y >= 0: the
// two ends of a false join across the pole of a negative power.
bool PlotView::oppositeQuadrants(const QPointF& a, const QPointF& b)
{
    return (a.x() <= 0 && a.y() <= 0 && b.x() >= 0 && b.y() >= 0)
           || (a.x() >= 0 && a.y() >= 0 && b.x() <= 0 && b.y() <= 0);
}

double PlotView::getXmin(Function* f, bool overlapEdge)
{
    switch (f->type()) {
    case Function::Parametric:
    case Function::Polar:
        return f->minValue.value();
    case Function::Implicit:
        qCWarning(lcMathPlot) << "You probably don't want to do this!";
        Q_FALLTHROUGH();
    case Function::Cartesian:
    case Function::Differential: {
        double x = overlapEdge ? m_xmin - 0.02 * (m_xmax - m_xmin) : m_xmin;
        if (f->customMin)
            x = std::max(x, f->minValue.value());
        return x;
    }
    }
    return 0;
}

double PlotView::getXmax(Function* f, bool overlapEdge)
{
    switch (f->type()) {
    case Function::Parametric:
    case Function::Polar:
        return f->maxValue.value();
    case Function::Implicit:
        qCWarning(lcMathPlot) << "You probably don't want to do this!";
        Q_FALLTHROUGH();
    case Function::Cartesian:
    case Function::Differential: {
        double x = overlapEdge ? m_xmax + 0.02 * (m_xmax - m_xmin) : m_xmax;
        if (f->customMax)
            x = std::min(x, f->maxValue.value());
        return x;
    }
    }
    return 0;
}

double PlotView::h(const Plot& plot) const
{
    const Function* f = plot.function();
    if (!f)
        return 0;
    if (plot.mode == Function::PlotIntegral || f->type() == Function::Differential)
        return f->equation(0)->states().step().value();
    const double dx = (m_xmax - m_xmin) / m_clipRect.width();
    const double dy = (m_ymax - m_ymin) / m_clipRect.height();
    if (f->type() == Function::Cartesian)
        return dx;
    return std::min(dx, dy);
}

double PlotView::plotValue(const Plot& plot, int equation, double x, bool updateFunction)
{
    if (updateFunction)
        plot.applyToFunction();
    Function* f = plot.function();
    Equation* e = f ? f->equation(equation) : nullptr;
    if (!e)
        return qQNaN();
    return m_parser->derivative(plot.derivativeNumber(), e, plot.initialState(), x, h(plot));
}

QPointF PlotView::realValue(const Plot& plot, double x, bool updateFunction)
{
    const Function* f = plot.function();
    if (!f)
        return QPointF();
    switch (f->type()) {
    case Function::Cartesian:
    case Function::Differential:
        return QPointF(x, plotValue(plot, 0, x, updateFunction));
    case Function::Parametric:
        return QPointF(plotValue(plot, 0, x, updateFunction), plotValue(plot, 1, x, updateFunction));
    case Function::Polar: {
        const double r = plotValue(plot, 0, x, updateFunction);
        const double a = Parser::angleFactor();
        return QPointF(r * std::cos(a * x), r * std::sin(a * x));
    }
    case Function::Implicit: {
        const double v = plotValue(plot, 0, x, updateFunction);
        return f->implicitHold != 0 ? QPointF(v, f->heldY) : QPointF(f->heldX, v);
    }
    }
    qCWarning(lcMathPlot) << "Unknown function type!";
    return QPointF();
}

bool PlotView::realValues(const Plot& plot, const double* x, QPointF* points, int count)
{
    Function* f = plot.function();
    if (!f || plot.derivativeNumber() < 0 || plot.initialState())
        return false;
    const Function::Type type = f->type();
    if (type != Function::Cartesian && type != Function::Parametric && type != Function::Polar)
        return false;
    const int n = plot.derivativeNumber();
    const double step = h(plot);
    double first[BlockPoints];
    double second[BlockPoints];
    for (int done = 0; done < count; done += BlockPoints) {
        const int len = std::min(BlockPoints, count - done);
        const double* at = x + done;
        QPointF* p = points + done;
        Equation* e0 = f->equation(0);
        Equation* e1 = f->equation(1);
        if (e0)
            m_parser->derivative(n, e0, nullptr, at, first, len, step);
        else
            std::fill(first, first + len, qQNaN());
        switch (type) {
        case Function::Parametric:
            if (e1)
                m_parser->derivative(n, e1, nullptr, at, second, len, step);
            else
                std::fill(second, second + len, qQNaN());
            for (int i = 0; i < len; ++i)
                p[i] = QPointF(first[i], second[i]);
            break;
        case Function::Polar: {
            const double a = Parser::angleFactor();
            for (int i = 0; i < len; ++i)
                p[i] = QPointF(first[i] * std::cos(a * at[i]), first[i] * std::sin(a * at[i]));
            break;
        }
        default:
            for (int i = 0; i < len; ++i)
                p[i] = QPointF(at[i], first[i]);
            break;
        }
    }
    return true;
}

QPen PlotView::penForPlot(const Plot& plot) const
{
    const Function* f = plot.function();
    QPen pen(plot.drawColor());
    const bool flat = m_zoomMode == Translating || (f && f->plotAppearance(plot.mode).styleCode == 1);
    pen.setCapStyle(flat ? Qt::FlatCap : Qt::RoundCap);
    pen.setWidthF(plot.useFunctionWidth && f ? f->drawWidth : 8);
    pen.setStyle(Qt::SolidLine);
    return pen;
}

void PlotView::drawFunction(Function* f, QPainter* painter)
{
    const QList<Plot> plots = f->expandPlots(Function::ExpandAll);
    for (const Plot& plot : plots)
        drawCurve(plot, painter);
}

void PlotView::drawCurve(const Plot& plot, QPainter* painter)
{
    plot.applyToFunction();
    Function* f = plot.function();
    if (!f)
        return;
    const double a = getXmin(f, true);
    const double b = getXmax(f, true);
    if (!(a < b))
        return;

    painter->save();
    painter->setBrush(Qt::white);
    painter->setPen(penForPlot(plot));

    const bool parametric = f->type() == Function::Parametric || f->type() == Function::Polar;
    double dx = (b - a) / m_clipRect.width();
    if (parametric)
        dx *= 0.01;
    const int styleCode = f->plotAppearance(plot.mode).styleCode;
    double maxLen = styleCode == 1 ? 4 : 1.5;
    if (m_zoomMode == Translating) {
        dx *= 4;
        maxLen = 8;
    }
    const double minLen = maxLen / 2;
    const double floor = parametric ? 0.0005 : 0.01;

    CurvePolyline polyline;
    QPolygonF finished;
    QPointF previous;
    bool havePrevious = false;

    double x = a;
    double xPrev = a;
    double step = dx;
    SamplesAhead ahead;
    bool aheadPossible = true;
    for (int samples = 0; x <= b && samples < MaxSamples; ++samples) {
        QPointF v;
        if (!ahead.take(x, &v)) {
            int count = 0;
            const double* at = aheadPossible ? ahead.plan(x, step, b, &count) : nullptr;
            aheadPossible = at && realValues(plot, at, ahead.points(), count);
            if (aheadPossible) {
                ahead.taken(count);
                ahead.take(x, &v);
            } else {
                v = realValue(plot, x, false);
            }
        }
        if (f->type() == Function::Differential && !m_parser->integrationOk() && m_parser->integrationX() > x) {
            // The integration broke off ahead: go on from where it stopped.
            x = xPrev = m_parser->integrationX();
            continue;
        }

        bool taken = false;
        QPointF q;
        // A sample that is not a finite point ends the segment: no line
        // to the edge of the view.
        if (std::isfinite(v.x()) && std::isfinite(v.y())) {
            q = toPixel(v, ClipInfinite);
            taken = !m_xClipped && !m_yClipped;
        }
        if (!taken) {
            havePrevious = false;
        } else if (!havePrevious) {
            previous = q;
            havePrevious = true;
        } else {
            const QPointF d = q - previous;
            const double len = std::hypot(d.x(), d.y());
            const bool atMax = step >= dx;
            if (QRectF(previous, q).normalized().intersects(m_clipRect)) {
                if (step > floor * dx && len > maxLen) {
                    // Too far in one step: halve it and take x again.
                    step /= 2;
                    x = xPrev + step;
                    continue;
                }
                if (!atMax && len < minLen)
                    step *= 2;
            } else if (!atMax) {
                step *= 2;
            }

            if ((m_zoomMode == Translating || styleCode != 0) && polyline.add(previous, q, &finished))
                drawPolylineSegments(plot, painter, finished);
            previous = q;
        }

        xPrev = x;
        if (x + step <= x)
            break; // the step no longer moves x
        x += step;
    }

    f->lastPoints = polyline.points;
    drawPolylineSegments(plot, painter, polyline.points);
    painter->restore();
}

void PlotView::drawPolylineSegments(const Plot& plot, QPainter* painter, const QPolygonF& polyline)
{
    if (painter->pen().widthF() > 5) {
        painter->drawPolyline(polyline);
        return;
    }
    if (polyline.size() < 2)
        return;
    // The false join across the pole of a negative power is left out.
    const bool guard = polyline.size() > 2 && plot.displayName().contains(QLatin1String("x^-"));
    for (int i = 1; i < polyline.size(); ++i) {
        if (guard && oppositeQuadrants(toReal(polyline[i - 1]), toReal(polyline[i])))
            continue;
        painter->drawLine(polyline[i - 1], polyline[i]);
    }
}
