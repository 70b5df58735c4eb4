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
#include <memory>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

// The largest list read: a few hundred bytes a lesson.
constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

QJsonObject parse(const QByteArray& bytes)
{
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    return doc.isObject() ? doc.object() : QJsonObject();
}

// The list, opened and locked: shared to read it, alone to change it. The
// file is rewritten in place under the lock (a file renamed over another,
// or cut to nothing and written again, is flushed to the disk by the file
// system at once, which is the wait this list is kept apart for).
class LockedList
{
public:
    LockedList(const QString& file, bool change)
    {
#ifdef Q_OS_UNIX
        m_fd = ::open(QFile::encodeName(file).constData(), change ? (O_RDWR | O_CREAT | O_CLOEXEC) : (O_RDONLY | O_CLOEXEC),
                      0644);
        if (m_fd < 0)
            return;
        // The system lets go of the lock with its process: a board that ends
        // while holding it stops no other.
        while (::flock(m_fd, change ? LOCK_EX : LOCK_SH) != 0) {
            if (errno != EINTR) {
                ::close(m_fd);
                m_fd = -1;
                return;
            }
        }
        m_file.open(m_fd, (change ? QIODevice::ReadWrite : QIODevice::ReadOnly) | QIODevice::Unbuffered,
                    QFileDevice::DontCloseHandle);
#else
        m_lock.reset(new QLockFile(file + QStringLiteral(".lock")));
        m_lock->setStaleLockTime(5000);
        if (!m_lock->lock())
            return;
        m_file.setFileName(file);
        if (!m_file.open((change ? QIODevice::ReadWrite : QIODevice::ReadOnly) | QIODevice::Unbuffered))
            return;
#endif
        m_open = m_file.isOpen();
    }

    ~LockedList()
    {
        m_file.close();
#ifdef Q_OS_UNIX
        if (m_fd >= 0)
            ::close(m_fd);
#endif
    }

    bool isOpen() const { return m_open; }

    QJsonObject read()
    {
        const qint64 size = m_open ? m_file.size() : 0;
        if (size <= 0 || size > kMaxBytes || !m_file.seek(0))
            return QJsonObject();
        return parse(m_file.read(size));
    }

    bool write(const QJsonObject& entries)
    {
        const QByteArray bytes = QJsonDocument(entries).toJson(QJsonDocument::Compact);
        return m_open && m_file.seek(0) && m_file.write(bytes) == bytes.size() && m_file.resize(bytes.size());
    }

private:
    QFile m_file;
    bool m_open = false;
#ifdef Q_OS_UNIX
    int m_fd = -1;
#else
    std::unique_ptr<QLockFile> m_lock;
#endif
};

QJsonObject readEntries()
{
    // (No file: no entries.)
    LockedList list(LmOpenLessons::filePath(), false);
    return list.read();
}

// Runs change on the entries, alone, and writes them when change says they
// changed.
void changeEntries(const std::function<bool(QJsonObject&)>& change)
{
    const QString file = LmOpenLessons::filePath();
    QDir().mkpath(QFileInfo(file).absolutePath());
    LockedList list(file, true);
    if (!list.isOpen()) {
        qWarning() << "LmOpenLessons: the list of open lessons cannot be opened" << file;
        return;
    }
    QJsonObject entries = list.read();
    if (change(entries) && !list.write(entries))
        qWarning() << "LmOpenLessons: the list of open lessons cannot be written" << file;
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
    return qint64(readEntries().value(path).toDouble());
}

qint64 claim(const QString& path, qint64 pid)
{
    // Looked at without the lock first: a lesson this board holds, or one a
    // running board holds, changes nothing.
    const qint64 seen = holder(path);
    if (seen == pid)
        return pid;
    if (seen != 0 && processAlive(seen))
        return seen;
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
    const QJsonObject seen = readEntries();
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
