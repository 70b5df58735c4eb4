#include "LmLeftovers.h"

#include "LmFileSystemUtils.h"
#include "LmLessonUnpack.h"
#include "LmMainController.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Claimed cache folders of this process and the document folder followed.
// Touched on the GUI thread only.
QHash<QString, std::shared_ptr<LmLeftovers::Lock>> s_claims;
QString s_current;
bool s_following = false;
// Folders being removed in the background.
std::vector<std::future<void>> s_removals;

QString savingFolder()
{
    return LmMainController::dataDir() + QStringLiteral("/saving");
}

QString lockPathOf(const QString& folder)
{
    return folder + QStringLiteral(".lock");
}

QString clean(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Writes what the system holds of path to the disk (data alone for a file).
bool syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = (flags & O_DIRECTORY) ? ::fsync(fd) == 0 : ::fdatasync(fd) == 0;
    ::close(fd);
    return ok;
}

// ".<name>.XXXXXX" as QTemporaryFile makes it.
bool isPendingName(const QString& fileName)
{
    static const QRegularExpression re(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}$"));
    return re.match(fileName).hasMatch();
}

} // namespace

// ------------------------------------------------------------------------ locks

LmLeftovers::Lock::Lock(const QString& path, bool create)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

LmLeftovers::Lock::~Lock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool LmLeftovers::isLocked(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return !free;
}

// ------------------------------------------------------------ files of a save

LmLeftovers::PendingFile::PendingFile(const QString& target)
{
    const QFileInfo info(target);
    m_target = target;
    removeStaleSaves();
    {
        QTemporaryFile temp(info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1String(".XXXXXX"));
        temp.setAutoRemove(false);
        if (!temp.open())
            return;
        m_path = QFileInfo(temp.fileName()).absoluteFilePath();
        m_lock.reset(new Lock(m_path, false));
    }
    // Noted, so that a save that never ends is found again.
    if (QDir().mkpath(savingFolder())) {
        QTemporaryFile note(savingFolder() + QStringLiteral("/XXXXXX.note"));
        note.setAutoRemove(false);
        if (note.open()) {
            note.write(m_path.toUtf8());
            m_note = note.fileName();
            note.close();
        }
    }
}

LmLeftovers::PendingFile::~PendingFile()
{
    if (!m_path.isEmpty() && !m_committed)
        QFile::remove(m_path);
    if (!m_note.isEmpty())
        QFile::remove(m_note);
}

bool LmLeftovers::PendingFile::commit()
{
    if (m_path.isEmpty())
        return false;
    // A new archive gets the usual permissions, not the private ones of the
    // temporary file; an archive that is replaced keeps its own.
    const QFileInfo targetInfo(m_target);
    if (targetInfo.exists() && !targetInfo.isSymLink()) {
        QFile::setPermissions(m_path, QFile::permissions(m_target));
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(QFile::encodeName(m_path).constData(), 0666 & ~mask);
    }
    // The new file is on the disk before its name replaces the lesson's, and
    // the folder is synced after: whenever the system stops, the lesson is
    // the old file or the new one, whole.
    if (!syncPath(m_path, O_RDONLY)) {
        qWarning() << "LmLeftovers: the new file cannot be written to the disk:" << m_path;
        return false;
    }
    LmFileSystemUtils::stepReached("synced");
    // The file replaced stays open until after the rename and is closed on a
    // thread of its own: freeing a large file's blocks and cached pages (15-20
    // ms for 55 MB) does not hold up the save.
    const int replaced = targetInfo.isFile() && !targetInfo.isSymLink()
        ? ::open(QFile::encodeName(m_target).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)
        : -1;
    m_committed = LmFileSystemUtils::replaceFile(m_path, m_target);
    if (m_committed)
        LmFileSystemUtils::stepReached("renamed");
    // The folder's sync makes the new name last; until it is done a crash
    // leaves the old lesson, whole, so the save does not wait for it.
    const QString folder = m_committed ? targetInfo.absolutePath() : QString();
    if (replaced >= 0 || !folder.isEmpty()) {
        std::thread([replaced, folder]() {
            if (!folder.isEmpty() && !syncPath(folder, O_RDONLY | O_DIRECTORY))
                qWarning() << "LmLeftovers: the folder of the saved lesson cannot be synced:" << folder;
            if (replaced >= 0)
                ::close(replaced);
        }).detach();
    }
    return m_committed;
}

// -------------------------------------------------------------- cache folders

QString LmLeftovers::cacheRoot()
{
    return clean(LmMainController::getInstance()->getCacheDirPath());
}

bool LmLeftovers::isCacheFolder(const QString& folder)
{
    static const QRegularExpression id(QStringLiteral("^[0-9a-f]{32}$"));
    if (folder.isEmpty())
        return false;
    const QFileInfo info(clean(folder));
    return info.absolutePath() == cacheRoot() && id.match(info.fileName()).hasMatch();
}

void LmLeftovers::claimFolder(const QString& folder)
{
    const QString path = clean(folder);
    if (!isCacheFolder(path) || s_claims.contains(path))
        return;
    auto lock = std::make_shared<Lock>(lockPathOf(path), true);
    if (lock->isHeld())
        s_claims.insert(path, lock);
    else
        qWarning() << "LmLeftovers: the folder is in use by another board:" << path;
}

void LmLeftovers::releaseFolder(const QString& folder)
{
    const QString path = clean(folder);
    // Nothing may still be unpacked into the folder while it goes.
    LmLessonUnpack::stopFolder(path);
    if (!s_claims.contains(path))
        return;
    if (path == s_current)
        s_current.clear();
    QDir(path).removeRecursively();
    QFile::remove(lockPathOf(path));
    s_claims.remove(path);
}

void LmLeftovers::releaseFolderLater(const QString& folder)
{
    const QString path = clean(folder);
    LmLessonUnpack::stopFolder(path);
    const std::shared_ptr<Lock> lock = s_claims.take(path);
    if (!lock)
        return;
    if (path == s_current)
        s_current.clear();
    // Removals that ended are dropped; the lock goes with the last one.
    s_removals.erase(std::remove_if(s_removals.begin(), s_removals.end(),
                                    [](const std::future<void>& f) {
                                        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                                    }),
                     s_removals.end());
    s_removals.push_back(std::async(std::launch::async, [path, lock]() {
        QDir(path).removeRecursively();
        QFile::remove(lockPathOf(path));
    }));
}

void LmLeftovers::waitForRemovals()
{
    for (std::future<void>& f : s_removals)
        f.wait();
    s_removals.clear();
}

void LmLeftovers::followDocument()
{
    LmMainController* c = LmMainController::getInstance();
    auto follow = [c]() {
        const QString folder = clean(c->getDocumentDirPath());
        if (folder == s_current)
            return;
        const QString old = s_current;
        s_current = folder;
        claimFolder(folder);
        // A large lesson takes a while to remove: the new one is shown meanwhile.
        if (!old.isEmpty())
            releaseFolderLater(old);
    };
    follow();
    if (s_following)
        return;
    s_following = true;
    QObject::connect(c, &LmMainController::sigDocumentChanged, c, follow);
    QObject::connect(c, &QObject::destroyed, []() { s_following = false; });
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // The board closes: its folders go with it.
        QObject::connect(app, &QCoreApplication::aboutToQuit, c, &LmLeftovers::releaseAll);
    }
}

void LmLeftovers::releaseAll()
{
    const QStringList folders = s_claims.keys();
    for (const QString& f : folders)
        releaseFolder(f);
    waitForRemovals();
}

// -------------------------------------------------------------------- start-up

void LmLeftovers::removeStale(qint64 graceSecs)
{
    removeStaleSaves();
    removeStaleCacheFolders(graceSecs);
}

void LmLeftovers::removeStaleSaves()
{
    const QDir notes(savingFolder());
    const QFileInfoList list = notes.entryInfoList({QStringLiteral("*.note")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& note : list) {
        QFile f(note.absoluteFilePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString path = QString::fromUtf8(f.read(8192));
        f.close();
        const QFileInfo pending(path);
        if (pending.exists() && (pending.isSymLink() || !pending.isFile() || !isPendingName(pending.fileName())))
            continue;
        if (pending.exists()) {
            if (isLocked(path))
                continue; // a save is writing it
            qDebug() << "LmLeftovers: removing a save that never ended:" << path;
            QFile::remove(path);
        }
        QFile::remove(note.absoluteFilePath());
    }
}

void LmLeftovers::removeStaleCacheFolders(qint64 graceSecs)
{
    const QString root = cacheRoot();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QFileInfoList entries = QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& info : entries) {
        const QString folder = clean(info.absoluteFilePath());
        if (info.isSymLink() || !isCacheFolder(folder) || s_claims.contains(folder))
            continue;
        if (isLocked(lockPathOf(folder)))
            continue;
        if (info.lastModified().toUTC().secsTo(now) < graceSecs)
            continue;
        qDebug() << "LmLeftovers: removing a lesson folder nobody uses:" << folder;
        QDir(folder).removeRecursively();
        QFile::remove(lockPathOf(folder));
    }
}
