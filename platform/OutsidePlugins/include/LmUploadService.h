#ifndef LMUPLOADSERVICE_H
#define LMUPLOADSERVICE_H

#include "LmBus.h"

#include <QObject>
#include <QString>

// Uploads saved board documents to the cloud lessons. Registered as
// "org.lm.service.board.LmUploadService".
class LmUploadService
{
public:
    virtual ~LmUploadService() {}
    virtual bool isUploadAvailable() = 0;
    virtual bool uploadFile(const QString& file, QString& message) = 0;
    virtual void cancelUpload(const QString& file) = 0;
    virtual void openCloud() = 0;
};

Q_DECLARE_INTERFACE(LmUploadService, LmUploadService_iid)

#endif // LMUPLOADSERVICE_H
