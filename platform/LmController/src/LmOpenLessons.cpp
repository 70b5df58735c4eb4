#include "LmOpenLessons.h"

#include "LmMainController.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>

#include <functional>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

// The largest registry read: a few hundred bytes a lesson.
constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

QJsonObject readEntries(const QString& file)
{
    QFile f(file);
    if (f.size() > kMaxBytes || !f.open(QIODevice::ReadOnly))
        return QJsonObject();
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    return doc.isObject() ? doc.object() : QJsonObject();
}

// Replaces the file whole: a reader sees the entries before or after,
// never a part.
bool writeEntries(const QString& file, const QJsonObject& entries)
{
    const QString temp = file + QStringLiteral(".new");
    QFile f(temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = QJsonDocument(entries).toJson(QJsonDocument::Compact);
    if (f.write(bytes) != bytes.size()) {
        f.close();
        QFile::remove(temp);
        return false;
    }
    f.close();
#ifdef Q_OS_UNIX
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(file).constData()) == 0)
        return true;
#else
    QFile::remove(file);
    if (QFile::rename(temp, file))
        return true;
#endif
    QFile::remove(temp);
    return false;
}

// Runs change on the entries under the lock every board process takes, and
// writes them when change says they changed.
void changeEntries(const std::function<bool(QJsonObject&)>& change)
{
    const QString file = LmOpenLessons::filePath();
    QDir().mkpath(QFileInfo(file).absolutePath());
    const QString lockName = file + QStringLiteral(".lock");
#ifdef Q_OS_UNIX
    // A lock the system lets go of with its process: a board that ends
    // while holding it stops no other.
    const int fd = ::open(QFile::encodeName(lockName).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        qWarning() << "LmOpenLessons: the lock cannot be made" << lockName;
        return;
    }
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
#else
    QLockFile lock(lockName);
    lock.setStaleLockTime(5000);
    if (!lock.lock()) {
        qWarning() << "LmOpenLessons: the lock cannot be taken" << lockName;
        return;
    }
#endif
    QJsonObject entries = readEntries(file);
    if (change(entries) && !writeEntries(file, entries))
        qWarning() << "LmOpenLessons: the list of open lessons cannot be written" << file;
#ifdef Q_OS_UNIX
    ::close(fd);
#endif
}

} // namespace

namespace LmOpenLessons {

QString filePath()
{
    return LmMainController::dataDir() + QStringLiteral("/config/open-lessons.json");
}

bool processAlive(qint64 pid)
{
    if (pid <= 0)
        return false;
#ifdef Q_OS_UNIX
#ifdef Q_OS_LINUX
    // A process that has ended but is not yet reaped (its parent or init has
    // not waited for it) still answers kill; it runs nothing and holds no
    // lesson. Its state follows the name in parentheses.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray line = stat.read(512);
        const int close = line.lastIndexOf(')');
        if (close >= 0 && close + 2 < line.size()) {
            const char state = line.at(close + 2);
            if (state == 'Z' || state == 'X' || state == 'x')
                return false;
        }
    }
#endif
    if (::kill(static_cast<pid_t>(pid), 0) == 0)
        return true;
    return errno == EPERM;
#else
    return true;
#endif
}

qint64 holder(const QString& path)
{
    return qint64(readEntries(filePath()).value(path).toDouble());
}

qint64 claim(const QString& path, qint64 pid)
{
    qint64 after = pid;
    changeEntries([&](QJsonObject& entries) {
        const qint64 now = qint64(entries.value(path).toDouble());
        if (now == pid)
            return false;
        if (now != 0 && processAlive(now)) {
            after = now;
            return false;
        }
        entries.insert(path, double(pid));
        return true;
    });
    return after;
}

void set(const QString& path, qint64 pid)
{
    changeEntries([&](QJsonObject& entries) {
        if (qint64(entries.value(path).toDouble()) == pid)
            return false;
        entries.insert(path, double(pid));
        return true;
    });
}

bool release(const QString& path, qint64 pid)
{
    // Looked at without the lock first: a board lets go of lessons it never
    // held (a new one, one another board holds) without writing.
    const qint64 now = holder(path);
    if (now == 0 || (pid != 0 && now != pid))
        return false;
    bool released = false;
    changeEntries([&](QJsonObject& entries) {
        const qint64 kept = qint64(entries.value(path).toDouble());
        if (kept == 0 || (pid != 0 && kept != pid))
            return false;
        entries.remove(path);
        released = true;
        return true;
    });
    return released;
}

QStringList prune()
{
    QStringList held;
    const QJsonObject seen = readEntries(filePath());
    bool dead = false;
    for (auto it = seen.constBegin(); it != seen.constEnd(); ++it) {
        if (processAlive(qint64(it.value().toDouble())))
            held << it.key();
        else
            dead = true;
    }
    if (!dead)
        return held;
    held.clear();
    changeEntries([&held](QJsonObject& entries) {
        bool changed = false;
        for (auto it = entries.begin(); it != entries.end();) {
            if (processAlive(qint64(it.value().toDouble()))) {
                held << it.key();
                ++it;
            } else {
                it = entries.erase(it);
                changed = true;
            }
        }
        return changed;
    });
    return held;
}

} // namespace LmOpenLessons
