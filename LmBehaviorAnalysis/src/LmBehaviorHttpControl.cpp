#include "LmBehaviorHttpControl.h"

#include "LmBehaviorLog.h"
#include "LmCloudNetwork.h"

#include <LmReplyGuard.h>

#include <LmBus.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QUrl>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace {
const char kUploadPath[] = "/basic/oss/oss/simple/upload";
const char kEvaluationSharePath[] = "/basic/share/hero/class/evaluation/info";
const char kAttendanceSharePath[] = "/basic/share/hero/class/attendance/info";
} // namespace

class LmBehaviorHttpControlPrivate
{
public:
    LmBehaviorHttpControl* q = nullptr;
    QString apiBaseUrl;
    QJsonObject shareJson;
    int timeoutMs = 30000;
    // One manager for every request of this client.
    QNetworkAccessManager* network = nullptr;

    // The request for base + path with the common headers; false (and the
    // reason logged) when the base is no http or https address, so the token
    // never goes anywhere else.
    bool request(const char* path, QNetworkRequest* request) const;
    // The reply's JSON object when it says "code" 200.
    static bool succeeded(QNetworkReply* reply, QJsonObject* object, const char* what);
};

LmBehaviorHttpControl::LmBehaviorHttpControl(QObject* parent)
    : QObject(parent), d(new LmBehaviorHttpControlPrivate)
{
    d->q = this;
    d->network = new LmCloudNetwork(this);
    if (QCoreApplication::instance())
        d->apiBaseUrl = qApp->property(LmBus::AppProperty::ApiBase).toString();
}

LmBehaviorHttpControl::~LmBehaviorHttpControl() = default;

void LmBehaviorHttpControl::setTimeout(int milliseconds)
{
    d->timeoutMs = milliseconds;
}

void LmBehaviorHttpControl::setShareJson(const QJsonObject& json)
{
    d->shareJson = json;
}

bool LmBehaviorHttpControlPrivate::request(const char* path, QNetworkRequest* request) const
{
    const QUrl url(apiBaseUrl + QLatin1String(path));
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty()) {
        qCWarning(lmBehaviorLog) << "LmBehaviorHttpControl: the cloud address" << apiBaseUrl
                                 << "is no http or https address; nothing is sent";
        return false;
    }
    QNetworkRequest r(url);
    r.setRawHeader("access_token", qApp->property(LmBus::AppProperty::Token).toString().toUtf8());
    r.setRawHeader("device_type", "client");
    r.setTransferTimeout(timeoutMs);
    *request = r;
    return true;
}

bool LmBehaviorHttpControlPrivate::succeeded(QNetworkReply* reply, QJsonObject* object, const char* what)
{
    const QString guarded = LmReplyGuard::failure(reply);
    if (!guarded.isEmpty()) {
        qCWarning(lmBehaviorLog) << what << guarded;
        return false;
    }
    const QByteArray body = reply->readAll();
    // Only the size: the answer may name pupils.
    qCDebug(lmBehaviorLog) << what << reply->error() << reply->errorString() << body.size() << "bytes";
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    const QJsonValue code = doc.object().value(QStringLiteral("code"));
    if (!doc.isObject() || !code.isDouble() || code.toDouble() != 200)
        return false;
    *object = doc.object();
    return true;
}

void LmBehaviorHttpControl::uploadFiles(const QList<QString>& files)
{
    QNetworkRequest request;
    if (!d->request(kUploadPath, &request)) {
        QMetaObject::invokeMethod(this, [this]() { emit signalUploadFilesInfo(false, QJsonArray()); },
                                  Qt::QueuedConnection);
        return;
    }
    auto* multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const QString& path : files) {
        auto* file = new QFile(path, multiPart);
        if (!file->open(QIODevice::ReadOnly)) {
            delete file;
            continue;
        }
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("image/png"));
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"files\"; filename=\"%1\"").arg(QFileInfo(path).fileName()));
        part.setBodyDevice(file);
        multiPart->append(part);
    }
    qCDebug(lmBehaviorLog) << "LmBehaviorHttpControl::uploadFiles" << files.size() << "pictures to"
                           << request.url().toString(QUrl::RemoveQuery);
    QNetworkReply* reply = d->network->post(request, multiPart);
    multiPart->setParent(reply);
    LmReplyGuard::watch(reply, LmReplyGuard::Upload);
    connect(reply, &QNetworkReply::finished, this, [this, reply]() {
        reply->deleteLater();
        QJsonObject object;
        if (d->succeeded(reply, &object, "-----web return:"))
            emit signalUploadFilesInfo(true, object.value(QStringLiteral("data")).toArray());
        else
            emit signalUploadFilesInfo(false, QJsonArray());
    });
}

void LmBehaviorHttpControl::getQRCode(const int& type)
{
    QNetworkRequest request;
    if (!d->request(type == 1 ? kAttendanceSharePath : kEvaluationSharePath, &request)) {
        QMetaObject::invokeMethod(this, [this]() { emit signalGetQRCodeInfo(false, QString()); },
                                  Qt::QueuedConnection);
        return;
    }
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    const QByteArray body = QJsonDocument(d->shareJson).toJson(QJsonDocument::Compact);
    // The share body holds the pupils' records: its size goes to the log, never its text.
    qCDebug(lmBehaviorLog) << "LmBehaviorHttpControl::getQRCode" << body.size() << "bytes to"
                           << request.url().toString(QUrl::RemoveQuery);
    QNetworkReply* reply = d->network->post(request, body);
    LmReplyGuard::watch(reply, LmReplyGuard::Answer);
    connect(reply, &QNetworkReply::finished, this, [this, reply]() {
        reply->deleteLater();
        QJsonObject object;
        if (d->succeeded(reply, &object, "------web return:"))
            emit signalGetQRCodeInfo(true, object.value(QStringLiteral("data")).toString());
        else
            emit signalGetQRCodeInfo(false, QString());
    });
}
