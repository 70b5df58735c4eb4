/*
 * Turns Qt's log messages into formatted lines that go to stderr and to one UTF-8 file per run.
 * install() hooks in the handler, and the first message it does not drop opens the file and adds
 * its path to the upload ini. A mutex guards the shared file, path and started flag. A per-thread
 * flag keeps a message raised while writing from asking for that mutex again, which would
 * deadlock. If the file cannot be opened, lines still reach stderr.
 */
#include "updatelog.h"

#include "updatepaths.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QSettings>
#include <QtCore/QTextStream>

#include <cstdio>

namespace {

QMutex g_mutex;
QFile* g_file = nullptr;
bool g_started = false;
QString g_path;
thread_local bool t_inHandler = false;

// Info messages, like unknown types, get no tag, so their line goes straight from the time to the
// file name.
QString levelTag(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return QStringLiteral("[Debug]");
    case QtWarningMsg: return QStringLiteral("[Warning]");
    case QtCriticalMsg: return QStringLiteral("[Critical]");
    case QtFatalMsg: return QStringLiteral("[Fatal]");
    case QtInfoMsg: break;
    }
    return QString();
}

// Call it with g_mutex held. The started flag is set first, so a failed open is reported once and
// not retried for each message.
void startLogFile()
{
    g_started = true;
    const QString dir = LmUpdatePaths::logDir();
    g_path = dir + QStringLiteral("/update_")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"))
        + QStringLiteral(".txt");
    QDir().mkpath(dir);
    g_file = new QFile(g_path);
    if (!g_file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::fprintf(stderr, "update: cannot open log file %s\n", qPrintable(g_path));

    const QString registerPath = LmUpdatePaths::uploadIniPath();
    QDir().mkpath(QFileInfo(registerPath).absolutePath());
    QSettings reg(registerPath, QSettings::IniFormat);
    reg.setIniCodec("UTF-8");
    reg.beginGroup(QStringLiteral("system"));
    QStringList files = reg.value(QStringLiteral("logfiles")).toStringList();
    files.append(g_path);
    reg.setValue(QStringLiteral("logfiles"), files);
    reg.endGroup();
    reg.sync();
}

} // namespace

QString UpdateLog::formatLine(QtMsgType type, const QMessageLogContext& context,
                              const QString& message, const QDateTime& when)
{
    return QStringLiteral("%1%2%3%4 %5")
        .arg(QStringLiteral("[%1]").arg(when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))),
             levelTag(type),
             QStringLiteral("[%1][%2]").arg(QString::fromUtf8(context.file)).arg(context.line),
             QStringLiteral("[%1]").arg(QString::fromUtf8(context.function)),
             message);
}

void UpdateLog::messageHandler(QtMsgType type, const QMessageLogContext& context,
                               const QString& message)
{
    // Dropped before either output, so such a warning does not start a log file either.
    if (type == QtWarningMsg && message.contains(QLatin1String("libpng")))
        return;
    const QString line = formatLine(type, context, message, QDateTime::currentDateTime());
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    if (t_inHandler)
        return; // a message raised while writing the log goes to stderr only
    t_inHandler = true;
    {
        QMutexLocker lock(&g_mutex);
        if (!g_started)
            startLogFile();
        if (g_file && g_file->isOpen()) {
            QTextStream out(g_file);
            out.setCodec("UTF-8");
            out << line << "\r\n";
            // The first flush empties the stream into QFile, the second hands the bytes to the
            // system. A fatal message ends the process after the handler returns, and its line
            // would otherwise be lost.
            out.flush();
            g_file->flush();
        }
    }
    t_inHandler = false;
}

void UpdateLog::install()
{
    qInstallMessageHandler(&UpdateLog::messageHandler);
}

QString UpdateLog::logFilePath()
{
    QMutexLocker lock(&g_mutex);
    return g_path;
}

void UpdateLog::resetForTest()
{
    QMutexLocker lock(&g_mutex);
    delete g_file;
    g_file = nullptr;
    g_started = false;
    g_path.clear();
}
