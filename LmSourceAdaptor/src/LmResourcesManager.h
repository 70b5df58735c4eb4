#ifndef LMRESOURCESMANAGER_H
#define LMRESOURCESMANAGER_H

#include "LmResourcesManagerService.h"

#include <QMetaType>
#include <QMultiHash>
#include <QMutex>
#include <QObject>
#include <functional>

// Copies files put on the board into the open document's resource folder
// under their content name, once per content, on the board core's task pool;
// answers the callers on the GUI thread. The content is hashed on the pool
// too, so a large file never holds up the caller. Every request is answered
// once: done(file, name) when the file is in place, done(file, file) when it
// cannot be put there (the teacher is told why).
class LmResourcesManager : public QObject, public LmResourcesManagerService
{
    Q_OBJECT
    Q_INTERFACES(LmResourcesManagerService)
public:
    using Callback = std::function<void(const QString&, const QString&)>;
    struct CopyFileTaskInfo
    {
        QString srcPath;
        Callback callback;
        QString resName;
    };

    explicit LmResourcesManager(QObject* parent = nullptr);
    ~LmResourcesManager() override;

    void insertResource(const QString& file, Callback done) override;

    // Content name of a file: lower-case MD5 hex + "." + suffix.
    static QString contentName(const QString& file);
    // The open document's resource folder ("lmResPath:"), created when missing.
    static QString resourceFolder();
    // Copies requests waiting for a name (for diagnostics and tests).
    int pendingCount(const QString& name) const;

public slots:
    void slotHashed(LmResourcesManager::CopyFileTaskInfo task);
    void slotCopyFileFinished(LmResourcesManager::CopyFileTaskInfo task);
    void slotCopyFileFailed(LmResourcesManager::CopyFileTaskInfo task, const QString& cause);

private:
    void sendResourceMsg(const QString& name);
    // Runs one step of a task on the pool (or here when the pool is closed).
    void submit(class LmCopyFileTask* task);

    QMultiHash<QString, CopyFileTaskInfo> m_pendingCopies;
    mutable QMutex m_mutex;
};

Q_DECLARE_METATYPE(LmResourcesManager::CopyFileTaskInfo)

// One step of a resource request, run on a pool worker: without a content
// name it hashes the file (sigHashed), with one it copies the file into the
// folder (sigCopyFileFinsihed). Either step may fail (sigCopyFileFailed, with
// the cause). Deletes itself when the step is done.
class LmCopyFileTask : public QObject
{
    Q_OBJECT
public:
    LmCopyFileTask() = default;
    void setTaskInfo(const LmResourcesManager::CopyFileTaskInfo& info) { m_info = info; }
    // The resource folder, fixed on the GUI thread when the request came.
    void setFolder(const QString& folder) { m_folder = folder; }
    virtual void run();

signals:
    void sigHashed(LmResourcesManager::CopyFileTaskInfo task);
    void sigCopyFileFinsihed(LmResourcesManager::CopyFileTaskInfo task);
    void sigCopyFileFailed(LmResourcesManager::CopyFileTaskInfo task, const QString& cause);

private:
    void hash();
    void copy();

    LmResourcesManager::CopyFileTaskInfo m_info;
    QString m_folder;
};

#endif // LMRESOURCESMANAGER_H
