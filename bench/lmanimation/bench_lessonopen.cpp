// Effects of a lesson when it is opened: a lesson of 50 pages, each with 40
// items of which 20 carry an effect (page key, with the previous, after the
// previous, and 4 started by a trigger item). In one run:
//   open:   the 50 page files read into fresh pages (items and their effect
//           records, the page's playing order), the board's page reading;
//   effects: ItemController::onImportComplete over those pages (registry,
//           playlists, trigger steps, markers), in the preparation and in
//           the classing scenario.
// Goal: the effects under 10 % of the open. The playlists and steps of the
// pages not shown are made when a page is first shown: that is timed apart
// (every page asked for once after the opening). A warm-up round, then five
// rounds; best and median are reported.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "ItemController.h"
#include "ItemEffectTypes.h"

#include "ItemEffectData.h"
#include "LmGraphicsItem.h"
#include "LmGraphicsScene.h"
#include "LmItem.h"
#include "LmObjectCore.h"
#include "SceneEffectData.h"

#include <QApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kPages = 50;
constexpr int kItems = 40;
constexpr int kEffects = 20;
constexpr int kRounds = 5;

class BenchItem : public QGraphicsRectItem, public LmItem, public LmGraphicsItem
{
public:
    enum { Type = 65536 + 960 };
    int type() const override { return Type; }
    LmCoreGraphicsScene* scene() const override { return LmItem::scene(); }
    QString exportName() const override { return QStringLiteral("BenchItem"); }
    QString animationTypeName() const override { return QStringLiteral("Shape"); }
};

class BenchCore : public QObject, public LmObjectCore
{
public:
    explicit BenchCore(QObject* parent) : QObject(parent) {}
    QString exportName() const override { return QStringLiteral("BenchShapes"); }
    void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override
    {
        for (QGraphicsItem* g : scene()->items(Qt::AscendingOrder)) {
            auto* item = dynamic_cast<BenchItem*>(g);
            if (!item)
                continue;
            QDomElement e = doc->createElement(item->exportName());
            item->exportBaseXml(doc, &e, resDir);
            const QRectF r = item->rect();
            e.setAttribute(QStringLiteral("rect"), QStringLiteral("%1,%2").arg(r.width()).arg(r.height()));
            item->exportItemXml(doc, &e, resDir);
            section->appendChild(e);
        }
    }
    void importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override
    {
        for (QDomElement e = section->firstChildElement(QStringLiteral("BenchItem")); !e.isNull();
             e = e.nextSiblingElement(QStringLiteral("BenchItem"))) {
            auto* item = new BenchItem;
            item->importBaseXml(doc, &e);
            const QStringList size = e.attribute(QStringLiteral("rect")).split(QLatin1Char(','));
            item->setRect(0, 0, size.value(0).toDouble(), size.value(1).toDouble());
            item->importItemXml(doc, &e, resDir);
            scene()->addItem(item);
        }
    }
};

LmGraphicsScene* newPage()
{
    auto* page = new LmGraphicsScene;
    page->setSceneRect(0, 0, 1920, 1080);
    auto* core = new BenchCore(page);
    core->currentSceneChanged(page);
    return page;
}

// The page files of the lesson.
std::vector<QByteArray> makeLesson(const QString& resDir)
{
    std::vector<QByteArray> files;
    for (int p = 0; p < kPages; ++p) {
        std::unique_ptr<LmGraphicsScene> page(newPage());
        QStringList order;
        QString trigger;
        for (int i = 0; i < kItems; ++i) {
            auto* item = new BenchItem;
            item->setUuid(QUuid::createUuid());
            item->setRect(0, 0, 60 + (i * 37) % 200, 40 + (i * 53) % 150);
            item->setPos((i * 173) % 1700, (i * 97) % 950);
            item->setBrush(QColor::fromHsv((i * 29) % 360, 160, 220));
            page->addItem(item);
            if (i == 0)
                trigger = LmItem::uuidText(item->uuid());
            if (i == 0 || i > kEffects)
                continue;
            const int action = i % 3;
            const int type = action == EA_In ? 1 + i % 7 : action == EA_Doing ? 8 + i % 5 : 13 + i % 7;
            QVariantHash record{{"action", action}, {"type", type},        {"direction", 0},
                                {"duration", 500},  {"trigger", i % 3 == 1 ? 0 : i % 3 == 2 ? 1 : 2}};
            if (i <= 4)
                record.insert(QStringLiteral("triggersource"), trigger);
            item->itemEffectData()->setEffectData(action, record);
            order << item->itemEffectData()->getID(action);
        }
        page->sceneEffectData()->setItemEffectList(order);
        files.push_back(page->exportPageXml(resDir));
    }
    return files;
}

struct Figure
{
    double best;
    double median;
};

Figure figureOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

double msSince(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir res;
    const std::vector<QByteArray> files = makeLesson(res.path());
    ItemController* controller = ItemController::instance();

    std::vector<double> opens, prepare, classing, shown;
    int effects = 0;
    for (int round = 0; round <= kRounds; ++round) {
        QElapsedTimer t;
        t.start();
        QList<LmGraphicsScene*> pages;
        for (const QByteArray& file : files) {
            LmGraphicsScene* page = newPage();
            if (!page->importPageXml(file, res.path())) {
                std::fprintf(stderr, "a page file was refused\n");
                return 1;
            }
            pages << page;
        }
        const double open = msSince(t);
        t.restart();
        controller->onImportComplete(pages, false);
        const double prepared = msSince(t);
        effects = controller->effectItems().size();
        t.restart();
        controller->onImportComplete(pages, true);
        const double taught = msSince(t);
        // What the opening leaves for later: every page's playlist and
        // steps, made as each page is first shown.
        t.restart();
        for (LmGraphicsScene* page : qAsConst(pages))
            controller->playlist(page);
        const double later = msSince(t);
        if (round > 0) {
            opens.push_back(open);
            prepare.push_back(prepared);
            classing.push_back(taught);
            shown.push_back(later);
        }
        qDeleteAll(pages);
    }
    if (effects != kPages * kEffects) {
        std::fprintf(stderr, "%d effects registered, %d expected\n", effects, kPages * kEffects);
        return 1;
    }
    const Figure open = figureOf(opens);
    std::printf("lesson of %d pages, %d items and %d effects each (%d effects)\n", kPages, kItems, kEffects, effects);
    std::printf("  %-34s best %8.2f median %8.2f ms\n", "open (page files read)", open.best, open.median);
    for (const auto& row : {std::make_pair("effects, preparing", figureOf(prepare)),
                            std::make_pair("effects, in class", figureOf(classing)),
                            std::make_pair("every page shown once afterwards", figureOf(shown))}) {
        std::printf("  %-34s best %8.2f median %8.2f ms | ratio to the open best %.3f median %.3f (goal < 0.10)\n",
                    row.first, row.second.best, row.second.median, row.second.best / open.best,
                    row.second.median / open.median);
    }
    return 0;
}
