// The install: ending the running board, setting the old files aside,
// moving the new ones in (or putting everything back), and starting the
// board again; the package of the full-package mode.
#include "updatemain.h"

#include "md5check.h"
#include "updatepaths.h"
#include "updateprompt.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryFile>

#include <csignal>
#include <unistd.h>

namespace {

// The program name that mainProgramPath() falls back to when the ini file names no program or its
// name is refused.
const char kDefaultMainProgram[] = "LmBoardMain";
// A .client file of exactly 65536 bytes is still read; a larger one is ignored as a whole rather
// than cut, since half a command line could mean something else.
const qint64 kMaxClientFileBytes = 64 * 1024;
// Each round waits about 200 ms, so terminateMainPrograms() gives up after roughly two seconds,
// before an installed file has been touched.
const int kKillRounds = 10;

// Resolves links and ".." so that two spellings of one file compare equal. Qt returns an empty
// string for a path that does not exist, so callers must rule out empty before they compare.
QString canonicalOrEmpty(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

QString UpdateMain::backupDir() const
{
    // In the program folder itself, so that setting an entry aside is a
    // rename on the same file system and can always be undone.
    return m_appDir + QLatin1Char('/') + QLatin1String(BackupFolder);
}

// Compares the path exactly as the list gives it, so it matches an entry directly in the program
// folder, while "bin/update" is treated as an ordinary file. The delete, move and pre-check loops
// skip a matching entry, but checkUpdateFiles() does not: it must still be staged with the right
// digest.
bool UpdateMain::isUpdaterItself(const QString& path) const
{
    return path == QLatin1String("update.exe") || path == QLatin1String("update");
}

// Reports no failure; a caller notices a folder that could not be made when its own write or
// rename into it fails.
void UpdateMain::makeParentDir(const QString& path)
{
    const QDir dir = QFileInfo(path).absoluteDir();
    if (!dir.exists())
        QDir().mkpath(dir.absolutePath());
}

// Deletes a tree without recursion: the first loop removes files and collects folders, the second
// removes the emptied folders. A path that is missing or is a plain file counts as success and is
// left as it is. The first failure stops the work, so false can mean a half-emptied tree.
bool UpdateMain::removeDir(const QString& path)
{
    const QFileInfo root(path);
    // Tested before isDir(), because isDir() follows a link and would send the walk into the
    // linked folder.
    if (root.isSymLink())
        return QFile::remove(path); // the link goes, never what it points to
    if (!root.isDir())
        return true;
    QStringList dirs{path};
    // The list grows while it is walked, hence the index instead of iterators. For w holding a and
    // b, with c inside a, it becomes w, w/a, w/b, w/a/c: a parent stands before its children.
    for (int i = 0; i < dirs.size(); ++i) {
        const QDir dir(dirs.at(i));
        // Hidden and System bring in dot files, broken links and special files; an entry left out
        // here would make the later rmdir fail on a folder that is not empty.
        const QFileInfoList entries = dir.entryInfoList(
            QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& fi : entries) {
            // A link to a folder goes to the remove branch, so its target keeps its contents.
            if (fi.isDir() && !fi.isSymLink()) {
                dirs.append(fi.filePath());
            } else if (!QFile::remove(fi.filePath())) {
                return false;
            }
        }
    }
    // Walking backwards reaches children before parents, which rmdir needs because it removes
    // empty folders only.
    for (int i = dirs.size() - 1; i >= 0; --i) {
        if (!QDir().rmdir(dirs.at(i)))
            return false;
    }
    return true;
}

// Works for a file or a whole folder. Qt's rename fails when the destination exists, so an entry
// already in the backup cannot be overwritten.
bool UpdateMain::renameEntry(const QString& from, const QString& to)
{
    return QDir().rename(from, to);
}

// Moves one file or folder into the backup and returns its new path, or an empty string on
// failure. The name is the current journal size, so the caller must append a journal entry before
// the next call; otherwise the next call would ask for the same name. New files without a backup
// use up a number too, which leaves gaps.
QString UpdateMain::setAside(const QString& full)
{
    // One flat name per journal entry: two entries never meet in the backup.
    const QString backup = backupDir() + QLatin1Char('/') + QString::number(m_journal.size());
    if (!QDir().mkpath(backupDir()) || !renameEntry(full, backup)) {
        qWarning() << "update: cannot set aside" << full;
        return QString();
    }
    return backup;
}

// Moves the listed entries out of the program folder. An entry that is already absent counts as
// done, and a folder goes in one rename with its contents. It stops at the first refused path or
// failed move without undoing anything; installUpdate() answers false with rollback().
bool UpdateMain::deleteFiles()
{
    bool flag = true;
    for (const QVariant& v : qAsConst(delList)) {
        const QString path = v.toMap().value(QStringLiteral("path")).toString();
        if (isUpdaterItself(path))
            continue;
        QString why;
        const QString full = LmUpdatePaths::resolveInside(m_appDir, path, &why);
        if (full.isEmpty()) {
            qWarning() << "update: refused path" << path << why;
            flag = false;
        } else if (QFileInfo::exists(full)) {
            // Kept aside until the install has succeeded; what cannot be
            // kept for a rollback is not removed at all.
            const QString backup = setAside(full);
            // The journal entry is added with installed set to false: no new file stands at that
            // path, so a rollback has nothing to remove and just renames the backup back.
            if (backup.isEmpty())
                flag = false;
            else
                m_journal.append({full, backup, false});
        }
        qDebug() << "file:" << full << flag;
        if (!flag)
            return false;
    }
    return true;
}

namespace {

// Whether a file can truly be created in the folder: the permission bits
// alone say nothing for root or a read-only mount.
bool canCreateIn(const QString& dir, QHash<QString, bool>* seen)
{
    // Many entries share a folder, so each folder is probed once per installProblem() call and the
    // answer is reused.
    const auto known = seen->constFind(dir);
    if (known != seen->constEnd())
        return *known;
    // QTemporaryFile fills in the X characters with a free name and deletes the file when the
    // object goes out of scope, so the probe leaves nothing behind.
    QTemporaryFile probe(dir + QStringLiteral("/.lm-update-probe-XXXXXX"));
    const bool ok = QFileInfo(dir).isDir() && probe.open();
    seen->insert(dir, ok);
    return ok;
}

// The nearest folder that exists on the way up from path, or the path of
// what stands in the way (a file where a folder is needed).
QString nearestExisting(const QString& path)
{
    QString d = path;
    // A broken link does not "exist" for Qt but still occupies the name, so the walk stops there
    // too. With only /app present, /app/a/b leads to /app.
    while (!QFileInfo::exists(d) && !QFileInfo(d).isSymLink()) {
        const QString up = QFileInfo(d).absolutePath();
        // The root folder is its own parent; without this test the loop could run forever.
        if (up == d)
            break;
        d = up;
    }
    return d;
}

} // namespace

// Predicts whether an install could write where it must, and returns the text for the user or an
// empty string. onStartDown() asks before it fetches anything. The first obstacle found ends the
// search, so fixing one may bring up another.
QString UpdateMain::installProblem() const
{
    const QString ask = tr("Ask the administrator to update the installed board.");
    QHash<QString, bool> seen;
    // Old files are set aside in the program folder itself.
    if (!canCreateIn(m_appDir, &seen))
        return tr("The program folder %1 cannot be written, so no update can be installed. %2").arg(m_appDir, ask);
    // Looks at the nearest existing folder because moveUpdateFiles() creates the missing ones
    // below it; that is where the permission counts.
    auto folderProblem = [&](const QString& target) -> QString {
        const QString dir = nearestExisting(QFileInfo(target).absolutePath());
        if (!QFileInfo(dir).isDir())
            return tr("%1 is in the way of %2, so the update cannot be installed. %3").arg(dir, target, ask);
        if (!canCreateIn(dir, &seen))
            return tr("The folder %1 cannot be written, so the update cannot be installed. %2").arg(dir, ask);
        return QString();
    };
    for (const QVariant& v : qAsConst(addList)) {
        const QString path = v.toMap().value(QStringLiteral("path")).toString();
        if (isUpdaterItself(path))
            continue;
        const QString target = LmUpdatePaths::resolveInside(m_appDir, path);
        if (target.isEmpty())
            continue; // refused with the lists
        // A link to a folder is no obstacle, since the link itself can be set aside like a file.
        const QFileInfo old(target);
        if (old.isDir() && !old.isSymLink())
            return tr("A folder is in the way of %1, so the update cannot be installed. %2").arg(target, ask);
        const QString why = folderProblem(target);
        if (!why.isEmpty())
            return why;
    }
    for (const QVariant& v : qAsConst(delList)) {
        const QString path = v.toMap().value(QStringLiteral("path")).toString();
        const QString full = isUpdaterItself(path) ? QString() : LmUpdatePaths::resolveInside(m_appDir, path);
        // What is not there needs no deletion, so its folder is not probed; a broken link still
        // counts as present.
        if (full.isEmpty() || !(QFileInfo::exists(full) || QFileInfo(full).isSymLink()))
            continue;
        // Renaming an entry away needs write permission on the folder that holds it, not on the
        // entry itself.
        const QString why = folderProblem(full);
        if (!why.isEmpty())
            return why;
    }
    return QString();
}

// Moves the staged files to the same relative paths in the program folder and records each step in
// the journal deleteFiles() began. False leaves a partly installed state behind, which the caller
// must roll back.
bool UpdateMain::moveUpdateFiles()
{
    bool flag = true;
    for (const QVariant& v : qAsConst(addList)) {
        const QVariantMap entry = v.toMap();
        const QString path = entry.value(QStringLiteral("path")).toString();
        if (isUpdaterItself(path))
            continue;
        QString why;
        const QString source = LmUpdatePaths::resolveInside(updateDir, path, &why);
        const QString target = LmUpdatePaths::resolveInside(m_appDir, path, &why);
        if (source.isEmpty() || target.isEmpty()) {
            qWarning() << "update: refused path" << path << why;
            return false;
        }
        // Create missing folders one by one, so a rollback can remove them.
        QStringList missing;
        // Climbs from the target's folder to the first existing one and stops at the program
        // folder. Prepending puts the outermost first: for x/y/f with neither folder present the
        // list is x, then x/y, the order mkdir needs.
        for (QString d = QFileInfo(target).absolutePath();
             d.startsWith(m_appDir + QLatin1Char('/')) && !QFileInfo(d).exists();
             d = QFileInfo(d).absolutePath())
            missing.prepend(d);
        for (const QString& m : qAsConst(missing)) {
            if (!QDir().mkdir(m)) {
                qWarning() << "update: cannot create folder" << m;
                return false;
            }
            // Recorded one at a time, so if a deeper mkdir fails, the folders already made are
            // still known to rollback().
            m_createdDirs.append(m);
        }
        const QFileInfo old(target);
        QString backup;
        // exists() follows links and is false for a broken one, so the link test is needed to
        // notice a name that is taken.
        if (old.exists() || old.isSymLink()) {
            if (old.isDir() && !old.isSymLink()) {
                qWarning() << "update: a folder is in the way of" << target;
                return false;
            }
            backup = setAside(target);
            if (backup.isEmpty())
                return false;
        }
        // Written before the rename: if the rename fails, the old file is already in the backup
        // and rollback() must know about it. An empty backup marks a file that had no predecessor.
        m_journal.append({target, backup, false});
        // Qt falls back to copying and removing the source when a plain rename is impossible, as
        // between two file systems.
        flag = QFile::rename(source, target);
        // A replaced file keeps its permissions (a program stays executable).
        if (flag && !backup.isEmpty())
            QFile::setPermissions(target, QFile::permissions(backup));
        qDebug() << "source:" << source << "dest:" << target << flag;
        if (!flag)
            return false;
        // Set after the rename succeeded, so rollback() removes a target only when this install
        // put it there.
        m_journal.last().installed = true;
    }
    return true;
}

// Undoes the journal from the newest entry to the oldest. If a path was first deleted (entry 0)
// and then added again (entry 1), entry 1 removes the new file and entry 0 can then return the old
// one; in forward order the restoring rename would find the name taken. One failed restore is
// logged and the rest still go on.
void UpdateMain::rollback()
{
    qWarning() << "update: restoring the previous files";
    for (int i = m_journal.size() - 1; i >= 0; --i) {
        const JournalEntry& e = m_journal.at(i);
        if (e.installed)
            QFile::remove(e.target);
        if (!e.backup.isEmpty()) {
            makeParentDir(e.target);
            if (!QDir().rename(e.backup, e.target))
                qCritical() << "update: cannot restore" << e.target << "from" << e.backup;
        }
    }
    // Inner folders were recorded after outer ones, so they go first. rmdir refuses a folder that
    // is not empty, so one that has gained other contents stays.
    for (int i = m_createdDirs.size() - 1; i >= 0; --i)
        QDir().rmdir(m_createdDirs.at(i));
    m_journal.clear();
    m_createdDirs.clear();
}

// Goes through the checks that change nothing first: lists, staged digests, then ending the board.
// The program folder is altered after these pass, and from the first deletion on, a failure leads
// to rollback().
bool UpdateMain::installUpdate()
{
    // Reset per attempt, because startUpdate() chooses its message by this flag.
    m_boardStillRuns = false;
    if (!m_listsOk) {
        qWarning() << "update: the update lists hold refused paths; nothing is installed" << m_refused;
        return false;
    }
    // Staged files are verified again right before they are installed.
    if (!checkUpdateFiles()) {
        qWarning() << "update: the downloaded files are missing or differ; nothing is installed";
        return false;
    }
    if (!terminateMainPrograms()) {
        m_boardStillRuns = true;
        qWarning() << "update: the board is still running after" << kKillRounds
                   << "attempts to end it; nothing is installed";
        return false;
    }

    // Backup names restart at 0 with an empty journal. A leftover "0" from an interrupted run
    // would make the first rename fail, so the backup folder has to be emptied too.
    m_journal.clear();
    m_createdDirs.clear();
    if (!removeDir(backupDir())) {
        qWarning() << "update: cannot empty" << backupDir();
        return false;
    }
    // The moves do not begin if a deletion failed.
    if (!(deleteFiles() && moveUpdateFiles())) {
        rollback();
        removeDir(backupDir());
        return false;
    }
    m_journal.clear();
    m_createdDirs.clear();
    // The results are ignored on purpose: the new files are in place, and a leftover backup is
    // emptied by the next install.
    removeDir(backupDir());
    removeDir(updateDir);
    return true;
}

// Installs, then starts the board whether or not the install worked. On success the flags are
// cleared and synced to the ini file before the new board starts.
void UpdateMain::startUpdate()
{
    if (installUpdate()) {
        setNeedUpdate(false, false);
        restartMainProgram();
        return;
    }
    qWarning() << "failed";
    // The board comes back as it was: the old version, started again when
    // the install ended it (a board that still runs is left alone).
    if (runningMainPrograms().isEmpty())
        restartMainProgram();
    if (m_boardStillRuns)
        LmUpdatePrompt::instance()->showMessage(
            LmUpdatePrompt::Critical, tr("error"),
            tr("The board could not be closed, so the update was not installed. Close the board and start the update again."),
            tr("OK"));
    else
        LmUpdatePrompt::instance()->showMessage(
            LmUpdatePrompt::Critical, tr("error"),
            tr("The upgrade failed, please go to the official website to download again"), tr("OK"));
}

// In full-package mode the verified package is started and does the rest; otherwise the staged
// files are installed by this process.
void UpdateMain::startInstall()
{
    if (isDown) {
        runPackage(packageFile);
        return;
    }
    // No elevation is needed for a per-user installation: install here.
    startUpdate();
}

// The digest is computed again right before the start, since the file may have lain on the disk
// since its download. An unreadable file gives an empty digest.
void UpdateMain::runPackage(const QString& file)
{
    if (file.isEmpty() || !Md5Check::digestMatches(QString::fromLatin1(getFileMd5(file)), m_packageMd5)) {
        qWarning() << "failed: the package is missing or its digest differs; not started" << file;
        return;
    }
    // A freshly downloaded file usually has no execute permission; the owner bits are added and
    // the others kept.
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    qint64 pid = 0;
    const bool ok = QProcess::startDetached(file, {}, QFileInfo(file).absolutePath(), &pid);
    qDebug() << "run package" << file << ok << pid;
}

// Used both to start the board and to find its running processes, so the two agree on which
// program is meant. It does not check that the file exists.
QString UpdateMain::mainProgramPath() const
{
    QString name = exeName;
    QString why;
    if (name.isEmpty() || !LmUpdatePaths::isSafeFileName(name, &why)) {
        if (!name.isEmpty())
            qWarning() << "update: refused program name" << name << why;
        name = QString::fromLatin1(kDefaultMainProgram);
    }
    return m_appDir + QLatin1Char('/') + name;
}

// Reads the board's command line from the .client file. splitCommand() separates at spaces but
// keeps quoted parts together: --name "a b" gives --name and a b. A file that is missing, linked,
// too large or unreadable means a start without arguments.
QStringList UpdateMain::restartArguments() const
{
    QFile client(m_appDir + QStringLiteral("/.client"));
    if (!client.exists() || QFileInfo(client).isSymLink())
        return {};
    if (client.size() > kMaxClientFileBytes) {
        qWarning() << "update: .client too large; the board starts without parameters";
        return {};
    }
    if (!client.open(QIODevice::ReadOnly))
        return {};
    return QProcess::splitCommand(QString::fromUtf8(client.readAll()).trimmed());
}

// Returns the new process id, or 0 when nothing was started. The board runs detached, so it
// outlives the updater, with the program folder as its working folder.
qint64 UpdateMain::restartMainProgram()
{
    const QString program = mainProgramPath();
    const QFileInfo fi(program);
    // isFile() and isExecutable() follow links, so a link has to be refused separately.
    if (!fi.isFile() || fi.isSymLink() || !fi.isExecutable()) {
        qWarning() << "update: cannot start" << program;
        return 0;
    }
    qint64 pid = 0;
    const QStringList args = restartArguments();
    const bool ok = QProcess::startDetached(program, args, m_appDir, &pid);
    qDebug() << "restart" << program << args << ok << pid;
    return ok ? pid : 0;
}

// Finds this user's board processes by comparing real paths in /proc, so another program of the
// same name elsewhere is not matched. If the program file does not exist, the list is empty, which
// terminateMainPrograms() takes as nothing left to end.
QList<qint64> UpdateMain::runningMainPrograms() const
{
    QList<qint64> found;
    const QString program = canonicalOrEmpty(mainProgramPath());
    if (program.isEmpty())
        return found;
    const qint64 self = QCoreApplication::applicationPid();
    const uint uid = ::getuid();
    const QDir proc(QStringLiteral("/proc"));
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& e : entries) {
        bool isPid = false;
        const qint64 pid = e.toLongLong(&isPid);
        // Names such as "sys" or "self" are not numbers and are skipped, as is the updater's own
        // process.
        if (!isPid || pid == self)
            continue;
        const QString base = QStringLiteral("/proc/") + e;
        if (QFileInfo(base).ownerId() != uid)
            continue;
        // The exe link holds the resolved path of the running binary, which is why the program
        // path was made canonical above.
        bool match = QFile::symLinkTarget(base + QStringLiteral("/exe")) == program;
        if (!match) {
            // A script runs under its interpreter: look at its first arguments.
            QFile cmd(base + QStringLiteral("/cmdline"));
            if (cmd.open(QIODevice::ReadOnly)) {
                // The arguments are separated by zero bytes. For a script the list may read
                // /bin/sh, then the script's path, so the second item matches where the exe link
                // did not; the read limit keeps a huge command line out of memory.
                const QList<QByteArray> argv = cmd.read(8192).split('\0');
                for (int i = 0; i < qMin(2, argv.size()) && !match; ++i) {
                    const QString arg = QString::fromLocal8Bit(argv.at(i));
                    // Relative arguments are skipped, because they would be resolved against the
                    // updater's working folder, not that of the other process.
                    match = !arg.isEmpty() && arg.startsWith(QLatin1Char('/'))
                        && canonicalOrEmpty(arg) == program;
                }
            }
        }
        if (match)
            found.append(pid);
    }
    return found;
}

// Looks up the processes anew in each round, so a board started meanwhile is caught as well.
// Rounds 0 to 4 send SIGTERM, 5 to 9 SIGKILL, and round 10 just looks once more before giving up.
bool UpdateMain::terminateMainPrograms()
{
    for (int attempt = 0;; ++attempt) {
        const QList<qint64> pids = runningMainPrograms();
        if (pids.isEmpty())
            return true;
        if (attempt >= kKillRounds)
            return false;
        // Ask politely first; insist in the later attempts.
        for (qint64 pid : pids)
            ::kill(pid_t(pid), attempt < 5 ? SIGTERM : SIGKILL);
        qDebug() << "ended processes" << pids;
        QElapsedTimer timer;
        timer.start();
        // Events are processed during the wait so that the updater's window stays responsive. This
        // can run other slots in the middle of an install.
        while (timer.elapsed() < 200)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 200 - int(timer.elapsed()));
    }
}
