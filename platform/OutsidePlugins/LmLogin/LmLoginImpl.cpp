#include "LmLoginImpl.h"

#include "LmLoginDialog.h"
#include "LmLoginProfile.h"

#include "LmMainController.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lmLoginLog, "lm.login")

LmLoginImpl::LmLoginImpl(QObject* parent) : QObject(parent)
{
    LmMainController* c = LmMainController::getInstance();
    // The sign-in texts in the board's language (the controller installs a
    // translation once, however many services are made).
    c->installTranslator(QStringLiteral(":/trans/lmlogin_") +
                         c->getSettingsValue(QStringLiteral("system"), QStringLiteral("language"), QStringLiteral("CN"))
                             .toString());
    connect(c, &LmMainController::sigSwitchAccount, this,
            [this](const QString& user, const QString& password, bool local) {
                if (local)
                    slotAccountRequest(user, password);
            });
    connect(c, &LmMainController::sigAutoLogin, this, &LmLoginImpl::slotAccountRequest);
    // The controller's sign-in question (a feature that needs a signed-in
    // teacher) is answered here while this service lives.
    m_controller = c;
    c->setLoginAsker([this] { return askSignIn(); });
}

LmLoginImpl::~LmLoginImpl()
{
    if (m_controller)
        m_controller->setLoginAsker({});
}

int LmLoginImpl::askSignIn()
{
    if (isSignedIn())
        return LoginGoOn;
    LmLoginProfile profile;
    LmLoginDialog dialog(!profile.exists(), profile.user(), profile.startPrepare(),
                         [this](const QString& user, const QString& password, QString& message) {
                             return signIn(user, password, message);
                         });
    dialog.adoptParent(LmMainController::getInstance()->scenarioWindow());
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
        if (!profile.exists()) {
            qCInfo(lmLoginLog) << "no teacher profile on this computer: nobody signs in";
            return LoginGoOn;
        }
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
    // No cloud session exists: a local sign-in has no token to hand on.
    return QString();
}

bool LmLoginImpl::isSignedIn() const
{
    return !m_user.isEmpty();
}

bool LmLoginImpl::signIn(const QString& user, const QString& password, QString& message)
{
    LmLoginProfile profile;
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
    m_user = profile.user();
    message.clear();
    qCInfo(lmLoginLog) << "signed in:" << m_user;
    emit sigSignedIn(m_user);
    return true;
}

void LmLoginImpl::signOut()
{
    LmLoginProfile profile;
    if (profile.exists())
        profile.setKeepSignedIn(false);
    if (m_user.isEmpty())
        return;
    qCInfo(lmLoginLog) << "signed out:" << m_user;
    m_user.clear();
    emit sigSignedOut();
}

void LmLoginImpl::slotAccountRequest(const QString& user, const QString& password)
{
    QString message;
    if (!signIn(user, password, message))
        LmMainController::getInstance()->showToast(message, 3000);
}
