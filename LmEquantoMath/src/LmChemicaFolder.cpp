#include "LmChemicaFolder.h"

#include "LmEquantoLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QUuid>

namespace {
QMutex g_lock;
QThread* g_worker = nullptr;
bool g_started = false;

QString temporarySibling(const QString& path)
{
    return path + QStringLiteral(".part-") + QUuid::createUuid().toString(QUuid::Id128);
}

// Copies one file by way of a temporary name, so no half-written file ever
// carries the final name; with replace an existing target gives way to it.
bool copyFile(const QString& source, const QString& target, bool replace = false)
{
    const QString part = temporarySibling(target);
    if (!QFile::copy(source, part)) {
        QFile::remove(part);
        return false;
    }
    if (replace)
        QFile::remove(target);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

// Gives the target the files of the source it does not have yet, or with
// replace every file of the source; a top-level entry named skip is left out.
bool copyTree(const QString& source, const QString& target, bool replace, const QString& skip = QString())
{
    const QFileInfoList entries = QDir(source).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName() == skip)
            continue;
        const QString to = target + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            if (!QDir().mkpath(to) || !copyTree(entry.filePath(), to, replace))
                return false;
        } else if ((replace || !QFileInfo::exists(to)) && !copyFile(entry.filePath(), to, replace)) {
            return false;
        }
    }
    return true;
}

// The shipped pictures' stamp: what the files of one drawing have in common
// (see LmChemicaFolder.h); empty when there is none.
QByteArray readStamp(const QString& folder)
{
    QFile file(folder + QLatin1Char('/') + QLatin1String(LmChemicaFolder::kStampName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the target's pictures by the source's; the stamp goes last, so
// that an interrupted refresh is done again at the next start.
bool replaceDrawn(const QString& source, const QString& target)
{
    const QString stamp = QLatin1String(LmChemicaFolder::kStampName);
    if (!copyTree(source, target, true, stamp))
        return false;
    const QString from = source + QLatin1Char('/') + stamp;
    return !QFileInfo::exists(from) || copyFile(from, target + QLatin1Char('/') + stamp, true);
}
} // namespace

namespace LmChemicaFolder {

bool copyDir(const QString& source, const QString& target, bool overwrite)
{
    QDir dir(target);
    if (!dir.exists() && !QDir().mkpath(dir.absolutePath()))
        return false;
    const QFileInfoList entries = QDir(source).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                                             QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        const QString to = dir.absolutePath() + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            if (!copyDir(entry.filePath(), to, overwrite))
                return false;
            continue;
        }
        if (overwrite && QFileInfo::exists(to))
            QFile::remove(to);
        if (!QFile::copy(entry.filePath(), to))
            return false;
    }
    return true;
}

bool prepare(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isDir()) {
        qCDebug(lmEquantoLog) << "no shipped equation pictures at" << source;
        return false;
    }
    if (QFileInfo(target).isDir()) {
        // Pictures drawn by an earlier build (another stamp, or none) are
        // replaced by the shipped ones; otherwise only missing ones are added.
        const QByteArray shipped = readStamp(source);
        if (!shipped.isEmpty() && readStamp(target) != shipped)
            return replaceDrawn(source, target);
        return copyTree(source, target, false);
    }
    const QString parent = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(parent))
        return false;
    const QString part = temporarySibling(target);
    if (!copyDir(source, part, false)) {
        qCWarning(lmEquantoLog) << "equation pictures not copied to" << target;
        QDir(part).removeRecursively();
        return false;
    }
    if (QDir().rename(part, target))
        return true;
    // Someone else made the folder meanwhile: keep theirs, add what it lacks.
    QDir(part).removeRecursively();
    return QFileInfo(target).isDir() && copyTree(source, target, false);
}

bool start(const QString& source, const QString& target)
{
    QMutexLocker locker(&g_lock);
    if (g_started)
        return false;
    g_started = true;
    g_worker = QThread::create([source, target] { prepare(source, target); });
    g_worker->setObjectName(QStringLiteral("LmChemicaFolder"));
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, [] { wait(); });
    g_worker->start();
    return true;
}

void wait()
{
    QMutexLocker locker(&g_lock);
    if (g_worker) {
        g_worker->wait();
        delete g_worker;
        g_worker = nullptr;
    }
}

} // namespace LmChemicaFolder
