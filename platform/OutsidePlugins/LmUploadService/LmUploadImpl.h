#ifndef LMUPLOADIMPL_H
#define LMUPLOADIMPL_H

#include "LmUploadService.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>

class LmCloudNetwork;
class QNetworkReply;

// Uploads a file to the cloud address of the application (property
// "apiBase") as "multipart/form-data" with a POST to <apiBase>/courseware/upload.
// The answer must be a JSON object with "code" 0; anything else fails and
// the message says why. The signed-in user's "token" goes along as a bearer
// header and is never logged.
class LmUploadImpl : public QObject, public LmUploadService
{
    Q_OBJECT
    Q_INTERFACES(LmUploadService)
public:
    explicit LmUploadImpl(QObject* parent = nullptr);
    ~LmUploadImpl() override;

    bool isUploadAvailable() override;
    bool uploadFile(const QString& file, QString& message) override;
    void cancelUpload(const QString& file) override;
    void openCloud() override;

    // The upload address, invalid when none (or no http/https one) is configured.
    static QUrl uploadUrl();
    static QUrl cloudBase();
    // Milliseconds an upload may take in all (default 60 s).
    void setTimeout(int msecs) { m_timeout = msecs; }

private:
    LmCloudNetwork* m_network;
    QHash<QString, QPointer<QNetworkReply>> m_running;
    int m_timeout = 60000;
};

#endif // LMUPLOADIMPL_H
