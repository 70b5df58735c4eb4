// From preparing to teaching: the preparation window's "teach" writes the
// lesson's pages into its document folder and starts the teaching board on
// that folder, at the page the teacher was on.

#include "LmBoardE2E.h"
#include "LmBoardProcesses.h"

#include <LmGraphicsScene.h>
#include <LmGraphicsView.h>
#include <LmPrepareMainUI.h>

#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

class tst_PrepareTeach : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    LmE2EDialogs m_dialogs;

    static QString boardLog()
    {
        QFile f(qEnvironmentVariable("LMBOARD_DATA_DIR") + "/logs/board.log");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private slots:
    void initTestCase() { LmDialogHelper::setProvider(&m_dialogs); }
    void cleanupTestCase() { LmDialogHelper::setProvider(nullptr); }

    void teachOpensTheLessonOnTheTeachingBoard()
    {
        LmTabProcess tab;
        QVERIFY2(tab.waitShown(), qPrintable(tab.log));
        // This process is a board among the real program's processes.
        QCoreApplication::setApplicationName(QStringLiteral("LmBoardMain"));
        LmMainController::initApp(lmBoardProgram());
        QVERIFY(lmStartBoard({QStringLiteral("prepare")}, m_dir.filePath("ctk")));
        LmMainController* c = LmMainController::getInstance();
        LmPrepareMainUI* window = c->prepareMainWidget();
        QVERIFY(window);
        window->resize(1600, 900);
        auto* addPage = window->findChild<QPushButton*>(QStringLiteral("prepareAddPage"));
        QVERIFY(addPage);
        QTest::mouseClick(addPage, Qt::LeftButton);
        QTest::mouseClick(addPage, Qt::LeftButton);
        QCOMPARE(c->mainView()->sceneCount(), 3);
        window->pageList()->setCurrentRow(1);
        QCOMPARE(c->mainView()->currentSceneIndex(), 1);

        auto* teach = window->findChild<QPushButton*>(QStringLiteral("prepareTeach"));
        QVERIFY(teach);
        QVERIFY(teach->isVisible());
        QVERIFY(lmSaveRender(window, QStringLiteral("prepare_window")));
        const QString folder = c->getDocumentDirPath();
        const auto endBoard = qScopeGuard([folder] { lmEndBoardProcessesNaming(folder); });
        // The teaching board starts before the pages are written: the
        // folder is marked as being written until they all are.
        const QString writeMark = QDir::cleanPath(folder) + ".writing";
        QByteArray markAtStart;
        bool pagesAtStart = true;
        c->setProgramStarter([&](const QString& program, const QStringList& arguments) {
            QFile mark(writeMark);
            markAtStart = mark.open(QIODevice::ReadOnly) ? mark.readAll() : QByteArray("none");
            pagesAtStart = QFileInfo::exists(folder + "/main.xml");
            return QProcess::startDetached(program, arguments);
        });
        const auto noStarter = qScopeGuard([c] { c->setProgramStarter(nullptr); });
        QTest::mouseClick(teach, Qt::LeftButton);
        QCOMPARE(markAtStart, QByteArray::number(QCoreApplication::applicationPid()));
        QVERIFY(!pagesAtStart);
        QVERIFY(!QFileInfo::exists(writeMark));

        // The pages are in the folder, and the teaching board opened them.
        QVERIFY(QFileInfo::exists(folder + "/main.xml"));
        QElapsedTimer t;
        t.start();
        while (boardLog().count("LmImportLmba::importScene true") < 3 && t.elapsed() < 120000)
            QTest::qWait(200);
        const QString log = boardLog();
        QVERIFY2(log.count("LmImportLmba::importScene true") == 3, qPrintable(log));
        QVERIFY2(!log.contains("start refused"), qPrintable(log));

        // A second teach while the teaching board runs: the running board
        // takes the lesson as it is now (a fourth page), comes to the front
        // and says so; no second teaching board starts.
        QTest::mouseClick(addPage, Qt::LeftButton);
        QCOMPARE(c->mainView()->sceneCount(), 4);
        QTest::mouseClick(teach, Qt::LeftButton);
        t.restart();
        // Handed over, then the page shown (the new third one) and the two
        // next to it read (the board builds them as it goes on; the others
        // when they are asked for).
        while ((!boardLog().contains("LmMainController: lesson handed over")
                || boardLog().count("LmImportLmba::importScene true") < 6)
               && t.elapsed() < 120000)
            QTest::qWait(200);
        const QString after = boardLog();
        QVERIFY2(after.contains("the lesson goes to the running teaching board"), qPrintable(after));
        QVERIFY2(after.contains("LmMainController: lesson handed over"), qPrintable(after));
        QVERIFY2(after.count("LmImportLmba::importScene true") == 6, qPrintable(after));
        QVERIFY2(after.contains(QStringLiteral("toast: \"课件已在授课白板上打开。\"")), qPrintable(after));

        // Pages that cannot be written: the board started for them is told
        // so and never reads the folder; the preparation window says why.
        QVERIFY(QDir(folder).rename("sliders", "sliders.aside"));
        const auto restore = qScopeGuard([folder] {
            QFile::remove(folder + "/sliders");
            QDir(folder).rename("sliders.aside", "sliders");
        });
        {
            QFile inTheWay(folder + "/sliders");
            QVERIFY(inTheWay.open(QIODevice::WriteOnly));
        }
        QTest::mouseClick(addPage, Qt::LeftButton);
        bool started = false;
        c->setProgramStarter([&](const QString&, const QStringList&) { return started = true; });
        QTest::mouseClick(teach, Qt::LeftButton);
        QVERIFY(started);
        QFile mark(writeMark);
        QVERIFY(mark.open(QIODevice::ReadOnly));
        QCOMPARE(mark.readAll(), QByteArray("failed"));
        mark.close();
        QCOMPARE(c->lastToastText(), LmMainController::tr("The lesson cannot be handed to the teaching board"));

        // A teaching board that cannot be started leaves no mark behind.
        c->setProgramStarter([](const QString&, const QStringList&) { return false; });
        QTest::mouseClick(teach, Qt::LeftButton);
        QVERIFY(!QFileInfo::exists(writeMark));
        QCOMPARE(c->lastToastText(), LmMainController::tr("The teaching board cannot be started"));
    }
};

QTEST_MAIN(tst_PrepareTeach)
#include "tst_prepareteach.moc"
