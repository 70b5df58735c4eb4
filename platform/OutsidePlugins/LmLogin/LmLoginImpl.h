#ifndef LMLOGINIMPL_H
#define LMLOGINIMPL_H

#include "LmLoginModelService.h"

#include <QObject>
#include <QPointer>
#include <QString>

// The login service of the start window. Signing in checks the local teacher
// profile (LmLoginProfile). checkLogin():
// - no profile on this computer: nobody has to sign in, go on (0);
// - a kept sign-in, or the sign-in dialog answered: 1 when the profile opens
//   the preparation board after signing in, else 0;
// - the dialog cancelled: 2 (the start window ends).
// The controller's account requests (switchAccount here, autoLogin) sign in
// with the name and password they carry; the first one creates the profile.
//
// A feature that needs the cloud (askSignIn) signs in with the cloud account
// when the cloud's address "apiBase" is set: the account and password go as
// JSON {"account", "password"} to "apiBase" + cloudLoginPath(), and a reply
// {"code": 0, "data": {"token", "name", "id"}} gives the application property
// "token" that every cloud request carries (and "userName", "uuid" for the
// cloud's pages). The token lives only in memory
// (never written, never logged) and goes with signOut().
class LmMainController;
class QNetworkReply;

class LmLoginImpl : public QObject, public LmLoginModelService
{
    Q_OBJECT
    Q_INTERFACES(LmLoginModelService)
public:
    explicit LmLoginImpl(QObject* parent = nullptr);
    ~LmLoginImpl() override;

    int checkLogin() override;
    QString userName() const override;
    QString token() const override;
    bool isSignedIn() const override;
    bool signIn(const QString& user, const QString& password, QString& message) override;
    void signOut() override;
    // Asks the teacher to sign in unless signed in already: 0 when he is.
    int askSignIn();
    // The cloud's sign-in, as above; false with the reason. The window stays
    // responsive while it waits (within the guard's deadline), and
    // cancelCloudSignIn() ends the wait.
    bool cloudSignIn(const QString& account, const QString& password, QString& message);
    void cancelCloudSignIn();
    bool isSigningIn() const { return !m_signInReply.isNull(); }
    static QString cloudLoginPath();

signals:
    void sigSignedIn(const QString& user);
    void sigSignedOut();

private:
    void slotAccountRequest(const QString& user, const QString& password);

    QPointer<LmMainController> m_controller;

    QString m_user;
    QPointer<QNetworkReply> m_signInReply;
    // The time a cloud sign-in may take.
    static constexpr int kCloudTimeoutMs = 15000;
};

#endif // LMLOGINIMPL_H
