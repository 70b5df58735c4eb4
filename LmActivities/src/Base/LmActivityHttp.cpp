/*
 * Sends requests through one shared LmCloudNetwork and turns each outcome into a callback,
 * followed by a signal except for downloads. The service calls build their request with
 * createRequest and stop when its URL is empty; once the reply finishes, checkReply judges the
 * transport and isNewSuccess the JSON body. Sending an activity takes two requests in a row:
 * uploadFiles stores the files and yields their addresses, then registerActivity posts those
 * addresses with the activity's data. Downloads judge their reply on their own, since the body is
 * a file and not a JSON answer. Failures found before a request starts go through later, so a
 * callback never runs inside the call that was given it.
 */
#include "LmActivityHttp.h"
#include "LmCloudNetwork.h"

#include "LmActivitiesGlobal.h"

#include "LmBus.h"
#include "LmCloudRequest.h"
#include "LmReplyGuard.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QMimeDatabase>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include "LmFileKit.h"
#include <QTimer>
#include <QUrlQuery>

#include <memory>

namespace {

// The outcome text of a download whose file cannot be written; its callers
// match this text as it is spelled.
QString openFailed(const QString& savePath)
{
    return QStringLiteral("faile open file ") + savePath;
}
// Compared with the "code" field inside the JSON body, which is separate from the HTTP status: an
// answer with status 200 and code 500 is a failure.
constexpr int kOkCode = 200;

QString connectFail()
{
    return LmActivityHttp::tr("Connect server fail");
}

// Whether every file can be read; the first that cannot in *bad.
bool allReadable(const QStringList& files, QString* bad)
{
    // Each file is opened for a moment, as a permission problem may show only then; isFile turns
    // folders away. An empty list passes, so callers test for that themselves.
    for (const QString& path : files) {
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
            *bad = path;
            return false;
        }
    }
    return true;
}

QString firstArchive(const QStringList& files)
{
    // The match is on the whole path and minds case. The first hit in list order wins, and an
    // empty string means that there is none.
    for (const QString& path : files) {
        if (path.contains(QLatin1String(".zip")))
            return path;
    }
    return QString();
}
} // namespace

namespace {
QPointer<LmActivityHttp>& instancePointer()
{
    // The QPointer turns null by itself when the client is deleted, so getInstance never hands out
    // a dangling pointer.
    static QPointer<LmActivityHttp> instance;
    return instance;
}

// The client goes with the application object, before the network and the
// platform are torn down.
void dropInstance()
{
    delete instancePointer().data();
}
} // namespace

LmActivityHttp* LmActivityHttp::getInstance()
{
    // The lock covers the creation only, so that two threads cannot each make a client; it does
    // not serialise later calls on the object. The client belongs to the thread that makes the
    // first call, and its timers and reply handlers run there.
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    QPointer<LmActivityHttp>& instance = instancePointer();
    if (!instance) {
        instance = new LmActivityHttp;
        // Qt runs this routine while the application object is being destroyed.
        qAddPostRoutine(dropInstance);
    }
    return instance.data();
}

LmActivityHttp::LmActivityHttp() : m_network(new LmCloudNetwork(this))
{
}

LmActivityHttp::~LmActivityHttp() = default;

QString LmActivityHttp::uploadPath()
{
    return QStringLiteral("/gateway/basic/oss/oss/simple/upload");
}

QString LmActivityHttp::registerPath()
{
    return QStringLiteral("/gateway/basic/edu/cloud/classRoomActivities/addOrUpdateActiveFile");
}

QString LmActivityHttp::listPath()
{
    return QStringLiteral("/gateway/basic/edu/cloud/classRoomActivities/getActiveFileList");
}

QString LmActivityHttp::deletePath()
{
    return QStringLiteral("/gateway/basic/edu/cloud/classRoomActivities/delFile");
}

QByteArray LmActivityHttp::boundary()
{
    // Used twice for one upload, in the multipart body and in the request's Content-Type header;
    // the two must agree or the receiver cannot split the parts.
    return QByteArrayLiteral("--------MS7Ub7zn5OG2JI4ph4ju5hw7cw2na1");
}

void LmActivityHttp::setTimeout(int msecs)
{
    // Qt takes a transfer time-out of 0 as "no time-out", so 0 and negative values become 1 ms.
    // The new value reaches only requests built afterwards.
    m_timeout = qMax(1, msecs);
}

int LmActivityHttp::timeout() const
{
    return m_timeout;
}

bool LmActivityHttp::isConfigured(QString* reason)
{
    QString why;
    if (!LmCloudRequest::address(QString(), &why).isEmpty())
        return true;
    // The reason is written only on failure, and the caller may pass null when it does not need
    // one.
    if (reason)
        *reason = tr("No activity service is configured.") + QLatin1Char(' ') + why;
    return false;
}

QNetworkRequest LmActivityHttp::createRequest(const QString& path, QString* reason) const
{
    // When no address can be used the request still comes back, with an empty URL. Callers must
    // test url().isEmpty() before sending, as nothing later in this class does.
    QNetworkRequest request(LmCloudRequest::address(path, reason));
    request.setTransferTimeout(m_timeout);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // Read anew for each request, so a sign-in or sign-out counts from the next request on without
    // telling this class.
    const QString token = qApp ? qApp->property(LmBus::AppProperty::Token).toString() : QString();
    request.setRawHeader("access_token", token.toUtf8());
    request.setRawHeader("device_type", "client");
    return request;
}

void LmActivityHttp::later(const std::function<void()>& fn)
{
    // With this as the timer's context, fn is dropped if the client is deleted before the event
    // loop gets to it; the callback is then not called at all.
    QTimer::singleShot(0, this, fn);
}

void LmActivityHttp::failLater(const ResultCallback& callback, void (LmActivityHttp::*signal)(bool, const QString&),
                               const QString& error)
{
    // The values are captured by copy because the caller's references are gone by the time this
    // runs. A null signal is allowed and means callback only, which downloadFile uses.
    later([this, callback, signal, error] {
        if (callback)
            callback(false, error);
        if (signal)
            emit(this->*signal)(false, error);
    });
}

bool LmActivityHttp::isNewSuccess(const QByteArray& body, HttpResult& result)
{
    result.success = false;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    // An empty body ends here too, since it is not valid JSON, and is reported like a failed
    // connection.
    if (error.error != QJsonParseError::NoError) {
        result.msg = connectFail();
        result.errorMsg = result.msg;
        qCWarning(lmActivitiesLog) << "activity service: unreadable answer" << error.error << result.msg;
        return false;
    }
    if (doc.isArray()) {
        // Only an object with a code tells the outcome.
        result.array = doc.array();
        result.errorMsg = tr("The activity service's answer cannot be read.");
        return false;
    }
    const QJsonObject object = doc.object();
    result.msg = object.value(QStringLiteral("msg")).toString();
    if (!object.contains(QStringLiteral("code"))) {
        result.errorMsg = result.msg.isEmpty() ? tr("The activity service's answer cannot be read.") : result.msg;
        return false;
    }
    // toInt gives 0 for anything but a whole number, so a code sent as the text "200" counts as a
    // refusal.
    result.code = object.value(QStringLiteral("code")).toInt();
    if (result.code == kOkCode) {
        // The object is kept only on success; the handlers read "data" from it after checkReply
        // returned true.
        result.json = object;
        result.success = true;
        result.errorMsg.clear();
        return true;
    }
    // The text shown is the first non-empty one of "errorMsg", "msg" and a general sentence: code
    // 500 with only a msg of "quota full" gives "quota full".
    result.errorMsg = object.value(QStringLiteral("errorMsg")).toString();
    if (result.errorMsg.isEmpty())
        result.errorMsg = result.msg.isEmpty() ? tr("The activity service refused the request.") : result.msg;
    return false;
}

bool LmActivityHttp::checkReply(QNetworkReply* reply, HttpResult& result)
{
    result.success = false;
    if (!reply) {
        result.errorMsg = connectFail();
        return false;
    }
    // Asked before the reply's own error, so that a reason recorded by the guard is not replaced
    // by the time-out text below.
    const QString guarded = LmReplyGuard::failure(reply);
    if (!guarded.isEmpty()) {
        result.errorMsg = guarded;
        return false;
    }
    // Qt ends a request whose transfer time-out has passed with this same error, hence the
    // wording.
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        result.errorMsg = tr("The activity service did not answer in time.");
        return false;
    }
    // Tested before the general error because Qt also sets an error for statuses such as 404; this
    // way the message names the status. A value of 0 means no HTTP status arrived and falls
    // through to the connection failure below.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 0 && (status < 200 || status > 299)) {
        result.errorMsg = tr("The activity service answered with status %1.").arg(status);
        return false;
    }
    if (reply->error() != QNetworkReply::NoError || status == 0) {
        result.errorMsg = connectFail();
        return false;
    }
    return isNewSuccess(reply->readAll(), result);
}

void LmActivityHttp::uploadFiles(const QStringList& files, const FilesCallback& callback)
{
    // Every early exit uses this, so callback and signal get the same values, with an empty map,
    // on a later turn of the event loop.
    auto fail = [this, callback](const QString& error) {
        qCWarning(lmActivitiesLog) << "upload:" << error;
        later([this, callback, error] {
            if (callback)
                callback(false, error, QVariantMap());
            emit sigUploadFiles(false, error, QVariantMap());
        });
    };
    QString reason;
    QNetworkRequest request = createRequest(uploadPath(), &reason);
    if (request.url().isEmpty())
        return fail(tr("No activity service is configured.") + QLatin1Char(' ') + reason);
    QString bad;
    if (files.isEmpty())
        return fail(tr("There is no file to upload."));
    if (!allReadable(files, &bad))
        return fail(tr("The file cannot be read: %1").arg(QFileInfo(bad).fileName()));

    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    multi->setBoundary(boundary());
    const QMimeDatabase mimes;
    for (const QString& path : files) {
        // The file is a child of the multipart object because Qt reads it while sending; it has to
        // stay open until the reply is done. Deleting multi closes and frees the files opened so
        // far.
        auto* file = new QFile(path, multi);
        if (!file->open(QIODevice::ReadOnly)) {
            delete multi;
            return fail(tr("The file cannot be read: %1").arg(QFileInfo(path).fileName()));
        }
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentTypeHeader, mimes.mimeTypeForFile(path).name());
        part.setRawHeader("Content-Disposition", QByteArray("form-data;name=\"files\";filename=\"")
                                                     + LmCloudRequest::headerFileName(path) + '"');
        part.setBodyDevice(file);
        multi->append(part);
    }
    // Replaces the JSON type set by createRequest. Qt keeps a content type that is already
    // present, so without this line the body would go out labelled as JSON.
    request.setRawHeader("Content-Type", QByteArray("multipart/form-data;boundary=") + boundary());
    QNetworkReply* reply = m_network->post(request, multi);
    // Possible only now that the reply exists. The body and its open files then live exactly as
    // long as the reply, and its deleteLater frees them all.
    multi->setParent(reply);
    LmReplyGuard::watch(reply, LmReplyGuard::Upload);
    connect(reply, &QNetworkReply::finished, this, [this, reply, callback] {
        HttpResult result;
        QVariantMap map;
        if (checkReply(reply, result)) {
            const QJsonArray data = result.json.value(QStringLiteral("data")).toArray();
            // Maps each stored file's name to its address. An answer without a "data" array still
            // succeeds with an empty map, and a repeated name keeps the last address.
            for (const QJsonValue& entry : data) {
                const QJsonObject object = entry.toObject();
                map.insert(object.value(QStringLiteral("fileName")).toString(),
                           object.value(QStringLiteral("accessUrl")).toString());
            }
        }
        qCInfo(lmActivitiesLog) << "upload:" << "code" << result.code << "msg" << result.msg;
        reply->deleteLater();
        if (callback)
            callback(result.success, result.errorMsg, map);
        emit sigUploadFiles(result.success, result.errorMsg, map);
    });
}

void LmActivityHttp::uploadActivity(const QString& activityId, const QString& activityType,
                                    const QString& activityName, const QStringList& files,
                                    const ResultCallback& callback)
{
    auto fail = [this, callback](const QString& error) {
        qCWarning(lmActivitiesLog) << "uploadActivity:" << error;
        failLater(callback, &LmActivityHttp::sigUploadActivity, error);
    };
    // Nothing is posted for an activity that cannot be registered whole.
    if (firstArchive(files).isEmpty())
        return fail(tr("The activity has no archive to upload."));
    QString bad;
    if (!allReadable(files, &bad))
        return fail(tr("The file cannot be read: %1").arg(QFileInfo(bad).fileName()));
    // The callback outlives this call, so it checks that the client still exists before using it.
    QPointer<LmActivityHttp> self(this);
    uploadFiles(files, [self, activityId, activityType, activityName, files, callback](
                           bool ok, const QString& error, const QVariantMap& map) {
        if (!self)
            return;
        if (!ok) {
            qCWarning(lmActivitiesLog) << "uploadActivity upload" << error;
            if (callback)
                callback(false, error);
            emit self->sigUploadActivity(false, error);
            return;
        }
        // The second request starts only here, after all files are stored. The upload step emits
        // sigUploadFiles as well, so its listeners also hear of activity uploads.
        self->registerActivity(activityId, activityType, activityName, files, map, callback);
    });
}

void LmActivityHttp::registerActivity(const QString& activityId, const QString& activityType,
                                      const QString& activityName, const QStringList& files,
                                      const QVariantMap& urls, const ResultCallback& callback)
{
    QJsonObject object;
    // Sorts the addresses by file name: "a.png" fills activePic and "a.zip" fills fileUrl. Any
    // name without ".png" counts as the file, and a later key replaces an earlier one of the same
    // sort.
    for (auto it = urls.cbegin(); it != urls.cend(); ++it) {
        if (it.key().contains(QLatin1String(".png")))
            object.insert(QStringLiteral("activePic"), it.value().toString());
        else
            object.insert(QStringLiteral("fileUrl"), it.value().toString());
    }
    object.insert(QStringLiteral("activeType"), activityType);
    object.insert(QStringLiteral("classRoomActiveId"), activityId);
    object.insert(QStringLiteral("activityName"), activityName);
    const QString archive = firstArchive(files);
    QFile file(archive);
    QCryptographicHash md5(QCryptographicHash::Md5);
    // The archive is opened again since it may have changed or gone during the upload. The digest
    // is fed from the open file in pieces, so a large archive is not loaded into memory whole.
    if (!file.open(QIODevice::ReadOnly) || !md5.addData(&file)) {
        failLater(callback, &LmActivityHttp::sigUploadActivity,
                  tr("The file cannot be read: %1").arg(QFileInfo(archive).fileName()));
        return;
    }
    // JSON numbers are doubles here, which hold whole byte counts exactly up to 2^53.
    object.insert(QStringLiteral("fileSize"), double(file.size()));
    object.insert(QStringLiteral("fileName"), QFileInfo(archive).fileName());
    object.insert(QStringLiteral("fileMd5"), QString::fromLatin1(md5.result().toHex()));
    QString reason;
    const QNetworkRequest request = createRequest(registerPath(), &reason);
    if (request.url().isEmpty()) {
        failLater(callback, &LmActivityHttp::sigUploadActivity,
                  tr("No activity service is configured.") + QLatin1Char(' ') + reason);
        return;
    }
    QNetworkReply* reply = m_network->post(request, QJsonDocument(object).toJson(QJsonDocument::Compact));
    LmReplyGuard::watch(reply, LmReplyGuard::Answer);
    connect(reply, &QNetworkReply::finished, this, [this, reply, callback] {
        HttpResult result;
        checkReply(reply, result);
        qCInfo(lmActivitiesLog) << "sigUploadActivity:" << "code" << result.code << "msg" << result.msg;
        reply->deleteLater();
        if (callback)
            callback(result.success, result.errorMsg);
        emit sigUploadActivity(result.success, result.errorMsg);
    });
}

void LmActivityHttp::getActivityList(const ListCallback& callback)
{
    QString reason;
    const QNetworkRequest request = createRequest(listPath(), &reason);
    if (request.url().isEmpty()) {
        const QString error = tr("No activity service is configured.") + QLatin1Char(' ') + reason;
        later([this, callback, error] {
            if (callback)
                callback(false, error, QVariantList());
            emit sigActivityList(false, error, QVariantList());
        });
        return;
    }
    QNetworkReply* reply = m_network->get(request);
    LmReplyGuard::watch(reply, LmReplyGuard::Answer);
    connect(reply, &QNetworkReply::finished, this, [this, reply, callback] {
        HttpResult result;
        QVariantList list;
        if (checkReply(reply, result)) {
            const QJsonArray data = result.json.value(QStringLiteral("data")).toArray();
            // An entry that is not an object becomes an empty map, so the list keeps the length of
            // the service's array.
            for (const QJsonValue& entry : data)
                list << entry.toObject().toVariantMap();
        }
        qCInfo(lmActivitiesLog) << "getActivityList:" << "code" << result.code << "msg" << result.msg;
        reply->deleteLater();
        if (callback)
            callback(result.success, result.errorMsg, list);
        emit sigActivityList(result.success, result.errorMsg, list);
    });
}

void LmActivityHttp::deleteActivity(const QString& id, const ResultCallback& callback)
{
    QString reason;
    QNetworkRequest request = createRequest(deletePath(), &reason);
    if (request.url().isEmpty()) {
        failLater(callback, &LmActivityHttp::sigDeleteActivity,
                  tr("No activity service is configured.") + QLatin1Char(' ') + reason);
        return;
    }
    QUrl url = request.url();
    QUrlQuery query;
    // QUrlQuery takes %XX as already encoded and leaves a plus sign as it is, so the id is encoded
    // first: "a+b" travels as "a%2Bb" and is not read as "a b".
    query.addQueryItem(QStringLiteral("id"), QString::fromLatin1(QUrl::toPercentEncoding(id)));
    url.setQuery(query);
    request.setUrl(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* reply = m_network->get(request);
    LmReplyGuard::watch(reply, LmReplyGuard::Answer);
    connect(reply, &QNetworkReply::finished, this, [this, reply, callback] {
        HttpResult result;
        checkReply(reply, result);
        qCInfo(lmActivitiesLog) << "deleteActivity:" << "code" << result.code << "msg" << result.msg;
        reply->deleteLater();
        if (callback)
            callback(result.success, result.errorMsg);
        emit sigDeleteActivity(result.success, result.errorMsg);
    });
}

void LmActivityHttp::downloadFile(const QString& url, const QString& savePath, const ResultCallback& callback)
{
    if (!LmCloudRequest::isWebLink(url) || savePath.isEmpty()) {
        qCWarning(lmActivitiesLog) << "downloadFile: refused address";
        failLater(callback, nullptr, tr("Not a web address: %1").arg(url.left(200)));
        return;
    }
    // Built directly and not by createRequest, so the sign-in token is not put on a request to an
    // address that may belong to another host.
    QNetworkRequest request{QUrl(url.trimmed(), QUrl::StrictMode)};
    request.setTransferTimeout(m_timeout);
    // The body goes to a temporary file beside savePath as it arrives, and
    // takes savePath's name only when it is whole; a failed or ended
    // download leaves nothing behind.
    const QString folder = QFileInfo(savePath).absolutePath();
    // Shared by the two handlers below; the file object lives until the last of them is released
    // with the reply's connections.
    auto file = std::make_shared<LmSaveFile>(savePath);
    if (!QDir().mkpath(folder) || !file->open(QIODevice::WriteOnly)) {
        failLater(callback, nullptr, openFailed(savePath));
        return;
    }
    QNetworkReply* reply = m_network->get(request);
    LmReplyGuard::watch(reply, LmReplyGuard::Download, folder);
    auto writeFailed = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::readyRead, this, [reply, file, writeFailed] {
        const QByteArray chunk = reply->readAll();
        // The flag must be set before abort, because abort can emit finished at once and that
        // handler reads it to tell a full disk from a time-out. Chunks arriving after a failed
        // write are dropped.
        if (!*writeFailed && file->write(chunk) != chunk.size()) {
            *writeFailed = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [reply, file, writeFailed, savePath, callback] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        QString error;
        bool ok = false;
        // Picks up bytes that no readyRead has delivered yet; after a transfer error they are of
        // no use and are left unread.
        const QByteArray rest = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
        // The order decides the message. A guard's stop and a failed write both abort the reply,
        // so they come before the transfer error, which would call them time-outs. The status test
        // catches replies without a transfer error but outside 2xx, such as a redirect that was
        // not followed. commit comes last, so savePath is touched only when all else has passed.
        if (!LmReplyGuard::failure(reply).isEmpty()) {
            error = LmReplyGuard::failure(reply);
        } else if (*writeFailed || file->write(rest) != rest.size()) {
            error = openFailed(savePath);
        } else if (reply->error() != QNetworkReply::NoError) {
            error = reply->error() == QNetworkReply::OperationCanceledError
                ? tr("The download did not finish in time.")
                : reply->errorString();
        } else if (status < 200 || status > 299) {
            error = tr("The download answered with status %1.").arg(status);
        } else if (!file->commit()) {
            error = openFailed(savePath);
        } else {
            ok = true;
        }
        if (!ok) {
            file->cancelWriting();
            qCWarning(lmActivitiesLog) << "downloadFile:" << error;
        }
        if (callback)
            callback(ok, error);
    });
}
