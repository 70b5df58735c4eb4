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
    const QString name = contentName(file);
    if (name.startsWith(QLatin1Char('.'))) {
        // Unreadable: there is nothing to copy and no content name.
        qWarning() << "copy file error" << file;
        done(file, file);
        return;
    }
    const QString folder = resourceFolder();
    if (folder.isEmpty()) {
        qWarning() << "LmResourcesManager: there is no open document to hold" << file;
        done(file, file);
        return;
    }
    if (QFileInfo(folder + QLatin1Char('/') + name).isFile()) {
        done(file, name);
        sendResourceMsg(name);
        return;
    }
    CopyFileTaskInfo info{file, done, name};
    bool pending = false;
    {
        QMutexLocker lock(&m_mutex);
        pending = m_pendingCopies.contains(name);
        m_pendingCopies.insert(name, info);
    }
    if (!pending)
        startCopy(info);
}

void LmResourcesManager::startCopy(const CopyFileTaskInfo& info)
{
    auto* task = new LmCopyFileTask;
    task->setTaskInfo(info);
    // The folder is fixed now, on the GUI thread: the copy lands in the
    // document that asked for it.
    task->setDestination(resourceFolder() + QLatin1Char('/') + info.resName);
    connect(task, &LmCopyFileTask::sigCopyFileFinsihed, this, &LmResourcesManager::slotCopyFileFinished);
    connect(task, &LmCopyFileTask::sigCopyFileFailed, this, &LmResourcesManager::slotCopyFileFailed);
    auto future = rtc::LmThreadPool::getInstance().commit(&LmCopyFileTask::run, task);
    if (!future.valid()) {
        // The pool is closed: copy here rather than leave the callers waiting.
        task->run();
    }
}

void LmCopyFileTask::run()
{
    const QString destination = m_destination;
    qDebug() << "-------------" << destination << m_info.srcPath;
    // Copied beside the destination and renamed into place, so a half
    // copied file is never taken for the resource.
    const QString partial = destination + QStringLiteral(".part-")
        + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = QFile::copy(m_info.srcPath, partial);
    if (ok && !QFile::rename(partial, destination)) {
        // Someone else put the same content there meanwhile: that is the resource.
        ok = QFileInfo(destination).isFile();
    }
    QFile::remove(partial);
    if (ok) {
        emit sigCopyFileFinsihed(m_info);
    } else {
        qWarning() << "copy file error" << m_info.srcPath;
        emit sigCopyFileFailed(m_info);
    }
    deleteLater();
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

void LmResourcesManager::slotCopyFileFailed(LmResourcesManager::CopyFileTaskInfo task)
{
    // The waiting requests are dropped, so the next request for this
    // content starts a new copy instead of waiting forever.
    QMutexLocker lock(&m_mutex);
    m_pendingCopies.remove(task.resName);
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
