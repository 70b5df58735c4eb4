/*
 * Creates the memory board's private working folder, restricts it to its owner and empties it
 * again. Both levels made by root() and the folder made by subDir() pass through makePrivateDir(),
 * and an empty string reports failure upwards. wipe() hands what lies inside the root to
 * removeTree().
 */
#include "LmMemoryWorkDir.h"

#include "LmMemoryBoardLog.h"

#include "LmMainController.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

Q_LOGGING_CATEGORY(lmMemoryBoardLog, "lm.memoryboard")

namespace {

const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The link test comes first because isDir() and setPermissions() follow links and would accept and
// change the folder behind one.
bool makePrivateDir(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        qCWarning(lmMemoryBoardLog) << "work folder is a link, not used:" << path;
        return false;
    }
    if (!info.exists() && !QDir().mkpath(path)) {
        qCWarning(lmMemoryBoardLog) << "cannot create work folder" << path;
        return false;
    }
    // A new QFileInfo is asked because info may still hold the answer from before mkpath().
    if (!QFileInfo(path).isDir())
        return false;
    if (!QFile::setPermissions(path, kOwnerOnly)) {
        qCWarning(lmMemoryBoardLog) << "cannot restrict work folder" << path;
        return false;
    }
    return true;
}

} // namespace

QString LmMemoryWorkDir::root()
{
    const QString base = LmMainController::dataDir() + QStringLiteral("/LmMemoryBoard");
    if (!makePrivateDir(base))
        return QString();
    const QString path = base + QStringLiteral("/work");
    return makePrivateDir(path) ? path : QString();
}

QString LmMemoryWorkDir::subDir(const QString& name)
{
    const QString base = root();
    // Two dots anywhere refuse the name, so "a..b" fails as well as "../x".
    if (base.isEmpty() || name.isEmpty() || name.contains(QLatin1String("..")))
        return QString();
    const QString path = base + QLatin1Char('/') + name;
    return makePrivateDir(path) ? path : QString();
}

bool LmMemoryWorkDir::removeTree(const QString& path)
{
    const QFileInfo info(path);
    // Links are tested before exists(), which follows them and would report a dangling link as
    // absent.
    if (info.isSymLink() || info.isFile())
        return QFile::remove(path);
    if (!info.exists())
        return true;
    bool ok = true;
    QDir dir(path);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    // The removal stands left of "&& ok", so one failure does not keep the remaining entries from
    // being tried.
    for (const QFileInfo& e : entries) {
        if (e.isDir() && !e.isSymLink())
            ok = removeTree(e.filePath()) && ok;
        else
            ok = QFile::remove(e.filePath()) && ok;
    }
    return dir.rmdir(path) && ok;
}

bool LmMemoryWorkDir::wipe()
{
    const QString base = root();
    if (base.isEmpty())
        return false;
    bool ok = true;
    const QFileInfoList entries =
        QDir(base).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : entries)
        ok = removeTree(e.filePath()) && ok;
    return ok;
}
