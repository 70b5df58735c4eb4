// The document camera as a teacher starts it on the teaching board started
// by the shell: tools panel, "展台"; a configured program starts, and
// without one the board says "软件未安装".

#include "LmBoardE2E.h"

#include <LmBoardTool.h>
#include <LmMainWidget.h>
#include <LmToolAction.h>

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

// Runs one session in order: first a click with nothing installed, then a click with a program
// configured, on the same running board.
class tst_LauncherBoard : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    LmE2EDialogs m_dialogs;
    LmMainController* c = nullptr;

    // Goes the whole way through the panel on each call and finds the button by object name. A
    // failed check returns from this helper only, not from the test that called it.
    void clickStand()
    {
        LmBoardTool* tool = c->mainWidget()->getBoardTool();
        tool->showTool();
        QTest::mouseClick(tool->moreButton(), Qt::LeftButton);
        QTRY_VERIFY(tool->popupPanel()->isVisible());
        auto* button = tool->popupPanel()->findChild<LmToolAction*>(QStringLiteral("exhibitionStandButton"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("展台"));
        QTest::mouseClick(button, Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        // Set before the board starts; nothing is written to these folders, so the first click
        // finds no desktop entry.
        qputenv("XDG_DATA_HOME", m_dir.filePath("home").toUtf8());
        qputenv("XDG_DATA_DIRS", m_dir.filePath("system").toUtf8());
        c = lmStartClassingBoard(&m_dialogs, m_dir.filePath("ctk"));
        QVERIFY(c);
    }

    // m_dialogs dies with this object, so the provider is reset first and can't be left pointing
    // at it.
    void cleanupTestCase() { LmDialogHelper::setProvider(nullptr); }

    void standFromTheToolsPanel()
    {
        clickStand();
        QWidget* popup = nullptr;
        // The popup is a window of its own and not a child of the board, so it is searched among
        // the top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("LmFailurePopup"))
                popup = w;
        QVERIFY(popup);
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(popup->findChild<QLabel*>(QStringLiteral("labPopupText"))->text(), QStringLiteral("软件未安装"));

        const QString marker = m_dir.filePath("started");
        const QString program = m_dir.filePath("camera.sh");
        QFile f(program);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
        f.close();
        QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Stored while the board is running, so the second click must pick up the new value
        // without a restart.
        c->setSettings(QStringLiteral("exhibitionStand"), QStringLiteral("program"), program);
        clickStand();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 5000);
    }
};

QTEST_MAIN(tst_LauncherBoard)
#include "tst_launcherboard.moc"
