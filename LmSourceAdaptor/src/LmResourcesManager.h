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
// answers the callers on the GUI thread.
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
    void slotCopyFileFinished(LmResourcesManager::CopyFileTaskInfo task);
    void slotCopyFileFailed(LmResourcesManager::CopyFileTaskInfo task);

private:
    void sendResourceMsg(const QString& name);
    void startCopy(const CopyFileTaskInfo& info);

    QMultiHash<QString, CopyFileTaskInfo> m_pendingCopies;
    mutable QMutex m_mutex;
};

Q_DECLARE_METATYPE(LmResourcesManager::CopyFileTaskInfo)

// One copy into the resource folder, run on a pool worker.
class LmCopyFileTask : public QObject
{
    Q_OBJECT
public:
    LmCopyFileTask() = default;
    void setTaskInfo(const LmResourcesManager::CopyFileTaskInfo& info) { m_info = info; }
    void setDestination(const QString& path) { m_destination = path; }
    virtual void run();

signals:
    void sigCopyFileFinsihed(LmResourcesManager::CopyFileTaskInfo task);
    void sigCopyFileFailed(LmResourcesManager::CopyFileTaskInfo task);

private:
    LmResourcesManager::CopyFileTaskInfo m_info;
    QString m_destination;
};

#endif // LMRESOURCESMANAGER_H
