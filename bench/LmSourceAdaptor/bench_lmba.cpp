// Board document benchmark. A generated lesson of 100 pages with 200 items
// each and 50 one-megabyte pictures: full save and full open, beside `zip -r`
// and `unzip` of the same folder in the same run, then an incremental save
// after one page changed.
//
//   LmSourceAdaptorBench [pages] [items] [pictures] [picture bytes]

#include "LmDocFixture.h"
#include "LmExportLmba.h"
#include "LmFileSystemUtils.h"
#include "LmImportLmba.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    if (qEnvironmentVariableIsEmpty("LMBOARD_DATA_DIR"))
        qputenv("LMBOARD_DATA_DIR", data.path().toLocal8Bit());
    QApplication app(argc, argv);
    qSetMessagePattern(QStringLiteral("%{if-warning}%{message}%{endif}%{if-critical}%{message}%{endif}"));
    const QStringList a = app.arguments();
    const int pages = a.value(1, QStringLiteral("100")).toInt();
    const int items = a.value(2, QStringLiteral("200")).toInt();
    const int pictures = a.value(3, QStringLiteral("50")).toInt();
    const qint64 pictureBytes = a.value(4, QStringLiteral("1048576")).toLongLong();

    LmGraphicsView* view = LmDocFixture::board();
    LmDocFixture::newDocument(pages);
    QStringList names;
    for (int i = 0; i < pictures; ++i)
        names << LmDocFixture::addResource(QStringLiteral("%1.png").arg(i, 32, 10, QLatin1Char('0')), pictureBytes, i);
    const QList<LmGraphicsScene*> scenes = view->sceneList();
    for (int i = 0; i < scenes.size(); ++i)
        LmDocFixture::addRects(scenes.at(i), items, names.isEmpty() ? QString() : names.at(i % names.size()), i);

    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("lesson.lmba"));
    LmExportLmba writer;
    QElapsedTimer t;
    // Full save, in its two steps: the folder (pages, thumbnails, lists),
    // then the pack.
    t.start();
    if (!writer.exportFile(QString())) {
        std::fprintf(stderr, "save failed\n");
        return 1;
    }
    const double writeFolder = t.nsecsElapsed() / 1e6;
    const QString folder = writer.docFolder();
    t.restart();
    if (!writer.compareFile(file, folder)) {
        std::fprintf(stderr, "pack failed\n");
        return 1;
    }
    const double packOnly = t.nsecsElapsed() / 1e6;
    const double save = writeFolder + packOnly;

    const double zip = runTool(QStringLiteral("zip"), {QStringLiteral("-qr"), out.filePath(QStringLiteral("byzip.zip")), QStringLiteral(".")}, folder);
    QDir().mkpath(out.filePath(QStringLiteral("unzipped")));
    const double unzip = runTool(QStringLiteral("unzip"), {QStringLiteral("-qo"), file, QStringLiteral("-d"), out.filePath(QStringLiteral("unzipped"))}, out.path());

    // Incremental: one page changed, saved over the same file.
    view->setModified(false);
    LmDocFixture::addRects(view->sceneList().at(pages / 2), 1, QString(), 4242);
    t.restart();
    if (!writer.exportFile(file)) {
        std::fprintf(stderr, "incremental save failed\n");
        return 1;
    }
    const double incremental = t.nsecsElapsed() / 1e6;

    LmImportLmba reader;
    t.restart();
    if (!reader.importFile(file)) {
        std::fprintf(stderr, "open failed\n");
        return 1;
    }
    const double open = t.nsecsElapsed() / 1e6;
    // Unpacking alone, the part that compares with unzip.
    QTemporaryDir unpackDir;
    t.restart();
    QString error;
    LmFileSystemUtils::extractArchive(file, unpackDir.filePath(QStringLiteral("x")), &error);
    const double unpack = t.nsecsElapsed() / 1e6;
    const double fullAgain = save;

    std::printf("lesson: %d pages x %d items, %d pictures of %lld bytes; archive %lld bytes\n", pages, items, pictures,
                pictureBytes, QFileInfo(file).size());
    std::printf("full save        %9.1f ms   zip -r   %9.1f ms   ratio %.2f\n", save, zip, zip > 0 ? save / zip : 0.0);
    std::printf("  pages+lists    %9.1f ms\n  pack alone     %9.1f ms   zip -r   %9.1f ms   ratio %.2f\n", writeFolder,
                packOnly, zip, zip > 0 ? packOnly / zip : 0.0);
    std::printf("full open        %9.1f ms   unzip    %9.1f ms   ratio %.2f\n", open, unzip, unzip > 0 ? open / unzip : 0.0);
    std::printf("  unpack alone   %9.1f ms   unzip    %9.1f ms   ratio %.2f\n", unpack, unzip, unzip > 0 ? unpack / unzip : 0.0);
    std::printf("incremental save %9.1f ms   full save %8.1f ms   ratio %.3f\n", incremental, fullAgain,
                fullAgain > 0 ? incremental / fullAgain : 0.0);
    LmDocFixture::tearDown();
    return 0;
}
