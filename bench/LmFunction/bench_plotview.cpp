// A full redraw of a 514 x 514 plot view holding six explicit functions,
// side by side with the same six functions written in C++, evaluated at
// every pixel column and drawn as a bare QPainter polyline of those points
// into a QImage of the same size. The view's frame alone (grid, axes, tick
// labels) and the implicit circle's redraw are reported beside it.
//
//   bench_plotview [repeats]
//
// With LM_BENCH_PICTURES set to a folder, the three pictures are saved
// there.

#include "LmBenchHeadless.h"
#include "PlotView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTextStream>
#include <algorithm>
#include <cmath>

namespace {

struct Curve
{
    const char* text;
    double (*native)(double);
    QColor colour;
};

const Curve Curves[] = {
    {"y=x^2/4", [](double x) { return x * x / 4; }, Qt::red},
    {"y=5sin(x)", [](double x) { return 5 * std::sin(x); }, Qt::blue},
    {"y=x^-1", [](double x) { return std::pow(x, -1); }, Qt::darkGreen},
    {"y=e^(x/5)", [](double x) { return std::pow(M_E, x / 5); }, Qt::magenta},
    {"y=2sqrt(abs(x))", [](double x) { return 2 * std::sqrt(std::fabs(x)); }, Qt::darkCyan},
    {"y=x^3/100", [](double x) { return std::pow(x, 3) / 100; }, Qt::darkYellow},
};

constexpr int Size = 514;
constexpr double Min = -15.8;
constexpr double Max = 15.8;

double (*volatile g_call)(double);

// The reference: one value per pixel column, one polyline per function.
void bareDraw(QImage* image)
{
    image->fill(Qt::white);
    QPainter painter(image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double scale = Size / (Max - Min);
    for (const Curve& c : Curves) {
        g_call = c.native;
        QPolygonF line;
        line.reserve(Size);
        for (int px = 0; px < Size; ++px) {
            const double x = Min + px / scale;
            const double y = g_call(x);
            line << QPointF(px, (Max - y) * scale);
        }
        painter.setPen(QPen(c.colour, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawPolyline(line);
    }
}

double best(QVector<double> v)
{
    return *std::min_element(v.begin(), v.end());
}

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename F>
QVector<double> timeRuns(int repeats, F run)
{
    QVector<double> ms;
    for (int r = 0; r < repeats; ++r) {
        QElapsedTimer t;
        t.start();
        run();
        ms << t.nsecsElapsed() / 1e6;
    }
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    lmBenchHeadless();
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? qMax(1, atoi(argv[1])) : 30;

    PlotView frame;
    frame.resize(Size, Size);
    frame.resetPlotRange();
    frame.show();
    PlotView view;
    view.resize(Size, Size);
    view.resetPlotRange();
    view.show();
    for (const Curve& c : Curves)
        view.createFunction(c.colour, QLatin1String(c.text), QString(), Function::Cartesian);
    PlotView implicit;
    implicit.resize(Size, Size);
    implicit.resetPlotRange();
    implicit.show();
    implicit.parser()->addFunction(QStringLiteral("f(x,y)=x^2+y^2=25"), QString());
    QApplication::processEvents();

    QImage image(Size, Size, QImage::Format_RGB32);
    // Warm-up.
    view.drawPlot();
    bareDraw(&image);

    // The three take turns, one run each per round.
    QVector<double> full, frameOnly, bare;
    for (int r = 0; r < repeats; ++r) {
        full << timeRuns(1, [&] { view.drawPlot(); });
        frameOnly << timeRuns(1, [&] { frame.drawPlot(); });
        bare << timeRuns(1, [&] { bareDraw(&image); });
    }
    const QVector<double> circle = timeRuns(qMax(3, repeats / 5), [&] { implicit.drawPlot(); });

    if (qEnvironmentVariableIsSet("LM_BENCH_PICTURES")) {
        const QString dir = qEnvironmentVariable("LM_BENCH_PICTURES");
        view.buffer().save(dir + QStringLiteral("/bench_plotview.png"));
        implicit.buffer().save(dir + QStringLiteral("/bench_plotview_circle.png"));
        image.save(dir + QStringLiteral("/bench_plotview_bare.png"));
    }
    QTextStream out(stdout);
    out << "view " << Size << " x " << Size << ", six explicit functions, " << repeats
        << " rounds, the view and the bare drawing taking turns (the machine may be shared: the best run is the"
           " steadiest figure)\n";
    auto row = [&](const char* name, const QVector<double>& v) {
        out << QString("%1 best %2 ms   median %3 ms\n").arg(QLatin1String(name), -28).arg(best(v), 8, 'f', 2).arg(median(v), 8, 'f', 2);
    };
    row("plot view, full redraw", full);
    row("plot view, frame only", frameOnly);
    row("C++ values + bare polyline", bare);
    row("implicit circle, full redraw", circle);
    out << QString("ratio full redraw / bare       best %1   median %2\n")
               .arg(best(full) / best(bare), 0, 'f', 2)
               .arg(median(full) / median(bare), 0, 'f', 2);
    out << QString("ratio curves only / bare       best %1   median %2\n")
               .arg((best(full) - best(frameOnly)) / best(bare), 0, 'f', 2)
               .arg((median(full) - median(frameOnly)) / median(bare), 0, 'f', 2);
    return 0;
}
