#ifndef LMCLOUDREQUEST_H
#define LMCLOUDREQUEST_H

#include "LmCloudBaseGlobal.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QUrl>

class QHttpMultiPart;
class LmCloudNetwork;
class QNetworkReply;
class QNetworkRequest;

// The request code every call to the cloud service shares.
//
// The service's address is the application property "apiBase". A call only
// goes to an https address, or to plain http on a loopback address (a test
// server or a local relay); the signed-in user's "token" travels as a bearer
// header and is never logged. Every request goes through an LmCloudNetwork.
class LMCLOUDBASE_EXPORT LmCloudRequest
{
public:
    // "apiBase" + path, or an empty URL with the reason when no address, or
    // no safe one, is configured.
    static QUrl address(const QString& path, QString* reason = nullptr);
    // http(s) on a host; plain http only on a loopback address.
    static bool isSafeAddress(const QUrl& url);
    // A link that may be handed on (shown, encoded): http or https with a host.
    static bool isWebLink(const QString& link);

    // A request to url with the sign-in header and a transfer time-out (ms,
    // 0 for none); sent through an LmCloudNetwork, which keeps its redirects
    // within the origin.
    static QNetworkRequest request(const QUrl& url, int timeoutMsecs);
    // A form-data body with one part per file, each named field and of the
    // given type, the files streamed from disk. Null with the reason when a
    // file cannot be read.
    static QHttpMultiPart* multipart(const QStringList& files, const QByteArray& field,
                                     const QByteArray& contentType, QString* reason = nullptr);
    // Posts the files as one multipart request; the body goes with the reply,
    // which LmReplyGuard watches as an upload.
    // Null with the reason when the address or a file is not usable.
    static QNetworkReply* postFiles(LmCloudNetwork* network, const QString& path,
                                    const QStringList& files, const QByteArray& field,
                                    const QByteArray& contentType, int timeoutMsecs,
                                    QString* reason = nullptr);

    // Reads a finished reply as the service answers (a reply the guard ended
    // fails with the guard's reason): HTTP success and a JSON
    // object whose "code" is okCode. True with its "data"; false with the
    // reason (the service's "msg" when it gives one).
    static bool readReply(QNetworkReply* reply, int okCode, QJsonValue* data, QString* reason);

    // The share request of the board: the page pictures as "files" parts to
    // "apiBase" + sharePath(); the link of a good reply, or empty with the
    // reason (a link that is not http(s) is no link).
    static QString sharePath();
    static QString shareLink(QNetworkReply* reply, QString* reason = nullptr);
    // The upload request of saved files: one "file" part to "apiBase" +
    // uploadPath(), answered with "code" 0.
    static QString uploadPath();

    // A file name as it may stand in a quoted header parameter.
    static QByteArray headerFileName(const QString& file);
};

#endif // LMCLOUDREQUEST_H
