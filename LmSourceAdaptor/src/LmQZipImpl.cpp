/*
 * Packs a folder into an archive and replaces a folder with an archive's contents. Both calls
 * check their paths on the calling thread, hand the slow work to a worker through lmRunInWorker
 * and return once its answer is in. The object keeps no state between calls. Unpacking goes to a
 * hidden staging folder beside the target, which takes the target's place after the extraction has
 * succeeded.
 */
#include "LmQZipImpl.h"

#include "LmFileSystemUtils.h"
#include "LmWorkerWait.h"

#include <LmFileKit.h>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

LmQZipImpl::LmQZipImpl(QObject* parent) : QObject(parent)
{
}

LmQZipImpl::~LmQZipImpl()
{
}

bool LmQZipImpl::compareDir(const QString& file, const QString& folder)
{
    if (file.isEmpty() || folder.isEmpty() || !QFileInfo(folder).isDir()) {
        qWarning() << "LmQZipImpl::compareDir: no folder to pack:" << folder;
        return false;
    }
    const QDir parent = QFileInfo(file).absoluteDir();
    if (!parent.exists())
        QDir().mkpath(parent.absolutePath());
    const QString target = QFileInfo(file).absoluteFilePath();
    const QString source = QDir(folder).absolutePath();
    const LmFileSystemUtils::CancelFlag flag = LmFileSystemUtils::newCancelFlag();
    return lmRunInWorker([target, source, flag]() {
        LmFileSystemUtils::CancelScope scope(flag);
        return LmFileSystemUtils::packFolderAtomically(target, [&source](QuaZipFile* zipFile) {
            return LmFileSystemUtils::compressDirInZip(QDir(source), QString(), zipFile, true, nullptr);
        }, "LmQZipImpl");
    });
}

bool LmQZipImpl::extractDir(const QString& file, const QString& folder)
{
    const QString target = QDir::cleanPath(QDir(folder).absolutePath());
    // The folder is replaced as a whole: never the file system root, the
    // home folder or the working folder by an empty name.
    if (folder.trimmed().isEmpty() || target == QDir::rootPath() || target == QDir::cleanPath(QDir::homePath())) {
        qWarning() << "LmQZipImpl::extractDir: refused folder" << folder;
        return false;
    }
    // A symbolic link is refused even when it leads to a folder. The separate isSymLink() test
    // also catches a dangling link, which exists() reports as missing.
    if (QFileInfo(target).isSymLink() || (QFileInfo::exists(target) && !QFileInfo(target).isDir())) {
        qWarning() << "LmQZipImpl::extractDir: not a folder:" << folder;
        return false;
    }
    const QString parent = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(parent))
        return false;
    // Unpacked beside the target first; the target is replaced only by a
    // complete result.
    QTemporaryDir staging(parent + QLatin1String("/.") + QFileInfo(target).fileName() + QLatin1String(".XXXXXX"));
    if (!staging.isValid())
        return false;
    const QString stagingPath = staging.path();
    QString error;
    // The lambda borrows the locals by reference, which holds because this call waits for the
    // worker's answer.
    const bool ok = lmRunInWorker([&file, &stagingPath, &error]() {
        return LmFileSystemUtils::extractArchive(file, stagingPath, &error);
    });
    if (!ok) {
        qWarning() << "LmQZipImpl::extractDir:" << file << error;
        return false;
    }
    // The rename below cannot land on a folder that still holds files, so the old one goes first.
    if (QFileInfo::exists(target) && !QDir(target).removeRecursively()) {
        qWarning() << "LmQZipImpl::extractDir: cannot empty" << target;
        return false;
    }
    if (!QDir().rename(stagingPath, target)) {
        qWarning() << "LmQZipImpl::extractDir: cannot move the files into" << target;
        return false;
    }
    // After the rename the staging path no longer names the unpacked files, so there is nothing
    // left there for the destructor to remove.
    staging.setAutoRemove(false);
    // The staging folder was private (0700); in place it is a folder as the
    // user makes them.
    ::chmod(QFile::encodeName(target).constData(), 0777 & ~lmUserMask());
    return true;
}
