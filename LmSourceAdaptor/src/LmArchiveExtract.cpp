#include "LmFileSystemUtils.h"

#include "LmZipDirectory.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStorageInfo>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

// Checked unpacking of archives from outside.

namespace {

const qint64 kChunk = 4194304; // 4 MiB per read while unpacking

QMutex s_limitsMutex;
LmFileSystemUtils::ExtractLimits s_limits;

QString tr(const char* text)
{
    return QCoreApplication::translate("LmFileSystemUtils", text);
}

} // namespace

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
    return extractArchive(file, folder, error, extractLimits());
}

bool LmFileSystemUtils::extractArchive(const QString& file, const QString& folder, QString* error,
                                       const ExtractLimits& limits)
{
    auto fail = [error](const QString& text) {
        qWarning() << "LmFileSystemUtils::extractArchive:" << text;
        if (error)
            *error = text;
        return false;
    };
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
        // A small archive that unpacks to a great deal is no lesson.
        if (info.uncompressedSize > quint64(limits.ratioFloorBytes)
            && info.uncompressedSize / qMax<quint64>(info.compressedSize, 1) > quint64(limits.maxEntryRatio))
            return fail(tr("The file holds an entry that unpacks to more than %1 times its size: %2")
                            .arg(limits.maxEntryRatio)
                            .arg(info.name.left(200)));
    }
    // Entries that share their data would unpack the same bytes again and again.
    {
        QFile raw(file);
        LmZipDirectory directory;
        QString why;
        if (!raw.open(QIODevice::ReadOnly) || !directory.read(&raw, &why) || directory.records().size() != infos.size())
            return fail(tr("The file is damaged or is no board document."));
        if (!directory.checkNoOverlap(&raw, &why))
            return fail(tr("The file is damaged or is no board document.") + QLatin1Char(' ') + why);
    }
    const QStorageInfo storage(base);
    if (storage.isValid() && storage.bytesAvailable() >= 0) {
        const quint64 allowed = quint64(storage.bytesAvailable()) / 100 * quint64(qBound(0, limits.freeSpacePercent, 100));
        if (declared > allowed)
            return fail(tr("There is not enough free disk space to open the file: it needs %1 MB, and a lesson may take %2 MB (%3% of the free space).")
                            .arg(declared / 1048576 + 1)
                            .arg(allowed / 1048576)
                            .arg(limits.freeSpacePercent));
    }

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

