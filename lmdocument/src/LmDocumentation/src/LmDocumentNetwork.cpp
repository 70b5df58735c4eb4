/*
 * Runs a chain of asynchronous HTTP posts that turns a local file into a preview address.
 * checkFile posts the file's MD5; a known file goes straight to getPrewUrl, an unknown one passes
 * through uploadFile first, and a refusal ends the chain. The finished handlers read the JSON
 * answer through replyObject, decide by its "code" field, emit a signal and release the reply. The
 * local path and changedUrl travel inside the handlers' captures, so the object itself keeps no
 * state per file.
 */
#include "LmDocumentNetwork.h"

#include "LmBus.h"
#include "LmDocumentLog.h"
#include "LmReplyGuard.h"

#include <LmMainController.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

// Logging rules switch this output by its name, for example "lm.document.debug=false".
Q_LOGGING_CATEGORY(lmDocumentLog, "lm.document")

namespace {
const char* errorName(QNetworkReply::NetworkError error)
{
    // Gives the enumerator's own name, such as "TimeoutError"; a value without an enumerator gives
    // a null pointer.
    return QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
}
} // namespace

LmDocumentNetwork::LmDocumentNetwork(QObject* parent) : QObject(parent)
{
    m_manager = new QNetworkAccessManager(this);
    // Under the board's data folder, as everything the board writes: a second
    // profile or a test run keeps to its own.
    m_tempDir = LmMainController::dataDir() + QStringLiteral("/docTemp/");
    // Nothing left in this folder outlives the construction of the next client on the same data
    // folder. mkpath then creates it again, missing parents included.
    QDir(m_tempDir).removeRecursively();
    QDir().mkpath(m_tempDir);
    qCDebug(lmDocumentLog) << "m_tempDir " << m_tempDir;
}

LmDocumentNetwork::~LmDocumentNetwork() = default;

void LmDocumentNetwork::setTimeout(int msec)
{
    // Zero must not reach setTransferTimeout, where it would switch the time-out off:
    // setTimeout(0) restores 30000. A new value applies to requests made afterwards.
    m_timeout = msec > 0 ? msec : kDefaultTimeout;
}

int LmDocumentNetwork::timeout() const
{
    return m_timeout;
}

QString LmDocumentNetwork::tempDir() const
{
    return m_tempDir;
}

QString LmDocumentNetwork::base() const
{
    // Read anew for each request, so a changed address takes effect at the next one. An address of
    // blanks counts as empty, which checkFile and uploadFile answer with a refusal.
    return qApp ? qApp->property(LmBus::AppProperty::Domain).toString().trimmed() : QString();
}

QString LmDocumentNetwork::fileMd5(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives a null string, while an empty file still gives a real
    // digest of 32 hex digits. The hash reads the device in pieces, so a large file is not loaded
    // whole.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

QByteArray LmDocumentNetwork::fileDisposition(const QString& fileName)
{
    QByteArray name = fileName.toUtf8();
    // These characters would end the quoted value or the header line early. A file named a"b.pptx
    // is sent as filename="a%22b.pptx".
    name.replace('"', "%22");
    name.replace('\r', "%0D");
    name.replace('\n', "%0A");
    return "form-data; name=\"file\"; filename=\"" + name + "\"";
}

QJsonObject LmDocumentNetwork::replyObject(QNetworkReply* reply, QByteArray* raw)
{
    const QString guarded = LmReplyGuard::failure(reply);
    // A failure found by the guard takes the shape of a service answer with code -1, so the
    // handlers need a single test of "code". In this case raw stays untouched.
    if (!guarded.isEmpty())
        return QJsonObject{{QStringLiteral("code"), -1}, {QStringLiteral("msg"), guarded}};
    const QByteArray body = reply->readAll();
    if (raw)
        *raw = body;
    // A body that is not a JSON object gives an empty one; its "code" then reads as 0 and the
    // handlers treat it as a refusal with an empty message.
    return QJsonDocument::fromJson(body).object();
}

QNetworkReply* LmDocumentNetwork::postJson(const QString& path, const QByteArray& body)
{
    // The path is appended without a separator, so it has to begin with a slash. The caller
    // connects to finished and releases the returned reply.
    QNetworkRequest request(QUrl(base() + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setTransferTimeout(m_timeout);
    QNetworkReply* reply = m_manager->post(request, body);
    LmReplyGuard::watch(reply, LmReplyGuard::Answer);
    return reply;
}

void LmDocumentNetwork::checkFile(const QString& path)
{
    qCDebug(lmDocumentLog) << "LmDocumentNetwork::checkFile" << path;
    if (base().isEmpty()) {
        qCDebug(lmDocumentLog) << "LmDocumentNetwork::checkFile" << "error: host empty.";
        // The caller waits for an answer: a refused check.
        QMetaObject::invokeMethod(this, [this] { emit sigUploadFile(false, tr("No cloud service address is set up"), QString()); },
                                  Qt::QueuedConnection);
        return;
    }
    QJsonObject body;
    body.insert(QStringLiteral("md5"), fileMd5(path));
    QNetworkReply* reply =
        postJson(QStringLiteral("/oss/ossmd5check"), QJsonDocument(body).toJson(QJsonDocument::Compact));
    connect(reply, &QNetworkReply::finished, this, [this, reply, path] {
        const QJsonObject object = replyObject(reply);
        qCDebug(lmDocumentLog) << "LmDocumentNetwork::checkFile network reply finished:" << errorName(reply->error())
                               << reply->errorString() << object;
        const int code = object.value(QStringLiteral("code")).toInt();
        const QString data = object.value(QStringLiteral("data")).toString();
        // Code 200 with data means the service knows the file and data is its id; 200 with empty
        // data means it has to be uploaded; any other code is a refusal.
        if (code == 200 && !data.isEmpty()) {
            // The preview answer comes back through the event loop, so sigUploadFile still goes
            // out first.
            getPrewUrl(data, path, QString());
            emit sigUploadFile(true, QString(), data);
        } else if (code == 200) {
            // Nothing is emitted here: uploadFile gives the one sigUploadFile for this check.
            uploadFile(path, QString());
        } else {
            emit sigUploadFile(false, object.value(QStringLiteral("msg")).toString(), data);
        }
        // Deferred, because a reply must not be deleted directly inside a slot connected to its
        // finished signal.
        reply->deleteLater();
    });
}

void LmDocumentNetwork::uploadFile(const QString& path, QString changedUrl)
{
    qCDebug(lmDocumentLog) << "LmDocumentNetwork::uploadFile" << path;
    if (base().isEmpty()) {
        qCDebug(lmDocumentLog) << "LmDocumentNetwork::uploadFile" << "error: host empty.";
        QMetaObject::invokeMethod(this, [this] { emit sigUploadFile(false, tr("No cloud service address is set up"), QString()); },
                                  Qt::QueuedConnection);
        return;
    }
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart filePart;
    filePart.setRawHeader("Content-Type", "image/png");
    filePart.setRawHeader("Content-Disposition", fileDisposition(QFileInfo(path).fileName()));
    auto* file = new QFile(path, multi);
    if (file->open(QIODevice::ReadOnly))
        filePart.setBodyDevice(file);
    multi->append(filePart);
    QHttpPart md5Part;
    md5Part.setRawHeader("Content-Disposition", "form-data; name=\"md5\";");
    md5Part.setBody(fileMd5(path).toLocal8Bit());
    multi->append(md5Part);
    QNetworkRequest request(QUrl(base() + QStringLiteral("/oss/osstest")));
    request.setTransferTimeout(m_timeout);
    QNetworkReply* reply = m_manager->post(request, multi);
    // The post reads the file while it runs and takes no ownership of the parts. The file belongs
    // to the multipart and the multipart now to the reply, so all three live until the reply is
    // deleted.
    multi->setParent(reply);
    LmReplyGuard::watch(reply, LmReplyGuard::Upload);
    connect(reply, &QNetworkReply::finished, this, [this, reply, path, changedUrl] {
        const QJsonObject object = replyObject(reply);
        qCDebug(lmDocumentLog) << "LmDocumentNetwork::uploadFile network reply finished:" << errorName(reply->error())
                               << reply->errorString() << object;
        const int code = object.value(QStringLiteral("code")).toInt();
        const QString data = object.value(QStringLiteral("data")).toString();
        if (code == 200) {
            getPrewUrl(data, path, changedUrl);
            emit sigUploadFile(true, QString(), data);
        } else {
            emit sigUploadFile(false, object.value(QStringLiteral("msg")).toString(), data);
        }
        reply->deleteLater();
    });
}

// Here name is the id the service gave for the file. fileName and changedUrl are not sent; they
// come back in sigGetPrewUrl so that the receiver can match the answer to its file.
void LmDocumentNetwork::getPrewUrl(const QString& name, const QString& fileName, const QString& changedUrl)
{
    QJsonObject body;
    body.insert(QStringLiteral("name"), name);
    QNetworkReply* reply = postJson(QStringLiteral("/oss/lmoffice"), QJsonDocument(body).toJson(QJsonDocument::Indented));
    connect(reply, &QNetworkReply::finished, this, [this, reply, fileName, changedUrl] {
        QByteArray raw;
        const QJsonObject object = replyObject(reply, &raw);
        qCDebug(lmDocumentLog) << "LmDocumentNetwork::getPrewUrl network reply finished:" << errorName(reply->error())
                               << reply->errorString() << raw;
        const int code = object.value(QStringLiteral("code")).toInt();
        const QString data = object.value(QStringLiteral("data")).toString();
        if (code == 200)
            emit sigGetPrewUrl(true, QString(), data, fileName, changedUrl);
        else
            emit sigGetPrewUrl(false, object.value(QStringLiteral("msg")).toString(), data, fileName, changedUrl);
        reply->deleteLater();
    });
}
