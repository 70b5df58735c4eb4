/*
 * Uploads one file at a time per call and makes the asynchronous network reply look synchronous to
 * the caller. uploadFile() checks the address, posts the file, then waits in a local event loop
 * until the reply finishes, is cancelled or runs out of time. m_running maps the file path to its
 * reply, which is how cancelUpload(), the destructor and the check for a repeated upload find it.
 */
#include "LmUploadImpl.h"
#include "LmCloudNetwork.h"

#include "LmCloudRequest.h"
#include "LmDialogHelper.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

LmUploadImpl::LmUploadImpl(QObject* parent) : QObject(parent), m_network(new LmCloudNetwork(this))
{
}

LmUploadImpl::~LmUploadImpl()
{
    for (const QPointer<QNetworkReply>& reply : qAsConst(m_running)) {
        if (reply)
            reply->abort();
    }
}

QUrl LmUploadImpl::cloudBase()
{
    const QString base = qApp ? qApp->property(LmBus::AppProperty::ApiBase).toString().trimmed() : QString();
    if (base.isEmpty())
        return QUrl();
    QUrl url(base);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return url;
}

QUrl LmUploadImpl::uploadUrl()
{
    // Only https, or http to a loopback address: the token goes along.
    return LmCloudRequest::address(LmCloudRequest::uploadPath());
}

bool LmUploadImpl::isUploadAvailable()
{
    return uploadUrl().isValid();
}

bool LmUploadImpl::uploadFile(const QString& file, QString& message)
{
    const QUrl url = uploadUrl();
    if (!url.isValid()) {
        message = tr("No cloud address is configured; nothing was uploaded.");
        qWarning() << "LmUploadImpl:" << message;
        return false;
    }
    // An entry whose reply has been deleted reads as null and does not block a new upload.
    if (m_running.contains(file) && m_running.value(file)) {
        message = tr("This file is being uploaded already.");
        return false;
    }
    QString reason;
    QNetworkReply* reply = LmCloudRequest::postFiles(m_network, LmCloudRequest::uploadPath(), {file}, "file",
                                                     "application/octet-stream", 0, &reason);
    if (!reply) {
        message = reason;
        return false;
    }
    m_running.insert(file, reply);

    // Events go on being handled during the wait, so cancelUpload() or another uploadFile() can be
    // called before this one returns.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    connect(&timer, &QTimer::timeout, &loop, [&]() {
        // Set before abort(), which can emit finished at once; the flag tells a timeout from a
        // cancel after the loop.
        timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(m_timeout);
    // A reply that is already finished does not signal again, so nothing would quit the loop.
    if (!reply->isFinished())
        loop.exec();
    m_running.remove(file);

    bool ok = false;
    if (timedOut) {
        message = tr("The upload took too long.");
    } else {
        ok = LmCloudRequest::readReply(reply, 0, nullptr, &message);
        // The timeout took the branch above, so an aborted reply here was ended by some other
        // call, such as cancelUpload().
        if (!ok && reply->error() == QNetworkReply::OperationCanceledError)
            message = tr("The upload was cancelled.");
    }
    reply->deleteLater();
    if (!ok)
        qWarning() << "LmUploadImpl: upload of" << file << "failed:" << message;
    return ok;
}

void LmUploadImpl::cancelUpload(const QString& file)
{
    const QPointer<QNetworkReply> reply = m_running.value(file);
    if (reply)
        reply->abort();
}

void LmUploadImpl::openCloud()
{
    const QUrl base = cloudBase();
    if (!base.isValid()) {
        qWarning() << "LmUploadImpl: no cloud address is configured";
        return;
    }
    LmDialogHelper::openUrl(base);
}
