// The start window's sign-in, driven through the shell in the test's own
// process with the real plug-in folder: nobody has to sign in without a
// teacher profile; with one, a cancelled sign-in ends the start (exit code
// 3) and a sign-in that opens the preparation board asks for a prepare
// process beside the start window (exit code 4).

#include "LmBoardE2E.h"

#include <LmLoginModelService.h>
#include <LmPluginKit.h>
#include <LmScenario.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

class tst_BoardLogin : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    ctkPluginContext* m_context = nullptr;
    int m_dialogs = 0;
    bool m_cancel = false;

    int start(const QStringList& arguments)
    {
        LmBoardShell shell(QStringList{QStringLiteral("LmBoardMain")} + arguments, m_context,
                           LmTestPaths::pluginDir());
        shell.startScenario();
        return shell.exitCode();
    }

private slots:
    void initTestCase()
    {
        m_context = lmStartEventBus(m_dir.filePath(QStringLiteral("ctk")));
        QVERIFY(m_context);
        LmMainController::getInstance()->setContext(m_context);
        // The sign-in dialog, answered as a teacher would.
        LmDialogHelper::setAnswerProvider([this](QDialog* dialog) {
            ++m_dialogs;
            if (m_cancel) {
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("loginCancel")), Qt::LeftButton);
                return dialog->result();
            }
            dialog->findChild<QLineEdit*>(QStringLiteral("loginUser"))->setText(QStringLiteral("Li Hua"));
            dialog->findChild<QLineEdit*>(QStringLiteral("loginPassword"))->setText(QStringLiteral("chalk-42"));
            dialog->findChild<QCheckBox*>(QStringLiteral("loginStartPrepare"))->setChecked(true);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("loginSignIn")), Qt::LeftButton);
            return dialog->result();
        });
    }

    void cleanupTestCase() { LmDialogHelper::setAnswerProvider({}); }

    void startWindowSignIn()
    {
        // No profile: the start window opens, nobody signs in.
        QCOMPARE(start({}), int(LmBoardShell::ExitOk));
        QCOMPARE(LmMainController::getInstance()->getScenarioType(), int(LmScenarioTab));
        QCOMPARE(m_dialogs, 0);
        auto* login = lmService<LmLoginModelService>(m_context);
        QVERIFY2(login, "the tab scenario loads the login plug-in");
        QVERIFY(!login->isSignedIn());

        // The teacher makes a profile, then signs out.
        QString message;
        QVERIFY(login->signIn(QStringLiteral("Li Hua"), QStringLiteral("chalk-42"), message));
        login->signOut();

        // The next start asks; cancelled, the start ends with exit code 3.
        m_cancel = true;
        QCOMPARE(start({}), int(LmBoardShell::ExitNotLoggedIn));
        QCOMPARE(m_dialogs, 1);
        QVERIFY(!login->isSignedIn());

        // Signed in, with the preparation board to follow: exit code 4.
        m_cancel = false;
        QCOMPARE(start({QStringLiteral("tab")}), int(LmBoardShell::ExitStartPrepare));
        QCOMPARE(m_dialogs, 2);
        QCOMPARE(login->userName(), QStringLiteral("Li Hua"));

        // The forms that carry their own account ask nobody.
        login->signOut();
        QCOMPARE(start({QStringLiteral("switchaccount"), QStringLiteral("Li Hua"), QStringLiteral("chalk-42")}),
                 int(LmBoardShell::ExitOk));
        QCOMPARE(m_dialogs, 2);
        QCOMPARE(login->userName(), QStringLiteral("Li Hua"));
    }
};

QTEST_MAIN(tst_BoardLogin)
#include "tst_boardlogin.moc"
