// Memory board benchmarks on a 50-page board with ink, each measured side by
// side with its bare counterpart in the same run:
//   1. exportPageImages                vs. render into a QImage + QImage::save, page by page (goal <= 1.0x)
//   2. LmMExportLmba::compareFile      vs. zip -r of the files it wrote                    (goal <= 1.3x)
//   3. page switch through the window  vs. QGraphicsView::setScene of the same pages      (goal <= 1.5x),
//      from the page button to the page painted and the events it left done (on the board:
//      the page's journal frame and the window's repaint; on the bare side: its repaint)

#include "LmBenchHeadless.h"
#include "LmMemoryBrushObject.h"
#include "LmMemoryMainWidget.h"
#include "LmMemoryNavigatorWidget.h"
#include "LmShareSave/LmMExportLmba.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmPageThumbnails.h"
#include "LmStrokeItem.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const int kPages = 50;
const int kRuns = 5;

double best(QVector<double> v)
{
    return *std::min_element(v.begin(), v.end());
}

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

void ink(LmGraphicsScene* page, int seed)
{
    for (int s = 0; s < 20; ++s) {
        auto* stroke = new LmStrokeItem(LmStrokeItem::KindPen, QColor::fromHsv((seed * 37 + s * 11) % 360, 200, 255), 4);
        QVector<QPointF> pts;
        for (int i = 0; i < 60; ++i)
            pts << QPointF(-800 + i * 25, -400 + s * 40 + 30 * std::sin((i + seed) * 0.3));
        stroke->setPoints(pts);
        page->addItem(stroke);
    }
}

double ms(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

void report(const char* what, double ours, double bare, double goal)
{
    const double ratio = ours / bare;
    std::printf("%-34s ours %9.1f ms  bare %9.1f ms  ratio %.2fx  goal <= %.1fx  %s\n", what, ours, bare, ratio, goal,
                ratio <= goal ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    lmBenchHeadless();
    QApplication app(argc, argv);
    LmMemoryMainWidget window;
    LmMemoryBrushObject* surface = LmMemoryBrushObject::instance();
    LmGraphicsView* view = surface->view();
    ink(view->lmScene(), 0);
    for (int i = 1; i < kPages; ++i) {
        surface->addPage();
        ink(view->lmScene(), i);
    }
    window.show();
    QApplication::processEvents();
    // The pages inked above get their background thumbnails once the board
    // is idle: that catching up is no part of a write or a switch (neither
    // changes a page), so it is over before any of them. Otherwise its steps
    // run in the events the write's wait for its packing worker handles.
    {
        QElapsedTimer idle;
        idle.start();
        while (view->thumbnails()->pendingCount() > 0 && idle.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(5);
        }
    }
    QTemporaryDir out;

    // 1. Pictures.
    {
        QElapsedTimer t;
        t.start();
        LmMExportImage::exportPageImages(view, out.filePath("ours"), "The", "png");
        const double ours = ms(t);
        QDir().mkpath(out.filePath("bare"));
        t.restart();
        const QList<LmGraphicsScene*> pages = view->sceneList();
        for (int i = 0; i < pages.size(); ++i) {
            const QSize size = pages.at(i)->normalizedSceneRect().size().toSize();
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            pages.at(i)->QGraphicsScene::render(&p, QRectF(0, 0, size.width(), size.height()),
                                                pages.at(i)->normalizedSceneRect());
            p.end();
            image.save(out.filePath(QString("bare/%1.png").arg(i + 1)));
        }
        report("exportPageImages (50 pages)", ours, ms(t), 1.0);
    }

    // 2. Document: the board's write of the whole lesson (its folder of
    // page files, then the archive) against zip -r of the very files the
    // board wrote (its archive unpacked untimed into a folder), each in
    // pairs after a warm-up pair, best and median of each side and of the
    // pairs' ratios.
    {
        const QString folder = out.filePath("layout");
        QVector<double> oursMs, zipMs, packMs, ratios;
        for (int run = 0; run <= kRuns; ++run) {
            const QString lesson = out.filePath(QString("board%1.lmba").arg(run));
            QElapsedTimer t;
            t.start();
            if (!surface->exporter()->compareFile(lesson)) {
                std::fprintf(stderr, "the board's write failed\n");
                return 1;
            }
            const double ours = ms(t);
            QDir(folder).removeRecursively();
            QProcess unzip;
            unzip.start("unzip", {"-qo", lesson, "-d", folder});
            if (!unzip.waitForFinished(-1) || unzip.exitCode() != 0) {
                std::fprintf(stderr, "unzip failed\n");
                return 1;
            }
            QFile::remove(lesson);
            const QString archive = out.filePath("bare.zip");
            QFile::remove(archive);
            t.restart();
            QProcess zip;
            zip.setWorkingDirectory(folder);
            zip.start("zip", {"-q", "-r", archive, "."});
            if (!zip.waitForFinished(-1) || zip.exitCode() != 0) {
                std::fprintf(stderr, "zip failed\n");
                return 1;
            }
            const double bare = ms(t);
            // The board's packing alone, of the same files, on this thread.
            t.restart();
            {
                QuaZip packed(out.filePath("packed.zip"));
                if (!packed.open(QuaZip::mdCreate))
                    return 1;
                QuaZipFile entry(&packed);
                if (!LmMFileSystemUtils::compressDirInZip(QDir(folder), QString(), &entry))
                    return 1;
                packed.close();
            }
            const double pack = ms(t);
            QFile::remove(out.filePath("packed.zip"));
            if (run == 0)
                continue;
            packMs << pack;
            oursMs << ours;
            zipMs << bare;
            ratios << ours / bare;
        }
        std::printf("%-34s best ours %.1f ms, zip %.1f ms; median ours %.1f ms, zip %.1f ms\n", "  document write rounds",
                    best(oursMs), best(zipMs), median(oursMs), median(zipMs));
        report("document write vs zip -r (best)", best(oursMs), best(zipMs), 1.3);
        report("document write vs zip -r (median)", median(oursMs), median(zipMs), 1.3);
        std::printf("%-34s pairs' ratios best %.2fx median %.2fx (load %s)\n", "  document write", best(ratios),
                    median(ratios), qPrintable(loadAverage()));
        std::printf("%-34s the board's packing alone of those files best %.1f ms, median %.1f ms\n", "  document write",
                    best(packMs), median(packMs));
    }

    // 3. Page switching, five rounds of both sides; the medians are compared
    // (the machine is shared, single rounds vary).
    {
        LmMemoryNavigatorWidget* nav = window.navigator();
        const QList<LmGraphicsScene*> pages = view->sceneList();
        QElapsedTimer t;
        // A page's first paint anywhere builds its item index and stroke
        // outlines; both sides start from pages painted once before, so the
        // side measured first does not pay that for the other.
        {
            QGraphicsView warm;
            warm.resize(view->size());
            warm.setTransform(view->transform());
            warm.show();
            for (LmGraphicsScene* page : pages) {
                warm.setScene(page);
                warm.viewport()->grab();
            }
            warm.setScene(nullptr);
        }
        // The bare view shows each page where ours showed it.
        QVector<QPointF> centres;
        for (int i = 0; i < pages.size(); ++i) {
            nav->setCurrentPage(i);
            centres << view->mapToScene(view->viewport()->rect().center());
        }
        QCoreApplication::processEvents();
        QGraphicsView bare;
        bare.resize(view->size());
        bare.setTransform(view->transform());
        bare.setRenderHints(view->renderHints());
        bare.setBackgroundBrush(view->backgroundBrush());
        bare.show();
        QCoreApplication::processEvents();
        QVector<double> ours;
        QVector<double> plain;
        double oursAfter = 0;
        double plainAfter = 0;
        for (int round = 0; round < 5; ++round) {
            // grab() paints the viewport whether or not the offscreen
            // platform has exposed it, so both sides really paint each page.
            // What each side does after that in its events (the board: the
            // recorder's journal frame of the page, the window's repaint)
            // is counted as part of its switch.
            double sum = 0;
            for (int i = 0; i < pages.size(); ++i) {
                t.start();
                nav->setCurrentPage(i);
                view->viewport()->grab();
                QElapsedTimer events;
                events.start();
                QCoreApplication::processEvents();
                oursAfter += ms(events);
                sum += ms(t);
            }
            ours << sum;
            sum = 0;
            for (int i = 0; i < pages.size(); ++i) {
                t.start();
                bare.setScene(pages.at(i));
                bare.centerOn(centres.at(i));
                bare.viewport()->grab();
                QElapsedTimer events;
                events.start();
                QCoreApplication::processEvents();
                plainAfter += ms(events);
                sum += ms(t);
            }
            plain << sum;
        }
        bare.setScene(nullptr);
        std::sort(ours.begin(), ours.end());
        std::sort(plain.begin(), plain.end());
        std::printf("%-34s best ours %.1f ms, bare %.1f ms; of a round the events after the switches (counted): "
                    "ours %.1f ms, bare %.1f ms\n",
                    "  page switch rounds", ours.first(), plain.first(), oursAfter / 5, plainAfter / 5);
        report("page switch (50 pages, best)", ours.first(), plain.first(), 1.5);
        report("page switch (50 pages, median)", ours.at(2), plain.at(2), 1.5);
    }
    return 0;
}
