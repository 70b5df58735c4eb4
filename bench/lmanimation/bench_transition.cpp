// Page transition benchmark: two pages of 200 items each, shown in a
// 1920 x 1080 board view, in one run:
//   first frame: from the next-page key (SceneController::onNextPage) to the
//                first frame painted over the view (both page pictures
//                rendered, the fade's first step drawn), against two bare
//                QGraphicsScene::render calls of the same pages into pixmaps
//                and the bare cross-fade's first step drawn from them (the
//                same work to the same first frame); goal at most 1.2 times;
//   per frame:   one step of the running fade drawn into the viewport's size,
//                against a bare QPainter cross-fade of the same two pictures
//                into an image of the same size; goal at most 1.2 times.
// A warm-up round, then seven rounds; best and median of each side and of
// the ratio of each round's pair are reported, with the load average.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "ItemController.h"
#include "SceneBase.h"
#include "SceneController.h"

#include "LmGraphicsItem.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmItem.h"
#include "SceneEffectData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsRectItem>
#include <QImage>
#include <QPainter>
#include <QPropertyAnimation>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kItems = 200;
constexpr int kRounds = 7;
constexpr int kFrames = 30;
const QSize kSize(1920, 1080);

class BenchItem : public QGraphicsRectItem, public LmItem, public LmGraphicsItem
{
public:
    enum { Type = 65536 + 961 };
    int type() const override { return Type; }
    LmCoreGraphicsScene* scene() const override { return LmItem::scene(); }
};

LmGraphicsScene* makePage(int seed)
{
    auto* page = new LmGraphicsScene;
    page->setDocumentSize(kSize);
    // The page's picture is its document area, centred on (0, 0).
    const QRectF area = page->normalizedSceneRect();
    page->setSceneRect(area);
    for (int i = 0; i < kItems; ++i) {
        auto* item = new BenchItem;
        item->setRect(0, 0, 40 + (i * 37 + seed) % 260, 30 + (i * 53 + seed) % 200);
        item->setPos(area.left() + (i * 173 + seed) % 1800, area.top() + (i * 97 + seed) % 1000);
        item->setBrush(QColor::fromHsv((i * 29 + seed) % 360, 160, 220));
        item->setPen(QPen(Qt::black, 2));
        page->addItem(item);
    }
    return page;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double best(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

std::vector<double> ratios(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> r;
    for (size_t i = 0; i < a.size(); ++i)
        r.push_back(a[i] / b[i]);
    return r;
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    LmGraphicsView view;
    view.resize(kSize);
    view.show();
    QList<LmGraphicsScene*> pages{makePage(0), makePage(11)};
    pages.at(1)->sceneEffectData()->setEffectData({{"type", SET_Dan}, {"duration", 500}});

    SceneController* controller = SceneController::instance();
    controller->setView(&view);
    controller->setSceneList(pages);
    ItemController::instance()->onImportComplete(pages, true);
    ItemController::instance()->setCurrentScene(pages.first());
    controller->setTeaching(true); // page 0 has no transition: nothing plays
    QObject::connect(controller, &SceneController::sgnlPageChanged, [&](int index) {
        controller->setCurrentPage(index);
    });

    const QString loadBefore = loadAverage();
    std::vector<double> firstBoard, firstBare, frameBoard, frameBare;
    QImage target(kSize, QImage::Format_ARGB32_Premultiplied);
    for (int round = 0; round <= kRounds; ++round) {
        // The board: key press to the first step drawn.
        QElapsedTimer t;
        t.start();
        controller->onNextPage();
        {
            QPainter painter(&target);
            // The view's paint hook is the run's step.
            controller->animation()->setCurrentTime(0);
            auto* scene = qobject_cast<SceneBase*>(controller->animation()->targetObject());
            if (!scene) {
                std::fprintf(stderr, "no transition ran\n");
                return 1;
            }
            scene->paint(&painter, target.rect());
        }
        const double board = t.nsecsElapsed() / 1e6;

        // Steps of the running fade.
        auto* scene = qobject_cast<SceneBase*>(controller->animation()->targetObject());
        t.restart();
        for (int f = 0; f < kFrames; ++f) {
            QPainter painter(&target);
            scene->setFrame(double(f) / kFrames);
            scene->paint(&painter, target.rect());
        }
        const double perFrame = t.nsecsElapsed() / 1e6 / kFrames;
        controller->stopTransition(); // the page changes to 1
        controller->onPreviousPage(); // back to page 0, the same fade backwards
        controller->stopTransition();

        // The reference: two bare renders, then a bare cross-fade.
        auto crossFade = [&](const QPixmap& a, const QPixmap& b, double p) {
            QPainter painter(&target);
            painter.setOpacity(1 - p);
            painter.drawPixmap(target.rect(), a);
            painter.setOpacity(p);
            painter.drawPixmap(target.rect(), b);
        };
        t.restart();
        QPixmap a(kSize), b(kSize);
        a.fill(Qt::transparent);
        b.fill(Qt::transparent);
        {
            QPainter pa(&a);
            pa.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            pages.at(0)->QGraphicsScene::render(&pa, QRectF(a.rect()), pages.at(0)->normalizedSceneRect());
            QPainter pb(&b);
            pb.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            pages.at(1)->QGraphicsScene::render(&pb, QRectF(b.rect()), pages.at(1)->normalizedSceneRect());
        }
        crossFade(a, b, 0);
        const double bare = t.nsecsElapsed() / 1e6;
        t.restart();
        for (int f = 0; f < kFrames; ++f)
            crossFade(a, b, double(f) / kFrames);
        const double bareFrame = t.nsecsElapsed() / 1e6 / kFrames;
        if (round > 0) {
            firstBoard.push_back(board);
            firstBare.push_back(bare);
            frameBoard.push_back(perFrame);
            frameBare.push_back(bareFrame);
        }
    }
    if (pages.at(0)->normalizedSceneRect().size() != QSizeF(kSize)) {
        std::fprintf(stderr, "the pages' document area is not %d x %d\n", kSize.width(), kSize.height());
        return 1;
    }
    const std::vector<double> firstRatio = ratios(firstBoard, firstBare), frameRatio = ratios(frameBoard, frameBare);
    std::printf("transition between two pages of %d items at %d x %d, %d rounds after a warm-up (load %s before, %s after)\n",
                kItems, kSize.width(), kSize.height(), kRounds, qPrintable(loadBefore), qPrintable(loadAverage()));
    std::printf("  key to first frame   best %8.2f median %8.2f ms | two bare renders, first step  best %8.2f median %8.2f ms"
                " | ratio of the pairs best %.3f median %.3f (goal <= 1.2)\n",
                best(firstBoard), median(firstBoard), best(firstBare), median(firstBare), best(firstRatio),
                median(firstRatio));
    std::printf("  per frame            best %8.2f median %8.2f ms | bare cross-fade               best %8.2f median %8.2f ms"
                " | ratio of the pairs best %.3f median %.3f (goal <= 1.2)\n",
                best(frameBoard), median(frameBoard), best(frameBare), median(frameBare), best(frameRatio),
                median(frameRatio));
    qDeleteAll(pages);
    return 0;
}
