// A lesson saved by the board document writer opens in a preparation
// process started beside the start window, as the start window does when a
// lesson is handed to it.

#include "LmBoardProcesses.h"
#include "LmExportLmba.h"

#include <LmGraphicsScene.h>
#include <LmGraphicsView.h>
#include <LmMainController.h>

#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

class tst_BoardOpen : public QObject
{
    Q_OBJECT
private slots:
    void openLessonFromCommandLine();
    void brokenLessonLeavesTheBoardUsable();
    void lessonNamedFromItsFolder_data();
    void lessonNamedFromItsFolder();
    void teachingBoardOpensTheNamedLesson();
};

namespace {

QString program()
{
    return lmBoardProgram();
}

using TabProcess = LmTabProcess;

// Runs the program until it shows its window and, when pages are given,
// until that many pages were read (pages after the first are read once the
// board runs).
QString runUntilShown(const QStringList& args, int pages = 0, const QString& folder = QString(),
                      const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(folder);
    p.setProcessEnvironment(env);
    p.start(program(), args);
    QString log;
    QElapsedTimer t;
    t.start();
    while ((!log.contains("total time cost:") || log.count("LmImportLmba::importScene true") < pages)
           && t.elapsed() < 120000 && p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(200);
        log += QString::fromLocal8Bit(p.readAll());
    }
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(10000);
    }
    return log + QString::fromLocal8Bit(p.readAll());
}

// Writes a lesson of three pages.
bool writeLesson(const QString& file, const QString& docFolder)
{
    LmMainController* c = LmMainController::getInstance();
    c->setScenarioType(0);
    c->setDocumentId(QUuid::createUuid().toString(QUuid::Id128), docFolder);
    c->initUI();
    LmGraphicsView* view = c->mainView();
    if (!view)
        return false;
    while (view->sceneCount() < 3)
        view->insertNewScene(view->sceneCount());
    LmExportLmba writer;
    return writer.exportFile(file) && QFileInfo(file).size() > 0;
}

void endProcessesNaming(const QString& text)
{
    lmEndBoardProcessesNaming(text);
}

} // namespace

void tst_BoardOpen::openLessonFromCommandLine()
{
    QTemporaryDir dir;
    LmMainController* c = LmMainController::getInstance();
    c->setScenarioType(0);
    c->setDocumentId(QUuid::createUuid().toString(QUuid::Id128), dir.filePath("doc"));
    c->initUI();
    LmGraphicsView* view = c->mainView();
    QVERIFY(view);
    while (view->sceneCount() < 3)
        view->insertNewScene(view->sceneCount());
    QCOMPARE(view->sceneCount(), 3);

    const QString file = dir.filePath("lesson.lmba");
    LmExportLmba writer;
    QVERIFY(writer.exportFile(file));
    QVERIFY(QFileInfo(file).size() > 0);

    TabProcess tab;
    QVERIFY2(tab.waitShown(), qPrintable(tab.log));
    // Page 1 is read at once, page 2 (next to it) when the board is idle;
    // page 3 waits until it is asked for: its row shows the lesson's picture.
    const QString log = runUntilShown({"prepare", file}, 2);
    QVERIFY2(log.count("LmImportLmba::importScene true") == 2, qPrintable(log));
    QVERIFY2(!log.contains("cannot be opened"), qPrintable(log));
    QVERIFY2(!log.contains("release 872"), qPrintable(log));
    QVERIFY2(log.contains("total time cost:"), qPrintable(log));
}

void tst_BoardOpen::brokenLessonLeavesTheBoardUsable()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("broken.lmba");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 this is not a lesson");
    f.close();

    TabProcess tab;
    QVERIFY2(tab.waitShown(), qPrintable(tab.log));
    const QString log = runUntilShown({"prepare", file});
    QVERIFY2(log.contains("cannot be opened"), qPrintable(log));
    // The board still comes up, with its empty page.
    QVERIFY2(log.contains("total time cost:"), qPrintable(log));
}

void tst_BoardOpen::lessonNamedFromItsFolder_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("dataDir"); // empty: the test's own
    QTest::newRow("prepare and the lesson") << QStringList{"prepare", "lesson.lmba"} << QString();
    // Handed to the start window, which opens it in a preparation process
    // of its own; the data folder is named relative to the lesson's folder.
    QTest::newRow("the lesson alone, relative data folder") << QStringList{"lesson.lmba"} << "data";
}

void tst_BoardOpen::lessonNamedFromItsFolder()
{
    QFETCH(QStringList, args);
    QFETCH(QString, dataDir);
    QTemporaryDir dir;
    const QString file = dir.filePath("lesson.lmba");
    QVERIFY(writeLesson(file, dir.filePath("doc")));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment tabEnv = env;
    if (!dataDir.isEmpty()) {
        env.insert("LMBOARD_DATA_DIR", dataDir);
        // One start window a data folder: the one the lesson goes to runs
        // with the same folder, named in full.
        tabEnv.insert("LMBOARD_DATA_DIR", dir.filePath(dataDir));
    }
    TabProcess tab(tabEnv);
    QVERIFY2(tab.waitShown(), qPrintable(tab.log));
    const QString programData = QFileInfo(program()).absolutePath() + "/" + dataDir;
    const bool programDataExisted = !dataDir.isEmpty() && QFileInfo::exists(programData);
    // A data folder wrongly made beside the program goes with the test.
    const auto tidy = qScopeGuard([&] {
        if (!dataDir.isEmpty() && !programDataExisted)
            QDir(programData).removeRecursively();
    });

    // The shown page and the one next to it are read (the third row shows
    // the lesson's picture of its page).
    QString log = runUntilShown(args, args.size() == 1 ? 0 : 2, dir.path(), env);
    if (args.size() == 1) {
        // Handed over: the start window's preparation process opens it.
        QVERIFY2(log.contains("release 872"), qPrintable(log));
        QElapsedTimer t;
        t.start();
        while (tab.log.count("LmImportLmba::importScene true") < 2 && t.elapsed() < 120000) {
            tab.p.waitForReadyRead(200);
            tab.log += QString::fromLocal8Bit(tab.p.readAll());
        }
        endProcessesNaming(file);
        log = tab.log;
    }
    QVERIFY2(log.count("LmImportLmba::importScene true") == 2, qPrintable(log));
    QVERIFY2(!log.contains("cannot be opened"), qPrintable(log));
    if (!dataDir.isEmpty()) {
        QVERIFY(QFileInfo::exists(dir.filePath(dataDir + "/config/setting.ini")));
        QCOMPARE(QFileInfo::exists(programData), programDataExisted);
    }
}

void tst_BoardOpen::teachingBoardOpensTheNamedLesson()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("lesson.lmba");
    QVERIFY(writeLesson(file, dir.filePath("doc")));
    // Page 1 is built at once, page 2 (next to it) when the board is idle;
    // page 3 waits until it is asked for.
    const QString log = runUntilShown({"classing", file}, 2);
    QVERIFY2(log.count("LmImportLmba::importScene true") == 2, qPrintable(log));
    QVERIFY2(log.contains("total time cost:"), qPrintable(log));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tst_BoardOpen test;
    const int rc = QTest::qExec(&test, argc, argv);
    delete LmMainController::getInstance();
    return rc;
}

#include "tst_boardopen.moc"
