#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// Fetches one http(s) address with GET into a file, a folder or memory.
// finished() is emitted exactly once per start: an empty error means the
// file was written; "local file is empty" means success with the body in
// data; any other text is a failure (a partly written file is removed).
class UpdateDownloader : public QObject
{
    Q_OBJECT
public:
    explicit UpdateDownloader(QObject* parent = nullptr);
    ~UpdateDownloader() override;

    void startDownload(const QString& url, const QString& path, bool isDir);
    void abortDownload();

    // Bounds: at most maxBytes of body (0, a size nobody declared: the
    // unsized cap), no more than idleTimeoutMs without data, no more than
    // totalTimeoutMs in all. A file is written only when its folder keeps
    // minFreeBytes free beside maxBytes.
    void setMaxBytes(qint64 maxBytes);
    void setUnsizedCap(qint64 bytes);
    void setMinFreeBytes(qint64 bytes);
    void setTimeouts(int idleTimeoutMs, int totalTimeoutMs);
    // Fails a download that receives less than bytesPerSecond on average
    // in a window of windowMs (windows follow each other from the request
    // on); 0 keeps the default.
    void setMinimumRate(qint64 bytesPerSecond, int windowMs);
    QString filePath() const { return m_filePath; }

    // Why bytes cannot be written into folder (its nearest existing
    // ancestor) and leave minFree free there; empty when they can, or when
    // the disk cannot be asked.
    static QString freeSpaceProblem(const QString& folder, qint64 bytes, qint64 minFree);

    static constexpr qint64 DefaultUnsizedBytes = 1024 * 1024;
    static constexpr qint64 DefaultMinFreeBytes = 64 * 1024 * 1024;
    // What the network thread may hold for us before it stops reading the
    // socket, and the most read from it at once: a fast server never
    // fills the memory, however slow the writing is.
    static constexpr qint64 ReadBufferBytes = 256 * 1024;
    static constexpr qint64 ChunkBytes = 64 * 1024;
    static constexpr int DefaultIdleTimeoutMs = 30000;
    static constexpr int DefaultTotalTimeoutMs = 60 * 60 * 1000;
    static constexpr qint64 DefaultMinBytesPerSecond = 1024;
    static constexpr int DefaultRateWindowMs = 30000;

signals:
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void finished(QByteArray data, QString error);

public slots:
    void onFinished();
    void httpReadyRead();

private:
    void fail(const QString& error);
    bool checkHeaders();
    void finish(const QByteArray& data, const QString& error);
    void checkRate();
    QString tooLarge() const;

    QString m_url;
    QString m_path;
    bool m_isDir = false;
    QPointer<QNetworkReply> m_reply;
    QString m_filePath;
    QFile* m_file = nullptr;

    QNetworkAccessManager* m_manager = nullptr;
    QTimer* m_idleTimer = nullptr;
    QTimer* m_totalTimer = nullptr;
    QTimer* m_rateTimer = nullptr;
    qint64 m_minRate = DefaultMinBytesPerSecond;
    qint64 m_windowStart = 0;
    qint64 m_maxBytes = DefaultUnsizedBytes;
    qint64 m_unsizedCap = DefaultUnsizedBytes;
    bool m_sized = false;
    qint64 m_minFree = DefaultMinFreeBytes;
    qint64 m_received = 0;
    QByteArray m_memory;
    QString m_error;
    bool m_headersChecked = false;
    bool m_done = true;
};

// Fetches a list of addresses one after another into one target.
class UpdateDownloaderManager : public QObject
{
    Q_OBJECT
public:
    explicit UpdateDownloaderManager(QObject* parent = nullptr);

    // Starts the first address; the others follow as each one succeeds.
    void start(const QStringList& urls, const QString& folder);
    UpdateDownloader* downloader() const { return m_downloader; }

signals:
    void finished(QString url, QByteArray data, QString error);
    void allFinished();
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);

public slots:
    void onFinished(QByteArray data, QString error);

private:
    QStringList m_urls;
    UpdateDownloader* m_downloader;
    QString m_folder;
};
