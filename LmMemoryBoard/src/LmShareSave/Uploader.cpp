/*
 * Uploads one file, or the files of one folder, and blocks its caller in a nested event loop until
 * the last task has ended. upload() gives each file a numbered task and starts the first few; from
 * then on onTransferUpdate() drives the work, as each ended task lets startNext() take the next
 * number. m_tasks holds waiting and running tasks alike, so its emptiness means the upload is
 * done.
 */
#include "Uploader.h"

#include "CCloudFileUploader.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {
int g_defaultTimeout = 60000;
}

void Uploader::setDefaultTimeout(int msecs)
{
    g_defaultTimeout = msecs;
}

Uploader::Uploader(QObject* parent) : QObject(parent), m_timeout(g_defaultTimeout) {}

Uploader::~Uploader() = default;

bool Uploader::upload(const QString& path, bool isFile)
{
    qDebug() << "Uploader::upload" << "path:" << path << isFile;
    m_result = true;
    m_results.clear();
    m_mostRunning = 0;
    m_running = 0;
    QStringList files;
    if (isFile) {
        if (QFileInfo(path).isFile())
            files << path;
    } else {
        const QDir dir(path);
        // Subfolders are not entered; hidden files are included, and sorting by name fixes the
        // order in which tasks start.
        const QStringList names = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString& name : names)
            files << dir.absolutePath() + QLatin1Char('/') + name;
    }
    if (files.isEmpty()) {
        qDebug() << "Uploader::upload" << "error: file list is empty.";
        return false;
    }
    qDebug() << "start upload file:" << files;
    int n = 0;
    for (const QString& file : qAsConst(files)) {
        // Numbers start at 1, so the 0 that toInt() gives for an unreadable id matches no task.
        ++n;
        auto* task = new CCloudFileUploader(this);
        task->addTask(file, QStringLiteral("0"), CCloudFileUploader::Personal);
        task->setTaskId(QString::number(n));
        task->setTimeout(m_timeout);
        m_tasks.insert(n, task);
        m_pending.append(n);
        connect(task, &CCloudTransferI::transferUpdate, this, &Uploader::onTransferUpdate);
    }
    while (m_running < maxRunning() && !m_pending.isEmpty())
        startNext();
    // Tasks that already ended inside start() are gone from m_tasks; entering the loop with none
    // left would wait for a quit() that does not come.
    if (!m_tasks.isEmpty()) {
        m_waiting = true;
        m_loop.exec();
        m_waiting = false;
    }
    qDebug() << "Uploader::upload" << "done. result:" << m_result << m_results;
    return m_result;
}

void Uploader::startNext()
{
    QMutexLocker locker(&m_lock);
    if (m_pending.isEmpty())
        return;
    const int next = m_pending.takeFirst();
    CCloudFileUploader* task = m_tasks.value(next);
    // Released before start(): a task reporting at once runs onTransferUpdate(), which locks this
    // same non-recursive mutex.
    locker.unlock();
    if (!task)
        return;
    ++m_running;
    m_mostRunning = qMax(m_mostRunning, m_running);
    task->start();
}

void Uploader::onTransferUpdate()
{
    auto* task = qobject_cast<CCloudFileUploader*>(sender());
    if (!task)
        return;
    const int id = task->taskId().toInt(nullptr, 10);
    // A second end report for a removed task stops here, so m_running is not lowered twice.
    if (!m_tasks.contains(id)) {
        qDebug() << "SyncPersonalWidget::upload warning:no task id." << id << "all id:" << m_tasks.keys();
        return;
    }
    qDebug() << "SyncPersonalWidget::upload state update:" << task->state() << id;
    {
        QMutexLocker locker(&m_lock);
        if (task->state() == CCloudTransferI::Succeeded) {
            m_results.append(true);
        } else if (task->state() == CCloudTransferI::Failed) {
            m_results.append(false);
            m_result = false;
        } else {
            return;
        }
        m_tasks.remove(id);
        --m_running;
    }
    // The task is still emitting the signal being handled, so it must outlive this call.
    task->deleteLater();
    startNext();
    if (m_tasks.isEmpty() && m_waiting)
        m_loop.quit();
}
