/*
 * Writes the process's Qt messages to a rotating log file and passes them on to the earlier
 * handler. install() opens the file before it registers the handler, and one mutex guards the
 * shared file while lines are written and files rotated.
 */
#include "LmBoardLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

namespace {

struct LogState
{
    QMutex mutex;
    QString folder;
    QFile file;
    qint64 maxBytes = 0;
    int keep = 0;
    QtMessageHandler previous = nullptr;
};

LogState& state()
{
    // Created on first use, so it exists whenever the handler runs.
    static LogState s;
    return s;
}

QString rotatedName(const QString& folder, int n)
{
    return folder + QStringLiteral("/board.") + QString::number(n) + QStringLiteral(".log");
}

// Called with the mutex held.
void rotate(LogState& s)
{
    // Windows does not rename a file that is open.
    s.file.close();
    QFile::remove(rotatedName(s.folder, s.keep));
    // Runs from the highest number down, because QFile::rename() does not overwrite: with keep 3,
    // 2 becomes 3, then 1 becomes 2.
    for (int n = s.keep - 1; n >= 1; --n)
        QFile::rename(rotatedName(s.folder, n), rotatedName(s.folder, n + 1));
    QFile::rename(s.file.fileName(), rotatedName(s.folder, 1));
    if (!s.file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
}

const char* kindName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "info";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "critical";
    case QtFatalMsg: return "fatal";
    }
    return "debug";
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    LogState& s = state();
    {
        QMutexLocker lock(&s.mutex);
        if (s.file.isOpen()) {
            QByteArray line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toUtf8();
            line += ' ';
            line += kindName(type);
            if (context.category && qstrcmp(context.category, "default") != 0) {
                line += ' ';
                line += context.category;
            }
            line += ": ";
            line += message.toUtf8();
            line += '\n';
            s.file.write(line);
            // A fatal message ends the process once the handler returns, so the line must be out
            // by then.
            s.file.flush();
            // Checked after writing, so a file can exceed the limit by one message; zero or less
            // turns rotation off.
            if (s.maxBytes > 0 && s.file.size() > s.maxBytes)
                rotate(s);
        }
    }
    // Outside the lock, so a slow earlier handler does not hold up other threads' log lines.
    if (s.previous)
        s.previous(type, context, message);
}

} // namespace

namespace LmBoardLog {

bool install(const QString& folder, qint64 maxBytes, int keep)
{
    LogState& s = state();
    {
        QMutexLocker lock(&s.mutex);
        if (s.file.isOpen())
            s.file.close();
        s.folder = folder;
        s.maxBytes = maxBytes;
        s.keep = qMax(1, keep);
        if (!QDir().mkpath(folder))
            return false;
        s.file.setFileName(folder + QStringLiteral("/board.log"));
        if (!s.file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            return false;
    }
    QtMessageHandler before = qInstallMessageHandler(handler);
    // On a repeated install() the earlier handler is this one; storing it would make it call
    // itself without end.
    if (before != handler)
        s.previous = before;
    return true;
}

QString filePath()
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    return s.file.isOpen() ? QFileInfo(s.file).absoluteFilePath() : QString();
}

} // namespace LmBoardLog
