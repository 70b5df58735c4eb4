// A cone turned by dragging on a page of the teaching board, side by side
// with a bare QGraphicsPathItem given the same projected rim, in one view.
//
//   bench_coneturn [moves] [runs]
//
// cone : each move turns the cone (half a degree per unit of pointer
//        travel), projects its model again and paints the view.
// bare : each move hands a QGraphicsPathItem the rim the cone had after the
//        same move (projected beforehand, outside the timing) and paints the
//        same view.
// Reported, best and median of the runs after a warm-up: milliseconds per
// run of each side and their ratio (goal: at most 2).

#include "LmBenchHeadless.h"
#include "LmSolidFigureItems.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmScenario.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsPathItem>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// The pointer's path: a slow circle of radius 40.
QPointF pointer(int i)
{
    return QPointF(40 * std::cos(i * 0.05), 40 * std::sin(i * 0.05));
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
    const int moves = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500;
    const int runs = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;
    LmMainController* c = LmMainController::getInstance();
    c->setScenarioType(LmScenarioClassing);
    c->initUI();
    LmGraphicsView* view = c->mainView();
    view->resize(800, 600);
    LmGraphicsScene* page = view->lmScene();
    QImage target(view->size(), QImage::Format_ARGB32_Premultiplied);

    auto* cone = new LmConusGraphicsItem(nullptr);
    cone->prepareNew();
    page->addItem(cone);
    auto* bare = new QGraphicsPathItem;
    bare->setPen(cone->pen());
    page->addItem(bare);

    // The rims the cone will show, for the bare side.
    QVector<QPainterPath> rims;
    {
        LmConusGraphicsItem probe(nullptr);
        probe.prepareNew();
        for (int i = 1; i <= moves; ++i) {
            probe.turnBy(pointer(i - 1), pointer(i));
            QPolygonF rim;
            for (const QVector3D& v : probe.projectedRim())
                rim << QPointF(v.x(), v.y());
            QPainterPath path;
            path.addPolygon(rim);
            path.closeSubpath();
            rims << path;
        }
    }

    QVector<double> coneMs, bareMs;
    for (int run = 0; run <= runs; ++run) {
        cone->setVisible(true);
        bare->setVisible(false);
        QElapsedTimer t;
        t.start();
        for (int i = 1; i <= moves; ++i) {
            cone->turnBy(pointer(i - 1), pointer(i));
            paintView(view, target);
        }
        const double a = t.nsecsElapsed() / 1e6;
        cone->setVisible(false);
        bare->setVisible(true);
        t.restart();
        for (int i = 0; i < moves; ++i) {
            bare->setPath(rims.at(i));
            paintView(view, target);
        }
        const double b = t.nsecsElapsed() / 1e6;
        if (run > 0) {
            coneMs << a;
            bareMs << b;
        }
    }
    QTextStream out(stdout);
    out << "moves " << moves << ", runs " << runs << "\n";
    out << "cone  best " << *std::min_element(coneMs.begin(), coneMs.end()) << " ms, median " << median(coneMs)
        << " ms\n";
    out << "bare  best " << *std::min_element(bareMs.begin(), bareMs.end()) << " ms, median " << median(bareMs)
        << " ms\n";
    out << "ratio (median) " << median(coneMs) / median(bareMs) << " (goal: at most 2)\n";
    delete LmMainController::getInstance();
    return 0;
}
