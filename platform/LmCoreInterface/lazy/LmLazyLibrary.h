#ifndef LMLAZYLIBRARY_H
#define LMLAZYLIBRARY_H

// The heavy half of a feature (media playback over libmpv, the web engine,
// OpenCV) lives in a library of its own that the board opens when a teacher
// first uses the feature, never at start: the light half that the plug-in
// links calls lmLazySymbol() at first use and keeps the entry point.
//
// The library is looked for beside the object that asks for it and in the
// folder above (where the plug-ins of wplugins/ find the board's libraries),
// as the board's run paths do. While it loads, the busy cursor shows; the
// load is logged with its time. Loaded libraries stay for the life of the
// process; a library or entry point that is missing gives null, logged once.

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QLibrary>
#include <QtCore/QMutex>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>

#include <dlfcn.h>

namespace LmLazyLibrary {

// The folder of the shared object (library, plug-in or program) that holds
// anchor; empty when it cannot be told.
inline QString folderOf(const void* anchor)
{
    Dl_info info;
    if (dladdr(anchor, &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QString();
}

// The file lib<name>.so beside anchor's object or in the folder above it;
// empty when neither holds it.
inline QString libraryFile(const void* anchor, const QString& name)
{
    const QString folder = folderOf(anchor);
    if (folder.isEmpty())
        return QString();
    const QString file = QStringLiteral("lib") + name + QStringLiteral(".so");
    for (const QString& candidate : {folder + QLatin1Char('/') + file, folder + QStringLiteral("/../") + file}) {
        if (QFileInfo::exists(candidate))
            return QFileInfo(candidate).canonicalFilePath();
    }
    return QString();
}

// Whether a shared object whose file name begins with prefix ("libmpv",
// "libQt5WebEngineCore") is loaded in this process.
inline bool isLoaded(const char* prefix)
{
    // dlopen with RTLD_NOLOAD only finds exact names; the process's map
    // names every object with its version suffix.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray needle = QByteArray("/") + prefix;
    return maps.readAll().contains(needle);
}

// The entry point symbol of lib<name>.so (see libraryFile), loading the
// library at the first call; null when it cannot be loaded.
inline QFunctionPointer symbol(const void* anchor, const QString& name, const char* entry)
{
    static QMutex lock;
    static QHash<QString, QFunctionPointer> known;
    QMutexLocker locker(&lock);
    const QString key = name + QLatin1Char('/') + QLatin1String(entry);
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return found.value();

    QFunctionPointer function = nullptr;
    const QString file = libraryFile(anchor, name);
    if (file.isEmpty()) {
        qWarning().noquote() << "the library" << name << "is missing beside" << folderOf(anchor);
    } else {
        QElapsedTimer timer;
        timer.start();
        // The busy sign: a GUI thread that waits here shows it.
        auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        const bool busy = gui && QThread::currentThread() == gui->thread();
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        QLibrary library(file);
        function = library.resolve(entry);
        if (busy)
            QGuiApplication::restoreOverrideCursor();
        if (function)
            qDebug().noquote() << "loaded at first use:" << file << "in" << timer.elapsed() << "ms";
        else
            qWarning().noquote() << "the library" << file << "cannot be used:" << library.errorString();
    }
    known.insert(key, function);
    return function;
}

} // namespace LmLazyLibrary

#endif // LMLAZYLIBRARY_H
