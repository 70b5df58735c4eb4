// A line drawn along the ruler's edge on a page of the teaching board, side
// by side with a bare QGraphicsLineItem moved through the same points, in
// one view that shows the ruler for both.
//
//   bench_rulerline [moves] [runs]
//
// ruler : a press on the ruler's edge through the page's mathematics core,
//         then each move carries the line along the edge (the ruler shows
//         the length) and paints the view, then the release (one undo
//         step).
// bare  : each move sets a QGraphicsLineItem from the same start to the
//         same projected end and paints the same view.
// Reported, best and median of the runs after a warm-up: milliseconds from
// the press to the last paint on each side and their ratio (goal: at most
// 1.5).

#include "LmBenchHeadless.h"
#include "LmGauge/LmGraphicsRuler.h"
#include "LmMathCore.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmScenario.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsLineItem>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <QUndoStack>

#include <algorithm>

namespace {

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

void paintView(QGraphicsView* view, QImage& target)
{
    QPainter p(&target);
    view->render(&p);
}

} // namespace

int main(int argc, char** argv)
{
    lmBenchHeadless();
    QApplication app(argc, argv);
    const int moves = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    const int runs = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;
    LmMainController* c = LmMainController::getInstance();
    c->setScenarioType(LmScenarioClassing);
    c->initUI();
    LmGraphicsView* view = c->mainView();
    view->resize(1000, 600);
    LmGraphicsScene* page = view->lmScene();
    auto* core = new LmMathCore(page);
    core->currentSceneChanged(page);
    QImage target(view->size(), QImage::Format_ARGB32_Premultiplied);

    auto* ruler = new LmGraphicsRuler;
    ruler->setPos(-480, -80);
    page->addItem(ruler);
    view->centerOn(ruler);

    // The pointer wanders along the edge, a little above and below it.
    QVector<QPointF> points;
    for (int i = 0; i <= moves; ++i)
        points << ruler->mapToScene(QPointF(40 + i * 900.0 / moves, (i % 7) - 3));
    QVector<QPointF> ends;
    for (const QPointF& p : points)
        ends << ruler->projectOntoEdge(p, 6.0);

    auto* bare = new QGraphicsLineItem;
    bare->setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    page->addItem(bare);

    QVector<double> rulerMs, bareMs;
    for (int run = 0; run <= runs; ++run) {
        bare->setVisible(false);
        QElapsedTimer t;
        t.start();
        core->inputDevicePress(points.first(), 1.0);
        for (int i = 1; i <= moves; ++i) {
            core->inputDeviceMove(points.at(i), 1.0);
            paintView(view, target);
        }
        core->inputDeviceRelease();
        const double a = t.nsecsElapsed() / 1e6;
        view->undoStack()->undo();
        bare->setVisible(true);
        t.restart();
        for (int i = 1; i <= moves; ++i) {
            bare->setLine(QLineF(ends.first(), ends.at(i)));
            paintView(view, target);
        }
        const double b = t.nsecsElapsed() / 1e6;
        if (run > 0) {
            rulerMs << a;
            bareMs << b;
        }
    }
    QTextStream out(stdout);
    out << "moves " << moves << ", runs " << runs << "\n";
    out << "ruler best " << *std::min_element(rulerMs.begin(), rulerMs.end()) << " ms, median " << median(rulerMs)
        << " ms\n";
    out << "bare  best " << *std::min_element(bareMs.begin(), bareMs.end()) << " ms, median " << median(bareMs)
        << " ms\n";
    out << "ratio (median) " << median(rulerMs) / median(bareMs) << " (goal: at most 1.5)\n";
    delete LmMainController::getInstance();
    return 0;
}
