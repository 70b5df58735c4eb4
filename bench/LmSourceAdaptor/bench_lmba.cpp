// Board document benchmark. A generated lesson of 100 pages with 200 items
// each and 50 one-megabyte pictures, in the preparation and in the teaching
// scenario (each in a process of its own): full save beside `zip -r` of the
// same folder (storing the pictures, as the board's writer does: they are
// random bytes that do not shrink), opening beside `unzip` of the same archive (to the first page
// shown and to every page built), and an incremental save after one page
// changed beside the full save (in pairs). Every step runs once to warm up,
// then five times; best and median are reported. Each open is paired with an unzip of
// the same archive right after it, and the load average is printed beside.
//
// The page shown is also drawn alone (its items painted into a 1280x720
// picture), for the scaling figures.
//
//   bench_lmba [pages] [items] [pictures] [picture bytes]
//   bench_lmba --scenario prepare|classing [pages] [items] [pictures] [picture bytes]
//   bench_lmba [--scenario prepare|classing] --saves [pages] ...   the full saves beside zip only
//
// The full saves take turns with `zip -r -n .png` of the same folder (which
// stores the pictures, as the board's writer does) followed by an fdatasync
// of zip's archive, the sync the board gives its archive before the rename.
// Run the whole program under `taskset -c N` for the one-core figures (zip
// is its child, on the same core).
//
// How the figures grow (preparation board, no pictures): 10, 100 and 1,000
// pages of 200 items, then one page of 100, 1,000 and 10,000 items:
//   bench_lmba --scaling
//
// For timing whole processes from outside (beside `unzip` of the same file):
//   bench_lmba --write FILE [pages] [items] [pictures] [picture bytes]   writes a lesson
//   bench_lmba --open FILE first|full   opens it on a preparation board, ends
//                                        when the first page is painted or
//                                        when every page is built
//   bench_lmba --open FILE save         opens it, saves it back over FILE at
//                                        once (the first save after an open)
//                                        and prints how long the save took
//   bench_lmba --opens FILE [runs] [unzip|unzip-replacing]
//                                        opens it runs times on one board, as
//                                        the scenario times its opens, and
//                                        prints each time (for a profiler);
//                                        with unzip each open is paired with
//                                        an unzip of FILE, the first pair a
//                                        warm-up, and best and median follow,
//                                        then bare Qt making the same items;
//                                        unzip-replacing times each open with
//                                        the freeing of the lesson before it
// To look at a large lesson on screen (its save button writes it back; the
// board of the benchmark has no drawing tools, so Ctrl+R adds a rectangle
// to the page shown, and each page shown prints its number of items):
//   bench_lmba --show FILE

#include "LmBenchRuns.h"
#include "LmDocFixture.h"
#include "LmExportLmba.h"
#include "LmFileSystemUtils.h"
#include "LmImportLmba.h"
#include "LmLeftovers.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmItem.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmPageThumbnails.h"
#include "LmPrepareMainUI.h"
#include "LmQtConvert.h"

#include <QApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QShortcut>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

using LmBenchRuns::Figure;
using LmBenchRuns::kRuns;
using LmBenchRuns::measure;

double runTool(const QString& program, const QStringList& args, const QString& workDir)
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.setWorkingDirectory(workDir);
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
        return -1;
    }
    return t.nsecsElapsed() / 1e6;
}

// Lets the board's idle work run until cond holds. Objects left to be
// deleted later (the pages of the lesson opened before) go as they go in the
// board's event loop once an open has returned to it; processEvents alone
// keeps them until some later nested loop, inside the next timed open.
void settle(const std::function<bool()>& cond)
{
    while (!cond()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void settleThumbnails(LmGraphicsView* view)
{
    // The board quiet after editing: background thumbnails done.
    QElapsedTimer t;
    t.start();
    settle([view, &t]() { return t.elapsed() > view->thumbnails()->backgroundDelay() + 50
                                 && view->thumbnails()->pendingCount() == 0; });
}

// The lesson open before goes, untimed, before the next open is timed, as
// unzip's output of its run before is removed before its next run is timed:
// the board's freeing of 200,000 items (a quarter of its thread's time when
// it ran inside the timed open) is no part of opening the next lesson.
void freeLesson(LmGraphicsView* view)
{
    LmDocFixture::newDocument(1);
    settleThumbnails(view);
}

void markAllChanged(LmGraphicsView* view)
{
    for (LmGraphicsScene* s : view->sceneList())
        s->setModified(true);
    view->setModified(true);
}

// The floor of building a page: the page file of the lesson folder parsed
// by a bare QDomDocument, one QGraphicsRectItem made and added to a bare
// scene for each item element, and a bare QGraphicsView of the board view's
// size, scale and centre painted; freed afterwards, as the board frees a
// lesson after an open. With likeHints the bare view paints with the board
// view's render hints (antialiasing), as the board paints.
double bareBuild(const QString& pageFile, const QGraphicsView* like, bool likeHints)
{
    QFile f(pageFile);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    QElapsedTimer t;
    t.start();
    const QByteArray bytes = f.readAll();
    std::unique_ptr<QGraphicsScene> scene(new QGraphicsScene);
    std::unique_ptr<QGraphicsView> bare(new QGraphicsView(scene.get()));
    bare->resize(like->size());
    bare->setTransform(like->transform());
    if (likeHints)
        bare->setRenderHints(like->renderHints());
    {
        QDomDocument doc;
        if (!doc.setContent(bytes))
            return -1;
        const QDomElement root = doc.documentElement();
        for (QDomElement section = root.firstChildElement(); !section.isNull(); section = section.nextSiblingElement()) {
            for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
                if (!e.hasAttribute(QStringLiteral("rect")))
                    continue;
                auto* item = new QGraphicsRectItem(LmQtConvert::stringToRectF(e.attribute(QStringLiteral("rect"))));
                item->setPos(LmQtConvert::stringToPointF(e.attribute(QStringLiteral("pos"))));
                item->setZValue(e.attribute(QStringLiteral("z")).toDouble());
                item->setBrush(QColor(e.attribute(QStringLiteral("color"))));
                scene->addItem(item);
            }
        }
    }
    bare->centerOn(like->mapToScene(like->viewport()->rect().center()));
    bare->show();
    bare->repaint();
    return t.nsecsElapsed() / 1e6;
}

// Processor time of the calling thread.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The machine's load average over 1, 5 and 15 minutes.
QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

// What the board's thread must do at least for a lesson's items: the items'
// values read beforehand (untimed) from the page files of folder, then one
// QGraphicsRectItem made, given them and its id as item data, and added to
// a bare scene of its page, for every item; freed afterwards, untimed.
struct BareRect
{
    QRectF rect;
    QPointF pos;
    double z = 0;
    QColor color;
    QUuid id;
};

double bareItems(const QVector<QVector<BareRect>>& pages)
{
    QElapsedTimer t;
    t.start();
    std::vector<std::unique_ptr<QGraphicsScene>> scenes;
    scenes.reserve(size_t(pages.size()));
    for (const QVector<BareRect>& page : pages) {
        scenes.emplace_back(new QGraphicsScene);
        for (const BareRect& r : page) {
            auto* item = new QGraphicsRectItem(r.rect);
            item->setData(6, r.id);
            item->setPos(r.pos);
            item->setZValue(r.z);
            item->setBrush(r.color);
            scenes.back()->addItem(item);
        }
    }
    return t.nsecsElapsed() / 1e6;
}

QVector<QVector<BareRect>> bareValues(const QString& folder)
{
    QVector<QVector<BareRect>> pages;
    const QStringList files = QDir(folder + QStringLiteral("/sliders")).entryList({QStringLiteral("*.xml")});
    for (const QString& name : files) {
        QFile f(folder + QStringLiteral("/sliders/") + name);
        QDomDocument doc;
        if (!f.open(QIODevice::ReadOnly) || !doc.setContent(f.readAll()))
            continue;
        QVector<BareRect> page;
        for (QDomElement section = doc.documentElement().firstChildElement(); !section.isNull();
             section = section.nextSiblingElement()) {
            for (QDomElement e = section.firstChildElement(QStringLiteral("TestRect")); !e.isNull();
                 e = e.nextSiblingElement(QStringLiteral("TestRect"))) {
                page << BareRect{LmQtConvert::stringToRectF(e.attribute(QStringLiteral("rect"))),
                                 LmQtConvert::stringToPointF(e.attribute(QStringLiteral("pos"))),
                                 e.attribute(QStringLiteral("z")).toDouble(),
                                 QColor(e.attribute(QStringLiteral("color"))),
                                 QUuid::fromString(e.attribute(QStringLiteral("id")))};
            }
        }
        pages << page;
    }
    return pages;
}

void line(const char* what, const Figure& board, const char* refName, const Figure& ref, const char* goal)
{
    std::printf("  %-30s best %8.1f median %8.1f ms | %-9s best %8.1f median %8.1f ms | ratio best %.3f median %.3f (goal %s)\n",
                what, board.best, board.median, refName, ref.best, ref.median, ref.best > 0 ? board.best / ref.best : 0.0,
                ref.median > 0 ? board.median / ref.median : 0.0, goal);
}

int runScenario(const QString& scenario, int pages, int items, int pictures, qint64 pictureBytes, bool savesOnly)
{
    const bool classing = scenario == QLatin1String("classing");
    LmGraphicsView* view = LmDocFixture::board(nullptr, classing ? LmScenarioClassing : LmScenarioPrepare);
    LmMainController* c = LmMainController::getInstance();
    // As on the board: the folder of a lesson goes when another replaces it.
    LmLeftovers::followDocument();
    QWidget* window = classing ? static_cast<QWidget*>(c->mainWidget()) : static_cast<QWidget*>(c->prepareMainWidget());
    window->resize(1280, 800);
    window->show();

    LmDocFixture::newDocument(pages);
    QStringList names;
    for (int i = 0; i < pictures; ++i)
        names << LmDocFixture::addResource(QStringLiteral("%1.png").arg(i, 32, 10, QLatin1Char('0')), pictureBytes, i);
    const QList<LmGraphicsScene*> scenes = view->sceneList();
    for (int i = 0; i < scenes.size(); ++i)
        LmDocFixture::addRects(scenes.at(i), items, names.isEmpty() ? QString() : names.at(i % names.size()), i);
    const QString folder = LmFileSystemUtils::searchPathFolder(QStringLiteral("coursewarePath"));
    const QString resFolder = LmFileSystemUtils::searchPathFolder(QStringLiteral("lmResPath"));

    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("lesson.lmba"));
    int run = 0;

    // Full save the way the scenario's save command writes: the preparation
    // board updates its document folder and packs it, the teaching board
    // fills a fresh folder and packs it with the resources by name.
    qint64 savedBytes = 0;
    QString lastPrepared;
    auto fullSave = [&](bool warm) {
        markAllChanged(view);
        if (warm)
            settleThumbnails(view);
        LmExportLmba writer;
        const QString target = out.filePath(QStringLiteral("full%1.lmba").arg(run++));
        QElapsedTimer t;
        t.start();
        bool ok;
        if (classing) {
            const QString prepared = out.filePath(QStringLiteral("prepared%1").arg(run));
            lastPrepared = prepared;
            ok = writer.exportDir(prepared) && writer.exportFolder(target, prepared, resFolder, QStringLiteral(".lmba"));
        } else {
            ok = writer.exportFile(target);
        }
        const double ms = t.nsecsElapsed() / 1e6;
        savedBytes = QFileInfo(target).size();
        QFile::remove(target);
        return ok ? ms : -1.0;
    };
    // The two steps of a full save of the preparation board apart: the
    // document folder (pages, thumbnails, lists), then the packing alone.
    auto folderOnly = [&]() {
        markAllChanged(view);
        settleThumbnails(view);
        LmExportLmba writer;
        QElapsedTimer t;
        t.start();
        return writer.exportFile(QString()) ? t.nsecsElapsed() / 1e6 : -1.0;
    };
    auto packOnly = [&]() {
        LmExportLmba writer;
        const QString target = out.filePath(QStringLiteral("pack%1.lmba").arg(run++));
        QElapsedTimer t;
        t.start();
        const bool ok = writer.compareFile(target, folder);
        const double ms = t.nsecsElapsed() / 1e6;
        QFile::remove(target);
        return ok ? ms : -1.0;
    };
    // zip stores the pictures as the board's writer does (they do not
    // shrink) and deflates the rest at the same level; its archive is then
    // written to the disk (fdatasync), as the board's is before its rename.
    // The teaching board's archive holds its prepared folder and the
    // resources its pages name (the lesson's folder holds only those): zip
    // packs the prepared folder of the save before it, its "res" a link to
    // the resource folder (made untimed), so that both write the same files.
    qint64 zipBytes = 0;
    auto zipOnce = [&]() {
        const QString target = out.filePath(QStringLiteral("byzip.zip"));
        QFile::remove(target);
        QString from = folder;
        if (classing) {
            from = lastPrepared;
            QDir(from + QStringLiteral("/res")).removeRecursively();
            if (!QFile::link(resFolder, from + QStringLiteral("/res")))
                return -1.0;
        }
        QElapsedTimer t;
        t.start();
        if (runTool(QStringLiteral("zip"),
                    {QStringLiteral("-qr"), QStringLiteral("-n"), QStringLiteral(".png"), target, QStringLiteral(".")},
                    from) < 0)
            return -1.0;
        QFile written(target);
        if (!written.open(QIODevice::ReadOnly) || ::fdatasync(written.handle()) != 0)
            return -1.0;
        zipBytes = written.size();
        return t.nsecsElapsed() / 1e6;
    };
    // The board's saves and zip take turns (a warm-up round, then kRuns
    // rounds), so that both meet the same load.
    QVector<double> saveTimes, coldTimes, zipTimes, folderTimes, packTimes, warmPairs, coldPairs;
    const QString saveLoadBefore = loadAverage();
    for (int i = 0; i <= kRuns; ++i) {
        const double warm = fullSave(true);
        const double zipped = zipOnce();
        const double cold = fullSave(false);
        const double folderMs = classing ? 0.0 : folderOnly();
        const double packMs = classing ? 0.0 : packOnly();
        if (warm < 0 || zipped < 0 || cold < 0 || folderMs < 0 || packMs < 0) {
            std::fprintf(stderr, "save or zip failed\n");
            return 1;
        }
        if (i == 0)
            continue;
        saveTimes << warm;
        coldTimes << cold;
        zipTimes << zipped;
        folderTimes << folderMs;
        packTimes << packMs;
        warmPairs << warm / zipped;
        coldPairs << cold / zipped;
    }
    const QString saveLoadAfter = loadAverage();
    const Figure save = LmBenchRuns::figureOf(saveTimes);
    const Figure saveCold = LmBenchRuns::figureOf(coldTimes);
    const Figure zip = LmBenchRuns::figureOf(zipTimes);
    const Figure folderAlone = LmBenchRuns::figureOf(folderTimes);
    const Figure packAlone = LmBenchRuns::figureOf(packTimes);
    const Figure warmRatio = LmBenchRuns::figureOf(warmPairs);
    const Figure coldRatio = LmBenchRuns::figureOf(coldPairs);
    std::printf("%s scenario: %d pages x %d items, %d pictures of %lld bytes; archives: board %lld, zip %lld bytes\n",
                qPrintable(scenario), pages, items, pictures, pictureBytes, savedBytes, zipBytes);
    line("full save", save, "zip+sync", zip, "<= 1.0");
    line("full save, thumbnails cold", saveCold, "zip+sync", zip, "<= 1.0");
    if (!classing) {
        line("  document folder alone", folderAlone, "zip+sync", zip, "-");
        line("  packing alone", packAlone, "zip+sync", zip, "-");
    }
    std::printf("  (saves and zip taking turns, %d rounds after a warm-up; pairs: warm best %.3f median %.3f, cold best "
                "%.3f median %.3f; load %s before, %s after)\n",
                int(zipTimes.size()), warmRatio.best, warmRatio.median, coldRatio.best, coldRatio.median,
                qPrintable(saveLoadBefore), qPrintable(saveLoadAfter));
    std::fflush(stdout);
    if (savesOnly)
        return 0;

    // The archive that is opened.
    LmExportLmba writer;
    markAllChanged(view);
    settleThumbnails(view);
    if (!writer.exportFile(file)) {
        std::fprintf(stderr, "save failed\n");
        return 1;
    }
    const qint64 archiveBytes = QFileInfo(file).size();

    // Incremental: one page changed, saved over the same file by the writer
    // that wrote it, paired with a full save of the same lesson (a warm-up
    // pair, then kRuns pairs). Before each pair the writer saves once untimed,
    // after the full save of the pair before rewrote the folder's pages; the
    // board then stays quiet as after an edit (its thumbnails done), which
    // is when the copy for the next save is made.
    int seed = 4242;
    QVector<double> incrementalTimes, pairedFullTimes;
    for (int i = 0; i <= kRuns; ++i) {
        if (i > 0 && !writer.exportFile(file)) {
            std::fprintf(stderr, "save failed\n");
            return 1;
        }
        LmDocFixture::addRects(view->sceneList().at(pages / 2), 1, QString(), seed++);
        settleThumbnails(view);
        QElapsedTimer t;
        t.start();
        if (!writer.exportFile(file)) {
            std::fprintf(stderr, "incremental save failed\n");
            return 1;
        }
        const double incrementalMs = t.nsecsElapsed() / 1e6;
        // The full save follows a change of the same page too (the first
        // page file written after a change costs more than the next).
        LmDocFixture::addRects(view->sceneList().at(pages / 2), 1, QString(), seed++);
        const double fullMs = fullSave(true);
        if (fullMs < 0) {
            std::fprintf(stderr, "full save failed\n");
            return 1;
        }
        if (i > 0) {
            incrementalTimes << incrementalMs;
            pairedFullTimes << fullMs;
        }
    }
    const Figure incremental = LmBenchRuns::figureOf(incrementalTimes);
    const Figure pairedFull = LmBenchRuns::figureOf(pairedFullTimes);
    auto unzipOnce = [&]() {
        const QString target = out.filePath(QStringLiteral("unzipped%1").arg(run++));
        const double ms = runTool(QStringLiteral("unzip"), {QStringLiteral("-qo"), file, QStringLiteral("-d"), target},
                                  out.path());
        QDir(target).removeRecursively();
        return ms;
    };

    // Each open is paired with an unzip of the same archive right after it,
    // so both sides meet the same load; the first pair warms up.
    const QString loadBefore = loadAverage();
    LmImportLmba reader;
    QVector<double> firstTimes, fullTimes, rowsTimes, unzipTimes;
    for (int i = 0; i <= kRuns; ++i) {
        freeLesson(view);
        QElapsedTimer t;
        t.start();
        if (!reader.importFile(file)) {
            std::fprintf(stderr, "open failed\n");
            return 1;
        }
        window->repaint();
        const double first = t.nsecsElapsed() / 1e6;
        settle([view]() { return !view->isBuildingAhead(); });
        const double full = t.nsecsElapsed() / 1e6;
        // The preparation board's rows in view with their pictures.
        if (!classing) {
            LmPrepareMainUI* prepare = c->prepareMainWidget();
            settle([prepare]() { return prepare->shownRowsWaiting() == 0; });
        }
        const double rows = t.nsecsElapsed() / 1e6;
        if (i > 0) {
            firstTimes << first;
            fullTimes << full;
            rowsTimes << rows;
        }
        // The folder of the lesson opened before is no longer needed.
        settleThumbnails(view);
        const double unzipped = unzipOnce();
        if (unzipped < 0)
            return 1;
        if (i > 0)
            unzipTimes << unzipped;
    }
    const QString loadAfter = loadAverage();
    const Figure unzip = LmBenchRuns::figureOf(unzipTimes);
    const Figure firstShown = LmBenchRuns::figureOf(firstTimes);
    const Figure fullOpen = LmBenchRuns::figureOf(fullTimes);
    const QString shownFile = LmFileSystemUtils::searchPathFolder(QStringLiteral("coursewarePath"))
        + QStringLiteral("/sliders/") + LmItem::uuidText(view->lmScene()->uuid()) + QStringLiteral(".xml");
    const Figure bare = pages == 1 ? measure([&]() { return bareBuild(shownFile, view, false); }) : Figure();
    const Figure bareHinted = pages == 1 ? measure([&]() { return bareBuild(shownFile, view, true); }) : Figure();
    // The shown page drawn alone.
    QImage picture(1280, 720, QImage::Format_ARGB32_Premultiplied);
    const Figure drawn = measure([&]() {
        QElapsedTimer t;
        t.start();
        QPainter painter(&picture);
        view->lmScene()->render(&painter, QRectF(picture.rect()), view->lmScene()->sceneRect());
        painter.end();
        return t.nsecsElapsed() / 1e6;
    });

    std::printf("%s scenario: %d pages x %d items, %d pictures of %lld bytes; archive %lld bytes\n",
                qPrintable(scenario), pages, items, pictures, pictureBytes, archiveBytes);
    line("open to the first page shown", firstShown, "unzip", unzip, "<= 0.5");
    line("full open", fullOpen, "unzip", unzip, "<= 2.0");
    if (!classing)
        line("  and the rows in view pictured", LmBenchRuns::figureOf(rowsTimes), "unzip", unzip, "-");
    std::printf("  (opens and unzips paired, the lesson before freed untimed; load %s before, %s after)\n",
                qPrintable(loadBefore), qPrintable(loadAfter));
    if (pages == 1)
        line("one page shown", firstShown, "bare Qt", bare, "-");
    if (pages == 1)
        line("one page shown", firstShown, "bare, AA", bareHinted, "-");
    if (pages == 1)
        line("  bare Qt, antialiased", bareHinted, "unzip", unzip, "-");
    if (pages == 1)
        line("  bare Qt", bare, "unzip", unzip, "-");
    line("incremental save", incremental, "full save", pairedFull, "< 0.05");
    std::printf("  %-30s best %8.1f median %8.1f ms\n", "page drawn", drawn.best, drawn.median);
    std::fflush(stdout);
    return 0;
}

} // namespace

// The lesson of the benchmark, written to file.
int writeLesson(const QString& file, int pages, int items, int pictures, qint64 pictureBytes)
{
    LmGraphicsView* view = LmDocFixture::board(nullptr, LmScenarioPrepare);
    LmDocFixture::newDocument(pages);
    QStringList names;
    for (int i = 0; i < pictures; ++i)
        names << LmDocFixture::addResource(QStringLiteral("%1.png").arg(i, 32, 10, QLatin1Char('0')), pictureBytes, i);
    const QList<LmGraphicsScene*> scenes = view->sceneList();
    for (int i = 0; i < scenes.size(); ++i)
        LmDocFixture::addRects(scenes.at(i), items, names.isEmpty() ? QString() : names.at(i % names.size()), i);
    LmExportLmba writer;
    if (!writer.exportFile(QFileInfo(file).absoluteFilePath())) {
        std::fprintf(stderr, "save failed\n");
        return 1;
    }
    return 0;
}

// Opens file on a shown preparation board: to the first page painted, to
// every page built, or to the first page and saved back at once.
int openLesson(const QString& file, const QString& how)
{
    const bool full = how == QLatin1String("full");
    LmGraphicsView* view = LmDocFixture::board(nullptr, LmScenarioPrepare);
    QWidget* window = LmMainController::getInstance()->prepareMainWidget();
    window->resize(1280, 800);
    window->show();
    LmImportLmba reader;
    if (!reader.importFile(QFileInfo(file).absoluteFilePath())) {
        std::fprintf(stderr, "open failed\n");
        return 1;
    }
    window->repaint();
    if (full)
        settle([view]() { return !view->isBuildingAhead(); });
    if (how == QLatin1String("save")) {
        view->setModified(true);
        LmExportLmba writer;
        QElapsedTimer t;
        t.start();
        const bool ok = writer.exportFile(QFileInfo(file).absoluteFilePath());
        std::printf("first save %s after %.1f ms; %d pages not built\n", ok ? "done" : "failed", t.nsecsElapsed() / 1e6,
                    view->pendingSceneCount());
        return ok ? 0 : 1;
    }
    return 0;
}

// Opens file runs times on a shown preparation board the way runScenario
// times its opens: each open to its pages built, then the board left quiet.
int openLessonRepeatedly(const QString& file, int runs, bool pairUnzip, bool freeBefore)
{
    QTemporaryDir out;
    QVector<double> firstTimes, fullTimes, unzipTimes;
    const QString loadBefore = loadAverage();
    LmGraphicsView* view = LmDocFixture::board(nullptr, LmScenarioPrepare);
    LmLeftovers::followDocument();
    QWidget* window = LmMainController::getInstance()->prepareMainWidget();
    window->resize(1280, 800);
    window->show();
    LmImportLmba reader;
    const QString path = QFileInfo(file).absoluteFilePath();
    for (int i = 0; i < runs; ++i) {
        if (freeBefore)
            freeLesson(view);
        const double cpuBefore = threadCpuMs();
        QElapsedTimer t;
        t.start();
        if (!reader.importFile(path)) {
            std::fprintf(stderr, "open failed\n");
            return 1;
        }
        const double read = t.nsecsElapsed() / 1e6;
        window->repaint();
        const double first = t.nsecsElapsed() / 1e6;
        settle([view]() { return !view->isBuildingAhead(); });
        const double full = t.nsecsElapsed() / 1e6;
        std::printf("open %d: read %.1f ms, first page shown %.1f ms, full %.1f ms (board thread's processor %.1f ms); "
                    "%d items left unpainted\n",
                    i + 1, read, first, full, threadCpuMs() - cpuBefore, view->hiddenInLastPaint());
        std::fflush(stdout);
        settleThumbnails(view);
        if (!pairUnzip)
            continue;
        const QString target = out.filePath(QStringLiteral("unzipped%1").arg(i));
        const double unzipped =
            runTool(QStringLiteral("unzip"), {QStringLiteral("-qo"), path, QStringLiteral("-d"), target}, out.path());
        QDir(target).removeRecursively();
        if (unzipped < 0)
            return 1;
        std::printf("unzip %d: %.1f ms\n", i + 1, unzipped);
        if (i > 0) {
            firstTimes << first;
            fullTimes << full;
            unzipTimes << unzipped;
        }
    }
    if (pairUnzip) {
        line("open to the first page shown", LmBenchRuns::figureOf(firstTimes), "unzip",
             LmBenchRuns::figureOf(unzipTimes), "<= 0.5");
        line("full open", LmBenchRuns::figureOf(fullTimes), "unzip", LmBenchRuns::figureOf(unzipTimes), "<= 2.0");
        std::printf("  (%d pairs after a warm-up pair; load %s before, %s after; the lesson before freed %s)\n",
                    int(fullTimes.size()), qPrintable(loadBefore), qPrintable(loadAverage()),
                    freeBefore ? "untimed" : "inside each timed open");
        // The floor of the board's thread: the same items made by bare Qt.
        const QVector<QVector<BareRect>> values =
            bareValues(LmFileSystemUtils::searchPathFolder(QStringLiteral("coursewarePath")));
        const Figure bare = measure([&values]() { return bareItems(values); });
        int count = 0;
        for (const QVector<BareRect>& page : values)
            count += page.size();
        line("full open", LmBenchRuns::figureOf(fullTimes), "bare items", bare, "-");
        line("  bare Qt items alone", bare, "unzip", LmBenchRuns::figureOf(unzipTimes), "-");
        std::printf("  (bare Qt: %d items of %d pages, their values read beforehand)\n", count, int(values.size()));
    }
    return 0;
}

// Shows file on a preparation board until the window is closed; the save
// button writes the lesson back to file.
int showLesson(QApplication& app, const QString& file)
{
    LmDocFixture::board(nullptr, LmScenarioPrepare);
    LmPrepareMainUI* window = LmMainController::getInstance()->prepareMainWidget();
    window->resize(1280, 800);
    window->show();
    const QString path = QFileInfo(file).absoluteFilePath();
    LmImportLmba reader;
    QElapsedTimer t;
    t.start();
    if (!reader.importFile(path)) {
        std::fprintf(stderr, "open failed\n");
        return 1;
    }
    window->repaint();
    std::printf("first page shown after %.1f ms\n", t.nsecsElapsed() / 1e6);
    std::fflush(stdout);
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    QObject::connect(view, &LmGraphicsView::sigActiveSceneChanged, [view](LmGraphicsScene* page) {
        if (page)
            std::printf("page %d shown: %d items\n", view->indexOfScene(page) + 1, page->items().size());
        std::fflush(stdout);
    });
    auto* add = new QShortcut(QKeySequence(QStringLiteral("Ctrl+R")), window);
    QObject::connect(add, &QShortcut::activated, [view]() {
        LmDocFixture::addRects(view->lmScene(), 1, QString(), 4242);
        view->lmScene()->setModified(true);
        view->setModified(true);
        std::printf("page %d: %d items\n", view->currentSceneIndex() + 1, view->lmScene()->items().size());
        std::fflush(stdout);
    });
    LmExportLmba writer;
    QObject::connect(window, &LmPrepareMainUI::sigSave, [&writer, path]() {
        QElapsedTimer s;
        s.start();
        const bool ok = writer.exportFile(path);
        std::printf("%s after %.1f ms\n", ok ? "saved" : "save failed", s.nsecsElapsed() / 1e6);
        std::fflush(stdout);
    });
    return app.exec();
}

int main(int argc, char** argv)
{
    QTemporaryDir data;
    LmBenchRuns::prepareEnvironment(data.path().toLocal8Bit());
    QApplication app(argc, argv);
    qSetMessagePattern(QStringLiteral("%{if-warning}%{message}%{endif}%{if-critical}%{message}%{endif}"));
    QStringList a = app.arguments();
    a.removeFirst();
    if (a.value(0) == QLatin1String("--show")) {
        const int r = showLesson(app, a.value(1));
        LmDocFixture::tearDown();
        return r;
    }
    if (a.value(0) == QLatin1String("--opens")) {
        const QString how = a.value(3);
        const int r = openLessonRepeatedly(a.value(1), a.value(2, QStringLiteral("20")).toInt(),
                                           how.startsWith(QLatin1String("unzip")),
                                           how != QLatin1String("unzip-replacing"));
        LmDocFixture::tearDown();
        return r;
    }
    if (a.value(0) == QLatin1String("--write") || a.value(0) == QLatin1String("--open")) {
        const bool write = a.value(0) == QLatin1String("--write");
        const QString file = a.value(1);
        const int r = write ? writeLesson(file, a.value(2, QStringLiteral("100")).toInt(),
                                          a.value(3, QStringLiteral("200")).toInt(),
                                          a.value(4, QStringLiteral("50")).toInt(),
                                          a.value(5, QStringLiteral("1048576")).toLongLong())
                            : openLesson(file, a.value(2));
        if (!write) {
            // Timed from outside: the process ends here, as a board closed
            // at once would, without removing the lesson's folder (the caller
            // gives LMBOARD_DATA_DIR and removes it).
            std::fflush(stdout);
            std::_Exit(r);
        }
        LmDocFixture::tearDown();
        return r;
    }
    // Each size in a process of its own, one after the other.
    auto runProcess = [](const QStringList& args) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QCoreApplication::applicationFilePath(), args);
        return p.waitForFinished(-1) && p.exitCode() == 0;
    };
    if (a.value(0) == QLatin1String("--scaling")) {
        int result = 0;
        const QList<QPair<int, int>> sizes{{10, 200}, {100, 200}, {1000, 200}, {1, 100}, {1, 1000}, {1, 10000}};
        for (const auto& size : sizes) {
            if (!runProcess({QStringLiteral("--scenario"), QStringLiteral("prepare"), QString::number(size.first),
                             QString::number(size.second), QStringLiteral("0"), QStringLiteral("0")}))
                result = 1;
        }
        return result;
    }
    QString scenario;
    if (a.value(0) == QLatin1String("--scenario")) {
        scenario = a.value(1);
        a = a.mid(2);
    }
    // Only the full saves and zip, taking turns (no opens, no incremental saves).
    const bool savesOnly = a.value(0) == QLatin1String("--saves");
    if (savesOnly)
        a.removeFirst();
    const int pages = a.value(0, QStringLiteral("100")).toInt();
    const int items = a.value(1, QStringLiteral("200")).toInt();
    const int pictures = a.value(2, QStringLiteral("50")).toInt();
    const qint64 pictureBytes = a.value(3, QStringLiteral("1048576")).toLongLong();

    if (!scenario.isEmpty()) {
        const int r = runScenario(scenario, pages, items, pictures, pictureBytes, savesOnly);
        LmDocFixture::tearDown();
        return r;
    }
    // Each scenario in a process of its own: the board's controller is one per process.
    int result = 0;
    for (const QString& s : {QStringLiteral("prepare"), QStringLiteral("classing")}) {
        if (!runProcess(QStringList{QStringLiteral("--scenario"), s} + (savesOnly ? QStringList{QStringLiteral("--saves")} : QStringList()) + a))
            result = 1;
    }
    return result;
}
