/*
 * Downloads files through a queue that is driven by signals. addTask() wraps a task in an object,
 * and startWaiting() starts it once a place is free. The task streams its reply into an LmSaveFile
 * and commits that only after the finished reply has passed its checks. It then reports
 * sigFinished or sigError, on which the queue drops the task, fills the free place and passes the
 * signal on. Stopping or removing a task emits neither signal.
 */
#include "LmFileDownLoadControl.h"

#include "LmMainController.h"
#include "LmQuestionBankLog.h"
#include "LmReplyGuard.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

// The category is defined here once; the question item logs through it too.
Q_LOGGING_CATEGORY(lmQuestionBankLog, "lm.questionbank")

// ---- one download

LmFileDownLoadThread::LmFileDownLoadThread(QObject* parent, QNetworkAccessManager* network)
    : QObject(parent), m_manager(network)
{
    if (!m_manager) {
        m_manager = new QNetworkAccessManager(this);
        m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
}

LmFileDownLoadThread::~LmFileDownLoadThread()
{
    releaseReply();
}

QString LmFileDownLoadThread::bareFileName(const QString& name)
{
    // The name is trimmed before it is judged: " a.mp4 " answers "a.mp4", while "x/a.mp4" answers
    // an empty string.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(QLatin1Char('/')) || trimmed.contains(QLatin1Char('\\'))
        || trimmed == QLatin1String(".") || trimmed == QLatin1String("..") || trimmed.contains(QChar(0)))
        return QString();
    return trimmed;
}

void LmFileDownLoadThread::setTask(const QJsonObject& task)
{
    m_task = task;
    // The id is the name exactly as given, so tasks with the same name share one id.
    m_taskId = task.value(QStringLiteral("name")).toString();
}

QString LmFileDownLoadThread::filePath() const
{
    return LmMainController::getInstance()->getTempDirPath() + QLatin1Char('/') + m_taskId;
}

bool LmFileDownLoadThread::startDownload()
{
    // Cleared here so that a task that failed before can be started again.
    m_failed = false;
    if (m_task.isEmpty()) {
        emit sigError(m_taskId);
        return false;
    }
    const QString name = m_task.value(QStringLiteral("name")).toString();
    const QUrl url(m_task.value(QStringLiteral("url")).toString(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    // Comparing with the untrimmed name also refuses a name that trimming would change: " a.mp4"
    // is not equal to "a.mp4".
    if (bareFileName(name) != name || !url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qCWarning(lmQuestionBankLog) << "LmFileDownLoadThread: refused" << name << url.toString();
        m_failed = true;
        emit sigError(m_taskId);
        return false;
    }
    const QString folder = LmMainController::getInstance()->getTempDirPath();
    QDir().mkpath(folder);
    // A file left from an earlier start is dropped, and the byte count starts again with the new
    // one.
    delete m_file;
    m_written = 0;
    m_file = new LmSaveFile(folder + QLatin1Char('/') + name, this);
    if (!m_file->open(QIODevice::WriteOnly)) {
        qCWarning(lmQuestionBankLog) << "LmFileDownLoadThread: cannot write" << m_file->fileName()
                                     << m_file->errorString();
        m_failed = true;
        emit sigError(m_taskId);
        return false;
    }
    QNetworkRequest request(url);
    // Set on the request as well, because a manager handed in from outside does not get the policy
    // in the constructor. It follows redirects from http to https but not from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = m_manager->get(request);
    LmReplyGuard::watch(reply, LmReplyGuard::Download, folder);
    // Stored before the signals are connected, since the handlers work on m_reply or compare with
    // it.
    m_reply = reply;
    connect(reply, &QNetworkReply::readyRead, this, &LmFileDownLoadThread::writeAvailable);
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this](qint64 received, qint64 total) { emit sigProgressChange(m_taskId, received, total); });
    connect(reply, &QNetworkReply::errorOccurred, this, &LmFileDownLoadThread::slotErrorSlot);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // An error has already been reported by fail(), and a reply that is no longer the current
        // one must not touch the new file.
        if (m_failed || reply != m_reply)
            return;
        // Takes the bytes that came after the last readyRead, so that m_written is complete before
        // it is compared. Writing them can fail too, hence the second test of m_failed.
        writeAvailable();
        if (m_failed)
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        bool announced = false;
        // announced stays false when the server sent no length, and the length is then not
        // compared. With 1000 bytes announced and 900 written the file is refused. commit() stands
        // last in the condition, so it runs only when the other checks have passed.
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
        // A body cut short is no file.
        if (status < 200 || status > 299 || (announced && length != m_written) || !LmReplyGuard::failure(reply).isEmpty()
            || !m_file->commit()) {
            qCWarning(lmQuestionBankLog) << "LmFileDownLoadThread: not kept" << m_taskId << "status" << status
                                         << m_file->errorString();
            fail();
            return;
        }
        // Released before the signal, so receivers find isRunning() false.
        releaseReply();
        emit sigFinished(m_taskId);
    });
    return true;
}

void LmFileDownLoadThread::writeAvailable()
{
    if (!m_reply || !m_file || m_failed)
        return;
    // Reads at most 65536 bytes at a time: 150000 waiting bytes are written as 65536, 65536 and
    // 18928. A short write counts as a failure of the whole download.
    while (m_reply && m_reply->bytesAvailable() > 0) {
        const QByteArray chunk = m_reply->read(64 * 1024);
        m_written += chunk.size();
        if (m_file->write(chunk) != chunk.size()) {
            qCWarning(lmQuestionBankLog) << "LmFileDownLoadThread: writing failed" << m_file->fileName()
                                         << m_file->errorString();
            fail();
            return;
        }
    }
}

void LmFileDownLoadThread::fail()
{
    // Set first, so that handlers still to come return without a second report. sigError goes out
    // last, when the file is cancelled and the reply released.
    m_failed = true;
    if (m_file)
        m_file->cancelWriting();
    releaseReply();
    emit sigError(m_taskId);
}

void LmFileDownLoadThread::slotErrorSlot(QNetworkReply::NetworkError code)
{
    qCWarning(lmQuestionBankLog) << "LmFileDownLoadThread: download failed" << m_taskId << code
                                 << LmReplyGuard::failure(m_reply);
    // After an earlier failure the error is logged but not reported again.
    if (m_taskId.isEmpty() || m_failed)
        return;
    fail();
}

void LmFileDownLoadThread::releaseReply()
{
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    // Cleared and disconnected before abort(), because abort() itself emits the error and finished
    // signals, which would otherwise come back into this object.
    m_reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    // Not deleted directly, since this can run inside one of the reply's own signals.
    reply->deleteLater();
}

bool LmFileDownLoadThread::stopDownload()
{
    if (m_taskId.isEmpty())
        return false;
    // No signal is emitted here, so whoever stops a task has to take it out of its own lists, as
    // removeTask() and stopAll() do.
    if (m_file)
        m_file->cancelWriting();
    releaseReply();
    // The temporary file goes with the LmSaveFile.
    delete m_file;
    m_file = nullptr;
    return true;
}

// ---- the queue

LmFileDownLoadControl::LmFileDownLoadControl(int flag, QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_flag(flag)
{
}

LmFileDownLoadControl::~LmFileDownLoadControl()
{
    stopAll();
}

QStringList LmFileDownLoadControl::runningIds() const
{
    QStringList ids;
    for (LmFileDownLoadThread* t : m_running)
        ids << t->taskId();
    return ids;
}

QStringList LmFileDownLoadControl::waitingIds() const
{
    QStringList ids;
    for (LmFileDownLoadThread* t : m_waiting)
        ids << t->taskId();
    return ids;
}

QString LmFileDownLoadControl::addTask(const QJsonObject& task)
{
    if (task.isEmpty())
        return QString();
    auto* t = new LmFileDownLoadThread(this, m_network);
    t->setTask(task);
    const QString id = t->taskId();
    // Connected before startWaiting(), because a task refused as it starts emits sigError at once.
    // That signal can reach receivers before addTask() has answered the id.
    connect(t, &LmFileDownLoadThread::sigFinished, this, &LmFileDownLoadControl::finishedSlot);
    connect(t, &LmFileDownLoadThread::sigError, this, &LmFileDownLoadControl::errorSlot);
    connect(t, &LmFileDownLoadThread::sigProgressChange, this, &LmFileDownLoadControl::progressChangeSlot);
    m_waiting.append(t);
    startWaiting();
    return id;
}

void LmFileDownLoadControl::start(LmFileDownLoadThread* task)
{
    // Entered in the list before the start, so that endTask() finds the task if it fails
    // immediately.
    m_running.append(task);
    // A task that fails here reports at once and leaves the list again.
    task->startDownload();
}

void LmFileDownLoadControl::startWaiting()
{
    // A task failing inside start() comes back here through errorSlot(). The guard sends that call
    // away, and the loop below goes on with the lists as they now are. With 4 running and a first
    // waiting task that fails at once, the count goes 4, 5, 4 and the next one is taken.
    if (m_starting)
        return;
    m_starting = true;
    while (m_running.size() < kMaxRunning && !m_waiting.isEmpty())
        start(m_waiting.takeFirst());
    m_starting = false;
}

void LmFileDownLoadControl::endTask(const QString& id)
{
    // Called while the task is still emitting its signal, so it is deleted later and not at once.
    // Waiting tasks with the same id stay queued.
    for (auto it = m_running.begin(); it != m_running.end();) {
        if ((*it)->taskId() == id) {
            (*it)->deleteLater();
            it = m_running.erase(it);
        } else {
            ++it;
        }
    }
}

void LmFileDownLoadControl::removeTask(const QString& id)
{
    // Running tasks are stopped explicitly, because deleteLater() alone would let the transfer go
    // on until the event loop deletes the object.
    for (auto it = m_running.begin(); it != m_running.end();) {
        if ((*it)->taskId() == id) {
            (*it)->stopDownload();
            (*it)->deleteLater();
            it = m_running.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        if ((*it)->taskId() == id) {
            (*it)->deleteLater();
            it = m_waiting.erase(it);
        } else {
            ++it;
        }
    }
    startWaiting();
}

void LmFileDownLoadControl::stopAll()
{
    // Unlike removeTask(), nothing is started afterwards, as the waiting list is emptied too.
    for (LmFileDownLoadThread* t : qAsConst(m_running)) {
        t->stopDownload();
        t->deleteLater();
    }
    m_running.clear();
    for (LmFileDownLoadThread* t : qAsConst(m_waiting))
        t->deleteLater();
    m_waiting.clear();
}

void LmFileDownLoadControl::finishedSlot(QString sTaskId)
{
    // The lists are brought up to date before the signal goes out, so a receiver asking
    // runningIds() no longer sees this task and may already see its successor.
    endTask(sTaskId);
    startWaiting();
    emit sigFinished(sTaskId);
}

void LmFileDownLoadControl::errorSlot(QString sTaskId)
{
    endTask(sTaskId);
    startWaiting();
    emit sigError(sTaskId);
}

void LmFileDownLoadControl::progressChangeSlot(QString sTaskId, qlonglong bytesReceived, qlonglong bytesTotal)
{
    emit sigProgressChange(sTaskId, bytesReceived, bytesTotal);
}
