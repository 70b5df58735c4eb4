#include "LmResourcesManager.h"

#include "LmBus.h"
#include "LmFileSystemUtils.h"
#include "LmMainController.h"
#include "LmQtROController.h"
#include "LmThreadPool.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QUuid>

#include <cstring>

LmResourcesManager::LmResourcesManager(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<LmResourcesManager::CopyFileTaskInfo>("LmResourcesManager::CopyFileTaskInfo");
    qRegisterMetaType<LmResourcesManager::CopyFileTaskInfo>("CopyFileTaskInfo");
}

LmResourcesManager::~LmResourcesManager()
{
}

QString LmResourcesManager::resourceFolder()
{
    const QString folder = LmFileSystemUtils::searchPathFolder(QStringLiteral("lmResPath"));
    if (folder.isEmpty())
        return QString();
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    return QDir::toNativeSeparators(folder);
}

QString LmResourcesManager::contentName(const QString& file)
{
    QString digest;
    QFile in(file);
    if (in.open(QIODevice::ReadOnly)) {
        QCryptographicHash hash(QCryptographicHash::Md5);
        if (hash.addData(&in))
            digest = QString::fromLatin1(hash.result().toHex());
    }
    return digest + QLatin1Char('.') + QFileInfo(file).suffix();
}

int LmResourcesManager::pendingCount(const QString& name) const
{
    QMutexLocker lock(&m_mutex);
    return m_pendingCopies.count(name);
}

void LmResourcesManager::insertResource(const QString& file, Callback done)
{
    qDebug() << "LmResourcesManager::insertResource()" << file;
    if (!done)
        return;
    if (!QFileInfo::exists(file)) {
        done(file, file);
        qDebug() << "copy file not exist:" << file;
        return;
    }
    const QString folder = resourceFolder();
    if (folder.isEmpty()) {
        qWarning() << "LmResourcesManager: there is no open document to hold" << file;
        done(file, file);
        return;
    }
    // Hashing reads the whole file: that is the pool's work, not the caller's.
    auto* task = new LmCopyFileTask;
    task->setTaskInfo(CopyFileTaskInfo{file, done, QString()});
    task->setFolder(folder);
    submit(task);
}

void LmResourcesManager::submit(LmCopyFileTask* task)
{
    connect(task, &LmCopyFileTask::sigHashed, this, &LmResourcesManager::slotHashed);
    connect(task, &LmCopyFileTask::sigCopyFileFinsihed, this, &LmResourcesManager::slotCopyFileFinished);
    connect(task, &LmCopyFileTask::sigCopyFileFailed, this, &LmResourcesManager::slotCopyFileFailed);
    auto future = rtc::LmThreadPool::getInstance().commit(&LmCopyFileTask::run, task);
    if (!future.valid()) {
        // The pool is closed: do the step here rather than leave the caller waiting.
        task->run();
    }
}

void LmResourcesManager::slotHashed(LmResourcesManager::CopyFileTaskInfo task)
{
    const QString folder = resourceFolder();
    if (!folder.isEmpty() && QFileInfo(folder + QLatin1Char('/') + task.resName).isFile()) {
        task.callback(task.srcPath, task.resName);
        sendResourceMsg(task.resName);
        return;
    }
    bool pending = false;
    {
        QMutexLocker lock(&m_mutex);
        pending = m_pendingCopies.contains(task.resName);
        m_pendingCopies.insert(task.resName, task);
    }
    if (pending)
        return; // the running copy serves this request too
    auto* copy = new LmCopyFileTask;
    copy->setTaskInfo(task);
    // The folder is fixed now, on the GUI thread: the copy lands in the
    // document that asked for it.
    copy->setFolder(folder);
    submit(copy);
}

void LmCopyFileTask::run()
{
    if (m_info.resName.isEmpty())
        hash();
    else
        copy();
    deleteLater();
}

void LmCopyFileTask::hash()
{
    const QString name = LmResourcesManager::contentName(m_info.srcPath);
    if (name.startsWith(QLatin1Char('.'))) {
        // Unreadable: there is nothing to copy and no content name.
        QFile in(m_info.srcPath);
        in.open(QIODevice::ReadOnly);
        qWarning() << "copy file error" << m_info.srcPath << in.errorString();
        emit sigCopyFileFailed(m_info, in.errorString());
        return;
    }
    m_info.resName = name;
    emit sigHashed(m_info);
}

void LmCopyFileTask::copy()
{
    const QString destination = m_folder + QLatin1Char('/') + m_info.resName;
    qDebug() << "-------------" << destination << m_info.srcPath;
    if (m_folder.isEmpty()) {
        emit sigCopyFileFailed(m_info, LmResourcesManager::tr("No lesson is open to hold the file."));
        return;
    }
    // Copied beside the destination and renamed into place, so a half
    // copied file is never taken for the resource.
    const QString partial = LmFileSystemUtils::partialCopyName(destination);
    QFile source(m_info.srcPath);
    bool ok = source.copy(partial);
    QString cause = source.errorString();
    if (ok && !QFile::rename(partial, destination)) {
        // Someone else put the same content there meanwhile: that is the resource.
        ok = QFileInfo(destination).isFile();
        cause = LmResourcesManager::tr("The file cannot be moved into the lesson's folder.");
    }
    QFile::remove(partial);
    if (ok) {
        emit sigCopyFileFinsihed(m_info);
    } else {
        qWarning() << "copy file error" << m_info.srcPath << cause;
        emit sigCopyFileFailed(m_info, cause);
    }
}

void LmResourcesManager::slotCopyFileFinished(LmResourcesManager::CopyFileTaskInfo task)
{
    QList<CopyFileTaskInfo> entries;
    {
        QMutexLocker lock(&m_mutex);
        entries = m_pendingCopies.values(task.resName);
        m_pendingCopies.remove(task.resName);
    }
    if (entries.isEmpty())
        return;
    // Called without the lock: a callback may insert the next resource.
    for (const CopyFileTaskInfo& entry : entries) {
        if (entry.callback)
            entry.callback(entry.srcPath, entry.resName);
    }
    qDebug() << "insert resuource finished,then return:" << task.resName << entries.size();
    if (LmMainController::getInstance()->isCloudDocument())
        sendResourceMsg(task.resName);
}

void LmResourcesManager::slotCopyFileFailed(LmResourcesManager::CopyFileTaskInfo task, const QString& cause)
{
    QList<CopyFileTaskInfo> entries;
    if (task.resName.isEmpty()) {
        entries << task; // failed before it had a name: it waited for nothing else
    } else {
        // Every request waiting for this copy is answered, and the name is
        // free again, so the next request starts a new copy.
        QMutexLocker lock(&m_mutex);
        entries = m_pendingCopies.values(task.resName);
        m_pendingCopies.remove(task.resName);
    }
    if (entries.isEmpty())
        return;
    // One toast for the file, then every waiting caller hears of the failure.
    LmMainController::getInstance()->showLmToast(
        tr("The file cannot be put into the lesson: %1 (%2)").arg(QFileInfo(task.srcPath).fileName(), cause));
    for (const CopyFileTaskInfo& entry : entries) {
        if (entry.callback)
            entry.callback(entry.srcPath, entry.srcPath);
    }
}

void LmResourcesManager::sendResourceMsg(const QString& name)
{
    const QString token = qApp ? qApp->property(LmBus::AppProperty::Token).toString() : QString();
    if (token.isEmpty())
        return;
    LmQtROController::MsgContext context;
    context.receiver = -1;
    context.sender = -10;
    context.command = 10;
    QJsonObject data;
    data.insert(QStringLiteral("coursewareId"), LmMainController::getInstance()->getDocumentId());
    data.insert(QStringLiteral("file"),
                QDir::fromNativeSeparators(LmFileSystemUtils::searchPathFolder(QStringLiteral("lmResPath")))
                    + QLatin1Char('/') + name);
    context.data = data;
    if (LmQtROController* channel = LmMainController::getInstance()->messageChannel())
        channel->sendMsg(context);
}
