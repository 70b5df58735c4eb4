/*
 * Signs the teacher in, either against the profile on this computer or with a cloud account, and
 * tells the rest of the program through signals and application properties. checkLogin() decides
 * at the start, askSignIn() when a feature needs it; both open LmLoginDialog and pass signIn() or
 * cloudSignIn() as its check. A non-empty m_user means signed in, while the cloud token is kept
 * apart as an application property. A local sign-in therefore sets m_user without giving a token.
 * signOut() clears both.
 */
#include "LmLoginImpl.h"

#include "LmLoginDialog.h"
#include "LmLoginProfile.h"

#include "LmBus.h"
#include "LmCloudNetwork.h"
#include "LmCloudRequest.h"
#include "LmReplyGuard.h"
#include "LmMainController.h"

#include <QApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

Q_LOGGING_CATEGORY(lmLoginLog, "lm.login")

LmLoginImpl::LmLoginImpl(QObject* parent) : QObject(parent)
{
    LmMainController* c = LmMainController::getInstance();
    // The sign-in texts in the board's language (the controller installs a
    // translation once, however many services are made).
    c->installTranslator(QStringLiteral(":/trans/LmLogin_") +
                         c->getSettingsValue(QStringLiteral("system"), QStringLiteral("language"), QStringLiteral("CN"))
                             .toString());
    // A language switched later (in this process or another) swaps it.
    connect(c, &LmMainController::sigLanguageSwitched, this, [c](const QString& from, const QString& to) {
        c->updateTranslator(QStringLiteral(":/trans/LmLogin_") + from, QStringLiteral(":/trans/LmLogin_") + to);
    });
    connect(c, &LmMainController::sigSwitchAccount, this,
            [this](const QString& user, const QString& password, bool local) {
                // A switch request not marked local is left alone here; only local ones are
                // answered from the profile.
                if (local)
                    slotAccountRequest(user, password);
            });
    connect(c, &LmMainController::sigAutoLogin, this, &LmLoginImpl::slotAccountRequest);
    // The controller's sign-in question (a feature that needs a signed-in
    // teacher) is answered here while this service lives.
    m_controller = c;
    // The function captures this, so the destructor has to take it back.
    c->setLoginAsker([this] { return askSignIn(); });
}

LmLoginImpl::~LmLoginImpl()
{
    // The controller may be gone first, in which case the QPointer is null. Otherwise an empty
    // function replaces the one that refers to this object.
    if (m_controller)
        m_controller->setLoginAsker({});
}

int LmLoginImpl::askSignIn()
{
    // A valid login address is what selects cloud mode for the whole question: the test below, the
    // wording and the check all follow it.
    const bool cloud = LmCloudRequest::address(cloudLoginPath()).isValid();
    // In cloud mode the token counts, not m_user: a teacher signed in only with the local profile
    // is still asked.
    if (cloud ? !token().isEmpty() : isSignedIn())
        return LoginGoOn;
    LmLoginProfile profile;
    // The wording for creating a profile is wanted only without a cloud and without a profile.
    LmLoginDialog dialog(!cloud && !profile.exists(), profile.user(), profile.startPrepare(),
                         [this, cloud](const QString& user, const QString& password, QString& message) {
                             return cloud ? cloudSignIn(user, password, message) : signIn(user, password, message);
                         });
    if (cloud) {
        dialog.setCloud();
        dialog.setCancelCheck([this] { cancelCloudSignIn(); });
    }
    dialog.adoptParent(LmMainController::getInstance()->scenarioWindow());
    // exec() runs an event loop, so the sign-in state is looked at again after it and not taken
    // from the dialog's result alone.
    if (dialog.exec() != QDialog::Accepted || !isSignedIn()) {
        qCInfo(lmLoginLog) << "sign-in for a feature cancelled";
        return LoginNotSignedIn;
    }
    return LoginGoOn;
}

int LmLoginImpl::checkLogin()
{
    LmLoginProfile profile;
    if (!isSignedIn()) {
        // Without a profile nobody is signed in afterwards either: m_user stays empty although the
        // answer is to go on.
        if (!profile.exists()) {
            qCInfo(lmLoginLog) << "no teacher profile on this computer: nobody signs in";
            return LoginGoOn;
        }
        // The stored choice replaces the dialog: the name comes from the profile and no password
        // is asked for.
        if (profile.keepSignedIn()) {
            m_user = profile.user();
            qCInfo(lmLoginLog) << "signed in (kept):" << m_user;
            emit sigSignedIn(m_user);
        } else {
            LmLoginDialog dialog(false, profile.user(), profile.startPrepare(),
                                 [this](const QString& user, const QString& password, QString& message) {
                                     return signIn(user, password, message);
                                 });
            dialog.adoptParent(LmMainController::getInstance()->scenarioWindow());
            if (dialog.exec() != QDialog::Accepted || !isSignedIn()) {
                qCInfo(lmLoginLog) << "sign-in cancelled";
                return LoginNotSignedIn;
            }
            // signIn() worked on a profile object of its own, so the choices are written through a
            // fresh one. Copying it back makes the return below follow the box just ticked, not
            // the value read before the dialog.
            LmLoginProfile signedIn;
            signedIn.setKeepSignedIn(dialog.keepSignedIn());
            signedIn.setStartPrepare(dialog.startPrepare());
            profile = signedIn;
        }
    }
    return profile.startPrepare() ? LoginStartPrepare : LoginGoOn;
}

QString LmLoginImpl::userName() const
{
    return m_user;
}

QString LmLoginImpl::token() const
{
    // qApp is null once the application object is gone; the token then reads as empty.
    return qApp ? qApp->property(LmBus::AppProperty::Token).toString() : QString();
}

QString LmLoginImpl::cloudLoginPath()
{
    return QStringLiteral("/auth/login");
}

bool LmLoginImpl::cloudSignIn(const QString& account, const QString& password, QString& message)
{
    const QUrl url = LmCloudRequest::address(cloudLoginPath(), &message);
    if (!url.isValid())
        return false;
    // Only the account is trimmed. Blanks in a password may be meant, so it is sent as typed.
    if (account.trimmed().isEmpty() || password.isEmpty()) {
        message = tr("Enter the account and the password.");
        return false;
    }
    LmCloudNetwork network;
    QNetworkRequest request = LmCloudRequest::request(url, kCloudTimeoutMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    const QJsonObject body{{QStringLiteral("account"), account.trimmed()}, {QStringLiteral("password"), password}};
    // There is one m_signInReply, and it is what cancelCloudSignIn() aborts. A second request
    // started from the event loop below would overwrite it, so it is turned away.
    if (m_signInReply) {
        message = tr("A sign-in is already under way.");
        return false;
    }
    QNetworkReply* reply = network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    LmReplyGuard::watch(reply, LmReplyGuard::Answer);
    m_signInReply = reply;
    // The window goes on answering (its cancel ends the wait); the guard's
    // deadline ends a cloud that never answers.
    QEventLoop wait;
    // Connected before the test for a finished reply. The test is needed because a reply that has
    // already finished would not send the signal again, and the loop would never quit.
    connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    if (!reply->isFinished())
        wait.exec();
    // From here on isSigningIn() is false and a late cancel does nothing; the local pointer still
    // holds the reply.
    m_signInReply = nullptr;
    QJsonValue data;
    // An aborted reply finishes like a failed one; this mark tells a cancel from an error. It has
    // to be read before the reply is deleted.
    const bool cancelled = reply->property("lmSignInCancelled").toBool();
    // readReply() is skipped after a cancel, so its error text does not get in the way of the
    // message set next.
    const bool answered = !cancelled && LmCloudRequest::readReply(reply, 0, &data, &message);
    if (cancelled)
        message = tr("The sign-in was cancelled.");
    delete reply;
    const QJsonObject user = data.toObject();
    const QString cloudToken = user.value(QStringLiteral("token")).toString();
    // A reply that reads well but carries no token is refused too, with a text of its own. Nothing
    // has been stored up to here, so a refusal leaves an earlier sign-in as it was.
    if (!answered || cloudToken.isEmpty()) {
        if (answered)
            message = tr("The cloud did not sign you in.");
        qCInfo(lmLoginLog) << "cloud sign-in refused:" << message;
        return false;
    }
    qApp->setProperty(LmBus::AppProperty::Token, cloudToken);
    const QString name = user.value(QStringLiteral("name")).toString().trimmed();
    // The account was checked to be non-empty, so m_user is never empty after a cloud sign-in,
    // even when the cloud sends no name.
    m_user = name.isEmpty() ? account.trimmed() : name;
    // Who is signed in, for the cloud's pages (the id as text, whether the
    // cloud gives a string or a number).
    const QJsonValue id = user.value(QStringLiteral("id"));
    qApp->setProperty(LmBus::AppProperty::UserName, m_user);
    // Going through a whole number keeps the digits: 12345678 gives "12345678", where formatting
    // the double by default would give "1.23457e+07". A missing id gives an empty text.
    qApp->setProperty(LmBus::AppProperty::UserId,
                      id.isDouble() ? QString::number(id.toVariant().toLongLong()) : id.toString());
    message.clear();
    qCInfo(lmLoginLog) << "signed in with the cloud account:" << m_user;
    emit sigSignedIn(m_user);
    return true;
}

void LmLoginImpl::cancelCloudSignIn()
{
    if (!m_signInReply)
        return;
    // Marked before the abort, because abort() makes the reply finish and cloudSignIn() looks for
    // the mark once its wait ends.
    m_signInReply->setProperty("lmSignInCancelled", true);
    m_signInReply->abort();
}

bool LmLoginImpl::isSignedIn() const
{
    return !m_user.isEmpty();
}

bool LmLoginImpl::signIn(const QString& user, const QString& password, QString& message)
{
    LmLoginProfile profile;
    // With no profile yet, the given name and password become the profile, so the first sign-in
    // succeeds unless create() refuses them and says why.
    if (!profile.exists()) {
        if (!profile.create(user, password, message)) {
            qCInfo(lmLoginLog) << "no profile created:" << message;
            return false;
        }
        qCInfo(lmLoginLog) << "teacher profile created for" << profile.user();
    } else if (!profile.matches(user, password)) {
        message = tr("The name or the password is wrong.");
        qCInfo(lmLoginLog) << "sign-in refused";
        return false;
    }
    // The name is taken from the profile, not from what was typed.
    m_user = profile.user();
    message.clear();
    qCInfo(lmLoginLog) << "signed in:" << m_user;
    emit sigSignedIn(m_user);
    return true;
}

void LmLoginImpl::signOut()
{
    // The kept sign-in is dropped first and even when nobody is signed in; otherwise the next
    // checkLogin() would sign the teacher in again without asking.
    LmLoginProfile profile;
    if (profile.exists())
        profile.setKeepSignedIn(false);
    if (qApp) {
        // Setting an invalid QVariant removes a dynamic property, so token() reads as empty
        // afterwards.
        for (const char* property : {LmBus::AppProperty::Token, LmBus::AppProperty::UserName, LmBus::AppProperty::UserId})
            qApp->setProperty(property, QVariant());
    }
    // The cleanup above has run in either case; the signal is sent only when somebody was really
    // signed in.
    if (m_user.isEmpty())
        return;
    qCInfo(lmLoginLog) << "signed out:" << m_user;
    m_user.clear();
    emit sigSignedOut();
}

void LmLoginImpl::slotAccountRequest(const QString& user, const QString& password)
{
    QString message;
    // These requests come from the controller with no sign-in dialog to show a refusal in, so the
    // reason appears as a toast.
    if (!signIn(user, password, message))
        LmMainController::getInstance()->showToast(message, 3000);
}
