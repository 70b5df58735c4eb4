// PDF export benchmark: a lesson of 100 pages with 200 items each exported
// as PDF by the board, beside a bare QPdfWriter that draws the same pages
// with QGraphicsScene::render at the same page size and resolution. Warm-up,
// then five runs of each; best and median are reported.
//
//   bench_pdfexport [pages] [items]

#include "LmBenchRuns.h"
#include "LmDocFixture.h"
#include "LmExportPdf.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

using LmBenchRuns::Figure;
using LmBenchRuns::measure;

int main(int argc, char** argv)
{
    QTemporaryDir data;
    // Comes before QApplication is constructed, because Qt picks its platform plugin and reads its
    // environment there. The directory is declared first, so it outlives the application.
    LmBenchRuns::prepareEnvironment(data.path().toLocal8Bit());
    QApplication app(argc, argv);
    // Only warnings and criticals get any text; debug and info messages format to nothing and so
    // stay out of the report.
    qSetMessagePattern(QStringLiteral("%{if-warning}%{message}%{endif}%{if-critical}%{message}%{endif}"));
    const QStringList a = app.arguments();
    // The default applies only when the argument is absent; text that is not a number becomes 0.
    const int pages = a.value(1, QStringLiteral("100")).toInt();
    const int items = a.value(2, QStringLiteral("200")).toInt();

    LmGraphicsView* view = LmDocFixture::board();
    LmDocFixture::newDocument(pages);
    const QList<LmGraphicsScene*> scenes = view->sceneList();
    for (int i = 0; i < scenes.size(); ++i)
        LmDocFixture::addRects(scenes.at(i), items, QString(), i);
    QList<int> all;
    for (int i = 0; i < scenes.size(); ++i)
        all << i;

    QTemporaryDir out;
    LmExportPdf exporter;
    const Figure board = measure([&]() {
        const QString file = out.filePath(QStringLiteral("board.pdf"));
        QElapsedTimer t;
        t.start();
        const bool ok = exporter.exportFile(all, file);
        const double ms = t.nsecsElapsed() / 1e6;
        // Removed after the clock is read, so deletion is not timed and the next run creates the
        // file afresh.
        QFile::remove(file);
        return ok ? ms : -1.0;
    });

    // The same pages, the same page size and resolution, nothing else.
    const double scale = 72.0 / LmExportPdf::screenDpi();
    // Scene pixels become points: at 96 dpi the scale is 0.75, so a width of 960 pixels gives 720
    // points.
    const QPageSize pageSize(QSizeF(view->getDocumentSize()) * scale, QPageSize::Point, QString(),
                             QPageSize::FuzzyMatch);
    const Figure bare = measure([&]() {
        const QString file = out.filePath(QStringLiteral("bare.pdf"));
        QElapsedTimer t;
        t.start();
        {
            // The inner block destroys the painter, then the writer, before the time is taken, so
            // finishing the PDF counts.
            QPdfWriter writer(file);
            writer.setResolution(300);
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            writer.setPageSize(pageSize);
            QPainter painter(&writer);
            for (int i = 0; i < scenes.size(); ++i) {
                // The writer opens with its first page ready; calling newPage for page 0 too would
                // leave a blank sheet in front.
                if (i > 0)
                    writer.newPage();
                // Device pixels at 300 dpi: a page 720 points wide is 3000 pixels across.
                const QRectF target(0, 0, painter.device()->width(), painter.device()->height());
                scenes.at(i)->render(&painter, target, scenes.at(i)->normalizedSceneRect(), Qt::IgnoreAspectRatio);
            }
        }
        const double ms = t.nsecsElapsed() / 1e6;
        QFile::remove(file);
        return ms;
    });

    std::printf("PDF export of %d pages x %d items\n", pages, items);
    // A ratio prints as 0 when the bare time is not positive, which avoids dividing by zero. The
    // goal is only printed; the exit code stays 0 either way.
    std::printf("  board export  best %8.1f median %8.1f ms | bare QPdfWriter best %8.1f median %8.1f ms | ratio best %.3f "
                "median %.3f (goal <= 1.3)\n",
                board.best, board.median, bare.best, bare.median, bare.best > 0 ? board.best / bare.best : 0.0,
                bare.median > 0 ? board.median / bare.median : 0.0);
    LmDocFixture::tearDown();
    return 0;
}
