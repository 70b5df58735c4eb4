// The compasses turned through a whole circle from their draw button while
// the arc is drawn, on a page of the teaching board, side by side with a
// bare QGraphicsPathItem whose arc grows through the same points, in one
// view that shows the compasses for both.
//
//   bench_compassesarc [moves] [runs]
//
// compasses : the press on the draw button through the page's mathematics
//             core and the compasses' own handler, then each move turns the
//             compasses about the needle, grows the arc and paints the view,
//             then the release (one undo step).
// bare      : each move hands a QGraphicsPathItem the arc polyline up to the
//             same angle (built beforehand, outside the timing), turns the
//             compasses' picture by the same step with a plain transform (the
//             frames show what the board's frames show) and paints the same
//             view.
// bare, still: the same without turning the compasses (their drawing is left
//             out of the reference; printed beside it).
// Every side paints with the view's own render hints (antialiasing, smooth
// pictures), as the view's paint does; the arcs have the same pen width (2).
// Reported, best and median of the runs after a warm-up: milliseconds from
// the press to the last paint on each side and their ratio (goal: at most
// 2).

#include "LmBenchHeadless.h"
#include "LmGauge/LmGraphicsWCompass.h"
#include "LmMathCore.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmScenario.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsPathItem>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <QUndoStack>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

void paintView(QGraphicsView* view, QImage& target)
{
    QPainter p(&target);
    p.setRenderHints(view->renderHints());
    view->render(&p);
}

void send(QGraphicsItem* item, QEvent::Type type, const QPointF& scenePos, const QPointF& lastScenePos)
{
    QGraphicsSceneMouseEvent e(type);
    e.setButton(Qt::LeftButton);
    e.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    e.setScenePos(scenePos);
    e.setLastScenePos(lastScenePos);
    e.setPos(item->mapFromScene(scenePos));
    e.setLastPos(item->mapFromScene(lastScenePos));
    item->scene()->sendEvent(item, &e);
}

QTransform turnAbout(const QPointF& centre, double degrees)
{
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(degrees);
    t.translate(-centre.x(), -centre.y());
    return t;
}

QPointF turned(const QPointF& centre, const QPointF& p, double degrees)
{
    return turnAbout(centre, degrees).map(p);
}

QString figures(const QVector<double>& v)
{
    return QStringLiteral("best %1 ms, median %2 ms")
        .arg(*std::min_element(v.begin(), v.end()), 0, 'f', 1)
        .arg(median(v), 0, 'f', 1);
}

} // namespace

int main(int argc, char** argv)
{
    lmBenchHeadless();
    QApplication app(argc, argv);
    const int moves = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 720;
    const int runs = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;
    LmMainController* c = LmMainController::getInstance();
    c->setScenarioType(LmScenarioClassing);
    c->initUI();
    LmGraphicsView* view = c->mainView();
    view->resize(1000, 800);
    LmGraphicsScene* page = view->lmScene();
    auto* core = new LmMathCore(page);
    core->currentSceneChanged(page);
    QImage target(view->size(), QImage::Format_ARGB32_Premultiplied);

    auto* compasses = new LmGraphicsWCompass(nullptr);
    compasses->setPos(-38, -632);
    page->addItem(compasses);
    view->centerOn(compasses->needleScenePos());
    const QPointF needle = compasses->needleScenePos();
    const QPointF press = compasses->mapToScene(compasses->drawButtonRect().center());
    const double radius = compasses->arcRadius();

    // The pointer's places, and the arcs the bare side shows.
    QVector<QPointF> points;
    QVector<QPainterPath> arcs;
    for (int i = 0; i <= moves; ++i) {
        const double sweep = 360.0 * i / moves;
        points << turned(needle, press, sweep);
        QPolygonF polyline;
        for (int k = 0; k < sweep; ++k) {
            const double a = qDegreesToRadians(-double(k));
            polyline << needle + QPointF(radius * std::cos(a), -radius * std::sin(a));
        }
        QPainterPath path;
        path.addPolygon(polyline);
        arcs << path;
    }
    auto* bare = new QGraphicsPathItem;
    bare->setPen(QPen(Qt::black, 2));
    page->addItem(bare);

    // The turn of one move, about the needle in the compasses' own
    // coordinates (their transform turns about it).
    const QPointF needleInItem = compasses->mapFromScene(needle);
    const QTransform step = turnAbout(needleInItem, 360.0 / moves);

    QVector<double> compassesMs, bareMs, stillMs;
    for (int run = 0; run <= runs; ++run) {
        bare->setVisible(false);
        const QTransform start = compasses->transform();
        QElapsedTimer t;
        t.start();
        core->inputDevicePress(points.first(), 1.0);
        send(compasses, QEvent::GraphicsSceneMousePress, points.first(), points.first());
        for (int i = 1; i <= moves; ++i) {
            core->inputDeviceMove(points.at(i), 1.0);
            send(compasses, QEvent::GraphicsSceneMouseMove, points.at(i), points.at(i - 1));
            paintView(view, target);
        }
        core->inputDeviceRelease();
        send(compasses, QEvent::GraphicsSceneMouseRelease, points.last(), points.last());
        const double a = t.nsecsElapsed() / 1e6;
        view->undoStack()->undo();
        compasses->setTransform(start);
        bare->setVisible(true);
        t.restart();
        for (int i = 1; i <= moves; ++i) {
            bare->setPath(arcs.at(i));
            compasses->setTransform(step, true);
            paintView(view, target);
        }
        const double b = t.nsecsElapsed() / 1e6;
        compasses->setTransform(start);
        t.restart();
        for (int i = 1; i <= moves; ++i) {
            bare->setPath(arcs.at(i));
            paintView(view, target);
        }
        const double still = t.nsecsElapsed() / 1e6;
        if (run > 0) {
            compassesMs << a;
            bareMs << b;
            stillMs << still;
        }
    }
    QTextStream out(stdout);
    out << "moves " << moves << ", runs " << runs << "\n";
    out << "compasses    " << figures(compassesMs) << "\n";
    out << "bare         " << figures(bareMs) << "\n";
    out << "bare, still  " << figures(stillMs) << "\n";
    out << "ratio best " << *std::min_element(compassesMs.begin(), compassesMs.end())
                                / *std::min_element(bareMs.begin(), bareMs.end())
        << ", median " << median(compassesMs) / median(bareMs) << " (goal: at most 2)\n";
    out << "against the compasses still: best "
        << *std::min_element(compassesMs.begin(), compassesMs.end()) / *std::min_element(stillMs.begin(), stillMs.end())
        << ", median " << median(compassesMs) / median(stillMs) << "\n";
    delete LmMainController::getInstance();
    return 0;
}
