#include "updatedownloader.h"

#include "updatepaths.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStorageInfo>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

UpdateDownloader::UpdateDownloader(QObject* parent)
    : QObject(parent)
{
    m_idleTimer = new QTimer(this);
    m_idleTimer->setSingleShot(true);
    m_idleTimer->setInterval(DefaultIdleTimeoutMs);
    connect(m_idleTimer, &QTimer::timeout, this,
            [this]() { fail(QStringLiteral("no data from the server for %1 s").arg(m_idleTimer->interval() / 1000.0)); });
    m_totalTimer = new QTimer(this);
    m_totalTimer->setSingleShot(true);
    m_totalTimer->setInterval(DefaultTotalTimeoutMs);
    connect(m_totalTimer, &QTimer::timeout, this,
            [this]() { fail(QStringLiteral("the download took too long")); });
    m_rateTimer = new QTimer(this);
    m_rateTimer->setInterval(DefaultRateWindowMs);
    connect(m_rateTimer, &QTimer::timeout, this, &UpdateDownloader::checkRate);
}

UpdateDownloader::~UpdateDownloader()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    // A download that never finished leaves no file behind.
    if (m_file && !m_done) {
        m_file->close();
        m_file->remove();
    }
    delete m_file;
}

void UpdateDownloader::setMaxBytes(qint64 maxBytes)
{
    m_sized = maxBytes > 0;
    m_maxBytes = m_sized ? maxBytes : m_unsizedCap;
}

void UpdateDownloader::setUnsizedCap(qint64 bytes)
{
    m_unsizedCap = bytes > 0 ? bytes : DefaultUnsizedBytes;
    if (!m_sized)
        m_maxBytes = m_unsizedCap;
}

void UpdateDownloader::setMinFreeBytes(qint64 bytes)
{
    m_minFree = qMax<qint64>(0, bytes);
}

QString UpdateDownloader::freeSpaceProblem(const QString& folder, qint64 bytes, qint64 minFree)
{
    QString existing = QFileInfo(folder).absoluteFilePath();
    while (!existing.isEmpty() && !QFileInfo(existing).isDir() && existing != QFileInfo(existing).absolutePath())
        existing = QFileInfo(existing).absolutePath();
    const QStorageInfo storage(existing);
    if (!storage.isValid() || !storage.isReady())
        return QString();
    const qint64 available = storage.bytesAvailable();
    if (available >= 0 && available - bytes >= minFree)
        return QString();
    const qint64 mb = 1024 * 1024;
    return tr("There is not enough free disk space for the update: %1 MB are needed, %2 MB are free")
        .arg((bytes + minFree + mb - 1) / mb)
        .arg(qMax<qint64>(0, available) / mb);
}

void UpdateDownloader::setTimeouts(int idleTimeoutMs, int totalTimeoutMs)
{
    m_idleTimer->setInterval(idleTimeoutMs > 0 ? idleTimeoutMs : DefaultIdleTimeoutMs);
    m_totalTimer->setInterval(totalTimeoutMs > 0 ? totalTimeoutMs : DefaultTotalTimeoutMs);
}

void UpdateDownloader::setMinimumRate(qint64 bytesPerSecond, int windowMs)
{
    m_minRate = bytesPerSecond > 0 ? bytesPerSecond : DefaultMinBytesPerSecond;
    m_rateTimer->setInterval(windowMs > 0 ? windowMs : DefaultRateWindowMs);
}

void UpdateDownloader::checkRate()
{
    // A server that sends a trickle never meets the idle limit: what arrived
    // in the last window must reach the minimum rate.
    const qint64 window = m_rateTimer->interval();
    const qint64 arrived = m_received - m_windowStart;
    m_windowStart = m_received;
    if (arrived * 1000 < m_minRate * window)
        fail(QStringLiteral("the server for %1 sent %2 bytes in %3 s, less than %4 bytes a second")
                 .arg(m_url).arg(arrived).arg(window / 1000.0).arg(m_minRate));
}

void UpdateDownloader::startDownload(const QString& url, const QString& path, bool isDir)
{
    if (!m_done)
        abortDownload();
    m_url = url;
    m_path = path;
    m_isDir = isDir;
    m_filePath.clear();
    m_received = 0;
    m_memory.clear();
    m_error.clear();
    m_headersChecked = false;
    m_done = false;
    delete m_file;
    m_file = nullptr;

    const QUrl address(url, QUrl::TolerantMode);
    QString why;
    if (!LmUpdatePaths::isAllowedAddress(address, &why)) {
        finish(QByteArray(), QStringLiteral("refused address %1: %2").arg(url, why));
        return;
    }

    if (!path.isEmpty()) {
        QString target = path;
        if (isDir) {
            const QString name = QFileInfo(address.path()).fileName();
            if (name.isEmpty() || name == QLatin1String("..") || name == QLatin1String(".")) {
                finish(QByteArray(), QStringLiteral("refused address %1").arg(url));
                return;
            }
            QDir().mkpath(path);
            target = path + QLatin1Char('/') + name;
        }
        m_filePath = target;
        const QString space = freeSpaceProblem(QFileInfo(target).absolutePath(), m_maxBytes, m_minFree);
        if (!space.isEmpty()) {
            m_filePath.clear();
            finish(QByteArray(), space);
            return;
        }
        const QFileInfo fi(target);
        if (fi.isSymLink() || fi.isDir()) {
            finish(QByteArray(), tr("write %1 file failed").arg(path));
            return;
        }
        if (fi.exists())
            QFile::remove(target);
        QDir().mkpath(fi.absolutePath());
        m_file = new QFile(target);
        if (!m_file->open(QIODevice::WriteOnly)) {
            m_file->close();
            finish(QByteArray(), tr("write %1 file failed").arg(path));
            return;
        }
    }

    delete m_manager;
    m_manager = new QNetworkAccessManager(this);
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_reply = m_manager->get(request);
    m_reply->setReadBufferSize(ReadBufferBytes);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        m_idleTimer->start();
        emit downloadProgress(received, total);
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateDownloader::httpReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateDownloader::onFinished);
    m_windowStart = 0;
    m_idleTimer->start();
    m_totalTimer->start();
    m_rateTimer->start();
}

void UpdateDownloader::abortDownload()
{
    if (m_reply && !m_done)
        fail(QStringLiteral("download cancelled"));
}

bool UpdateDownloader::checkHeaders()
{
    if (m_headersChecked || !m_reply)
        return true;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return true; // not known yet
    m_headersChecked = true;
    if (status.toInt() != 200) {
        fail(QStringLiteral("the server answered %1 for %2").arg(status.toInt()).arg(m_url));
        return false;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_maxBytes) {
        fail(tooLarge());
        return false;
    }
    return true;
}

void UpdateDownloader::httpReadyRead()
{
    if (m_done || !m_reply)
        return;
    m_idleTimer->start();
    if (!checkHeaders())
        return;
    // A bounded piece at a time, straight into the file.
    while (!m_done && m_reply && m_reply->bytesAvailable() > 0) {
        const QByteArray chunk = m_reply->read(qMin(ChunkBytes, m_maxBytes - m_received + 1));
        if (chunk.isEmpty())
            break;
        m_received += chunk.size();
        if (m_received > m_maxBytes) {
            fail(tooLarge());
            return;
        }
        if (m_file) {
            if (m_file->write(chunk) != chunk.size()) {
                fail(tr("write %1 file failed").arg(m_path));
                return;
            }
        } else {
            m_memory += chunk;
        }
    }
}

QString UpdateDownloader::tooLarge() const
{
    if (!m_sized)
        return tr("The update server sent %1 without saying how large it is, and it is larger than %2 KB")
            .arg(m_url).arg(m_maxBytes / 1024);
    return tr("The update server sent %1 larger than it announced (%2 bytes)").arg(m_url).arg(m_maxBytes);
}

void UpdateDownloader::onFinished()
{
    if (m_done || !m_reply)
        return;
    if (m_reply->error() != QNetworkReply::NoError) {
        fail(m_reply->errorString());
        return;
    }
    httpReadyRead(); // whatever arrived with the end
    if (m_done)
        return;
    if (!m_headersChecked) {
        fail(QStringLiteral("no valid answer from the server for %1").arg(m_url));
        return;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() != m_received) {
        fail(QStringLiteral("the download of %1 was cut short (%2 of %3 bytes)")
                 .arg(m_url).arg(m_received).arg(length.toLongLong()));
        return;
    }
    if (!m_file) {
        finish(m_memory, QStringLiteral("local file is empty"));
        return;
    }
    if (!m_file->flush()) {
        fail(tr("write %1 file failed").arg(m_path));
        return;
    }
    m_file->close();
    finish(QByteArray(), QString());
}

void UpdateDownloader::fail(const QString& error)
{
    if (m_done)
        return;
    if (m_file) {
        m_file->close();
        m_file->remove();
    }
    finish(QByteArray(), error.isEmpty() ? QStringLiteral("download failed") : error);
}

void UpdateDownloader::finish(const QByteArray& data, const QString& error)
{
    m_done = true;
    m_idleTimer->stop();
    m_totalTimer->stop();
    m_rateTimer->stop();
    if (m_reply) {
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        if (reply->isRunning())
            reply->abort();
        reply->deleteLater();
    }
    emit finished(data, error);
}

UpdateDownloaderManager::UpdateDownloaderManager(QObject* parent)
    : QObject(parent), m_downloader(new UpdateDownloader(this))
{
    connect(m_downloader, &UpdateDownloader::finished, this, &UpdateDownloaderManager::onFinished);
    connect(m_downloader, &UpdateDownloader::downloadProgress, this,
            &UpdateDownloaderManager::downloadProgress);
}

void UpdateDownloaderManager::start(const QStringList& urls, const QString& folder)
{
    m_urls = urls;
    m_folder = folder;
    if (m_urls.isEmpty())
        emit allFinished();
    else
        m_downloader->startDownload(m_urls.first(), m_folder, true);
}

void UpdateDownloaderManager::onFinished(QByteArray data, QString error)
{
    if (m_urls.isEmpty())
        return;
    emit finished(m_urls.first(), data, error);
    // Success is an empty error, or a body kept in memory.
    if (!error.isEmpty() && error != QLatin1String("local file is empty"))
        return;
    m_urls.removeFirst();
    if (m_urls.isEmpty())
        emit allFinished();
    else
        m_downloader->startDownload(m_urls.first(), m_folder, true);
}
