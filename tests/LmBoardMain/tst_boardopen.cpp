// A lesson saved by the board document writer opens in a preparation
// process started beside the start window, as the start window does when a
// lesson is handed to it.

#include "LmExportLmba.h"

#include <LmGraphicsScene.h>
#include <LmGraphicsView.h>
#include <LmMainController.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

class tst_BoardOpen : public QObject
{
    Q_OBJECT
private slots:
    void openLessonFromCommandLine();
    void brokenLessonLeavesTheBoardUsable();
};

namespace {

QString program()
{
    return QStringLiteral(LM_BIN_DIR "/LmBoardMain");
}

// The start window, running until the test ends.
struct TabProcess
{
    QProcess p;
    QString log;
    TabProcess()
    {
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program(), {QStringLiteral("tab")});
    }
    ~TabProcess()
    {
        p.kill();
        p.waitForFinished(10000);
    }
    bool waitShown()
    {
        QElapsedTimer t;
        t.start();
        while (!log.contains("total time cost:") && t.elapsed() < 120000 && p.state() != QProcess::NotRunning) {
            p.waitForReadyRead(200);
            log += QString::fromLocal8Bit(p.readAll());
        }
        return log.contains("total time cost:");
    }
};

// Runs the program until it shows its window and, when pages are given,
// until that many pages were read (pages after the first are read once the
// board runs).
QString runUntilShown(const QStringList& args, int pages = 0)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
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
    const QString log = runUntilShown({"prepare", file}, 3);
    // Every page of the lesson was read back.
    QVERIFY2(log.count("LmImportLmba::importScene true") == 3, qPrintable(log));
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

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tst_BoardOpen test;
    const int rc = QTest::qExec(&test, argc, argv);
    delete LmMainController::getInstance();
    return rc;
}

#include "tst_boardopen.moc"
