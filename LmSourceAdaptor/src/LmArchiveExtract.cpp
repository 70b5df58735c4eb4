/*
 * Unpacks an archive in two stages. planExtract checks names, links, sizes and free space from the
 * table of contents and makes the folders; unpackPlanned then writes one planned entry and may run
 * on several threads, because it only reads the plan. extractArchive joins the two stages. An
 * entry that fails to unpack is remembered in packed form in s_kept under the path of its file,
 * where keptEntryOf finds it and carryKeptEntry passes it on to another path. The limits and the
 * kept entries are shared by all threads, each behind its own mutex.
 */
#include "LmFileSystemUtils.h"

#include "LmParallelDeflate.h"
#include "LmZipDirectory.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStorageInfo>
#include <QtEndian>


#include <cstring>
#include <zlib.h>

// Checked unpacking of archives from outside.

namespace {

const qint64 kUnpackBuffer = 262144; // bytes read or inflated at a time while unpacking

// Guards s_limits, which is copied as a whole under the lock, so a reader gets no half-changed
// set.
QMutex s_limitsMutex;
LmFileSystemUtils::ExtractLimits s_limits;

// Entries kept as packed, by the path of the file their unpack left, with
// the stamp of that file.
struct KeptEntry
{
    // Shared and const: a lookup hands it out without copying the bytes, and it outlives its
    // removal from s_kept.
    std::shared_ptr<const LmParallelDeflate::Packed> packed;
    LmFileSystemUtils::SourceStamp stamp;
};
// Not recursive: keepEntry and keptEntryOf both lock it, so neither may be called while it is
// held.
QMutex s_keptMutex;
QHash<QString, KeptEntry> s_kept;
// Largest packed entry kept (a page file is far smaller).
const quint64 kMaxKeptEntry = Q_UINT64_C(64) * 1024 * 1024;

// Makes the path absolute and removes "." and "..", so that "x/../a.xml" and "a.xml" find the same
// entry. Both storing and looking up must go through it.
QString keptKey(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void keepEntry(const QString& path, const std::shared_ptr<const LmParallelDeflate::Packed>& packed)
{
    // The file must exist by now, because its stamp is what later tells whether the kept data
    // still belong to it. A stamp with a negative size keeps nothing.
    const LmFileSystemUtils::SourceStamp stamp = LmFileSystemUtils::stampOf(path);
    if (stamp.size < 0)
        return;
    QMutexLocker lock(&s_keptMutex);
    // Entries whose file was replaced or removed since are no longer needed.
    for (auto it = s_kept.begin(); it != s_kept.end();) {
        if (!(LmFileSystemUtils::stampOf(it.key()) == it->stamp))
            it = s_kept.erase(it);
        else
            ++it;
    }
    // An earlier entry for the same path is replaced.
    s_kept.insert(keptKey(path), KeptEntry{packed, stamp});
}

// The entry's data as the archive holds it; null when it cannot be read.
std::shared_ptr<const LmParallelDeflate::Packed> readPacked(const QString& file, const LmZipDirectory::Record& record)
{
    // Tested before the read, so a huge size in the directory does not lead to a huge allocation.
    if (record.compressedSize > kMaxKeptEntry)
        return nullptr;
    QFile in(file);
    LmZipDirectory directory;
    quint64 at = 0;
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !directory.dataOffset(&in, record, &at)
        || !in.seek(qint64(at)))
        return nullptr;
    auto packed = std::make_shared<LmParallelDeflate::Packed>();
    packed->data = in.read(qint64(record.compressedSize));
    // A short read means that the archive ends inside the entry.
    if (quint64(packed->data.size()) != record.compressedSize)
        return nullptr;
    // Checksum, size and method are taken from the directory without testing the data against
    // them: this path serves entries that failed to unpack and must be passed on unchanged.
    packed->crc = record.crc;
    packed->size = record.uncompressedSize;
    packed->method = record.method;
    return packed;
}

// The functions in this namespace belong to no class; the fixed context files their texts under
// LmFileSystemUtils for translation.
QString tr(const char* text)
{
    return QCoreApplication::translate("LmFileSystemUtils", text);
}

// Unpacks one entry (stored or deflated) of the archive file into target:
// at most size bytes, which must be all the entry holds and match its CRC.
bool unpackEntry(const QString& file, const LmZipDirectory::Record& record, quint64 size, const QString& target,
                 QString* error)
{
    const QString damaged = tr("The file is damaged or is no board document.");
    // Writes to error without testing it, so callers of unpackEntry must pass a valid pointer.
    auto fail = [error](const QString& text) {
        *error = text;
        return false;
    };
    // Bit 0 of the flags marks an encrypted entry. Method 0 is stored and 8 is deflated; a stored
    // entry takes as many bytes in the archive as it does unpacked, so differing sizes are refused
    // at once.
    if ((record.flags & 0x0001) || (record.method != 0 && record.method != 8) || record.uncompressedSize != size
        || (record.method == 0 && record.compressedSize != size))
        return fail(damaged);
    QFile in(file);
    LmZipDirectory directory;
    quint64 at = 0;
    // Each call opens the archive for itself, so threads working side by side do not move each
    // other's read position.
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !directory.dataOffset(&in, record, &at)
        || !in.seek(qint64(at)))
        return fail(damaged);
    QFile out(target);
    // Truncating drops the rest of a longer file already there. When a later step fails, what was
    // written so far stays on disk, and unpackPlanned counts on a file being there.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return fail(tr("The document cannot be written: %1").arg(out.errorString()));

    z_stream z;
    std::memset(&z, 0, sizeof(z));
    // The negative window size selects raw deflate data, since zip entries carry no zlib header or
    // trailer.
    if (record.method == 8 && inflateInit2(&z, -15) != Z_OK)
        return fail(damaged);
    // Releases the inflate state on each return path below; for a stored entry it was not set up
    // and is left alone.
    struct End
    {
        z_stream* z;
        bool on;
        ~End()
        {
            if (on)
                inflateEnd(z);
        }
    } end{&z, record.method == 8};

    // Buffers of the thread, kept from entry to entry: fresh memory for
    // every piece would cost the threads more than the copying.
    thread_local QByteArray inBuffer(int(kUnpackBuffer), Qt::Uninitialized);
    thread_local QByteArray outBuffer(int(kUnpackBuffer), Qt::Uninitialized);
    quint64 left = record.compressedSize;
    quint64 written = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    bool finished = false;
    while (!finished) {
        // New input is read once zlib has used up the last piece, and not past the entry's end:
        // 600000 packed bytes come in as 262144, 262144 and 75712.
        if (z.avail_in == 0 && left > 0) {
            const qint64 got = in.read(inBuffer.data(), qint64(qMin<quint64>(left, quint64(kUnpackBuffer))));
            if (got <= 0)
                return fail(damaged);
            left -= quint64(got);
            z.next_in = reinterpret_cast<Bytef*>(inBuffer.data());
            z.avail_in = uInt(got);
        }
        const char* data = outBuffer.constData();
        qint64 produced = 0;
        // A stored entry is written straight from the input buffer. An empty one passes here once
        // with nothing produced and finishes, as left is 0 from the start.
        if (record.method == 0) {
            data = inBuffer.constData();
            produced = qint64(z.avail_in);
            z.avail_in = 0;
            finished = left == 0;
        } else {
            z.next_out = reinterpret_cast<Bytef*>(outBuffer.data());
            z.avail_out = uInt(outBuffer.size());
            // The output buffer may fill before the input is used up; the next round then goes on
            // without reading. A round may also use input and produce nothing, which is an error
            // only when no input remains.
            const int r = inflate(&z, Z_NO_FLUSH);
            produced = outBuffer.size() - qint64(z.avail_out);
            if (r == Z_STREAM_END)
                finished = true;
            else if (r != Z_OK && !(r == Z_BUF_ERROR && produced > 0))
                return fail(damaged);
            else if (produced == 0 && z.avail_in == 0 && left == 0)
                return fail(damaged); // the data end before the stream does
        }
        written += quint64(produced);
        // Counted before writing, so no more than size bytes reach the disk: an entry that
        // declares 1000 bytes but inflates to 5000 fails here with nothing written.
        if (written > size)
            return fail(tr("The file unpacks to more data than allowed."));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data), uInt(produced));
        if (produced > 0 && out.write(data, produced) != produced)
            return fail(tr("The document cannot be written: %1").arg(out.errorString()));
    }
    // Catches an entry that ends too early as well as one with the right length but changed
    // content.
    if (written != size || quint32(crc) != record.crc)
        return fail(damaged);
    if (!out.flush())
        return fail(tr("The document cannot be written: %1").arg(out.errorString()));
    return true;
}

} // namespace

LmFileSystemUtils::ExtractLimits LmFileSystemUtils::extractLimits()
{
    QMutexLocker lock(&s_limitsMutex);
    return s_limits;
}

// Takes effect for later calls; an extraction under way works with the copy it took at its start.
void LmFileSystemUtils::setExtractLimits(const ExtractLimits& limits)
{
    QMutexLocker lock(&s_limitsMutex);
    s_limits = limits;
}

// Accepts names that stay below the target folder and hands back a form with forward slashes,
// without empty or "." parts: "sliders\.\a//b.xml" becomes "sliders/a/b.xml". A ".." is refused
// even where it would not leave the folder, as in "a/../b". relative may be null and is written on
// success only. The trailing slash of a folder entry is lost here, so callers must look for it in
// the raw name.
bool LmFileSystemUtils::checkEntryName(const QString& name, QString* relative)
{
    if (name.isEmpty() || name.size() > 4096 || name.contains(QChar(0)))
        return false;
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.startsWith(QLatin1Char('/')))
        return false;
    // A drive prefix such as "C:x" would lead to another place on Windows.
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
    // Names such as "./" leave nothing to create.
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
    ExtractPlan plan;
    // planExtract has already logged the reason and filled in error.
    if (!planExtract(file, folder, error, limits, &plan))
        return false;
    QMutex errorMutex;
    QString firstError;
    // The tasks share nothing but the plan and firstError. The text kept is that of the first
    // failure in time, which need not be the lowest index. Files already unpacked stay in the
    // folder when another one fails.
    const bool ok = LmParallelDeflate::runAll(plan.size(), [&](int i) {
        QString why;
        if (unpackPlanned(plan, i, &why))
            return true;
        QMutexLocker lock(&errorMutex);
        if (firstError.isEmpty())
            firstError = why;
        return false;
    });
    if (!ok) {
        const QString text = firstError.isEmpty() ? tr("The file is damaged or is no board document.") : firstError;
        qWarning() << "LmFileSystemUtils::extractArchive:" << text;
        if (error)
            *error = text;
    }
    return ok;
}

// Returns true only when the entry was written in full and its checksum matched. An index out of
// range, a refusal from the plan and a failed unpacking all give false with a text in error, if
// that is not null.
bool LmFileSystemUtils::unpackPlanned(const ExtractPlan& plan, int index, QString* error)
{
    QString why;
    if (index < 0 || index >= plan.size())
        why = tr("The file is damaged or is no board document.");
    else if (!plan.refusals.value(index).isEmpty())
        why = plan.refusals.at(index);
    else if (unpackEntry(plan.file, plan.records.at(index), plan.sizes.at(index), plan.targets.at(index), &why))
        return true;
    if (index >= 0 && index < plan.size()) {
        // What could not be unpacked goes back into a saved lesson as it came.
        const QString target = plan.targets.at(index);
        // The kept data need a file to be tied to: a partly written one will do, otherwise an
        // empty one is made. Even when this works the result stays false, because the content was
        // not unpacked.
        QFile made(target);
        if (const std::shared_ptr<const LmParallelDeflate::Packed> packed = readPacked(plan.file, plan.records.at(index))) {
            if (QFileInfo(target).isFile() || (made.open(QIODevice::WriteOnly) && made.flush()))
                keepEntry(target, packed);
        }
    }
    if (error)
        *error = why;
    return false;
}

std::shared_ptr<const LmParallelDeflate::Packed> LmFileSystemUtils::keptEntryOf(const QString& path)
{
    QMutexLocker lock(&s_keptMutex);
    // Spares the path lookup and the file check in the usual case that nothing was kept.
    if (s_kept.isEmpty())
        return nullptr;
    const auto it = s_kept.constFind(keptKey(path));
    // A file changed since then no longer matches its stamp, so its own content counts and not the
    // packed data. The outdated entry is dropped by the next keepEntry.
    if (it == s_kept.constEnd() || !(stampOf(path) == it->stamp))
        return nullptr;
    return it->packed;
}

// The file at to must already be in place, since keepEntry takes its stamp. The lock is released
// between the two calls, and the entry under from stays.
void LmFileSystemUtils::carryKeptEntry(const QString& from, const QString& to)
{
    if (const std::shared_ptr<const LmParallelDeflate::Packed> packed = keptEntryOf(from))
        keepEntry(to, packed);
}

// Fills the plan without unpacking any file. The names, sizes and free space are checked before
// the first folder is made below the target, though the target folder itself is created early. The
// plan is reset at the start and is of use only after a true result; an archive without entries
// gives true and an empty plan.
bool LmFileSystemUtils::planExtract(const QString& file, const QString& folder, QString* error,
                                    const ExtractLimits& limits, ExtractPlan* plan)
{
    auto fail = [error](const QString& text) {
        qWarning() << "LmFileSystemUtils::extractArchive:" << text;
        if (error)
            *error = text;
        return false;
    };
    *plan = ExtractPlan();
    plan->file = file;
    if (!QFileInfo(file).isFile())
        return fail(tr("The file does not exist."));
    const QString base = QDir(folder).absolutePath();
    if (folder.isEmpty() || !QDir().mkpath(base) || QFileInfo(base).isSymLink())
        return fail(tr("The folder for the document cannot be created."));

    // The directory as the file holds it, read once. Each entry's local
    // header is read on its own: unbuffered, so that no read fills a buffer
    // of data that is not needed.
    LmZipDirectory directory;
    {
        QFile raw(file);
        QString why;
        if (!raw.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return fail(tr("The file is damaged or is no board document."));
        if (!directory.read(&raw, &why)) {
            // An archive without entries is only its end record: no damaged file.
            if (raw.size() == 22 && raw.seek(0) && raw.read(4) == QByteArray("PK\x05\x06", 4))
                return true;
            return fail(tr("The file is damaged or is no board document."));
        }
        if (directory.records().size() > limits.maxEntries)
            return fail(tr("The file holds too many entries."));
        // First the table of contents: names, links, count and size.
        quint64 declared = 0;
        const quint64 archiveSize = quint64(qMax<qint64>(raw.size(), 0));
        for (const LmZipDirectory::Record& info : directory.records()) {
            QString relative;
            if (!checkEntryName(info.name, &relative))
                return fail(tr("The file holds an entry with a name outside the document: %1").arg(info.name));
            // The entry's mode (Unix, in the upper half of the external attributes).
            const quint32 external = info.raw.size() >= 42 ? qFromLittleEndian<quint32>(info.raw.constData() + 38) : 0;
            // The external attributes are bytes 38 to 41 of the directory record, and the upper 16
            // bits hold the mode. Its type bits tell a link: 0120777 masked with 0170000 leaves
            // 0120000.
            if (((external >> 16) & 0170000) == 0120000)
                return fail(tr("The file holds a link: %1").arg(info.name));
            // A small archive that unpacks to a great deal is no lesson; a
            // page that does is refused alone (kept as packed, its lesson
            // opens without it).
            if (info.uncompressedSize > quint64(limits.ratioFloorBytes)
                && info.uncompressedSize / qMax<quint64>(info.compressedSize, 1) > quint64(limits.maxEntryRatio)) {
                // Skipped before the sum below, so a refused page does not count towards the
                // total. It stays in the archive's records and gets its refusal text at the end of
                // the plan.
                if (relative.startsWith(QLatin1String("sliders/")))
                    continue;
                return fail(tr("The file holds an entry that unpacks to more than %1 times its size: %2")
                                .arg(limits.maxEntryRatio)
                                .arg(info.name.left(200)));
            }
            declared += info.uncompressedSize;
            if (declared > quint64(limits.maxTotalBytes))
                return fail(tr("The file unpacks to more data than allowed."));
        }
        // What the lesson unpacks to in all, against its own size.
        const quint64 multiple = quint64(qMax<qint64>(limits.maxUnpackMultiple, 1));
        // Dividing the limit first avoids an overflow in the product. With a total limit of 100 MB
        // and a multiple of 20, an archive of 10 MB is above 5 MB and gets 100 MB; one of 2 MB
        // gets 40 MB.
        const quint64 byMultiple = archiveSize > quint64(limits.maxTotalBytes) / multiple ? quint64(limits.maxTotalBytes)
                                                                                         : archiveSize * multiple;
        // The floor gives small archives room and the total limit caps both: with a floor of 50
        // MB, that archive of 2 MB may unpack to 50 MB instead of 40.
        const quint64 allowedTotal =
            qMin(quint64(qMax<qint64>(limits.maxTotalBytes, 0)), qMax(quint64(qMax<qint64>(limits.unpackFloorBytes, 0)), byMultiple));
        if (declared > allowedTotal)
            return fail(tr("The lesson unpacks to %1 MB, more than a lesson of %2 MB may take (%3 MB).")
                            .arg(declared / 1048576 + 1)
                            .arg(archiveSize / 1048576 + 1)
                            .arg(allowedTotal / 1048576));
        // Entries that share their data would unpack the same bytes again and again.
        if (!directory.checkNoOverlap(&raw, &why))
            return fail(tr("The file is damaged or is no board document.") + QLatin1Char(' ') + why);
        plan->declaredBytes = declared;
    }
    const quint64 declared = plan->declaredBytes;
    // Refers into directory, which is declared outside the block above so that the records outlive
    // the closed file.
    const QVector<LmZipDirectory::Record>& infos = directory.records();
    const QStorageInfo storage(base);
    if (storage.isValid() && storage.bytesAvailable() >= 0) {
        // Divides before multiplying to stay within 64 bits; 1000050 free bytes at 50 percent
        // allow 500000. When the storage cannot be queried, this check is left out.
        const quint64 allowed = quint64(storage.bytesAvailable()) / 100 * quint64(qBound(0, limits.freeSpacePercent, 100));
        if (declared > allowed)
            return fail(tr("There is not enough free disk space to open the file: it needs %1 MB, and a lesson may take %2 MB (%3% of the free space).")
                            .arg(declared / 1048576 + 1)
                            .arg(allowed / 1048576)
                            .arg(limits.freeSpacePercent));
    }

    // Folders first, one entry after the other; then the files side by side.
    QVector<int> files;
    // Maps a target path to its position in files, not to its index in the archive.
    QHash<QString, int> byTarget;
    QSet<QString> madeFolders; // checked or made already: each once
    for (int index = 0; index < infos.size(); ++index) {
        const QString& name = infos.at(index).name;
        QString relative;
        if (!checkEntryName(name, &relative))
            return fail(tr("The file holds an entry with a name outside the document: %1").arg(name));
        const QString target = base + QLatin1Char('/') + relative;
        // A second test on the finished path, independent of the rules for names.
        if (!isInsideFolder(target, base) || target == base)
            return fail(tr("The file holds an entry with a name outside the document: %1").arg(name));

        // Every folder on the way must be a real folder below base.
        const bool isDirEntry = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
        const QStringList parts = relative.split(QLatin1Char('/'));
        QString path = base;
        // The last part of a file's name is no folder: "sliders/a/b.xml" has three parts and two
        // folders, while "sliders/a/" has two parts and both are folders.
        const int folders = isDirEntry ? parts.size() : parts.size() - 1;
        for (int i = 0; i < folders; ++i) {
            path += QLatin1Char('/') + parts.at(i);
            if (madeFolders.contains(path))
                continue;
            madeFolders.insert(path);
            const QFileInfo fi(path);
            // Writing through a link already on disk would leave the target folder, and a plain
            // file in the way cannot hold entries.
            if (fi.isSymLink() || (fi.exists() && !fi.isDir()))
                return fail(tr("The file holds an entry with a name outside the document: %1").arg(name));
            if (!fi.exists() && !QDir().mkdir(path))
                return fail(tr("The folder for the document cannot be created."));
        }
        if (isDirEntry)
            continue;
        // Of two entries with one name the later one is what an unpacking in
        // order leaves; the lesson says so.
        const auto known = byTarget.constFind(target);
        if (known != byTarget.constEnd()) {
            // Marked instead of removed, because byTarget holds positions in this list. Entries a,
            // b, a give 0, 1, 2 and then -1, 1, 2. Without this, two threads could write the same
            // file at once.
            files[known.value()] = -1;
            if (!plan->duplicates.contains(relative))
                plan->duplicates << relative;
        }
        byTarget.insert(target, files.size());
        files << index;
    }
    // Indexed by the entry's place in the archive; folders and replaced duplicates keep an empty
    // string.
    QVector<QString> targets(infos.size());
    for (auto it = byTarget.constBegin(); it != byTarget.constEnd(); ++it) {
        const int index = files.at(it.value());
        // By now the folders have been made, so an archive with both a file "a" and an entry "a/b"
        // is caught here, as "a" is a folder.
        const QFileInfo out(it.key());
        if (out.isSymLink() || out.isDir())
            return fail(tr("The file holds an entry with a name outside the document: %1").arg(infos.at(index).name));
        targets[index] = it.key();
    }
    // Has to follow the loop above, since removing the marks shifts the positions that byTarget
    // refers to.
    files.removeAll(-1);

    // The lists run in parallel: unpackPlanned uses one index for all of them, so each file must
    // add exactly one item to each list.
    plan->records.reserve(files.size());
    plan->sizes.reserve(files.size());
    plan->targets.reserve(files.size());
    plan->names.reserve(files.size());
    for (const int index : qAsConst(files)) {
        const LmZipDirectory::Record& info = directory.records().at(index);
        plan->records << info;
        plan->sizes << infos.at(index).uncompressedSize;
        plan->targets << targets.at(index);
        // Cuts off the base folder and its slash, which leaves the path within the document.
        plan->names << targets.at(index).mid(base.size() + 1);
        // The same test as in the first pass, where entries outside "sliders/" already ended the
        // plan; here it can hold for pages only.
        const bool repetitive = info.uncompressedSize > quint64(limits.ratioFloorBytes)
            && info.uncompressedSize / qMax<quint64>(info.compressedSize, 1) > quint64(limits.maxEntryRatio);
        plan->refusals << (repetitive ? tr("The page unpacks to more than %1 times its size.").arg(limits.maxEntryRatio)
                                      : QString());
    }
    return true;
}
