/*
 * Ties the board's separate processes together through what they can all reach: the settings file,
 * the message channel and small mark files on disk. Identity and language are worked out afresh on
 * each call, and a lesson travels as one message on the channel. A folder write is followed
 * through its mark: beginFolderWrite puts the writer's process id in it, endFolderWrite removes it
 * or replaces the id with a failure word, and waitForFolderWrite polls it until one of these
 * shows. The writer must therefore begin before the reader can look, since a missing mark reads as
 * finished.
 */
#include "LmBoardProcesses.h"

#include "LmMainController.h"
#include "LmMainControllerPrivate.h"
#include "LmQtROController.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QHash>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QSettings>

#include <cerrno>
#include <csignal>

#include <unistd.h>

namespace {

QString folderWriteMark(const QString& folder)
{
    // Cleaning drops a trailing slash, so "/tmp/l1/" and "/tmp/l1" both give "/tmp/l1.writing";
    // with the slash kept, the mark would land inside the folder.
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QStringLiteral(".writing");
}

// Not a number, so a reader cannot take it for a process id.
const char kWriteFailed[] = "failed";

} // namespace

QString LmBoardProcesses::instanceScope()
{
    QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        display = qgetenv("WAYLAND_DISPLAY");
    const QByteArray key = LmMainController::dataDir().toUtf8() + '\n' + display;
    return QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(12));
}

QString LmBoardProcesses::language()
{
    // Opened from the file itself, so this needs no controller instance.
    const QSettings settings(LmMainController::settingsFilePath(), QSettings::IniFormat);
    const QString language = settings.value(QStringLiteral("system/language")).toString().trimmed();
    return language.isEmpty() ? QStringLiteral("CN") : language;
}

QString LmBoardProcesses::qtTranslationFile(const QString& language)
{
    static const QHash<QString, QString> locales{{QStringLiteral("CN"), QStringLiteral("zh_CN")},
                                                 {QStringLiteral("TW"), QStringLiteral("zh_TW")}};
    const QString locale = locales.value(language);
    if (locale.isEmpty())
        return QString();
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_") + locale;
}

void LmBoardProcesses::handOverLesson(const QString& lesson, int page, const QString& name, const QString& file)
{
    LmQtROController::MsgContext ctx;
    ctx.receiver = LmScenarioClassing;
    ctx.sender = LmControllerMessage::Sender;
    ctx.command = LmControllerMessage::TeachLesson;
    // Made absolute because the receiving process may have another working directory.
    ctx.data.insert(QStringLiteral("folder"), QFileInfo(lesson).absoluteFilePath());
    ctx.data.insert(QStringLiteral("page"), page);
    ctx.data.insert(QStringLiteral("name"), name);
    if (!file.isEmpty())
        ctx.data.insert(QStringLiteral("file"), QFileInfo(file).absoluteFilePath());
    LmQtROController::getInstance()->sendMsg(ctx);
}

bool LmBoardProcesses::beginFolderWrite(const QString& folder)
{
    // Truncating clears whatever an earlier write left, such as a failure word.
    QFile mark(folderWriteMark(folder));
    // The writer's process id: a reader stops waiting once it is gone.
    if (!mark.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || mark.write(QByteArray::number(QCoreApplication::applicationPid())) < 0) {
        qWarning() << "LmBoardProcesses: the folder's write cannot be marked" << mark.fileName();
        return false;
    }
    return true;
}

void LmBoardProcesses::endFolderWrite(const QString& folder, bool written)
{
    const QString path = folderWriteMark(folder);
    if (written) {
        QFile::remove(path);
        return;
    }
    QFile mark(path);
    if (!mark.open(QIODevice::WriteOnly | QIODevice::Truncate) || mark.write(kWriteFailed) < 0)
        qWarning() << "LmBoardProcesses: a failed write cannot be marked" << path;
}

bool LmBoardProcesses::waitForFolderWrite(const QString& folder, int timeoutMs)
{
    const QString path = folderWriteMark(folder);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QFile mark(path);
        // No mark means the folder is ready; a mark that exists but cannot be opened ends the wait
        // with false at once.
        if (!mark.open(QIODevice::ReadOnly))
            return !mark.exists();
        const QByteArray said = mark.read(64).trimmed();
        mark.close();
        if (said == kWriteFailed) {
            qWarning() << "LmBoardProcesses: the lesson's folder was not written whole" << folder;
            QFile::remove(path);
            return false;
        }
        bool ok = false;
        // The id must be above 0 because kill() takes 0 and negative numbers as process groups.
        // Signal 0 only probes, and ESRCH alone counts as ended: EPERM would mean a living process
        // of another user.
        const qint64 writer = said.toLongLong(&ok);
        // An empty mark is one just begun.
        if (ok && writer > 0 && ::kill(pid_t(writer), 0) != 0 && errno == ESRCH) {
            // Its writer ended: gone since the check above, or not at all.
            if (!QFileInfo::exists(path))
                return true;
            qWarning() << "LmBoardProcesses: the writer of the lesson's folder ended before the write" << folder;
            return false;
        }
        // Tested after the mark was read, so even a timeoutMs of 0 gets one look.
        if (waited.elapsed() > timeoutMs) {
            qWarning() << "LmBoardProcesses: the lesson's folder was still being written after" << timeoutMs
                       << "ms" << folder;
            return false;
        }
        // Blocks the calling thread; no events are handled during the wait.
        QThread::msleep(2);
    }
}
