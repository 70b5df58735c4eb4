#ifndef CCLOUDFILEUPLOADER_H
#define CCLOUDFILEUPLOADER_H

#include "CCloudTransferI.h"

#include "LmCloudNetwork.h"
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

// Uploads one local file into the teacher's cloud space: one multipart
// "file" part posted to the cloud address with the sign-in header (the
// request code of LmCloudRequest). The answer must carry "code" 0.
//
// With no (safe) cloud address, or a file that cannot be read, start()
// fails at once and says why. A transfer that stays silent past the
// time-out, or is cancelled, ends Failed: nobody waits for ever.
class LMCLOUDBASE_EXPORT CCloudFileUploader : public CCloudTransferI
{
    Q_OBJECT
public:
    enum CloudDir { Personal = 1, Class = 2 };

    explicit CCloudFileUploader(QObject* parent = nullptr);
    ~CCloudFileUploader() override;

    // The file to upload, the cloud folder id it goes into ("0": the top)
    // and the kind of cloud space.
    void addTask(const QString& file, const QString& parentId, CloudDir dir);
    QString file() const { return m_file; }

    // Milliseconds the transfer may stay silent (default 60 s; 0: no limit).
    void setTimeout(int msecs) { m_timeout = msecs; }
    // The network the transfer uses (not owned; default: its own).
    void setNetwork(LmCloudNetwork* network) { m_network = network; }

    bool start() override;
    void cancel() override;

private:
    void finish();

    QString m_file;
    QString m_parentId;
    CloudDir m_dir = Personal;
    int m_timeout = 60000;
    QPointer<LmCloudNetwork> m_network;
    QPointer<QNetworkReply> m_reply;
    QTimer m_silence;
    bool m_timedOut = false;
};

#endif // CCLOUDFILEUPLOADER_H
