#ifndef LMACTIVITYHTTP_H
#define LMACTIVITYHTTP_H

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class LmCloudNetwork;
class QNetworkReply;

// The client of the cloud's activity service: uploads an activity (its
// zipped folder and its thumbnail) and registers it with the teacher's
// activities, lists them, deletes one and downloads files. Every call is
// asynchronous; its outcome arrives on the GUI thread through the caller's
// callback and, but for the download, a signal with the same values.
//
// The service is reached at the cloud gateway's address (the application
// property "apiBase"), only over https or plain http on loopback, since the
// sign-in token travels in the "access_token" header. A reply counts only
// with no transfer error, an HTTP 2xx status and a JSON object whose "code"
// is 200; every request has a transfer time-out, and every failure ends with
// a message. Logs carry the service's "code" and "msg", never a body or
// the token.
class LmActivityHttp : public QObject
{
    Q_OBJECT
public:
    struct HttpResult
    {
        QJsonObject json;
        QJsonArray array;
        QString msg;
        QString errorMsg;
        int code = 0;
        bool success = false;
    };

    using ResultCallback = std::function<void(bool result, const QString& error)>;
    using FilesCallback = std::function<void(bool result, const QString& error, const QVariantMap& map)>;
    using ListCallback = std::function<void(bool result, const QString& error, const QVariantList& list)>;

    static LmActivityHttp* getInstance();
    ~LmActivityHttp() override;

    static QString uploadPath();
    static QString registerPath();
    static QString listPath();
    static QString deletePath();
    static QByteArray boundary();

    // Whether a usable service address is set; false with the reason.
    static bool isConfigured(QString* reason = nullptr);
    // A request to the service address + path with the service headers; an
    // empty URL (and the reason) when no safe address is set.
    QNetworkRequest createRequest(const QString& path, QString* reason = nullptr) const;

    void uploadFiles(const QStringList& files, const FilesCallback& callback);
    void uploadActivity(const QString& activityId, const QString& activityType, const QString& activityName,
                        const QStringList& files, const ResultCallback& callback);
    void getActivityList(const ListCallback& callback);
    void deleteActivity(const QString& id, const ResultCallback& callback);
    // Saves the body of an http(s) URL to savePath (its folder is made when
    // missing); the file is replaced only by a complete body.
    void downloadFile(const QString& url, const QString& savePath, const ResultCallback& callback);

    // The check of a reply body: a JSON object whose "code" is 200.
    static bool isNewSuccess(const QByteArray& body, HttpResult& result);
    // The check of a finished reply: no transfer error, an HTTP 2xx status
    // and a body that passes isNewSuccess. On failure result.errorMsg says why.
    static bool checkReply(QNetworkReply* reply, HttpResult& result);

    // Milliseconds a request may take (default 30 s).
    void setTimeout(int msecs);
    int timeout() const;

signals:
    void sigUploadFiles(bool result, const QString& error, const QVariantMap& map);
    void sigUploadActivity(bool result, const QString& error);
    void sigDeleteActivity(bool result, const QString& error);
    void sigActivityList(bool result, const QString& error, const QVariantList& list);

private:
    LmActivityHttp();
    void registerActivity(const QString& activityId, const QString& activityType, const QString& activityName,
                          const QStringList& files, const QVariantMap& urls, const ResultCallback& callback);
    // Runs fn on the next turn of the event loop (failures found before any
    // request keep the calls asynchronous).
    void later(const std::function<void()>& fn);
    // Ends a call that failed before its request: the callback and the
    // signal get (false, error) on the next turn of the event loop.
    void failLater(const ResultCallback& callback, void (LmActivityHttp::*signal)(bool, const QString&),
                   const QString& error);

    LmCloudNetwork* m_network = nullptr;
    int m_timeout = 30000;
};

#endif // LMACTIVITYHTTP_H
