// The start window (tab scenario) as a teacher meets it: "open" asks for a
// lesson through the file-dialog service and hands it to a preparation
// window; the lessons opened before are listed, newest first, and a click
// on one opens it the same way.

#include "LmBoardE2E.h"

#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

class tst_StartWindow : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    LmE2EDialogs m_dialogs;
    LmMainController* c = nullptr;

    QString lesson(const QString& name)
    {
        QFile f(m_dir.filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write("PK");
        return QFileInfo(f.fileName()).absoluteFilePath();
    }

    QStringList listed(QListWidget* list) const
    {
        QStringList paths;
        for (int i = 0; i < list->count(); ++i)
            paths << list->item(i)->data(Qt::UserRole).toString();
        return paths;
    }

private slots:
    void initTestCase()
    {
        LmDialogHelper::setProvider(&m_dialogs);
        QVERIFY(lmStartBoard({QStringLiteral("tab")}, m_dir.filePath("ctk")));
        c = LmMainController::getInstance();
        QCOMPARE(c->getScenarioType(), int(LmScenarioTab));
    }

    void cleanupTestCase() { LmDialogHelper::setProvider(nullptr); }

    void openAndRecentLessons()
    {
        const QString older = lesson("fractions.lmba");
        const QString newer = lesson("geometry.lmba");
        c->addRecentDocument(older);
        c->addRecentDocument(m_dir.filePath("gone.lmba")); // deleted since
        c->addRecentDocument(newer);
        QWidget* window = c->scenarioWindow();
        QVERIFY(window);
        auto* list = window->findChild<QListWidget*>(QStringLiteral("tabRecentList"));
        auto* open = window->findChild<QPushButton*>(QStringLiteral("tabOpenLesson"));
        QVERIFY(list && open);
        QCOMPARE(listed(list), (QStringList{newer, older}));
        QCOMPARE(list->item(0)->text(), QStringLiteral("geometry"));
        QVERIFY(lmSaveRender(window, QStringLiteral("tab_start_window")));

        QSignalSpy handed(c, &LmMainController::sigDocumentHandedOver);
        QSignalSpy prepare(c, &LmMainController::sigStartPrepare);

        // "Open" through the file dialog; a cancelled dialog hands nothing.
        m_dialogs.openAnswer.clear();
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(m_dialogs.asked.size(), 1);
        QCOMPARE(handed.size(), 0);
        const QString third = lesson("poems.lmba");
        m_dialogs.openAnswer = third;
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(handed.size(), 1);
        QCOMPARE(handed.first().first().toString(), third);
        QCOMPARE(prepare.size(), 1);
        QCOMPARE(listed(list), (QStringList{third, newer, older}));

        // A click on a listed lesson opens it and moves it to the top.
        const QRect row = list->visualItemRect(list->item(2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        QCOMPARE(handed.size(), 2);
        QCOMPARE(handed.last().first().toString(), older);
        QCOMPARE(listed(list), (QStringList{older, third, newer}));

        // A second click (a double click) while its window starts opens no
        // second window on the same lesson.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());
        QCOMPARE(handed.size(), 2);
        QCOMPARE(prepare.size(), 2);
    }

    // A preparation window saves and opens lessons in a process of its own,
    // which writes the list to the settings file: the start window, still
    // open, shows the lesson on top without being opened again.
    void listFollowsOtherBoards()
    {
        QWidget* window = c->scenarioWindow();
        QVERIFY(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* list = window->findChild<QListWidget*>(QStringLiteral("tabRecentList"));
        QVERIFY(list);
        for (const QString& name : {QStringLiteral("saved elsewhere.lmba"), QStringLiteral("opened elsewhere.lmba")}) {
            const QString path = lesson(name);
            QVERIFY(listed(list).value(0) != path);
            // As the other board writes it: the settings file, not this
            // process's controller.
            QSettings other(LmMainController::settingsFilePath(), QSettings::IniFormat);
            QStringList files = other.value(QStringLiteral("RecentLessons/files")).toStringList();
            files.removeAll(path);
            files.prepend(path);
            other.setValue(QStringLiteral("RecentLessons/files"), files);
            other.sync();
            QCOMPARE(other.status(), QSettings::NoError);
            QTRY_COMPARE_WITH_TIMEOUT(listed(list).value(0), path, 15000);
            QCOMPARE(list->item(0)->text(), QFileInfo(path).completeBaseName());
        }
    }

    // The list keeps the newest lessons only.
    void listIsBounded()
    {
        for (int i = 0; i < LmMainController::maxRecentDocuments() + 5; ++i)
            c->addRecentDocument(lesson(QStringLiteral("lesson%1.lmba").arg(i)));
        const QStringList recent = c->recentDocuments();
        QCOMPARE(recent.size(), LmMainController::maxRecentDocuments());
        QVERIFY(recent.first().endsWith(QStringLiteral("lesson%1.lmba").arg(LmMainController::maxRecentDocuments() + 4)));
    }
};

QTEST_MAIN(tst_StartWindow)
#include "tst_startwindow.moc"
