/*
 * Computes derivatives, integrals and solutions of differential equations on top of the parser's
 * fkt, and prepares names and options of added functions. The derivative methods recurse down to
 * fkt or, where an initial state is involved, to differential, which walks a Runge-Kutta solution
 * on from the point cached in that state. The walk works in member vectors that keep their storage
 * between calls, so two integrations on one object must not overlap. m_integrationOk turns false
 * when a walk is given up.
 */
#include "XParser.h"

#include "MathPlotLog.h"
#include "PlotSettings.h"

#include <cmath>

XParser::XParser(QObject* parent) : Parser(parent) {}

QColor XParser::defaultFunctionColor(int id) const
{
    const int r = id % 10;
    if (r < 0)
        return QColor();
    return PlotSettings::self()->functionColors[r];
}

void XParser::resolveNameClash(QString& text, Equation::Type, int id) const
{
    const int open = text.indexOf(QLatin1Char('('));
    if (open < 0)
        return;
    const int close = text.indexOf(QLatin1Char(')'));
    const int equals = text.indexOf(QLatin1Char('='));
    // Text between the bracket and the equals sign means that the left side is an expression, not
    // a plain function head: f(x)+y=1 is left alone, f(x)=x^2 goes on.
    if (close >= 0 && equals > close && !text.midRef(close + 1, equals - close - 1).trimmed().isEmpty())
        return;
    const QString name = text.left(open).trimmed();
    for (const Function* f : functions()) {
        if (f->id() == id)
            continue;
        for (const Equation* eq : f->equations()) {
            if (eq->name(true) == name) {
                text = freeFunctionName(QStringLiteral("f"), id) + text.mid(open);
                return;
            }
        }
    }
}

// --- calculus ----------------------------------------------------------------

double XParser::derivative(int n, Equation* e, DifferentialState* s, double x, double h)
{
    if (n < -1) {
        qCCritical(lcMathPlot) << "Can't handle derivative < -1";
        return 0;
    }
    if (n == -1) {
        if (e->states().size() < 1)
            return 0;
        return differential(e, &e->states()[0], x, h);
    }
    auto value = [&](double t) { return s ? differential(e, s, t, h) : fkt(e, t); };
    if (n == 0)
        return value(x);
    if (n == 1)
        return (value(x + h / 2) - value(x - h / 2)) / h;
    // Each order is a central difference of the order below, taken with a quarter of this step:
    // for n = 2 and h = 0.4 the first derivatives are taken at x + 0.2 and x - 0.2 with step 0.1.
    return (derivative(n - 1, e, s, x + h / 2, h / 4) - derivative(n - 1, e, s, x - h / 2, h / 4)) / h;
}

void XParser::derivative(int n, Equation* e, DifferentialState* s, const double* x, double* values, int count,
                         double h)
{
    if (n < 0 || s) {
        // An integral or a solution goes on from the point before.
        for (int i = 0; i < count; ++i)
            values[i] = derivative(n, e, s, x[i], h);
        return;
    }
    if (n == 0) {
        fkt(e, x, values, count);
        return;
    }
    // The same differences as above, each side over all points.
    std::vector<double> ahead(static_cast<size_t>(count) * 2);
    // One buffer holds both sides: the first count entries are the points ahead, the next count
    // the points behind.
    double* behind = ahead.data() + count;
    for (int i = 0; i < count; ++i) {
        ahead[size_t(i)] = x[i] + h / 2;
        behind[i] = x[i] - h / 2;
    }
    std::vector<double> low(static_cast<size_t>(count));
    if (n == 1) {
        fkt(e, ahead.data(), ahead.data(), count);
        fkt(e, behind, low.data(), count);
    } else {
        // Results overwrite the points ahead in place. This works because the call copies its
        // input into its own buffers before it writes any value, an order to keep.
        derivative(n - 1, e, nullptr, ahead.data(), ahead.data(), count, h / 4);
        derivative(n - 1, e, nullptr, behind, low.data(), count, h / 4);
    }
    for (int i = 0; i < count; ++i)
        values[i] = (ahead[size_t(i)] - low[size_t(i)]) / h;
}

double XParser::partialDerivative(int nx, int ny, Equation* e, DifferentialState* s, double x, double y, double hx,
                                  double hy)
{
    if (nx < 0 || ny < 0) {
        qCCritical(lcMathPlot) << "Can't handle derivative < 0";
        return 0;
    }
    if (nx == 0) {
        // The function holds x while derivative varies y. It is set here, at the end of the
        // recursion, since each branch arrives with a different x.
        if (Function* f = e->parent()) {
            f->heldX = x;
            f->implicitHold = 0;
        }
        return derivative(ny, e, s, y, hy);
    }
    return (partialDerivative(nx - 1, ny, e, s, x + hx / 2, y, hx / 4, hy)
            - partialDerivative(nx - 1, ny, e, s, x - hx / 2, y, hx / 4, hy))
           / hx;
}

void XParser::rateInto(Vector& rate, int order, Equation* e, double x, const Vector& y)
{
    const bool parameter = e->hasParameter();
    // Arguments go in the order x, parameter if any, then y and its derivatives. For a
    // second-order equation without parameter they are {x, y, y'}, and the rate becomes {y',
    // fkt(...)}.
    m_args.resize(order + 1 + (parameter ? 1 : 0));
    int a = 0;
    m_args[a++] = x;
    if (parameter)
        m_args[a++] = e->parent() ? e->parent()->k : 0;
    for (int i = 0; i < order; ++i)
        m_args[a++] = y[i];
    rate.resize(order);
    for (int i = 0; i < order - 1; ++i)
        rate[i] = y[i + 1];
    rate[order - 1] = fkt(e, m_args);
}

Vector XParser::rateVector(int order, Equation* e, double x, const Vector& y)
{
    rateInto(m_rate, order, e, x, y);
    return m_rate;
}

double XParser::differential(Equation* e, DifferentialState* s, double x, double h)
{
    m_integrationOk = true;
    // No step, no solution: the step count would be meaningless.
    if (!(h > 0) || !std::isfinite(h)) {
        qCWarning(lcMathPlot) << "Non-positive integration step:" << h;
        return qQNaN();
    }
    const int n = e->order();
    if (n < 1) {
        qCWarning(lcMathPlot) << "Zero order!";
        return 0;
    }
    // The cached point is used unless the start lies nearer: with start 0 and cache 5, x = 4 is
    // reached by going one unit back from 5, x = 1 by restarting at 0.
    if (std::fabs(s->startX.value() - x) < std::fabs(s->currentX - x))
        s->restart();

    m_k1.resize(n);
    m_k2.resize(n);
    m_k3.resize(n);
    m_k4.resize(n);
    m_trial.resize(n);
    const double x0 = s->currentX;
    m_y = s->currentY;
    if (x == x0)
        return m_y[0];

    // Adding 1 before rounding down keeps the step within h: a distance of 1 with h = 0.3 gives 4
    // steps of 0.25.
    const double steps = std::floor(std::fabs(x - x0) / h + 1);
    // Written as a negated comparison so that a NaN count also fails.
    bool failed = !(steps <= MaxIntegrationSteps); // too far away to integrate to
    const int m = failed ? 0 : int(steps);
    const double step = failed ? 0 : (x - x0) / m;
    const double start = s->currentY[0];
    m_integrationX = x0;
    for (int i = 0; i < m && !failed; ++i) {
        m_integrationX = i == 0 ? x0 : x0 + (i - 1) * step;
        const double xi = x0 + i * step;
        rateInto(m_k1, n, e, xi, m_y);
        m_trial.combine(m_y, step / 2, m_k1);
        rateInto(m_k2, n, e, xi + step / 2, m_trial);
        m_trial.combine(m_y, step / 2, m_k2);
        rateInto(m_k3, n, e, xi + step / 2, m_trial);
        m_trial.combine(m_y, step, m_k3);
        rateInto(m_k4, n, e, xi + step, m_trial);
        m_y.addRK4(step, m_k1, m_k2, m_k3, m_k4);
        // A finer step tolerates a larger change: at step 0.1 the walk stops once the value has
        // moved by more than 100 from where it began.
        failed = !std::isfinite(m_y[0]) || std::fabs((start - m_y[0]) * step * step) > 1;
    }

    if (failed) {
        m_integrationOk = false;
        s->restart();
        // The sign of the last value picks the huge result; NaN fails both comparisons and gives
        // 0.
        return m_y[0] > 0 ? 1e200 : (m_y[0] < 0 ? -1e200 : 0);
    }
    s->currentX = x0 + (m - 1) * step + step;
    s->currentY = m_y;
    return m_y[0];
}

// --- extensions --------------------------------------------------------------

bool XParser::applyExtension(Function* f, const QString& text)
{
    bool ok = true;
    if (text.contains(QLatin1Char('N'))) {
        f->plotAppearance(Function::PlotF).visible = false;
    } else {
        if (text.contains(QLatin1String("A1")))
            f->plotAppearance(Function::PlotF1).visible = true;
        if (text.contains(QLatin1String("A2")))
            f->plotAppearance(Function::PlotF2).visible = true;
    }
    if (text.startsWith(QLatin1Char('r')) || text.startsWith(QLatin1Char('x')) || text.startsWith(QLatin1Char('y'))) {
        f->plotAppearance(Function::PlotF2).visible = false;
        f->plotAppearance(Function::PlotF1).visible = false;
    }

    const int range = text.indexOf(QLatin1String("D["));
    if (range >= 0) {
        const QString rest = text.mid(range + 2);
        const int comma = rest.indexOf(QLatin1Char(','));
        const int close = rest.indexOf(QLatin1Char(']'));
        if (comma < 1 || close < 0 || comma > close) {
            ok = false;
        } else {
            // Both bounds are tried on copies, so a bad or reversed range leaves the function's
            // own as they were. For D[0,5] the comma is at 1 and the bracket at 3 of the rest,
            // which gives "0" and "5".
            ExprValue low = f->minValue;
            ExprValue high = f->maxValue;
            low.setEvaluator(this);
            high.setEvaluator(this);
            ok = low.updateExpression(rest.left(comma)) && high.updateExpression(rest.mid(comma + 1, close - comma - 1))
                 && low.value() <= high.value();
            if (ok) {
                f->minValue = low;
                f->maxValue = high;
            }
        }
    }

    const int params = text.indexOf(QLatin1String("P["));
    if (ok && params >= 0) {
        const QStringList pieces = text.mid(params + 2, 1000).section(QLatin1Char(']'), 0, 0).split(QLatin1Char(','));
        // Values read before a bad one stay in the list; addFunction then removes the whole
        // function.
        for (const QString& piece : pieces) {
            ExprValue value(QStringLiteral("0"), 0, this);
            if (!value.updateExpression(piece)) {
                ok = false;
                break;
            }
            f->paramList << value;
        }
    }

    // The caller shows the message; the model opens no window.
    if (!ok) {
        m_lastErrorMessage = tr("Error in extension.");
        qCDebug(lcMathPlot).noquote() << m_lastErrorMessage << text.left(200);
    }
    return ok;
}
