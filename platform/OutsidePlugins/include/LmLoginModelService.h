#ifndef LMLOGINMODELSERVICE_H
#define LMLOGINMODELSERVICE_H

#include "LmBus.h"

#include <QObject>
#include <QString>

// The login plug-in's service, "org.lm.service.board.LmLoginModelService".
class LmLoginModelService
{
public:
    // Login states as the main program treats them.
    enum LoginState { LoginGoOn = 0, LoginStartPrepare = 1, LoginNotSignedIn = 2 };

    virtual ~LmLoginModelService() {}
    // 2: nobody is signed in; 1: go on and open a prepare process beside the
    // tab process; anything else: go on.
    virtual int checkLogin() = 0;
    virtual QString userName() const = 0;
    virtual QString token() const = 0;

    virtual bool isSignedIn() const = 0;
    // Signs the user in; false with the reason in message.
    virtual bool signIn(const QString& user, const QString& password, QString& message) = 0;
    virtual void signOut() = 0;
};

Q_DECLARE_INTERFACE(LmLoginModelService, LmLoginModelService_iid)

#endif // LMLOGINMODELSERVICE_H
