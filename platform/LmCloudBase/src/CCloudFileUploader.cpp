/*
 * Uploads one file through LmCloudRequest and turns the finished reply into Succeeded or Failed.
 * addTask() comes before start(), and a non-null m_reply marks a transfer under way. Cancel and
 * time-out only abort the reply; finish(), run by its finished signal, sets the end state.
 */
#include "CCloudFileUploader.h"

#include "LmCloudRequest.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

CCloudFileUploader::CCloudFileUploader(QObject* parent) : CCloudTransferI(parent)
{
    m_silence.setSingleShot(true);
    connect(&m_silence, &QTimer::timeout, this, [this] {
        // Set before abort(), which runs finish() at once; finish() picks its text by this flag.
        m_timedOut = true;
        qWarning() << "CCloudFileUploader: no answer in time for task" << taskId();
        if (m_reply)
            m_reply->abort();
        else
            setState(Failed, tr("The upload took too long."));
    });
}

CCloudFileUploader::~CCloudFileUploader()
{
    if (m_reply) {
        // Disconnected first, or abort() would call finish() and signal listeners from an object
        // being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void CCloudFileUploader::addTask(const QString& file, const QString& parentId, CloudDir dir)
{
    m_file = file;
    m_parentId = parentId;
    m_dir = dir;
    setState(Waiting);
}

bool CCloudFileUploader::start()
{
    if (m_reply || isEnded())
        return false;
    if (!m_network)
        m_network = new LmCloudNetwork(this);
    QString reason;
    // Time-out 0 leaves silence to m_silence; the guard's total deadline still applies.
    QNetworkReply* reply = LmCloudRequest::postFiles(m_network, LmCloudRequest::uploadPath(), {m_file}, "file",
                                                     "application/octet-stream", 0, &reason);
    if (!reply) {
        qWarning() << "CCloudFileUploader: task" << taskId() << "cannot start:" << reason;
        setState(Failed, reason);
        return false;
    }
    m_reply = reply;
    // Progress restarts the timer, so the answer must come within m_timeout of the last progress.
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 done, qint64 total) {
        if (m_timeout > 0)
            m_silence.start(m_timeout);
        setProgress(done, total);
    });
    connect(reply, &QNetworkReply::finished, this, &CCloudFileUploader::finish);
    if (m_timeout > 0)
        m_silence.start(m_timeout);
    setState(Running);
    return true;
}

void CCloudFileUploader::cancel()
{
    if (m_reply)
        m_reply->abort();
    else
        setState(Failed, tr("The upload was cancelled."));
}

void CCloudFileUploader::finish()
{
    m_silence.stop();
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    // Cleared before setState(), so listeners find no reply in progress.
    m_reply = nullptr;
    reply->deleteLater();
    QString reason;
    const bool ok = LmCloudRequest::readReply(reply, 0, nullptr, &reason);
    if (m_timedOut)
        reason = tr("The upload took too long.");
    if (!ok)
        qWarning() << "CCloudFileUploader: task" << taskId() << "failed:" << reason;
    setState(ok ? Succeeded : Failed, ok ? QString() : reason);
}
