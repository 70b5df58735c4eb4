/*
 * Downloads files one at a time on a worker thread and reports progress, errors and the end of a
 * task through its callback. addTask stores the task and starts the thread if none is serving;
 * startNext takes one, and its end leads through endTask to the next, until none is left and the
 * thread quits. m_mutex guards the task map and the m_serving and m_busy flags. report posts
 * results to the manager's thread.
 */
#include "LmNetworkManager.h"

#include "LmLessonNames.h"
#include "LmPictureReader.h"
#include "LmWebSketchpadLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include "LmFileKit.h"
#include <QUuid>

namespace {

// The whole body under its name, or nothing: a file cut short never stands
// under the name.
bool writeWhole(const QString& path, const QByteArray& body)
{
    LmSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(body) == body.size() && file.commit();
}

} // namespace

LmNetworkManager::LmNetworkManager() : QObject(nullptr) {}

LmNetworkManager& LmNetworkManager::instance()
{
    // Lives until the process ends (made on the GUI thread by the first request).
    static LmNetworkManager* manager = new LmNetworkManager;
    return *manager;
}

QString LmNetworkManager::downloadFile(const HttpFileTask& task)
{
    if (!m_worker)
        m_worker = new DownloadFileThread(this);
    return m_worker->addTask(task);
}

DownloadFileThread* LmNetworkManager::worker() const
{
    return m_worker;
}

DownloadFileThread::DownloadFileThread(QObject* parent)
    : QThread(parent), m_limits(LmReplyGuard::limits(LmReplyGuard::Answer))
{
}

// A QThread must not be destroyed while it runs, so this waits for run() to return. Tasks still
// waiting are dropped without a result.
DownloadFileThread::~DownloadFileThread()
{
    quit();
    wait();
}

// The hook runs on the worker thread just before it quits. It is read there without the mutex, so
// set it before the first task.
void DownloadFileThread::setQuitHook(std::function<void()> hook)
{
    m_quitHook = std::move(hook);
}

int DownloadFileThread::waitingCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_tasks.size();
}

QString DownloadFileThread::addTask(const HttpFileTask& task)
{
    const QFileInfo file(task.filePath);
    QDir().mkpath(file.absolutePath());
    // An existing file is not fetched again: the callback runs at once on the caller's thread,
    // before addTask returns, and the empty id says that nothing was queued.
    if (file.exists()) {
        HttpFileResult result;
        result.code = 200;
        result.finished = true;
        result.filePath = task.filePath;
        result.info = task.info;
        if (task.callback)
            task.callback(result);
        return QString();
    }
    HttpFileTask queued = task;
    const QString id = QUuid::createUuid().toString();
    queued.info.insert(QStringLiteral("taskId"), id);
    bool start = false;
    {
        QMutexLocker lock(&m_mutex);
        m_tasks.insert(id, queued);
        // Tested under the same lock as the insertion: either the serving worker still finds the
        // new task, or it has already decided to quit and this call starts a new run.
        if (!m_serving) {
            m_serving = true;
            start = true;
        }
    }
    if (start) {
        // A worker that decided to quit may still be on its way out.
        wait();
        QThread::start();
    }
    return id;
}

void DownloadFileThread::run()
{
    // One network access manager per run, made and ended on this thread.
    m_manager = new QNetworkAccessManager;
    startNext();
    exec();
    delete m_manager;
    m_manager = nullptr;
}

void DownloadFileThread::startNext()
{
    HttpFileTask task;
    {
        QMutexLocker lock(&m_mutex);
        if (m_busy)
            return;
        if (m_tasks.isEmpty()) {
            m_serving = false;
            // Released before the hook runs, so that the hook can call waitingCount, which takes
            // the same mutex.
            lock.unlock();
            if (m_quitHook)
                m_quitHook();
            quit();
            return;
        }
        m_busy = true;
        // The map is sorted by the random id, so tasks are not served in order of arrival.
        task = m_tasks.take(m_tasks.firstKey());
    }
    const QUrl url(task.url.trimmed(), QUrl::StrictMode);
    if (!lmIsWebAddress(url)) {
        // Only web addresses are fetched: a lesson's file:, qrc: or data:
        // address would copy whatever it names into the lesson.
        qCWarning(lmSketchpadLog) << "download refused, not an http(s) address:" << task.url.left(200);
        HttpFileResult result;
        result.code = int(QNetworkReply::ProtocolUnknownError);
        result.finished = true;
        result.received = -1;
        result.total = -1;
        result.info = task.info;
        report(task, result);
        // Queued, so that refused tasks in a row do not nest calls and quit() cannot come before
        // exec() has started. m_manager is the context because it lives on the worker thread.
        QMetaObject::invokeMethod(m_manager, [this] { endTask(); }, Qt::QueuedConnection);
        return;
    }
    QNetworkReply* reply = m_manager->get(QNetworkRequest(url));
    // A picture is read into memory: the answer's deadline, and no more
    // bytes than the picture reader takes.
    LmReplyGuard::Limits limits = m_limits;
    limits.maxBytes = LmPictureReader::limits().maxFileBytes;
    LmReplyGuard::watch(reply, limits);
    auto ended = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, reply, [this, reply, task](qint64 received, qint64 total) {
        const uint status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toUInt();
        if (status != 200)
            return;
        HttpFileResult result;
        result.code = 200;
        result.received = int(received);
        result.total = int(total);
        result.info = task.info;
        report(task, result);
    }, Qt::DirectConnection);
    connect(reply, &QNetworkReply::errorOccurred, reply, [this, reply, task](QNetworkReply::NetworkError error) {
        // An early notice without the finished mark; the finished handler reports the failure
        // again, so a callback must expect several calls for one task.
        HttpFileResult result;
        result.code = int(error);
        result.received = -1;
        result.total = -1;
        result.info = task.info;
        qCInfo(lmSketchpadLog) << "download error" << int(error) << reply->errorString();
        report(task, result);
    }, Qt::DirectConnection);
    connect(reply, &QNetworkReply::finished, reply, [this, reply, task, ended] {
        HttpFileResult result;
        result.finished = true;
        result.info = task.info;
        if (reply->error() != QNetworkReply::NoError) {
            // A failure is reported as one: the error code, no file.
            result.code = int(reply->error());
            result.received = -1;
            result.total = -1;
        } else if (QFileInfo::exists(task.filePath) || writeWhole(task.filePath, reply->readAll())) {
            // Also reached without writing if the file appeared during the download; that file is
            // kept and counts as success.
            result.code = 200;
            result.filePath = task.filePath;
        } else {
            // Nothing written is no success: the file is missing.
            qCWarning(lmSketchpadLog) << "cannot write" << task.filePath;
            result.code = int(QNetworkReply::UnknownContentError);
            result.received = -1;
            result.total = -1;
        }
        report(task, result);
        reply->deleteLater();
        if (!*ended) {
            *ended = true;
            // Must run once per task: another call would clear m_busy while the next download is
            // under way.
            endTask();
        }
    }, Qt::DirectConnection);
}

void DownloadFileThread::endTask()
{
    {
        QMutexLocker lock(&m_mutex);
        m_busy = false;
    }
    startNext();
}

void DownloadFileThread::report(const HttpFileTask& task, const HttpFileResult& result)
{
    if (!task.callback)
        return;
    auto callback = task.callback;
    // The callback and result are copied into the posted call, so they outlive the task and the
    // reply.
    QMetaObject::invokeMethod(&LmNetworkManager::instance(), [callback, result] { callback(result); },
                              Qt::QueuedConnection);
}
