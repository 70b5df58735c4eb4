// Lessons from the teaching board's own menu: "save as" writes a second
// lesson, "open" brings the first one back (asking first when the lesson
// shown has unsaved changes), and both lessons are listed as opened before.

#include "LmBoardE2E.h"

#include <LmBoardTool.h>
#include <LmGraphicsScene.h>
#include <LmGraphicsView.h>
#include <LmMainWidget.h>
#include <LmToolAction.h>

#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>

class tst_BoardLessons : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    LmE2EDialogs m_dialogs;
    LmMainController* c = nullptr;

    LmMainWidget* main() const { return c->mainWidget(); }
    LmGraphicsView* view() const { return c->mainView(); }
    int inkCount() const { return view()->lmScene()->getFastAccessItems().size(); }

    // Opens the board's menu with its button and clicks the named entry.
    void chooseFromMenu(const QString& entry)
    {
        LmBoardTool* tool = main()->getBoardTool();
        QTest::mouseClick(tool->menuButton(), Qt::LeftButton);
        auto* menu = tool->findChild<QMenu*>(QStringLiteral("LmBoardToolMenu"));
        QTRY_VERIFY(menu->isVisible());
        QAction* action = nullptr;
        for (QAction* a : menu->actions())
            if (a->objectName() == entry)
                action = a;
        QVERIFY2(action, qPrintable(entry));
        QVERIFY(lmSaveRender(menu, QStringLiteral("classing_menu")));
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        QTRY_VERIFY(!menu->isVisible());
    }

    // "Save as" from the menu, answered with path; the board then shows it.
    void saveAs(const QString& path)
    {
        m_dialogs.saveAnswer = path;
        chooseFromMenu(QStringLiteral("menuSaveAs"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > 0, 20000);
        QTRY_COMPARE(c->getLocalFilePath(), QFileInfo(path).absoluteFilePath());
        QTRY_VERIFY(!c->isModified());
    }

private slots:
    void initTestCase()
    {
        c = lmStartClassingBoard(&m_dialogs, m_dir.filePath("ctk"));
        QVERIFY(c);
    }

    void cleanupTestCase() { LmDialogHelper::setProvider(nullptr); }

    void saveAsThenOpenFromTheMenu()
    {
        const QString first = m_dir.filePath("first.lmba");
        const QString second = m_dir.filePath("second.lmba");
        QVERIFY(c->recentDocuments().isEmpty());

        // One stroke, saved as the first lesson.
        lmDrawStroke(view()->viewport(), QPoint(300, 200), QPoint(600, 380));
        QCOMPARE(inkCount(), 1);
        saveAs(first);

        // A second stroke, saved as the second lesson.
        lmDrawStroke(view()->viewport(), QPoint(300, 420), QPoint(600, 560));
        QCOMPARE(inkCount(), 2);
        saveAs(second);
        QCOMPARE(c->recentDocuments(),
                 (QStringList{QFileInfo(second).absoluteFilePath(), QFileInfo(first).absoluteFilePath()}));

        // Open the first lesson again: one stroke.
        m_dialogs.openAnswer = first;
        m_dialogs.asked.clear();
        chooseFromMenu(QStringLiteral("menuOpen"));
        QTRY_COMPARE(c->getLocalFilePath(), QFileInfo(first).absoluteFilePath());
        QCOMPARE(m_dialogs.asked.size(), 1);
        QCOMPARE(inkCount(), 1);
        QCOMPARE(c->recentDocuments().first(), QFileInfo(first).absoluteFilePath());
        QVERIFY(lmSaveRender(main(), QStringLiteral("classing_lesson_opened")));
    }

    // With unsaved changes the board asks first; a refusal keeps the lesson.
    void openAsksBeforeDroppingChanges()
    {
        const QString shown = c->getLocalFilePath();
        // An opened lesson is not changed until the teacher writes on it:
        // the pen, then a stroke.
        QVERIFY(!c->isModified());
        QTest::mouseClick(main()->findChild<QWidget*>(QStringLiteral("penButton")), Qt::LeftButton);
        lmDrawStroke(view()->viewport(), QPoint(700, 200), QPoint(900, 300));
        QCOMPARE(inkCount(), 2);
        QVERIFY(c->isModified());
        const int ink = inkCount();
        m_dialogs.openAnswer = m_dir.filePath("second.lmba");
        m_dialogs.shown.clear();
        m_dialogs.asked.clear();
        m_dialogs.modalAnswer = 0;
        chooseFromMenu(QStringLiteral("menuOpen"));
        QTRY_COMPARE(m_dialogs.asked.size(), 1);
        QTRY_COMPARE(m_dialogs.shown.size(), 1);
        QCOMPARE(c->getLocalFilePath(), shown);
        QCOMPARE(inkCount(), ink);

        // Yes: the second lesson with its two strokes.
        m_dialogs.modalAnswer = 1;
        chooseFromMenu(QStringLiteral("menuOpen"));
        QTRY_COMPARE(c->getLocalFilePath(), QFileInfo(m_dir.filePath("second.lmba")).absoluteFilePath());
        QCOMPARE(inkCount(), 2);
        QVERIFY(!c->isModified());
    }

    // A cancelled dialog or a file that is no lesson changes nothing.
    void cancelledOrWrongFileChangesNothing()
    {
        const QString shown = c->getLocalFilePath();
        m_dialogs.openAnswer.clear();
        QVERIFY(!c->requestDocumentOpen());
        QFile junk(m_dir.filePath("notes.txt"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a lesson");
        junk.close();
        QVERIFY(!c->openDocument(junk.fileName()));
        QVERIFY(!c->openDocument(m_dir.filePath("missing.lmba")));
        QCOMPARE(c->getLocalFilePath(), shown);
        QVERIFY(!c->recentDocuments().contains(junk.fileName()));
    }

    // A lesson another running board holds is refused; the entry a board
    // left behind when it ended holds nothing.
    void lessonHeldOnlyByARunningBoard()
    {
        const QString first = QFileInfo(m_dir.filePath("first.lmba")).absoluteFilePath();
        QVERIFY(c->getLocalFilePath() != first);
        QProcess other;
        other.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(other.waitForStarted());
        c->setSettings(QStringLiteral("OpenedLocalDocList"), first, other.processId());
        QVERIFY(!c->openDocument(first));
        QVERIFY(c->getLocalFilePath() != first);

        other.kill();
        QVERIFY(other.waitForFinished());
        QVERIFY(c->openDocument(first));
        QCOMPARE(c->getLocalFilePath(), first);
        QCOMPARE(inkCount(), 1);
    }

    // 保存 never puts this board's copy over a lesson another running board
    // holds, nor over a newer copy another board saved since this one read
    // it: nothing is written, the teacher is told why, and 另存为 still saves.
    void aSaveNeverWritesOverANewerCopy()
    {
        const QString first = QFileInfo(m_dir.filePath("first.lmba")).absoluteFilePath();
        const QString second = QFileInfo(m_dir.filePath("second.lmba")).absoluteFilePath();
        QCOMPARE(c->getLocalFilePath(), first);
        QTest::mouseClick(main()->findChild<QWidget*>(QStringLiteral("penButton")), Qt::LeftButton);
        lmDrawStroke(view()->viewport(), QPoint(700, 420), QPoint(900, 520));
        QVERIFY(c->isModified());
        auto bytes = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };

        // Held by another running board.
        QProcess other;
        other.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(other.waitForStarted());
        c->setSettings(QStringLiteral("OpenedLocalDocList"), first, other.processId());
        const QByteArray held = bytes(first);
        m_dialogs.asked.clear();
        c->showToast(QString());
        chooseFromMenu(QStringLiteral("menuSave"));
        QTRY_VERIFY(c->lastToastText().startsWith(QString::fromUtf8("课件保存失败"))
                    && c->lastToastText().contains(QString::fromUtf8("另一个窗口")));
        QCOMPARE(bytes(first), held);
        QVERIFY(c->isModified());
        QVERIFY(m_dialogs.asked.isEmpty());
        other.kill();
        QVERIFY(other.waitForFinished());

        // A newer copy, saved by another board since this one read it.
        QVERIFY(QFile::remove(first));
        QVERIFY(QFile::copy(second, first));
        const QByteArray newer = bytes(first);
        QVERIFY(c->lessonFileChangedElsewhere());
        c->showToast(QString());
        chooseFromMenu(QStringLiteral("menuSave"));
        QTRY_VERIFY(c->lastToastText().startsWith(QString::fromUtf8("课件保存失败"))
                    && c->lastToastText().contains(QString::fromUtf8("另一个窗口")));
        QCOMPARE(bytes(first), newer);
        QVERIFY(c->isModified());

        // 另存为 writes this board's copy under another name.
        saveAs(m_dir.filePath("third.lmba"));
        QCOMPARE(bytes(first), newer);
    }

    // What another window saved of the lesson shown: a lesson not changed
    // here shows it at once; one changed here asks, keeps its own on "no"
    // (and then saves only under another name), shows the saved one on "yes".
    void takesUpWhatAnotherWindowSaved()
    {
        const QString first = QFileInfo(m_dir.filePath("first.lmba")).absoluteFilePath();
        const QString fourth = m_dir.filePath("fourth.lmba");
        m_dialogs.modalAnswer = 1;
        QVERIFY(c->openDocument(first));
        QTRY_COMPARE(c->getLocalFilePath(), first);
        const int before = inkCount();
        // Another window saves the lesson with one stroke more.
        QTest::mouseClick(main()->findChild<QWidget*>(QStringLiteral("penButton")), Qt::LeftButton);
        lmDrawStroke(view()->viewport(), QPoint(200, 500), QPoint(350, 600));
        saveAs(fourth);
        QVERIFY(c->openDocument(first));
        QTRY_COMPARE(c->getLocalFilePath(), first);
        QCOMPARE(inkCount(), before);
        QVERIFY(QFile::remove(first));
        QVERIFY(QFile::copy(fourth, first));

        // Not changed here: shown at once, nothing asked.
        m_dialogs.shown.clear();
        QVERIFY(c->takeUpLessonFile(true));
        QCOMPARE(inkCount(), before + 1);
        QVERIFY(m_dialogs.shown.isEmpty());
        QVERIFY(!c->isModified());
        QVERIFY(!c->lessonFileChangedElsewhere());

        // Changed here, saved there again: "no" keeps this board's lesson.
        QTest::mouseClick(main()->findChild<QWidget*>(QStringLiteral("penButton")), Qt::LeftButton);
        lmDrawStroke(view()->viewport(), QPoint(500, 500), QPoint(650, 600));
        QCOMPARE(inkCount(), before + 2);
        QVERIFY(QFile::remove(first));
        QVERIFY(QFile::copy(fourth, first));
        QVERIFY(!c->takeUpLessonFile(false)); // a message from the other window: asks nothing
        QVERIFY(m_dialogs.shown.isEmpty());
        m_dialogs.modalAnswer = 0;
        QVERIFY(!c->takeUpLessonFile(true));
        QCOMPARE(m_dialogs.shown.size(), 1);
        QCOMPARE(inkCount(), before + 2);
        QVERIFY(c->isModified());
        // "yes": the lesson saved there.
        m_dialogs.modalAnswer = 1;
        QVERIFY(c->takeUpLessonFile(true));
        QCOMPARE(m_dialogs.shown.size(), 2);
        QCOMPARE(inkCount(), before + 1);
        QVERIFY(!c->isModified());
    }
};

QTEST_MAIN(tst_BoardLessons)
#include "tst_boardlessons.moc"
