#include "LmUploadImpl.h"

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

namespace {
// A file name as it may stand in a quoted header parameter.
QByteArray headerFileName(const QString& file)
{
    QString name = QFileInfo(file).fileName();
    name.remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char('\\'));
    return name.toUtf8();
}
}

LmUploadImpl::LmUploadImpl(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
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
    QUrl url = cloudBase();
    if (!url.isValid())
        return QUrl();
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/courseware/upload"));
    return url;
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
    if (m_running.contains(file) && m_running.value(file)) {
        message = tr("This file is being uploaded already.");
        return false;
    }
    auto* in = new QFile(file);
    if (!QFileInfo(file).isFile() || !in->open(QIODevice::ReadOnly)) {
        message = tr("The file cannot be read: %1").arg(file);
        delete in;
        return false;
    }
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QByteArray("form-data; name=\"file\"; filename=\"") + headerFileName(file) + '"');
    part.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    part.setBodyDevice(in);
    in->setParent(multi);
    multi->append(part);

    QNetworkRequest request(url);
    const QString token = qApp ? qApp->property(LmBus::AppProperty::Token).toString() : QString();
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = m_network->post(request, multi);
    multi->setParent(reply);
    m_running.insert(file, reply);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    connect(&timer, &QTimer::timeout, &loop, [&]() {
        timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(m_timeout);
    if (!reply->isFinished())
        loop.exec();
    m_running.remove(file);

    bool ok = false;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (timedOut) {
        message = tr("The upload took too long.");
    } else if (reply->error() == QNetworkReply::OperationCanceledError) {
        message = tr("The upload was cancelled.");
    } else if (reply->error() != QNetworkReply::NoError) {
        message = tr("The upload failed: %1").arg(reply->errorString());
    } else if (status < 200 || status > 299) {
        message = tr("The cloud answered with status %1.").arg(status);
    } else {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll(), &error);
        const QJsonObject object = doc.object();
        if (error.error != QJsonParseError::NoError || !doc.isObject() || !object.contains(QStringLiteral("code"))) {
            message = tr("The cloud's answer cannot be read.");
        } else if (object.value(QStringLiteral("code")).toInt(-1) != 0) {
            message = object.value(QStringLiteral("msg")).toString();
            if (message.isEmpty())
                message = tr("The cloud refused the upload.");
        } else {
            message = object.value(QStringLiteral("msg")).toString();
            ok = true;
        }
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
