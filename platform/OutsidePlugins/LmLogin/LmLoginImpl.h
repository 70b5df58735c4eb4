#ifndef LMLOGINIMPL_H
#define LMLOGINIMPL_H

#include "LmLoginModelService.h"

#include <QObject>
#include <QPointer>
#include <QString>

// The login service of the start window. There is no cloud account here:
// signing in checks the local teacher profile (LmLoginProfile), and token()
// stays empty. checkLogin():
// - no profile on this computer: nobody has to sign in, go on (0);
// - a kept sign-in, or the sign-in dialog answered: 1 when the profile opens
//   the preparation board after signing in, else 0;
// - the dialog cancelled: 2 (the start window ends).
// The controller's account requests (switchAccount here, autoLogin) sign in
// with the name and password they carry; the first one creates the profile.
class LmMainController;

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

signals:
    void sigSignedIn(const QString& user);
    void sigSignedOut();

private:
    void slotAccountRequest(const QString& user, const QString& password);

    QPointer<LmMainController> m_controller;

    QString m_user;
};

#endif // LMLOGINIMPL_H
