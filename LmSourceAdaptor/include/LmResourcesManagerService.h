#ifndef LMRESOURCESMANAGERSERVICE_H
#define LMRESOURCESMANAGERSERVICE_H

#include "LmBus.h"

#include <QObject>
#include <QString>
#include <functional>

// Copies a file put on the board into the open document's resource folder
// under its content name (MD5 digest + "." + suffix) and answers
// done(file, name) once the file is there. Registered as
// "org.lm.service.board.LmResourcesManagerService".
class LmResourcesManagerService
{
public:
    virtual ~LmResourcesManagerService() {}
    virtual void insertResource(const QString& file, std::function<void(const QString&, const QString&)> done) = 0;
};

Q_DECLARE_INTERFACE(LmResourcesManagerService, LmResourcesManagerService_iid)

#endif // LMRESOURCESMANAGERSERVICE_H
