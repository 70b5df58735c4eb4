// The login service: a local teacher profile, the sign-in dialog answered
// headless, and the states the start window acts on.

#include "LmLoginDialog.h"
#include "LmLoginImpl.h"
#include "LmLoginProfile.h"
#include "LmFakeHttpServer.h"
#include "LmTestEventBus.h"

#include "LmBus.h"
#include "LmDialogHelper.h"
#include "LmMainController.h"
#include "LmPluginKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtTest>

namespace {

// One answer of the sign-in dialog: what the teacher types, and whether
// "Sign in" or "Cancel" is pressed; several answers follow one another in
// the same dialog (a wrong password, then the right one).
struct Typed {
    // The tests fill this by position: user, password, keep, startPrepare, cancel. A new field in
    // the middle would shift the meaning of the flags in each braced list without a compile error.
    QString user;
    QString password;
    bool keep = false;
    bool startPrepare = true;
    // Checked before anything else is typed; the other fields of such an entry are ignored.
    bool cancel = false;
};

// Answers the sign-in dialog with the queued typing and records it.
class LoginAnswers
{
public:
    // One entry per try, not per dialog. An entry left over after a test means that the dialog
    // closed sooner than expected.
    QList<Typed> typing;
    // Counts dialogs, not tries: a wrong password followed by the right one adds 1.
    int dialogs = 0;
    QStringList errors; // the dialog's error text after each try
    // Taken once and then kept, also across tests, as init() leaves it alone. A test that wants a
    // fresh picture sets it to a null image first.
    QImage picture;
    QString title; // of the first dialog shown

    // The stored function holds a pointer to this object, so remove() has to be called before the
    // object is destroyed.
    void install()
    {
        LmDialogHelper::setAnswerProvider([this](QDialog* dialog) { return answer(dialog); });
    }
    static void remove() { LmDialogHelper::setAnswerProvider({}); }

private:
    // Runs in place of the dialog's own event loop. It works through the queued tries until one is
    // accepted, cancelled or none is left, and returns the dialog's result as exec() would.
    int answer(QDialog* dialog)
    {
        // Counted before the type is checked, so an unexpected dialog of another kind also shows
        // up in the totals; it is then rejected.
        ++dialogs;
        auto* login = qobject_cast<LmLoginDialog*>(dialog);
        if (!login)
            return QDialog::Rejected;
        // Done before any typing, so the picture shows the dialog as it opens, with its first
        // title.
        if (picture.isNull()) {
            picture = login->grab().toImage();
            title = login->windowTitle();
        }
        // Stops at the first accepted try and leaves later entries in the queue, where a test can
        // find them. If the entries run out first, the result is that of a dialog nobody accepted.
        while (!typing.isEmpty() && login->result() != QDialog::Accepted) {
            const Typed t = typing.takeFirst();
            if (t.cancel) {
                // Presses the real button, so the dialog's own handling runs. The object names are
                // a contract with the dialog: findChild() returns null for a renamed widget, and
                // the call would then use that null pointer.
                QTest::mouseClick(login->findChild<QPushButton*>(QStringLiteral("loginCancel")), Qt::LeftButton);
                return login->result();
            }
            login->findChild<QLineEdit*>(QStringLiteral("loginUser"))->setText(t.user);
            auto* password = login->findChild<QLineEdit*>(QStringLiteral("loginPassword"));
            // Typing adds to what is in the field, so text left from an earlier try would end up
            // in front of the new password.
            password->clear();
            QTest::keyClicks(password, t.password);
            // In cloud mode this box is hidden but still exists, so it can be set there too.
            login->findChild<QCheckBox*>(QStringLiteral("loginKeep"))->setChecked(t.keep);
            login->findChild<QCheckBox*>(QStringLiteral("loginStartPrepare"))->setChecked(t.startPrepare);
            QTest::mouseClick(login->findChild<QPushButton*>(QStringLiteral("loginSignIn")), Qt::LeftButton);
            // Recorded after every press, the successful one included. That is why checkLogin()
            // leaves the last entry out when it compares the error texts.
            errors << login->errorText();
        }
        return login->result();
    }
};

// Removes the profile key by key. A key added to the profile must be added here as well, or its
// value would carry over from one test to the next.
void forgetProfile()
{
    LmMainController* c = LmMainController::getInstance();
    for (const char* key : {"user", "salt", "passwordDigest", "keepSignedIn", "startPrepare"})
        c->removeSettings(QStringLiteral("LoginProfile"), QString::fromLatin1(key));
}

// Reads the settings file itself rather than asking the controller, so a test sees what is really
// on the disk. A file that cannot be opened gives an empty array.
QByteArray settingsBytes()
{
    QFile f(LmMainController::settingsFilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Lets the type travel through a test data column, which stores its values as QVariant. The macro
// has to stand at global scope, hence after the namespace is closed.
Q_DECLARE_METATYPE(Typed)
Q_DECLARE_METATYPE(QList<Typed>)

class tst_LmLogin : public QObject
{
    Q_OBJECT

private:
    LoginAnswers m_answers;
    QTemporaryDir m_dir;

    // A profile of "Li Hua" with the password "chalk-42".
    static void makeProfile(bool keep, bool startPrepare)
    {
        LmLoginProfile profile;
        QString message;
        QVERIFY(profile.create(QStringLiteral("Li Hua"), QStringLiteral("chalk-42"), message));
        profile.setKeepSignedIn(keep);
        profile.setStartPrepare(startPrepare);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // From here on sign-in dialogs are answered by m_answers instead of waiting for a person.
        m_answers.install();
    }
    void cleanupTestCase() { LoginAnswers::remove(); }

    void init()
    {
        // Runs before each test function and each data row, so every case starts without a profile
        // and a test that needs one makes it itself.
        forgetProfile();
        m_answers.typing.clear();
        m_answers.errors.clear();
        m_answers.dialogs = 0;
    }

    // The profile keeps a salted digest, never the password; the same
    // password gives another digest in another profile.
    void profileKeepsNoPassword()
    {
        LmLoginImpl login;
        QString message;
        // There is no profile yet, so this sign-in creates it. The blanks around the name are
        // dropped before it is stored.
        QVERIFY(login.signIn(QStringLiteral("  Li Hua "), QStringLiteral("chalk-42"), message));
        QCOMPARE(login.userName(), QStringLiteral("Li Hua"));
        // A sign-in on this computer gives no token; that comes from the cloud's answer.
        QVERIFY(login.token().isEmpty());
        const QByteArray stored = settingsBytes();
        // Finding the name first proves that the file was read and holds this profile. Without
        // that, an empty array would satisfy the check for the missing password.
        QVERIFY(stored.contains("Li Hua"));
        QVERIFY(!stored.contains("chalk-42"));
        const QString first = LmMainController::getInstance()
                                  ->getSettingsValue(QStringLiteral("LoginProfile"), QStringLiteral("passwordDigest"))
                                  .toString();
        QCOMPARE(first.size(), 64);
        // The same name and password go in a second time. Were the digest made from those two
        // alone, both would be equal, so the difference must come from the salt.
        forgetProfile();
        makeProfile(false, true);
        const QString second = LmMainController::getInstance()
                                   ->getSettingsValue(QStringLiteral("LoginProfile"), QStringLiteral("passwordDigest"))
                                   .toString();
        QVERIFY(second != first);
    }

    void signInRules_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("ok");
        QTest::newRow("right") << "Li Hua" << "chalk-42" << true;
        // The name is trimmed on both sides, here of a space and a tab.
        QTest::newRow("blanks around the name") << " Li Hua\t" << "chalk-42" << true;
        QTest::newRow("wrong password") << "Li Hua" << "chalk-43" << false;
        // The password is compared exactly as typed. Were it trimmed like the name, this row would
        // succeed.
        QTest::newRow("password with a blank") << "Li Hua" << "chalk-42 " << false;
        QTest::newRow("other name") << "Wang Fang" << "chalk-42" << false;
        // The name is compared with regard to case.
        QTest::newRow("name in other case") << "li hua" << "chalk-42" << false;
        QTest::newRow("empty") << "" << "" << false;
    }

    void signInRules()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, ok);
        makeProfile(false, true);
        LmLoginImpl login;
        QString message;
        // One flag decides all four checks: the return value, the signed-in state, an empty
        // message and the name. A refusal therefore has to give a reason and leave no name behind.
        QCOMPARE(login.signIn(user, password, message), ok);
        QCOMPARE(login.isSignedIn(), ok);
        QCOMPARE(message.isEmpty(), ok);
        QCOMPARE(login.userName(), ok ? QStringLiteral("Li Hua") : QString());
    }

    void firstProfileNeedsNameAndPassword_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        // Three blanks are trimmed to nothing, so this counts as a missing name.
        QTest::newRow("no name") << "   " << "chalk-42" << QString::fromUtf8("请输入姓名。");
        QTest::newRow("no password") << "Li Hua" << "" << QString::fromUtf8("请输入密码。");
        // One character over the limit of 64, the shortest name that must be refused.
        QTest::newRow("long name") << QString(65, QLatin1Char('x')) << "chalk-42"
                                   << QString::fromUtf8("姓名超过 64 个字符。");
    }

    void firstProfileNeedsNameAndPassword()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        LmLoginImpl login;
        QString said;
        QVERIFY(!login.signIn(user, password, said));
        QCOMPARE(said, message);
        // A refused first sign-in must not leave a profile behind, or the next try would be
        // checked against it instead of creating one.
        QVERIFY(!LmLoginProfile().exists());
    }

    // What the start window is told, by profile and by what the teacher
    // does in the sign-in dialog.
    void checkLogin_data()
    {
        QTest::addColumn<bool>("profile");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("startPrepare");
        QTest::addColumn<QList<Typed>>("typing");
        // As the rows show, 0 means go on, 1 means signed in with the prepare option set, and 2
        // means that the teacher cancelled.
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<QString>("user");

        // The base entry; the next two are copies with one field changed, so each row differs from
        // a plain success in just one respect.
        const Typed right{QStringLiteral("Li Hua"), QStringLiteral("chalk-42"), false, true, false};
        Typed rightNoPrepare = right;
        rightNoPrepare.startPrepare = false;
        Typed wrong = right;
        wrong.password = QStringLiteral("chalk");
        Typed cancel;
        cancel.cancel = true;
        // Without a profile there is nothing to sign in to: no dialog, state 0 and no name. The
        // keep and prepare columns have no effect in this row, as checkLogin() passes them on only
        // when it makes a profile.
        QTest::newRow("no profile: go on") << false << false << true << QList<Typed>{} << 0 << 0 << "";
        QTest::newRow("kept, prepare") << true << true << true << QList<Typed>{} << 1 << 0 << "Li Hua";
        QTest::newRow("kept, no prepare") << true << true << false << QList<Typed>{} << 0 << 0 << "Li Hua";
        QTest::newRow("cancelled") << true << false << true << QList<Typed>{cancel} << 2 << 1 << "";
        // A wrong password is not a state of its own. The dialog stays open for the cancel that
        // follows, hence one dialog and state 2.
        QTest::newRow("wrong then cancelled") << true << false << true << QList<Typed>{wrong, cancel} << 2 << 1 << "";
        // The profile says no prepare, the box in the dialog says yes, and the result is 1: the
        // choice just made wins. The next row shows the same the other way round.
        QTest::newRow("signed in, prepare") << true << false << false << QList<Typed>{right} << 1 << 1 << "Li Hua";
        QTest::newRow("wrong then right") << true << false << true << QList<Typed>{wrong, rightNoPrepare} << 0 << 1
                                          << "Li Hua";
    }

    void checkLogin()
    {
        QFETCH(bool, profile);
        QFETCH(bool, keep);
        QFETCH(bool, startPrepare);
        QFETCH(QList<Typed>, typing);
        QFETCH(int, state);
        QFETCH(int, dialogs);
        QFETCH(QString, user);
        if (profile)
            makeProfile(keep, startPrepare);
        m_answers.typing = typing;
        LmLoginImpl login;
        QCOMPARE(login.checkLogin(), state);
        QCOMPARE(m_answers.dialogs, dialogs);
        QCOMPARE(login.userName(), user);
        // All queued tries must have been used; one left over would mean that the dialog ended
        // early.
        QVERIFY(m_answers.typing.isEmpty());
        // A wrong password says why and lets the teacher try again.
        for (int i = 0; i + 1 < m_answers.errors.size(); ++i)
            QCOMPARE(m_answers.errors.at(i), QString::fromUtf8("姓名或密码错误。"));
    }

    // The choices made in the dialog are what the next start finds: a kept
    // sign-in needs no dialog, until the teacher signs out.
    void keptUntilSignedOut()
    {
        // The profile starts with keep off and prepare on, and the dialog then chooses the
        // opposite of both. What the next service finds can thus only come from the dialog.
        makeProfile(false, true);
        m_answers.typing = {Typed{QStringLiteral("Li Hua"), QStringLiteral("chalk-42"), true, false, false}};
        {
            LmLoginImpl login;
            QCOMPARE(login.checkLogin(), 0);
        }
        QCOMPARE(m_answers.dialogs, 1);
        {
            // A new object plays the next start. State 0 and a dialog count still at 1 show that
            // both choices were stored, not just held in the first object.
            LmLoginImpl next;
            QCOMPARE(next.checkLogin(), 0);
            QCOMPARE(m_answers.dialogs, 1);
            QCOMPARE(next.userName(), QStringLiteral("Li Hua"));
            // Connected before signOut(), as a spy records only what is emitted after it was made.
            QSignalSpy out(&next, &LmLoginImpl::sigSignedOut);
            next.signOut();
            QCOMPARE(out.count(), 1);
            QVERIFY(!next.isSignedIn());
        }
        // Queues a cancel, so the dialog that is expected again ends by itself. State 2 with a
        // count of 2 proves that signing out also ended the kept sign-in.
        m_answers.typing = {Typed{QString(), QString(), false, false, true}};
        LmLoginImpl after;
        QCOMPARE(after.checkLogin(), 2);
        QCOMPARE(m_answers.dialogs, 2);
    }

    // A feature asking the controller for a signed-in teacher gets the
    // dialog here, and nothing more once he is signed in.
    void controllerAsksForSignIn()
    {
        makeProfile(false, false);
        LmMainController* c = LmMainController::getInstance();
        {
            // The test never calls this object. While it exists, the controller's
            // showLoginDialog() is answered by it; the block ends its life before the last check.
            LmLoginImpl login;
            m_answers.typing = {Typed{QString(), QString(), false, false, true}};
            QCOMPARE(c->showLoginDialog(), 2);
            QCOMPARE(m_answers.dialogs, 1);
            m_answers.typing = {Typed{QStringLiteral("Li Hua"), QStringLiteral("chalk-42"), false, false, false}};
            QCOMPARE(c->showLoginDialog(), 0);
            QCOMPARE(m_answers.dialogs, 2);
            // No typing is queued now. A dialog opened by mistake would still be counted, so the
            // unchanged 2 shows that there was none.
            QCOMPARE(c->showLoginDialog(), 0);
            QCOMPARE(m_answers.dialogs, 2);
        }
        // Gone with the service.
        QVERIFY(c->showLoginDialog() != 0);
        // The refusal above came without a dialog, since no service was left to show one.
        QCOMPARE(m_answers.dialogs, 2);
    }

    // The cloud's sign-in: what the cloud answers decides; the token is
    // kept only as the application property, and nothing goes out for an
    // empty password or to an address that is not safe.
    void cloudSignIn_data()
    {
        QTest::addColumn<QString>("apiPath"); // below the fake cloud; empty: a plain http address elsewhere
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("message"); // how the reason begins
        QTest::addColumn<int>("requests");

        // A complete answer: code 0 for success, a token and a display name. Rows that use it and
        // still fail do so for a reason outside the body.
        const QByteArray good = R"({"code":0,"data":{"token":"t-81","name":"李华"}})";
        // The name shown is the one the cloud sends, not the account that was typed.
        QTest::newRow("signed in") << "/api" << 200 << good << "chalk-42" << true << QString::fromUtf8("李华")
                                   << QString() << 1;
        // With no name in the answer the account is shown instead, trimmed from " li.hua " to
        // "li.hua".
        QTest::newRow("no name: the account") << "/api" << 200 << QByteArray(R"({"code":0,"data":{"token":"t-1"}})")
                                              << "chalk-42" << true << "li.hua" << QString() << 1;
        // The HTTP status is 200, yet the code in the body refuses the sign-in, and its "msg" text
        // is handed on as the reason.
        QTest::newRow("refused with a reason") << "/api" << 200
                                               << QByteArray(R"({"code":401,"msg":"wrong password"})") << "chalk"
                                               << false << QString() << "wrong password" << 1;
        // Code 0 alone is not enough: without a token the sign-in fails with a text of the
        // service's own.
        QTest::newRow("no token") << "/api" << 200 << QByteArray(R"({"code":0,"data":{}})") << "chalk-42" << false
                                  << QString() << QString::fromUtf8("云服务未能登录。") << 1;
        // The body is the good one, so it is the status 500 that decides; a token in a failed
        // answer is not taken.
        QTest::newRow("server error") << "/api" << 500 << good << "chalk-42" << false << QString()
                                      << "The transfer failed" << 1;
        QTest::newRow("not JSON") << "/api" << 200 << QByteArray("<html>") << "chalk-42" << false << QString()
                                  << "The cloud's answer cannot be read." << 1;
        // The last column is 0: an empty password is refused before any request goes out.
        QTest::newRow("empty password") << "/api" << 200 << good << QString() << false << QString()
                                        << QString::fromUtf8("请输入账号和密码。") << 0;
        QTest::newRow("plain http elsewhere") << QString() << 200 << good << "chalk-42" << false << QString()
                                              << "The cloud address is not a secure address." << 0;
    }

    void cloudSignIn()
    {
        QFETCH(QString, apiPath);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, password);
        QFETCH(bool, signedIn);
        QFETCH(QString, user);
        QFETCH(QString, message);
        QFETCH(int, requests);

        LmFakeHttpServer cloud;
        QVERIFY(cloud.start());
        LmFakeHttpServer::Route route;
        route.status = status;
        route.body = answer;
        route.contentType = "application/json";
        // The service adds "/auth/login" to the base address. The base "/api" therefore ends up at
        // this route.
        cloud.setRoute("/api/auth/login", route);
        qApp->setProperty(LmBus::AppProperty::ApiBase,
                          apiPath.isEmpty() ? QStringLiteral("http://cloud.example.org/api") : cloud.urlText(apiPath));
        // Setting an invalid QVariant removes a dynamic property, so no token from an earlier row
        // or test is left when the sign-in starts.
        qApp->setProperty(LmBus::AppProperty::Token, QVariant());

        LmLoginImpl login;
        QString said;
        // The blanks are there on purpose: the request examined below must carry the account
        // without them.
        QCOMPARE(login.cloudSignIn(QStringLiteral(" li.hua "), password, said), signedIn);
        QCOMPARE(login.isSignedIn(), signedIn);
        QCOMPARE(login.userName(), user);
        // The token and the signed-in state go together: no token after a failure and never an
        // empty one after a success.
        QCOMPARE(!login.token().isEmpty(), signedIn);
        // Just the beginning is compared, so details that follow the reason, as a transfer error
        // may have, do not matter.
        if (!signedIn)
            QVERIFY2(said.startsWith(message), qPrintable(said));
        QCOMPARE(cloud.requestCount("/api/auth/login"), requests);
        // The rows that expect 0 requests must skip this part, as constFirst() needs a list that
        // is not empty.
        if (requests) {
            const LmFakeHttpServer::Request sent = cloud.requests().constFirst();
            QCOMPARE(sent.method, QByteArray("POST"));
            const QJsonObject body = QJsonDocument::fromJson(sent.body).object();
            QCOMPARE(body.value("account").toString(), QStringLiteral("li.hua"));
            // Unlike the account, the password goes out exactly as typed.
            QCOMPARE(body.value("password").toString(), password);
        }
        login.signOut();
        QVERIFY(login.token().isEmpty());
        // Without the address, later tests sign in on this computer again; with it, a feature's
        // sign-in would go to the cloud.
        qApp->setProperty(LmBus::AppProperty::ApiBase, QVariant());
    }

    // A cloud that drips, sends too much or never answers ends the sign-in
    // within its deadline or its size bound, or at the teacher's cancel; the
    // window goes on answering meanwhile (a timer of the window fires).
    void slowOrHugeCloud_data()
    {
        // Held as a plain number, so the server's enum need not be made known to QVariant; the
        // test casts it back.
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("message");
        // The body has 50 bytes. At one byte every 1000 ms it would take about 50 seconds, so the
        // deadline of 1500 ms ends it long before.
        QTest::newRow("a byte a second") << int(LmFakeHttpServer::Drip) << false << "The answer took longer";
        // 20 * 1024 * 1024 is 20971520 bytes. Here the size bound has to end the sign-in, and the
        // message tells it apart from the deadline.
        QTest::newRow("20 MB announced") << int(LmFakeHttpServer::Stream) << false << "The answer is too large";
        // The expected text goes through the same translation lookup as the service's, so the row
        // holds in either language.
        QTest::newRow("silence, cancelled") << int(LmFakeHttpServer::Silence) << true
                                            << QCoreApplication::translate("LmLoginImpl", "The sign-in was cancelled.");
    }

    void slowOrHugeCloud()
    {
        QFETCH(int, behaviour);
        QFETCH(bool, cancel);
        QFETCH(QString, message);
        LmFakeHttpServer cloud;
        QVERIFY(cloud.start());
        LmFakeHttpServer::Route route;
        route.behaviour = LmFakeHttpServer::Behaviour(behaviour);
        route.body = R"({"code":0,"data":{"token":"t-81","name":"Li Hua"}})";
        route.dripIntervalMs = 1000;
        route.streamBytes = 20 * 1024 * 1024;
        route.contentType = "application/json";
        cloud.setRoute("/auth/login", route);
        qApp->setProperty(LmBus::AppProperty::ApiBase, cloud.urlText());
        qApp->setProperty(LmBus::AppProperty::Token, QVariant());
        LmMainController* c = LmMainController::getInstance();
        // A short deadline keeps the test quick. It is stored in the settings, so it is removed
        // again at the end, or later cloud sign-ins would run with it.
        c->setSettings(QStringLiteral("cloud"), QStringLiteral("answerDeadlineMs"), 1500);

        LmLoginImpl login;
        int ticks = 0;
        QTimer window;
        // Fires while cloudSignIn() is still waiting further up the stack. The captured locals
        // outlive the timer, which is declared after them and so destroyed first.
        connect(&window, &QTimer::timeout, [&] {
            ++ticks;
            // The third tick comes after about 300 ms, when the sign-in is well into its wait.
            if (cancel && ticks == 3)
                login.cancelCloudSignIn();
        });
        window.start(100);
        QElapsedTimer timer;
        timer.start();
        QString said;
        QVERIFY(!login.cloudSignIn(QStringLiteral("li.hua"), QStringLiteral("chalk-42"), said));
        // A generous bound: far above the deadline of 1500 ms, so a slow machine passes, and far
        // below the 50 seconds of the dripping answer.
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY2(said.startsWith(message), qPrintable(said));
        // The window kept its events while the sign-in waited (an answer
        // refused at once gives it no time to).
        const qint64 waited = timer.elapsed();
        // A wait of 1500 ms has room for about 15 ticks and 2 are enough. A window that was
        // blocked would have counted none. Below 300 ms the ticks are not asked for.
        QVERIFY2(waited < 300 || ticks >= 2, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(waited)));
        QVERIFY(login.token().isEmpty());
        // The waiting state must be reset however the wait ended.
        QVERIFY(!login.isSigningIn());
        c->removeSettings(QStringLiteral("cloud"), QStringLiteral("answerDeadlineMs"));
        qApp->setProperty(LmBus::AppProperty::ApiBase, QVariant());
    }

    // While a sign-in waits, the dialog's Cancel ends the wait and the
    // dialog stays open with the reason; it is not closed under the wait.
    void cancelWhileWaiting()
    {
        bool cancelled = false;
        QEventLoop* waiting = nullptr;
        // The function passed in stands for a slow cloud: it blocks in an event loop of its own
        // until something quits it, then reports a failure with a reason.
        LmLoginDialog dialog(false, QStringLiteral("li.hua"), false,
                             [&waiting](const QString&, const QString&, QString& message) {
                                 QEventLoop loop;
                                 // The pointer refers to a local loop, so it is set back to null
                                 // as soon as exec() returns. The cancel check below tests for
                                 // null and thus cannot quit a loop that is gone.
                                 waiting = &loop;
                                 loop.exec();
                                 waiting = nullptr;
                                 message = QStringLiteral("The sign-in was cancelled.");
                                 return false;
                             });
        // Called when Cancel is pressed during a check. It just ends the wait; the reason is set
        // by the sign-in function once its loop has returned.
        dialog.setCancelCheck([&] {
            cancelled = true;
            if (waiting)
                waiting->quit();
        });
        dialog.show();
        // The account was already given to the constructor, so the password is all that is
        // missing.
        dialog.findChild<QLineEdit*>(QStringLiteral("loginPassword"))->setText(QStringLiteral("chalk-42"));
        bool wasChecking = false;
        // Has to be set up before slotSignIn(), which does not return until the wait is over. The
        // timer then fires inside the nested loop.
        QTimer::singleShot(100, &dialog, [&] {
            // Kept in a variable and checked later, as a QVERIFY in here would leave only the
            // lambda and not the test.
            wasChecking = dialog.isChecking();
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("loginCancel")), Qt::LeftButton);
        });
        dialog.slotSignIn();
        QVERIFY(wasChecking);
        QVERIFY(cancelled);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.errorText(), QStringLiteral("The sign-in was cancelled."));
        // Not waiting any more: Cancel closes the dialog.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("loginCancel")), Qt::LeftButton);
        // The same button now has the other effect: the first press ended the wait, this one
        // closes the dialog.
        QVERIFY(!dialog.isVisible());
    }

    // With a cloud address, a feature's sign-in is the cloud's even for a
    // teacher signed in on this computer: the dialog asks for the account
    // without the start options, and once the token is there asks no more.
    void featureSignsInWithTheCloud()
    {
        LmFakeHttpServer cloud;
        QVERIFY(cloud.start());
        // The id is a number in the answer and is read back as the text "7031" from the
        // application property.
        cloud.setFile("/auth/login", R"({"code":0,"data":{"token":"t-81","name":"Li Hua","id":7031}})");
        qApp->setProperty(LmBus::AppProperty::ApiBase, cloud.urlText());
        qApp->setProperty(LmBus::AppProperty::Token, QVariant());
        makeProfile(false, false);
        LmMainController* c = LmMainController::getInstance();
        {
            LmLoginImpl login;
            QString said;
            // Signed in on this computer first. This must not be enough for the request below,
            // which still has to open the dialog for the cloud.
            QVERIFY(login.signIn(QStringLiteral("Li Hua"), QStringLiteral("chalk-42"), said));
            m_answers.picture = QImage();
            // Just one entry for two requests: the second finds the token and must not ask again.
            m_answers.typing = {Typed{QStringLiteral("li.hua"), QStringLiteral("cloud-pass"), false, false, false}};
            QCOMPARE(c->showLoginDialog(), 0);
            QCOMPARE(m_answers.dialogs, 1);
            QCOMPARE(login.token(), QStringLiteral("t-81"));
            QCOMPARE(qApp->property(LmBus::AppProperty::UserName).toString(), QStringLiteral("Li Hua"));
            QCOMPARE(qApp->property(LmBus::AppProperty::UserId).toString(), QStringLiteral("7031"));
            QCOMPARE(cloud.requestCount("/auth/login"), 1);
            QCOMPARE(c->showLoginDialog(), 0);
            QCOMPARE(m_answers.dialogs, 1);
            // The token is an application property and would outlive this service, so it is given
            // up before the service goes.
            login.signOut();
        }
        qApp->setProperty(LmBus::AppProperty::ApiBase, QVariant());
    }

    // The controller's account requests sign in here; one handed to the
    // start window process (not local) is not this process's.
    void accountRequests()
    {
        LmMainController* c = LmMainController::getInstance();
        LmLoginImpl login;
        // Without a profile this call creates one with the given password; that is what the wrong
        // password further down is checked against.
        c->switchAccount(QStringLiteral("Li Hua"), QStringLiteral("chalk-42"), true);
        QCOMPARE(login.userName(), QStringLiteral("Li Hua"));
        login.signOut();
        // The call returns nothing that could be checked, so the reason of the refusal is read
        // from the controller's last toast.
        c->autoLogin(QStringLiteral("Li Hua"), QStringLiteral("wrong"));
        QVERIFY(!login.isSignedIn());
        QCOMPARE(c->lastToastText(), QString::fromUtf8("姓名或密码错误。"));
        c->autoLogin(QStringLiteral("Li Hua"), QStringLiteral("chalk-42"));
        QVERIFY(login.isSignedIn());
    }

    // The plug-in file publishes the service under its id.
    void pluginPublishesService()
    {
        ctkPluginContext* context = lmStartEventBus(m_dir.filePath(QStringLiteral("storage")));
        QVERIFY(context);
        QSharedPointer<ctkPlugin> plugin =
            context->installPlugin(QUrl::fromLocalFile(LmTestPaths::pluginDir("/LmLogin.so")));
        QVERIFY(plugin);
        plugin->start(ctkPlugin::START_TRANSIENT);
        auto* service = lmService<LmLoginModelService>(context);
        QVERIFY(service);
        // No profile exists at this point, so the answer is 0 and no dialog opens. The sign-in
        // below then creates the profile.
        QCOMPARE(service->checkLogin(), 0);
        QString message;
        QVERIFY(service->signIn(QStringLiteral("Li Hua"), QStringLiteral("chalk-42"), message));
        QCOMPARE(service->userName(), QStringLiteral("Li Hua"));
    }

    void dialogFollowsTheLanguage_data()
    {
        QTest::addColumn<bool>("firstProfile");
        QTest::addColumn<bool>("cloud");
        QTest::addColumn<QString>("chineseTitle");
        QTest::addColumn<QString>("englishTitle");
        QTest::addColumn<QString>("englishButton");
        // The two flags choose one of three modes, each with a title of its own. The button's text
        // differs just for the first profile.
        QTest::newRow("first profile") << true << false << QString::fromUtf8("创建本机的教师账户")
                                       << "Create the teacher profile of this computer" << "Create and sign in";
        QTest::newRow("sign in") << false << false << QString::fromUtf8("登录") << "Sign in" << "Sign in";
        QTest::newRow("cloud") << false << true << QString::fromUtf8("使用云账号登录")
                               << "Sign in with your cloud account" << "Sign in";
    }

    // A language switched while the dialog is open (in this process or
    // another of the board's) changes its texts at once, in its own mode.
    void dialogFollowsTheLanguage()
    {
        QFETCH(bool, firstProfile);
        QFETCH(bool, cloud);
        QFETCH(QString, chineseTitle);
        QFETCH(QString, englishTitle);
        QFETCH(QString, englishButton);
        LmLoginImpl login; // installs the sign-in texts of the board's language
        // No sign-in function is given, as this test never presses the button and compares texts
        // alone.
        LmLoginDialog dialog(firstProfile, QString(), false, nullptr);
        if (cloud)
            dialog.setCloud();
        dialog.show();
        auto* title = dialog.findChild<QLabel*>(QStringLiteral("loginTitle"));
        auto* signIn = dialog.findChild<QPushButton*>(QStringLiteral("loginSignIn"));
        // findChild() gives null for a name it does not know; stopping here keeps the next lines
        // from using such a pointer.
        QVERIFY(title && signIn);
        QCOMPARE(title->text(), chineseTitle);
        // Remembered rather than spelled out, to compare it after the way back from English.
        const QString chineseButton = signIn->text();

        LmMainController* c = LmMainController::getInstance();
        c->switchLanguage(QStringLiteral("CN"), QStringLiteral("EN"));
        // The change may arrive through the event loop, so this waits and tries again for a while.
        // Once the title has changed, the other texts are compared at once.
        QTRY_COMPARE(title->text(), englishTitle);
        QCOMPARE(signIn->text(), englishButton);
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("loginCancel"))->text(), QStringLiteral("Cancel"));
        // A cloud sign-in offers no start options, so the box is hidden in exactly that mode. Both
        // other modes must show it.
        QCOMPARE(dialog.findChild<QCheckBox*>(QStringLiteral("loginKeep"))->isHidden(), cloud);

        // Also puts the language back for the tests that follow, which expect Chinese texts.
        c->switchLanguage(QStringLiteral("EN"), QStringLiteral("CN"));
        QTRY_COMPARE(title->text(), chineseTitle);
        QCOMPARE(signIn->text(), chineseButton);
    }

    // The dialog as the teacher sees it, for a reviewer.
    void dialogPicture()
    {
        makeProfile(false, true);
        // Drops the picture an earlier test may have left. Otherwise the old one would be saved,
        // as the provider grabs the dialog only while the picture is null.
        m_answers.picture = QImage();
        // The cancel closes the dialog, but the picture and the title are taken before it is
        // pressed.
        m_answers.typing = {Typed{QString(), QString(), false, false, true}};
        LmLoginImpl login;
        login.checkLogin();
        QVERIFY(!m_answers.picture.isNull());
        QCOMPARE(m_answers.title, QString::fromUtf8("登录"));
        // QImage::save() does not create folders, so this one has to exist first.
        QDir().mkpath(LmTestPaths::testBuildDir("/renders"));
        QVERIFY(m_answers.picture.save(LmTestPaths::testBuildDir("/renders/login_dialog.png")));
    }
};

// Creates the QApplication for the dialogs. The moc output is included below because the test
// class with Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(tst_LmLogin)
#include "tst_lmlogin.moc"
