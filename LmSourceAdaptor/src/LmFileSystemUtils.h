#ifndef LMFILESYSTEMUTILS_H
#define LMFILESYSTEMUTILS_H

#include "LmParallelDeflate.h"
#include "LmZipDirectory.h"

#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>

class QuaZipFile;
class LmProcessingProgressListener;

// Folder archiving of the board document plug-in: the walking functions that
// add a folder tree to a zip archive entry by entry, the pack step around
// them, the checked extraction of archives, and small file helpers.
//
// Cancelling: every pack runs with a cancel flag of its own (CancelScope on
// the thread that walks). compressCancelled() reads the flag of the pack that
// runs on the calling thread, so cancelling one pack never reaches another.
class LmFileSystemUtils
{
public:
    using CancelFlag = std::shared_ptr<std::atomic_bool>;
    static CancelFlag newCancelFlag();

    // Makes flag the cancel flag of the walks run on this thread until the
    // scope ends (the previous one comes back then).
    class CancelScope
    {
    public:
        explicit CancelScope(const CancelFlag& flag);
        ~CancelScope();
    private:
        CancelFlag m_previous;
        Q_DISABLE_COPY(CancelScope)
    };
    static bool compressCancelled();

    // Every file of the tree under dir as entry prefix + relative path.
    static bool compressDirInZip(const QDir& dir, const QString& prefix, QuaZipFile* zipFile, bool top,
                                 LmProcessingProgressListener* listener);
    // The same; top-level "*.svg" files report progress; names is handed down.
    static bool compressDocDirInZip(const QDir& dir, const QString& prefix, QuaZipFile* zipFile, bool top,
                                    LmProcessingProgressListener* listener, const QStringList& names);
    // The same, except that a direct subfolder "res" is replaced by the
    // lesson's resource folder resFolder: the files named in names first,
    // then every other file it holds (those only kept parts of the pages or
    // the lesson's lists name), as a pack of the whole folder keeps them.
    static bool compressDocDirInZip(const QDir& dir, const QString& prefix, QuaZipFile* zipFile, bool top,
                                    const QString& resFolder, LmProcessingProgressListener* listener,
                                    const QStringList& names);
    // For each name: srcFolder/name as the entry "<dir's name>/name".
    static bool compressResInZip(const QDir& dir, const QString& srcFolder, QuaZipFile* zipFile, bool top,
                                 LmProcessingProgressListener* listener, const QStringList& names);

    // What a pack of a document folder remembers of its entries: the identity
    // of the source file each entry was made from (size, times, inode).
    struct SourceStamp
    {
        qint64 size = -1;
        qint64 mtimeNs = 0;
        qint64 ctimeNs = 0;
        quint64 inode = 0;
        bool operator==(const SourceStamp& o) const
        {
            return size == o.size && mtimeNs == o.mtimeNs && ctimeNs == o.ctimeNs && inode == o.inode;
        }
    };
    using PackRecord = QHash<QString, SourceStamp>;
    static SourceStamp stampOf(const QString& path);
    // A resource is copied beside its place under this name and renamed
    // into place; such a file is never a resource and is never packed.
    static QString partialCopyName(const QString& destination);
    static bool isPartialCopy(const QString& fileName);
    // Waits up to ms for the copies in flight into folder, a resource
    // folder (resources lie flat in it), to be renamed into place; they run
    // on the pool, so this never waits on the GUI thread. False when some
    // are still there.
    static bool waitForPartialCopies(const QString& folder, int ms);
    // Whether a pack that appends to an archive of archiveBytes, made from
    // the files of record, can ever cost less than one that writes it whole
    // (false for a small lesson, whose earlier archive is then not read).
    static bool appendMayPay(const PackRecord& record, qint64 archiveBytes);

    // The pack step: creates the archive (file names in UTF-8), runs walk
    // with one entry object, closes the archive. origin names the caller in
    // the warnings.
    using Walker = std::function<bool(QuaZipFile*)>;
    static bool packFolder(const QString& archivePath, const Walker& walk, const char* origin);
    // packFolder into a temporary file beside target, renamed over target
    // only when the pack succeeded and was not cancelled; otherwise the
    // temporary file is removed and target stays as it was.
    static bool packFolderAtomically(const QString& target, const Walker& walk, const char* origin);

    // Packs a document folder into target the way compressDocDirInZip does,
    // atomically. previous is the record of the pack that made target (empty:
    // none): then the bytes of target up to its directory are copied as they
    // are, only entries whose source changed are compressed and appended, and
    // a new directory lists what the folder holds now. The earlier copies of
    // replaced entries stay as unused bytes until they pass a quarter of the
    // archive; then the archive is written whole again. record gets the
    // stamps of the new archive's entries; appended tells which way it went.
    //
    // ahead, when given for target, is the copy of target's bytes started
    // earlier (startPrefixCopy): an incremental pack uses those bytes and the
    // directory the copy read instead of reading and copying them now, and a
    // whole one writes over its file.
    class PrefixCopy;
    static bool packDocFolder(const QString& target, const QString& folder, LmProcessingProgressListener* listener,
                              const PackRecord& previous, PackRecord* record, const char* origin,
                              bool* appended = nullptr, const std::shared_ptr<PrefixCopy>& ahead = nullptr);
    // Entries made from the bytes of the files a save writes into a
    // document folder, on the task pool once each file is written: a pack
    // takes a file's entry from here (once, waiting for it to be made) while
    // the file is as it was written, instead of reading and compressing it
    // again. The files they stand for are bounded (96 MiB at once);
    // forgetWrittenEntries drops them all (a folder write begins, a pack has
    // ended).
    static void keepWrittenEntry(const QString& path, const QByteArray& bytes);
    static std::shared_ptr<const LmParallelDeflate::Packed> takeWrittenEntry(const QString& path);
    static void forgetWrittenEntries();

    // A whole pack of a document folder begun while the folder is still
    // being written (a save that writes its archive whole): the files under
    // "res", which writing the folder leaves as they are, are packed at once
    // on a thread of its own, into the temporary file beside target.
    // finishEarlyPack (on a worker: it waits) adds the rest of the folder
    // once it is written and ends the pack as packDocFolder ends a whole one:
    // synced and renamed over target, or removed. A pack dropped unfinished,
    // or stopped (stopEarlyPack, a cancel), removes what it wrote and leaves
    // target as it was. Null when target is empty or a folder.
    class EarlyPack;
    static std::shared_ptr<EarlyPack> startEarlyPack(const QString& target, const QString& folder, const char* origin);
    static bool finishEarlyPack(const std::shared_ptr<EarlyPack>& pack, LmProcessingProgressListener* listener,
                                PackRecord* record);
    static void stopEarlyPack(const std::shared_ptr<EarlyPack>& pack);
    // Whether pack writes target (an absolute path).
    static bool earlyPackIsFor(const std::shared_ptr<EarlyPack>& pack, const QString& target);
    // Starts copying the bytes of the archive target up to its directory
    // into a file beside it, on a thread of its own, for a packDocFolder
    // that follows: the lesson's writer makes it right after each save, so
    // that the next save finds it made and only appends what changed. The
    // copy is on the disk once made; it reads target's directory and where
    // each entry lies as it goes. Nothing is copied where compressing the
    // archive's entries again would cost less than copying them, or where
    // the copy would take more than half of the free space. Null when target
    // is no file.
    static std::shared_ptr<PrefixCopy> startPrefixCopy(const QString& target);
    // Whether the copy was made and still holds what target holds (waits).
    static bool prefixCopied(const std::shared_ptr<PrefixCopy>& copy, quint64* length);

    // For tests: called on the packing thread right before each file of a
    // pack is written (its index and the number of files).
    using EntryHook = std::function<void(int index, int count)>;
    static void setEntryHook(const EntryHook& hook);
    // For tests: called at each step of a save that a crash may interrupt,
    // on the thread that takes it: "copied ahead" (a copy made ahead is
    // complete), "entries appended", "directory written" (an incremental
    // pack), "synced" (the new file is on the disk), "renamed" (it replaced
    // the lesson; its folder is synced next).
    using StepHook = std::function<void(const char* step)>;
    static void setStepHook(const StepHook& hook);
    static void stepReached(const char* step);

    // Bounds of what one archive may unpack to.
    struct ExtractLimits
    {
        int maxEntries = 100000;
        // What an archive may unpack to in all: at most maxTotalBytes, and
        // at most maxUnpackMultiple times the archive's size where that is
        // more than unpackFloorBytes (a small archive may always unpack to
        // that much).
        qint64 maxTotalBytes = Q_INT64_C(4) * 1024 * 1024 * 1024;
        qint64 maxUnpackMultiple = 20;
        qint64 unpackFloorBytes = Q_INT64_C(256) * 1024 * 1024;
        // Largest unpacked-to-packed ratio of one entry; entries smaller
        // than ratioFloorBytes unpacked are not held to it.
        qint64 maxEntryRatio = 200;
        qint64 ratioFloorBytes = Q_INT64_C(1) * 1024 * 1024;
        // Share of the free disk space, in percent, that one archive may
        // take unpacked.
        int freeSpacePercent = 50;
    };
    static ExtractLimits extractLimits();
    static void setExtractLimits(const ExtractLimits& limits);

    // Unpacks file into folder (created when missing). Every entry must name
    // a path inside folder (no absolute name, no ".."), no entry may be a
    // link, entries may not share their data, the number of entries, each
    // entry's ratio and the unpacked size are bounded. On failure error gets
    // a message for the user; files written so far stay (the caller unpacks
    // into a fresh folder and drops it).
    static bool extractArchive(const QString& file, const QString& folder, QString* error);
    static bool extractArchive(const QString& file, const QString& folder, QString* error,
                               const ExtractLimits& limits);
    // The files of an archive that passed the checks of extractArchive, with
    // their folders made: what each one unpacks to, to be unpacked one by
    // one (in any order, on any thread) by unpackPlanned.
    struct ExtractPlan
    {
        QString file;
        QVector<LmZipDirectory::Record> records;
        QVector<quint64> sizes;
        QStringList targets; // absolute paths
        QStringList names;   // relative to the folder ("sliders/x.xml")
        // Why a file is not unpacked but kept as packed (a page more
        // repetitive than an entry may be), empty for the others.
        QStringList refusals;
        // Names held by more than one entry (the last one is unpacked).
        QStringList duplicates;
        quint64 declaredBytes = 0; // what all entries unpack to (refused ones aside)
        int size() const { return records.size(); }
    };
    static bool planExtract(const QString& file, const QString& folder, QString* error, const ExtractLimits& limits,
                            ExtractPlan* plan);
    // Unpacks the plan's file at index, checking its size and CRC. A file
    // that cannot be unpacked (damaged data, a method or encryption not
    // known here, a page refused by the plan) keeps its entry as packed: the file is left as far as it
    // could be unpacked, and packs write the packed entry back in its place
    // as long as that file is not replaced (keptEntryOf).
    static bool unpackPlanned(const ExtractPlan& plan, int index, QString* error);
    // The packed entry kept for the file at path while the file is as the
    // failed unpack left it; null otherwise.
    static std::shared_ptr<const LmParallelDeflate::Packed> keptEntryOf(const QString& path);
    // A copy of such a file at to keeps the same entry.
    static void carryKeptEntry(const QString& from, const QString& to);
    // Checks an archive entry name; on success relative gets the clean
    // relative path ("a/b.txt", directories without trailing "/").
    static bool checkEntryName(const QString& name, QString* relative);

    // path (cleaned) is folder itself or lies below it.
    static bool isInsideFolder(const QString& path, const QString& folder);
    // A regular file below folder, reached without any symbolic link.
    static bool isPlainFileInside(const QString& path, const QString& folder);
    // Writes data into a temporary file beside path and renames it over
    // path; a symbolic link at path is replaced, never followed.
    static bool writeFileAtomically(const QString& path, const QByteArray& data);
    // The same for a file of a document folder, a working copy that a crash
    // may leave incomplete: the file it replaces is removed right before the
    // rename, which then costs no early write of the new data.
    static bool writeFolderFile(const QString& path, const QByteArray& data);
    // Makes path a real folder: a symbolic link there is removed first.
    static bool ensureRealDir(const QString& path);
    // Absolute folder of a search-path prefix such as "coursewarePath"
    // (without the colon); empty when the prefix has no path.
    static QString searchPathFolder(const QString& prefix);
    // Renames from over to, replacing to atomically.
    static bool replaceFile(const QString& from, const QString& to);

private:
    static bool writeFile(const QString& path, const QByteArray& data, bool removeFirst);
};

#endif // LMFILESYSTEMUTILS_H
