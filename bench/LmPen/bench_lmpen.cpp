// A stroke of 10,000 input points on the board, from the press to the last
// point painted, side by side with a bare QPainterPath of the same points
// drawn into the same view, in one run.
//
//   bench_lmpen [points] [points-per-frame] [repeats] [points-of-the-same-cadence-run]
//
// pen live   : mouse events through the view and page into the pen core; the
//              event loop paints after every points-per-frame points (what the
//              user sees while drawing) and once more after the release.
// pen batch  : the same events, painted once after the release.
// bare path  : a QPainterPath through the same points (straight lines) in a
//              plain QGraphicsPathItem, painted once.
// bare live  : the same path grown point by point in the QGraphicsPathItem,
//              painted at the same cadence as "pen live" (it repaints the
//              whole path each frame, so it runs on a shorter stroke).
//
// Reported, best and median of the runs after a warm-up:
// - the live-paint figure (the goal): pen live / bare path;
// - the same work on both sides: pen batch / bare path (one paint each) and
//   pen live / bare live (the same frames) on the shorter stroke.

#include "LmBenchHeadless.h"
#include "LmPenCore.h"
#include "LmStrokeItem.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsPathItem>
#include <QMouseEvent>
#include <QTextStream>
#include <algorithm>
#include <cmath>

namespace {

struct Setup
{
    LmGraphicsView view;
    LmGraphicsScene* page = nullptr;
    LmPenCore* core = nullptr;

    Setup()
    {
        view.resize(1280, 800);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        page = view.createScene();
        view.addScene(page);
        view.setActiveScene(page);
        core = new LmPenCore(page);
        core->setView(&view);
        core->currentSceneChanged(page);
        core->setPenWidth(3);
        core->setPenColor(Qt::white);
        view.setStylus(LmStylusPen);
        view.show();
        settle();
    }

    void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    void mouse(QEvent::Type type, const QPoint& p)
    {
        QMouseEvent e(type, p, p, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &e);
    }
};

// A fast, looping hand-writing-like curve over the whole view, in viewport pixels.
QVector<QPoint> makePoints(int n)
{
    QVector<QPoint> pts;
    pts.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double t = i / double(n);
        const double x = 640 + 560 * std::sin(2 * M_PI * 3 * t) * std::cos(2 * M_PI * 0.5 * t) + 30 * std::sin(i * 0.37);
        const double y = 400 + 330 * std::sin(2 * M_PI * 7 * t + 0.4) + 25 * std::cos(i * 0.23);
        pts << QPoint(int(x), int(y));
    }
    return pts;
}

double penRun(const QVector<QPoint>& pts, int perFrame)
{
    Setup s;
    QElapsedTimer timer;
    timer.start();
    s.mouse(QEvent::MouseButtonPress, pts.first());
    for (int i = 1; i < pts.size(); ++i) {
        s.mouse(QEvent::MouseMove, pts[i]);
        if (perFrame > 0 && i % perFrame == 0)
            QApplication::processEvents();
    }
    s.mouse(QEvent::MouseButtonRelease, pts.last());
    QApplication::processEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    if (s.core->strokes().size() != 1)
        qFatal("the pen made %d strokes", s.core->strokes().size());
    return ms;
}

double bareRun(const QVector<QPoint>& pts, int perFrame)
{
    Setup s;
    QElapsedTimer timer;
    timer.start();
    QPainterPath path;
    auto* item = new QGraphicsPathItem;
    item->setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    s.page->QGraphicsScene::addItem(item);
    path.moveTo(s.view.mapToScene(pts.first()));
    for (int i = 1; i < pts.size(); ++i) {
        path.lineTo(s.view.mapToScene(pts[i]));
        if (perFrame > 0 && i % perFrame == 0) {
            item->setPath(path);
            QApplication::processEvents();
        }
    }
    item->setPath(path);
    QApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

// The cost of the frames alone: the same number of paints of a small changed
// area, with no ink.
double frameFloor(int frames)
{
    Setup s;
    auto* dot = new QGraphicsRectItem(0, 0, 4, 4);
    s.page->QGraphicsScene::addItem(dot);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < frames; ++i) {
        dot->setPos((i * 7) % 1000 - 500, (i * 3) % 600 - 300);
        QApplication::processEvents();
    }
    return timer.nsecsElapsed() / 1e6;
}

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    lmBenchHeadless();
    QApplication app(argc, argv);
    const int n = argc > 1 ? qMax(2, atoi(argv[1])) : 10000;
    const int perFrame = argc > 2 ? qMax(1, atoi(argv[2])) : 2;
    const int repeats = argc > 3 ? qMax(1, atoi(argv[3])) : 5;
    const int nShort = argc > 4 ? qMax(2, atoi(argv[4])) : 600;
    const QVector<QPoint> pts = makePoints(n);
    const QVector<QPoint> shortPts = makePoints(nShort);

    if (argc > 5 && QByteArray(argv[5]) == "live") { // for profiling
        for (int r = 0; r < repeats; ++r)
            QTextStream(stdout) << penRun(pts, perFrame) << " ms\n";
        return 0;
    }
    // Warm-up of every kind of run, then the runs interleaved.
    penRun(pts, perFrame);
    penRun(pts, 0);
    bareRun(pts, 0);
    bareRun(shortPts, perFrame);
    QVector<double> live, batch, bare, floor, liveShort, bareLiveShort;
    for (int r = 0; r < repeats; ++r) {
        live << penRun(pts, perFrame);
        bare << bareRun(pts, 0);
        batch << penRun(pts, 0);
        floor << frameFloor(n / perFrame);
        liveShort << penRun(shortPts, perFrame);
        bareLiveShort << bareRun(shortPts, perFrame);
    }
    QTextStream out(stdout);
    out << "points " << n << ", painted every " << perFrame << " points, " << repeats
        << " runs (the machine may be shared: the best run is the steadiest figure)\n";
    auto row = [&](const QString& name, const QVector<double>& v, const QString& note = QString()) {
        out << QString("%1 best %2 ms   median %3 ms  %4\n").arg(name, -22)
                   .arg(*std::min_element(v.begin(), v.end()), 8, 'f', 1).arg(median(v), 8, 'f', 1).arg(note);
    };
    row("pen live", live);
    row("pen batch", batch);
    row("bare path", bare);
    row("frames", floor, QString("(%1 paints of a small area, no ink)").arg(n / perFrame));
    row(QString("pen live, %1 points").arg(nShort), liveShort);
    row(QString("bare live, %1 points").arg(nShort), bareLiveShort);
    auto best = [](const QVector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    auto ratio = [&](const QString& what, const QVector<double>& a, const QVector<double>& b, const QString& goal) {
        out << QString("%1 best %2   median %3   %4\n").arg(what, -58)
                   .arg(best(a) / best(b), 0, 'f', 3).arg(median(a) / median(b), 0, 'f', 3).arg(goal);
    };
    ratio(QString("live paint: pen live / bare path"), live, bare, "(goal <= 0.8)");
    ratio(QString("same work, one paint: pen batch / bare path"), batch, bare, QString());
    ratio(QString("same work, same frames (%1 points): pen live / bare live").arg(nShort), liveShort, bareLiveShort,
          QString());
    return 0;
}
