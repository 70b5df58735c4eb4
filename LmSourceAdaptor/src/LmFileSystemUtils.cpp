#include "LmFileSystemUtils.h"

#include "LmProcessingProgressListener.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

#include <cstdio>
#include <sys/stat.h>

namespace {

const qint64 kChunk = 4194304;   // 4 MiB per read while copying

thread_local LmFileSystemUtils::CancelFlag t_cancel;
// The temporary archive being written on this thread: never packed into itself.
thread_local QString t_excludedFile;

struct ReuseState
{
    QuaZip* earlier = nullptr;
    const LmFileSystemUtils::PackRecord* previous = nullptr;
    LmFileSystemUtils::PackRecord* record = nullptr;
};
thread_local ReuseState* t_reuse = nullptr;

QMutex s_limitsMutex;
LmFileSystemUtils::ExtractLimits s_limits;

QString tr(const char* text)
{
    return QCoreApplication::translate("LmFileSystemUtils", text);
}

enum class WalkKind { Plain, Doc, DocRes };

bool isExcluded(const QFileInfo& info)
{
    return !t_excludedFile.isEmpty() && info.absoluteFilePath() == t_excludedFile;
}

enum class ReuseResult { Done, NotPossible, Failed };

// Copies the compressed data of entryName from the earlier archive when the
// source file is the one that entry was made from.
ReuseResult reuseEntry(const QString& sourcePath, const QString& entryName, const LmFileSystemUtils::SourceStamp& stamp,
                       QuaZipFile* zipFile)
{
    if (!t_reuse || !t_reuse->earlier || !t_reuse->previous)
        return ReuseResult::NotPossible;
    const auto it = t_reuse->previous->constFind(entryName);
    if (it == t_reuse->previous->constEnd() || !(it.value() == stamp) || stamp.size < 0)
        return ReuseResult::NotPossible;
    QuaZip* earlier = t_reuse->earlier;
    if (!earlier->setCurrentFile(entryName, QuaZip::csSensitive))
        return ReuseResult::NotPossible;
    QuaZipFileInfo64 info;
    if (!earlier->getCurrentFileInfo(&info) || info.uncompressedSize != quint64(stamp.size) || info.method != 8)
        return ReuseResult::NotPossible;
    QuaZipFile in(earlier);
    int method = 0;
    int level = 0;
    if (!in.open(QIODevice::ReadOnly, &method, &level, true))
        return ReuseResult::NotPossible;
    QuaZipNewInfo newInfo(entryName, sourcePath);
    newInfo.uncompressedSize = info.uncompressedSize;
    if (!zipFile->open(QIODevice::WriteOnly, newInfo, nullptr, info.crc, method, -1, true, -15, 8, 0)) {
        in.close();
        return ReuseResult::NotPossible;
    }
    qint64 copied = 0;
    while (true) {
        const QByteArray data = in.read(kChunk);
        if (data.isEmpty())
            break;
        if (zipFile->write(data) != data.size())
            break;
        copied += data.size();
    }
    in.close();
    const bool readOk = in.getZipError() == 0 && copied == qint64(info.compressedSize);
    zipFile->close();
    if (!readOk || zipFile->getZipError() != 0) {
        qWarning() << "Compression of file" << entryName << " failed. Cause: copy of the earlier entry: " << zipFile->getZipError();
        return ReuseResult::Failed;
    }
    return ReuseResult::Done;
}

// Adds one source file as entry name; the steps shared by every walk.
bool addFile(const QString& sourcePath, const QString& displayName, const QString& entryName,
             QuaZipFile* zipFile, bool checkCancelFirst)
{
    if (t_reuse) {
        const LmFileSystemUtils::SourceStamp stamp = LmFileSystemUtils::stampOf(sourcePath);
        const ReuseResult r = reuseEntry(sourcePath, entryName, stamp, zipFile);
        if (r == ReuseResult::Failed)
            return false;
        if (r == ReuseResult::Done) {
            if (t_reuse->record)
                t_reuse->record->insert(entryName, stamp);
            return !LmFileSystemUtils::compressCancelled();
        }
        // Written anew below; the stamp is taken before reading, so a change
        // made while it is read is seen by the next pack.
        if (t_reuse->record)
            t_reuse->record->insert(entryName, stamp);
    }

    QFile inFile(sourcePath);
    if (!inFile.open(QIODevice::ReadOnly)) {
        qWarning() << "Compression of file" << displayName << " failed. Cause: inFile.open(): " << inFile.errorString();
        return false;
    }
    if (!zipFile->open(QIODevice::WriteOnly, QuaZipNewInfo(entryName, sourcePath), nullptr, 0, 8, -1, false, -15, 8, 0)) {
        qWarning() << "Compression of file" << displayName << " failed. Cause: outFile.open(): " << zipFile->getZipError();
        return false;
    }
    if (checkCancelFirst && LmFileSystemUtils::compressCancelled()) {
        inFile.close();
        zipFile->close();
        return false;
    }
    QByteArray buffer;
    while (!inFile.atEnd()) {
        buffer = inFile.read(kChunk);
        if (buffer.isEmpty() && inFile.error() != QFileDevice::NoError)
            break;
        if (zipFile->write(buffer) != buffer.size())
            break;
    }
    const bool readFailed = inFile.error() != QFileDevice::NoError;
    if (LmFileSystemUtils::compressCancelled()) {
        inFile.close();
        zipFile->close();
        return false;
    }
    if (zipFile->getZipError() != 0 || readFailed) {
        qWarning() << "Compression of file" << displayName << " failed. Cause: outFile.write(): " << zipFile->getZipError()
                   << (readFailed ? inFile.errorString() : QString());
        inFile.close();
        zipFile->close();
        return false;
    }
    zipFile->close();
    if (zipFile->getZipError() != 0) {
        qWarning() << "Compression of file" << displayName << " failed. Cause: outFile.close(): " << zipFile->getZipError();
        inFile.close();
        return false;
    }
    inFile.close();
    return true;
}

bool walk(WalkKind kind, const QDir& dir, const QString& prefix, QuaZipFile* zipFile, bool top,
          const QString& resFolder, LmProcessingProgressListener* listener, const QStringList& names)
{
    if (!zipFile)
        return false;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot, QDir::NoSort);
    QFileInfoList svgEntries;
    if (kind != WalkKind::Plain)
        svgEntries = dir.entryInfoList(QStringList() << QStringLiteral("*.svg"), QDir::NoFilter, QDir::NoSort);

    for (const QFileInfo& info : entries) {
        if (info.isSymLink()) {
            // A link inside a document folder is never followed.
            qWarning() << "LmFileSystemUtils: symbolic link not packed:" << info.filePath();
            continue;
        }
        if (info.isDir()) {
            bool ok;
            if (kind == WalkKind::DocRes && info.fileName() == QLatin1String("res")) {
                ok = LmFileSystemUtils::compressResInZip(QDir(info.absoluteFilePath()), resFolder, zipFile, false,
                                                         nullptr, names);
            } else if (kind == WalkKind::Plain) {
                ok = walk(WalkKind::Plain, QDir(info.absoluteFilePath()), prefix + info.fileName() + QLatin1Char('/'),
                          zipFile, false, QString(), nullptr, names);
            } else {
                ok = walk(WalkKind::Doc, QDir(info.absoluteFilePath()), prefix + info.fileName() + QLatin1Char('/'),
                          zipFile, false, QString(), nullptr, names);
            }
            if (!ok || LmFileSystemUtils::compressCancelled())
                return false;
            continue;
        }
        if (!info.isFile() || isExcluded(info))
            continue;
        if (LmFileSystemUtils::compressCancelled())
            return false;
        if (listener) {
            if (top && kind != WalkKind::Plain) {
                if (info.suffix() == QLatin1String("svg"))
                    listener->onProgress(QStringLiteral("Page"), svgEntries.indexOf(info), svgEntries.size());
            } else if (!top) {
                listener->onProgress(dir.dirName(), entries.indexOf(info), entries.size());
            }
        }
        if (kind == WalkKind::DocRes)
            qDebug() << "will open" << prefix << info.fileName() << info.filePath();
        if (!addFile(info.filePath(), info.fileName(), prefix + info.fileName(), zipFile, true))
            return false;
    }
    return true;
}

// A resource name is a plain file name: it never walks out of its folder.
bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

} // namespace

LmFileSystemUtils::SourceStamp LmFileSystemUtils::stampOf(const QString& path)
{
    SourceStamp stamp;
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return stamp;
    stamp.size = qint64(st.st_size);
    stamp.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    stamp.inode = quint64(st.st_ino);
    return stamp;
}

struct LmFileSystemUtils::ReuseScope::Data
{
    ReuseState state;
    ReuseState* previousState = nullptr;
    QScopedPointer<QuaZip> earlier;
    PackRecord previous;
};

LmFileSystemUtils::ReuseScope::ReuseScope(const QString& earlierArchive, const PackRecord& previous, PackRecord* record)
    : m_data(new Data)
{
    m_data->previousState = t_reuse;
    m_data->previous = previous;
    if (!earlierArchive.isEmpty() && !previous.isEmpty() && QFileInfo(earlierArchive).isFile()) {
        m_data->earlier.reset(new QuaZip(earlierArchive));
        m_data->earlier->setFileNameCodec("UTF-8");
        if (m_data->earlier->open(QuaZip::mdUnzip))
            m_data->state.earlier = m_data->earlier.data();
    }
    m_data->state.previous = &m_data->previous;
    m_data->state.record = record;
    t_reuse = &m_data->state;
}

LmFileSystemUtils::ReuseScope::~ReuseScope()
{
    t_reuse = m_data->previousState;
    if (m_data->state.earlier)
        m_data->earlier->close();
    delete m_data;
}

LmFileSystemUtils::CancelFlag LmFileSystemUtils::newCancelFlag()
{
    return std::make_shared<std::atomic_bool>(false);
}

LmFileSystemUtils::CancelScope::CancelScope(const CancelFlag& flag) : m_previous(t_cancel)
{
    t_cancel = flag;
}

LmFileSystemUtils::CancelScope::~CancelScope()
{
    t_cancel = m_previous;
}

bool LmFileSystemUtils::compressCancelled()
{
    return t_cancel && t_cancel->load();
}

bool LmFileSystemUtils::compressDirInZip(const QDir& dir, const QString& prefix, QuaZipFile* zipFile, bool top,
                                         LmProcessingProgressListener* listener)
{
    return walk(WalkKind::Plain, dir, prefix, zipFile, top, QString(), listener, QStringList());
}

bool LmFileSystemUtils::compressDocDirInZip(const QDir& dir, const QString& prefix, QuaZipFile* zipFile, bool top,
                                            LmProcessingProgressListener* listener, const QStringList& names)
{
    return walk(WalkKind::Doc, dir, prefix, zipFile, top, QString(), listener, names);
}

bool LmFileSystemUtils::compressDocDirInZip(const QDir& dir, const QString& prefix, QuaZipFile* zipFile, bool top,
                                            const QString& resFolder, LmProcessingProgressListener* listener,
                                            const QStringList& names)
{
    return walk(WalkKind::DocRes, dir, prefix, zipFile, top, resFolder, listener, names);
}

bool LmFileSystemUtils::compressResInZip(const QDir& dir, const QString& srcFolder, QuaZipFile* zipFile, bool top,
                                         LmProcessingProgressListener* listener, const QStringList& names)
{
    Q_UNUSED(top)
    Q_UNUSED(listener)
    if (!zipFile)
        return false;
    for (const QString& name : names) {
        if (!isPlainName(name)) {
            qWarning() << "LmFileSystemUtils: resource name refused:" << name;
            continue;
        }
        const QString source = srcFolder + QLatin1Char('/') + name;
        if (QFileInfo(source).isSymLink()) {
            qWarning() << "LmFileSystemUtils: symbolic link not packed:" << source;
            continue;
        }
        if (!addFile(source, name, dir.dirName() + QLatin1Char('/') + name, zipFile, true))
            return false;
    }
    return true;
}

bool LmFileSystemUtils::packFolder(const QString& archivePath, const Walker& walkFn, const char* origin)
{
    QMessageLogger log(origin, 0, origin);
    QuaZip zip(archivePath);
    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdCreate)) {
        log.warning("Export failed. Cause: zip.open(): %d", zip.getZipError());
        return false;
    }
    bool ok;
    {
        QuaZipFile outFile(&zip);
        ok = walkFn ? walkFn(&outFile) : false;
    }
    zip.close();
    if (zip.getZipError() != 0) {
        log.warning("Export failed. Cause: zip.close(): %d", zip.getZipError());
        return false;
    }
    return ok;
}

bool LmFileSystemUtils::packFolderAtomically(const QString& target, const Walker& walkFn, const char* origin)
{
    const QFileInfo targetInfo(target);
    if (target.isEmpty() || targetInfo.isDir())
        return false;
    QString tempPath;
    {
        QTemporaryFile temp(targetInfo.absolutePath() + QLatin1String("/.") + targetInfo.fileName()
                            + QLatin1String(".XXXXXX"));
        temp.setAutoRemove(false);
        if (!temp.open()) {
            QMessageLogger(origin, 0, origin).warning("Export failed. Cause: zip.open(): %d", -1);
            return false;
        }
        tempPath = QFileInfo(temp.fileName()).absoluteFilePath();
        temp.close();
    }
    const QString previousExcluded = t_excludedFile;
    t_excludedFile = tempPath;
    bool ok = packFolder(tempPath, walkFn, origin);
    t_excludedFile = previousExcluded;
    if (ok && compressCancelled())
        ok = false;
    if (ok) {
        // A new archive gets the usual permissions, not the private ones of
        // the temporary file; an archive that is replaced keeps its own.
        if (targetInfo.exists() && !targetInfo.isSymLink()) {
            QFile::setPermissions(tempPath, QFile::permissions(target));
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            ::chmod(QFile::encodeName(tempPath).constData(), 0666 & ~mask);
        }
        ok = replaceFile(tempPath, target);
    }
    if (!ok)
        QFile::remove(tempPath);
    return ok;
}

LmFileSystemUtils::ExtractLimits LmFileSystemUtils::extractLimits()
{
    QMutexLocker lock(&s_limitsMutex);
    return s_limits;
}

void LmFileSystemUtils::setExtractLimits(const ExtractLimits& limits)
{
    QMutexLocker lock(&s_limitsMutex);
    s_limits = limits;
}

bool LmFileSystemUtils::checkEntryName(const QString& name, QString* relative)
{
    if (name.isEmpty() || name.size() > 4096 || name.contains(QChar(0)))
        return false;
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.startsWith(QLatin1Char('/')))
        return false;
    if (n.size() >= 2 && n.at(1) == QLatin1Char(':') && n.at(0).isLetter())
        return false;
    QStringList parts;
    const QStringList raw = n.split(QLatin1Char('/'));
    for (const QString& part : raw) {
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return false;
        parts << part;
    }
    if (parts.isEmpty())
        return false;
    if (relative)
        *relative = parts.join(QLatin1Char('/'));
    return true;
}

bool LmFileSystemUtils::extractArchive(const QString& file, const QString& folder, QString* error)
{
    auto fail = [error](const QString& text) {
        qWarning() << "LmFileSystemUtils::extractArchive:" << text;
        if (error)
            *error = text;
        return false;
    };
    const ExtractLimits limits = extractLimits();
    if (!QFileInfo(file).isFile())
        return fail(tr("The file does not exist."));
    const QString base = QDir(folder).absolutePath();
    if (folder.isEmpty() || !QDir().mkpath(base) || QFileInfo(base).isSymLink())
        return fail(tr("The folder for the document cannot be created."));

    QuaZip zip(file);
    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdUnzip)) {
        // An archive without entries is only its end record; the zip
        // library does not open it, but it is no damaged file.
        QFile raw(file);
        if (raw.size() == 22 && raw.open(QIODevice::ReadOnly) && raw.read(4) == QByteArray("PK\x05\x06", 4))
            return true;
        return fail(tr("The file is damaged or is no board document."));
    }

    // First the table of contents: names, links, count and size.
    const QList<QuaZipFileInfo64> infos = zip.getFileInfoList64();
    if (zip.getZipError() != 0)
        return fail(tr("The file is damaged or is no board document."));
    if (infos.size() > limits.maxEntries)
        return fail(tr("The file holds too many entries."));
    quint64 declared = 0;
    for (const QuaZipFileInfo64& info : infos) {
        QString relative;
        if (!checkEntryName(info.name, &relative))
            return fail(tr("The file holds an entry with a name outside the document: %1").arg(info.name));
        if (info.isSymbolicLink() || ((info.externalAttr >> 16) & 0170000) == 0120000)
            return fail(tr("The file holds a link: %1").arg(info.name));
        declared += info.uncompressedSize;
        if (declared > quint64(limits.maxTotalBytes))
            return fail(tr("The file unpacks to more data than allowed."));
    }
    const QStorageInfo storage(base);
    if (storage.isValid() && storage.bytesAvailable() >= 0 && declared > quint64(storage.bytesAvailable()))
        return fail(tr("There is not enough free disk space to open the file."));

    qint64 written = 0;
    int index = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile(), ++index) {
        const QString name = zip.getCurrentFileName();
        QString relative;
        if (!checkEntryName(name, &relative))
            return fail(tr("The file holds an entry with a name outside the document: %1").arg(name));
        const QString target = base + QLatin1Char('/') + relative;
        if (!isInsideFolder(target, base) || target == base)
            return fail(tr("The file holds an entry with a name outside the document: %1").arg(name));

        // Every folder on the way must be a real folder below base.
        const bool isDirEntry = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
        const QStringList parts = relative.split(QLatin1Char('/'));
        QString path = base;
        const int folders = isDirEntry ? parts.size() : parts.size() - 1;
        for (int i = 0; i < folders; ++i) {
            path += QLatin1Char('/') + parts.at(i);
            const QFileInfo fi(path);
            if (fi.isSymLink() || (fi.exists() && !fi.isDir()))
                return fail(tr("The file holds an entry with a name outside the document: %1").arg(name));
            if (!fi.exists() && !QDir().mkdir(path))
                return fail(tr("The folder for the document cannot be created."));
        }
        if (isDirEntry)
            continue;

        const QFileInfo out(target);
        if (out.isSymLink() || out.isDir())
            return fail(tr("The file holds an entry with a name outside the document: %1").arg(name));
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::ReadOnly))
            return fail(tr("The file is damaged or is no board document."));
        QFile outFile(target);
        if (!outFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            entry.close();
            return fail(tr("The document cannot be written: %1").arg(outFile.errorString()));
        }
        const quint64 entrySize = index < infos.size() ? infos.at(index).uncompressedSize : 0;
        quint64 entryWritten = 0;
        while (true) {
            const QByteArray data = entry.read(kChunk);
            if (data.isEmpty())
                break;
            entryWritten += quint64(data.size());
            written += data.size();
            if (entryWritten > entrySize || written > limits.maxTotalBytes) {
                entry.close();
                outFile.close();
                return fail(tr("The file unpacks to more data than allowed."));
            }
            if (outFile.write(data) != data.size()) {
                entry.close();
                return fail(tr("The document cannot be written: %1").arg(outFile.errorString()));
            }
        }
        entry.close();
        if (entry.getZipError() != 0 || entryWritten != entrySize) {
            outFile.close();
            return fail(tr("The file is damaged or is no board document."));
        }
        if (!outFile.flush()) {
            outFile.close();
            return fail(tr("The document cannot be written: %1").arg(outFile.errorString()));
        }
        outFile.close();
    }
    if (zip.getZipError() != 0)
        return fail(tr("The file is damaged or is no board document."));
    zip.close();
    return true;
}

bool LmFileSystemUtils::isInsideFolder(const QString& path, const QString& folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QString p = QDir::cleanPath(QDir(path).absolutePath());
    const QString f = QDir::cleanPath(QDir(folder).absolutePath());
    if (p == f)
        return true;
    return p.startsWith(f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/'));
}

bool LmFileSystemUtils::isPlainFileInside(const QString& path, const QString& folder)
{
    if (!isInsideFolder(path, folder))
        return false;
    const QString f = QDir::cleanPath(QDir(folder).absolutePath());
    QString p = QDir::cleanPath(QDir(path).absolutePath());
    const QFileInfo last(p);
    if (last.isSymLink() || !last.isFile())
        return false;
    // No folder between folder and the file may be a link either.
    p = last.absolutePath();
    while (p.size() > f.size()) {
        if (QFileInfo(p).isSymLink())
            return false;
        p = QFileInfo(p).absolutePath();
    }
    return true;
}

bool LmFileSystemUtils::writeFileAtomically(const QString& path, const QByteArray& data)
{
    const QFileInfo info(path);
    QString tempPath;
    {
        QTemporaryFile temp(info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1String(".XXXXXX"));
        temp.setAutoRemove(false);
        if (!temp.open())
            return false;
        tempPath = temp.fileName();
        const bool ok = temp.write(data) == data.size() && temp.flush();
        temp.close();
        if (!ok) {
            QFile::remove(tempPath);
            return false;
        }
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(tempPath).constData(), 0666 & ~mask);
    if (!replaceFile(tempPath, path)) {
        QFile::remove(tempPath);
        return false;
    }
    return true;
}

bool LmFileSystemUtils::ensureRealDir(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        qWarning() << "LmFileSystemUtils: replacing a symbolic link by a folder:" << path;
        if (!QFile::remove(path))
            return false;
    }
    return QDir().mkpath(path) && QFileInfo(path).isDir();
}

QString LmFileSystemUtils::searchPathFolder(const QString& prefix)
{
    const QStringList paths = QDir::searchPaths(prefix);
    if (paths.isEmpty() || paths.first().isEmpty())
        return QString();
    return QDir(paths.first()).absolutePath();
}

bool LmFileSystemUtils::replaceFile(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}
