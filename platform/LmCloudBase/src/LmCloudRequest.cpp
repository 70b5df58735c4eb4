/*
 * Builds the calls to the cloud and reads their answers. postFiles() goes from address() through
 * multipart() and request() to the post, then sets the guard on the reply; once that reply has
 * finished, readReply() judges it, and shareLink() builds on readReply(). No state is kept here:
 * address and token are read from the application's properties on each call, so a change counts
 * from the next request. Failures come back as an empty, null or false result, with a text in the
 * optional reason.
 */
#include "LmCloudRequest.h"

#include "LmBus.h"
#include "LmCloudNetwork.h"
#include "LmReplyGuard.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // Only a numeric address is parsed and no name is looked up, so a host name that merely
    // resolves to a loopback address does not count.
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}
} // namespace

bool LmCloudRequest::isSafeAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopbackHost(url.host())));
}

bool LmCloudRequest::isWebLink(const QString& link)
{
    // Strict mode refuses a malformed link instead of repairing it. Text without a scheme has no
    // host and fails too.
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

QUrl LmCloudRequest::address(const QString& path, QString* reason)
{
    const QString base = qApp ? qApp->property(LmBus::AppProperty::ApiBase).toString().trimmed() : QString();
    if (base.isEmpty()) {
        if (reason)
            *reason = QCoreApplication::translate("LmCloudRequest", "No cloud address is configured.");
        return QUrl();
    }
    QString joined = base;
    // The path is appended as plain text and has to begin with a slash. A base ending in "/api//"
    // and "/courseware/upload" give "/api/courseware/upload".
    while (joined.endsWith(QLatin1Char('/')))
        joined.chop(1);
    const QUrl url(joined + path, QUrl::TolerantMode);
    // Checked after joining, so the test covers the very URL that will be requested.
    if (!isSafeAddress(url)) {
        if (reason)
            *reason = QCoreApplication::translate("LmCloudRequest", "The cloud address is not a secure address.");
        return QUrl();
    }
    return url;
}

QNetworkRequest LmCloudRequest::request(const QUrl& url, int timeoutMsecs)
{
    QNetworkRequest request(url);
    // When this time-out strikes, Qt aborts the reply, which readReply() then reports as cancelled
    // or too slow.
    if (timeoutMsecs > 0)
        request.setTransferTimeout(timeoutMsecs);
    const QString token = qApp ? qApp->property(LmBus::AppProperty::Token).toString() : QString();
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    return request;
}

QByteArray LmCloudRequest::headerFileName(const QString& file)
{
    QString name = QFileInfo(file).fileName();
    // These characters could end the quoted parameter or start a new header line. A file named
    // a"b.pdf is sent as ab.pdf.
    name.remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char('\\'));
    return name.toUtf8();
}

QHttpMultiPart* LmCloudRequest::multipart(const QStringList& files, const QByteArray& field,
                                          const QByteArray& contentType, QString* reason)
{
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const QString& path : files) {
        // Owned by the multipart, since setBodyDevice() does not take the device over. Deleting
        // multi on a failure thus also closes the files opened before.
        auto* file = new QFile(path, multi);
        if (!QFileInfo(path).isFile() || !file->open(QIODevice::ReadOnly)) {
            if (reason)
                *reason = QCoreApplication::translate("LmCloudRequest", "The file cannot be read: %1").arg(path);
            delete multi;
            return nullptr;
        }
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentTypeHeader, QString::fromLatin1(contentType));
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArray("form-data; name=\"") + field + "\"; filename=\"" + headerFileName(path) + '"');
        part.setBodyDevice(file);
        multi->append(part);
    }
    return multi;
}

QNetworkReply* LmCloudRequest::postFiles(LmCloudNetwork* network, const QString& path,
                                         const QStringList& files, const QByteArray& field,
                                         const QByteArray& contentType, int timeoutMsecs, QString* reason)
{
    const QUrl url = address(path, reason);
    if (url.isEmpty() || !network)
        return nullptr;
    QHttpMultiPart* multi = multipart(files, field, contentType, reason);
    if (!multi)
        return nullptr;
    QNetworkReply* reply = network->post(request(url, timeoutMsecs), multi);
    // The body is read from disk while it is sent, so it has to live as long as the reply.
    // Deleting the reply frees it and closes the files.
    multi->setParent(reply);
    LmReplyGuard::watch(reply, LmReplyGuard::Upload);
    return reply;
}

bool LmCloudRequest::readReply(QNetworkReply* reply, int okCode, QJsonValue* data, QString* reason)
{
    auto fail = [reason](const QString& text) {
        if (reason)
            *reason = text;
        return false;
    };
    if (!reply)
        return fail(QCoreApplication::translate("LmCloudRequest", "No request was sent."));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The order of the tests matters. A refused redirect and a guard's abort also end as
    // OperationCanceledError, so they are asked for first; otherwise the general cancel text would
    // hide the real reason. The guard can also fail a reply that finished without a network error.
    if (LmCloudNetwork::redirectRefused(reply))
        return fail(QCoreApplication::translate("LmCloudRequest",
                                                "The cloud sent the request on to another address; it was not followed."));
    const QString guarded = LmReplyGuard::failure(reply);
    if (!guarded.isEmpty())
        return fail(guarded);
    if (reply->error() == QNetworkReply::OperationCanceledError)
        return fail(QCoreApplication::translate("LmCloudRequest", "The transfer was cancelled or took too long."));
    if (reply->error() != QNetworkReply::NoError)
        return fail(QCoreApplication::translate("LmCloudRequest", "The transfer failed: %1").arg(reply->errorString()));
    if (status < 200 || status > 299)
        return fail(QCoreApplication::translate("LmCloudRequest", "The cloud answered with status %1.").arg(status));
    QJsonParseError error{};
    // This takes the body out of the reply, so a reply can be read only once.
    const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll(), &error);
    const QJsonObject object = doc.object();
    // A missing "code" would read as 0 through toInt() and pass for success where okCode is 0, so
    // it has to be a number. A "code" sent as a string is refused.
    if (error.error != QJsonParseError::NoError || !doc.isObject() || !object.value(QStringLiteral("code")).isDouble())
        return fail(QCoreApplication::translate("LmCloudRequest", "The cloud's answer cannot be read."));
    if (object.value(QStringLiteral("code")).toInt() != okCode) {
        const QString message = object.value(QStringLiteral("msg")).toString();
        return fail(message.isEmpty() ? QCoreApplication::translate("LmCloudRequest", "The cloud refused the request.")
                                      : message);
    }
    if (data)
        *data = object.value(QStringLiteral("data"));
    // On success too the reason is overwritten, with the service's "msg". Callers have to go by
    // the return value, not by an empty reason.
    if (reason)
        *reason = object.value(QStringLiteral("msg")).toString();
    return true;
}

QString LmCloudRequest::sharePath()
{
    return QStringLiteral("/edu/previewWorkUp/hero/batch/share");
}

QString LmCloudRequest::uploadPath()
{
    return QStringLiteral("/courseware/upload");
}

QString LmCloudRequest::shareLink(QNetworkReply* reply, QString* reason)
{
    QJsonValue data;
    // The 200 is the "code" inside the JSON, apart from the HTTP status; uploads expect 0 there.
    if (!readReply(reply, 200, &data, reason))
        return QString();
    // Data that is not a string turns into an empty text and fails the link test.
    const QString link = data.toString().trimmed();
    if (!isWebLink(link)) {
        if (reason)
            *reason = QCoreApplication::translate("LmCloudRequest", "The cloud answered with no web link.");
        return QString();
    }
    return link;
}
