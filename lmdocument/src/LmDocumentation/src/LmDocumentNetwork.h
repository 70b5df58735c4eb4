#ifndef LMDOCUMENTNETWORK_H
#define LMDOCUMENTNETWORK_H

#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QJsonObject;

// The cloud's slide-show previews for one local file: asks whether the
// service knows the file (by its MD5), uploads it when it does not, then
// asks for the preview address. Every checkFile is answered: one
// sigUploadFile, and after a true one one sigGetPrewUrl. With no cloud
// address, a transport error or no answer within the time-out the answer
// is a refusal.
class LmDocumentNetwork : public QObject
{
    Q_OBJECT
public:
    // Milliseconds a request may take in all.
    static constexpr int kDefaultTimeout = 30000;

    explicit LmDocumentNetwork(QObject* parent = nullptr);
    ~LmDocumentNetwork() override;

    void setTimeout(int msec);
    int timeout() const;
    QString tempDir() const;

    void checkFile(const QString& path);
    void uploadFile(const QString& path, QString changedUrl);
    void getPrewUrl(const QString& name, const QString& fileName, const QString& changedUrl);
    static QString fileMd5(const QString& path);
    // The file part's Content-Disposition for a file name: only '"', CR and
    // LF are escaped (as %22, %0D, %0A); everything else stays as it is.
    static QByteArray fileDisposition(const QString& fileName);

signals:
    void sigUploadFile(bool result, QString error, QString id);
    void sigGetPrewUrl(bool result, QString error, QString url, QString fileName, QString changedUrl = QString());

private:
    QString base() const;
    QNetworkReply* postJson(const QString& path, const QByteArray& body);
    static QJsonObject replyObject(QNetworkReply* reply, QByteArray* raw = nullptr);

    QNetworkAccessManager* m_manager = nullptr;
    QString m_tempDir;
    int m_timeout = kDefaultTimeout;
};

#endif // LMDOCUMENTNETWORK_H
