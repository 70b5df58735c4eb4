#include "LmFileSystemUtils.h"

#include "LmLeftovers.h"
#include "LmLessonNames.h"
#include "LmParallelDeflate.h"
#include "LmProcessingProgressListener.h"
#include "LmThreadPool.h"
#include "LmZipDirectory.h"

#include <LmFileKit.h>

#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QThread>
#include <QUuid>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <future>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

thread_local LmFileSystemUtils::CancelFlag t_cancel;
// The temporary archive being written on this thread: never packed into itself.
thread_local QString t_excludedFile;

enum class WalkKind { Plain, Doc, DocRes };

// Entries of files just written (keepWrittenEntry), by path, with the stamp
// of the file as written; each is made on the task pool, and a pack that
// takes one waits for it.
using PackedFuture = std::shared_future<std::shared_ptr<const LmParallelDeflate::Packed>>;
struct WrittenEntry
{
    PackedFuture packed;
    LmFileSystemUtils::SourceStamp stamp;
};
QMutex s_writtenMutex;
QHash<QString, WrittenEntry> s_written;
qint64 s_writtenBytes = 0;
// What the files of the entries kept at once may hold (100 pages of 200
// items with their thumbnails: about 13 MB); past it a pack reads the files.
const qint64 kMaxWrittenBytes = Q_INT64_C(96) * 1024 * 1024;

QString writtenKey(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QMutex s_hookMutex;
LmFileSystemUtils::EntryHook s_entryHook;
LmFileSystemUtils::StepHook s_stepHook;

// One file of a pack, with what is reported right before it is written.
struct PlanEntry
{
    LmParallelDeflate::Item item;
    LmProcessingProgressListener* listener = nullptr;
    QString progressName;
    int current = -1;
    int total = 0;
    bool logWillOpen = false;
    QString prefix;
};
using Plan = QVector<PlanEntry>;

// How long a pack waits for a resource being copied into the folder.
constexpr int kPartialCopyWaitMs = 10000;

bool isExcluded(const QFileInfo& info)
{
    return !t_excludedFile.isEmpty() && info.absoluteFilePath() == t_excludedFile;
}

void planRes(const QDir& dir, const QString& srcFolder, const QStringList& names, Plan& plan)
{
    for (const QString& name : names) {
        if (!lmIsPlainName(name)) {
            qWarning() << "LmFileSystemUtils: resource name refused:" << name;
            continue;
        }
        const QString source = srcFolder + QLatin1Char('/') + name;
        if (QFileInfo(source).isSymLink()) {
            qWarning() << "LmFileSystemUtils: symbolic link not packed:" << source;
            continue;
        }
        PlanEntry e;
        e.item.source = source;
        e.item.display = name;
        e.item.entryName = dir.dirName() + QLatin1Char('/') + name;
        plan.append(e);
    }
}

void planWalk(WalkKind kind, const QDir& dir, const QString& prefix, bool top, const QString& resFolder,
              LmProcessingProgressListener* listener, const QStringList& names, Plan& plan);

// The resources of a document folder packed with those of the lesson's own
// resource folder: the files named first, then every other file that folder
// holds (under it as a whole-folder pack keeps them). What a page names only
// in a part the board keeps as it came (an element no core reads, an item
// refused or shown in part), or what only the lesson's lists name, is in
// that folder and never named by the items: it goes with the lesson all the
// same.
void planLessonRes(const QDir& dir, const QString& resFolder, const QStringList& names, Plan& plan)
{
    const int first = plan.size();
    planRes(dir, resFolder, names, plan);
    if (resFolder.isEmpty() || !QFileInfo(resFolder).isDir())
        return;
    QSet<QString> planned;
    for (int i = first; i < plan.size(); ++i)
        planned.insert(plan.at(i).item.entryName);
    Plan rest;
    planWalk(WalkKind::Doc, QDir(resFolder), dir.dirName() + QLatin1Char('/'), false, QString(), nullptr, names, rest);
    for (const PlanEntry& e : qAsConst(rest)) {
        if (!planned.contains(e.item.entryName))
            plan.append(e);
    }
}

// The files a walk adds, in the order it adds them.
void planWalk(WalkKind kind, const QDir& dir, const QString& prefix, bool top, const QString& resFolder,
              LmProcessingProgressListener* listener, const QStringList& names, Plan& plan)
{
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot, QDir::NoSort);
    // Where each top-level page picture stands among them, by name (found
    // with QFileInfo's comparison, each lookup resolved the paths anew).
    QHash<QString, int> svgIndex;
    if (kind != WalkKind::Plain && top && listener) {
        const QFileInfoList svgEntries = dir.entryInfoList(QStringList() << QStringLiteral("*.svg"), QDir::NoFilter,
                                                           QDir::NoSort);
        for (int i = 0; i < svgEntries.size(); ++i)
            svgIndex.insert(svgEntries.at(i).fileName(), i);
    }

    for (int index = 0; index < entries.size(); ++index) {
        const QFileInfo& info = entries.at(index);
        if (info.isSymLink()) {
            // A link inside a document folder is never followed.
            qWarning() << "LmFileSystemUtils: symbolic link not packed:" << info.filePath();
            continue;
        }
        if (info.isDir()) {
            if (kind == WalkKind::DocRes && info.fileName() == QLatin1String("res"))
                planLessonRes(QDir(info.absoluteFilePath()), resFolder, names, plan);
            else
                planWalk(kind == WalkKind::Plain ? WalkKind::Plain : WalkKind::Doc, QDir(info.absoluteFilePath()),
                         prefix + info.fileName() + QLatin1Char('/'), false, QString(), nullptr, names, plan);
            continue;
        }
        if (!info.isFile() || isExcluded(info) || LmFileSystemUtils::isPartialCopy(info.fileName()))
            continue;
        PlanEntry e;
        e.item.source = info.filePath();
        e.item.display = info.fileName();
        e.item.entryName = prefix + info.fileName();
        if (listener) {
            if (top && kind != WalkKind::Plain) {
                if (info.suffix() == QLatin1String("svg")) {
                    e.listener = listener;
                    e.progressName = QStringLiteral("Page");
                    e.current = svgIndex.value(info.fileName(), -1);
                    e.total = svgIndex.size();
                }
            } else if (!top) {
                e.listener = listener;
                e.progressName = dir.dirName();
                e.current = index;
                e.total = entries.size();
            }
        }
        e.logWillOpen = kind == WalkKind::DocRes;
        e.prefix = prefix;
        plan.append(e);
    }
}

// Writes the planned files (those not skipped) as entries of zipFile,
// compressing them side by side; progress and the cancel test come right
// before each file.
bool writePlan(const Plan& plan, QuaZipFile* zipFile, const QVector<bool>& skip = QVector<bool>())
{
    if (!zipFile)
        return false;
    QVector<LmParallelDeflate::Item> items;
    items.reserve(plan.size());
    for (int i = 0; i < plan.size(); ++i) {
        items.append(plan.at(i).item);
        items.last().skip = skip.value(i, false);
        items.last().packed = LmFileSystemUtils::keptEntryOf(plan.at(i).item.source);
        if (!items.last().packed && !items.last().skip)
            items.last().packed = LmFileSystemUtils::takeWrittenEntry(plan.at(i).item.source);
    }
    LmFileSystemUtils::EntryHook hook;
    {
        QMutexLocker lock(&s_hookMutex);
        hook = s_entryHook;
    }
    return LmParallelDeflate::writeItems(items, zipFile, [&plan, &hook](int i) {
        if (hook)
            hook(i, plan.size());
        if (LmFileSystemUtils::compressCancelled())
            return false;
        const PlanEntry& e = plan.at(i);
        if (e.listener)
            e.listener->onProgress(e.progressName, e.current, e.total);
        if (e.logWillOpen)
            qDebug() << "will open" << e.prefix << e.item.display << e.item.source;
        return true;
    });
}

// Copies the first length bytes of from into the empty file to, and writes
// them to the disk: a save that appends to the copy then syncs only what it
// appended.
bool copyPrefix(const QString& from, const QString& to, qint64 length)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    qint64 done = 0;
    // In the kernel where it can (no copy through user space), else in blocks.
    while (done < length) {
        loff_t inOff = done;
        loff_t outOff = done;
        const ssize_t n = ::copy_file_range(in.handle(), &inOff, out.handle(), &outOff, size_t(length - done), 0);
        if (n <= 0)
            break;
        done += n;
    }
    if (done < length) {
        if (!in.seek(done) || !out.seek(done))
            return false;
        while (done < length) {
            const QByteArray block = in.read(qMin<qint64>(length - done, 4194304));
            if (block.isEmpty() || out.write(block) != block.size())
                return false;
            done += block.size();
        }
    }
    return out.flush() && ::fdatasync(out.handle()) == 0;
}

// What an incremental pack costs beside a whole one, from throughputs of
// whole packs measured with the board document benchmark on 8 threads: the
// whole pack reads, compresses (stored entries, pictures, are only summed)
// and writes the kept entries again; the incremental one copies the earlier
// archive up to its directory in the kernel, opens the archive twice and
// reads and writes its directory. The entries that changed cost both the same.
bool appendIsCheaper(const QVector<LmZipDirectory::Record>& kept, quint64 copiedBytes)
{
    const double deflateBytesPerMs = 40000.0; // page files and the like, level 6
    const double storeBytesPerMs = 150000.0;  // incompressible data in stored blocks
    const double copyBytesPerMs = 1500000.0;  // copy_file_range on one file system
    const double appendFixedMs = 5.0;         // the zip opened twice, directories read and written
    const double perEntryMs = 0.004;          // one directory record more
    double rewriteMs = 0;
    for (const LmZipDirectory::Record& r : kept) {
        const bool stored = r.compressedSize * 50 >= r.uncompressedSize * 49;
        rewriteMs += double(r.uncompressedSize) / (stored ? storeBytesPerMs : deflateBytesPerMs);
    }
    const double appendMs = double(copiedBytes) / copyBytesPerMs + appendFixedMs + perEntryMs * kept.size();
    return appendMs < rewriteMs;
}

// Whether appending to an archive of archiveBytes made from files of
// sourceBytes in all can ever cost less than writing it whole (every kept
// entry compressed again at the slowest rate against the copy alone).
bool appendMayPay(quint64 sourceBytes, quint64 archiveBytes)
{
    const double deflateBytesPerMs = 40000.0;
    const double copyBytesPerMs = 1500000.0;
    const double appendFixedMs = 5.0;
    return double(archiveBytes) / copyBytesPerMs + appendFixedMs < double(sourceBytes) / deflateBytesPerMs;
}

} // namespace

bool LmFileSystemUtils::appendMayPay(const PackRecord& record, qint64 archiveBytes)
{
    quint64 sourceBytes = 0;
    for (const SourceStamp& stamp : record)
        sourceBytes += quint64(qMax<qint64>(stamp.size, 0));
    return archiveBytes > 0 && ::appendMayPay(sourceBytes, quint64(archiveBytes));
}

class LmFileSystemUtils::PrefixCopy
{
public:
    ~PrefixCopy()
    {
        // The pending file goes only once the copy no longer writes it.
        wait();
    }
    quint64 wait()
    {
        if (done.valid())
            copied = done.get();
        return copied;
    }

    QString target;
    SourceStamp stamp; // of target when the copy started
    std::future<quint64> done; // the bytes copied (0: none)
    quint64 copied = 0;
    // Made by the copy's thread, read once wait() has answered: the file the
    // bytes went to (none where nothing is copied), the directory of target
    // and where each of its entries lies.
    std::unique_ptr<LmLeftovers::PendingFile> pending;
    LmZipDirectory earlier;
    QVector<QPair<quint64, quint64>> spans;
};

void LmFileSystemUtils::keepWrittenEntry(const QString& path, const QByteArray& bytes)
{
    // The stamp first: a change made to the file from now on is seen.
    const SourceStamp stamp = stampOf(path);
    if (stamp.size != bytes.size() || bytes.size() > LmParallelDeflate::pieceSize())
        return;
    // Made on the task pool: the folder's writing does not wait for it (a
    // folder written for the teaching board is not packed at all).
    auto task = std::make_shared<std::packaged_task<std::shared_ptr<const LmParallelDeflate::Packed>()>>(
        [bytes]() { return LmParallelDeflate::packBytes(bytes); });
    {
        QMutexLocker lock(&s_writtenMutex);
        const QString key = writtenKey(path);
        const auto old = s_written.constFind(key);
        if (old != s_written.constEnd())
            s_writtenBytes -= old->stamp.size;
        if (s_writtenBytes + bytes.size() > kMaxWrittenBytes) {
            s_written.remove(key);
            return;
        }
        s_writtenBytes += bytes.size();
        s_written.insert(key, WrittenEntry{task->get_future().share(), stamp});
    }
    if (!rtc::LmThreadPool::getInstance().start([task]() { (*task)(); }))
        (*task)();
}

std::shared_ptr<const LmParallelDeflate::Packed> LmFileSystemUtils::takeWrittenEntry(const QString& path)
{
    WrittenEntry entry;
    {
        QMutexLocker lock(&s_writtenMutex);
        if (s_written.isEmpty())
            return nullptr;
        entry = s_written.take(writtenKey(path));
        if (entry.packed.valid())
            s_writtenBytes -= entry.stamp.size;
    }
    if (!entry.packed.valid() || !(stampOf(path) == entry.stamp))
        return nullptr;
    return entry.packed.get();
}

void LmFileSystemUtils::forgetWrittenEntries()
{
    QMutexLocker lock(&s_writtenMutex);
    s_written.clear();
    s_writtenBytes = 0;
}

class LmFileSystemUtils::EarlyPack
{
public:
    ~EarlyPack()
    {
        // Dropped unfinished: the thread gives up and removes its file.
        stop->store(true);
        proceed(false, nullptr);
        if (thread.joinable())
            thread.join();
    }
    // Lets the thread go on after the resources: with the rest of the
    // folder, or to give up.
    void proceed(bool rest, LmProcessingProgressListener* progress)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (decided)
            return;
        decided = true;
        packRest = rest;
        listener = progress;
        changed.notify_all();
    }
    bool waitForRest()
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this]() { return decided; });
        return packRest;
    }
    void run();

    QString target;
    QString folder;
    QByteArray origin;
    CancelFlag stop = newCancelFlag();
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    bool decided = false;
    bool packRest = false;
    LmProcessingProgressListener* listener = nullptr;
    // Written by the thread, read once it has been joined.
    bool ok = false;
    PackRecord record;
};

QString LmFileSystemUtils::partialCopyName(const QString& destination)
{
    return destination + QStringLiteral(".part-") + QUuid::createUuid().toString(QUuid::Id128);
}

bool LmFileSystemUtils::isPartialCopy(const QString& fileName)
{
    static const QRegularExpression partial(QStringLiteral("\\.part-[0-9a-f]{32}$"));
    return partial.match(fileName).hasMatch();
}

bool LmFileSystemUtils::waitForPartialCopies(const QString& folder, int ms)
{
    // A partial copy not written to for a while is what a copy cut short
    // left behind (the board ended during it): that one is not waited for.
    const QDir dir(folder);
    const auto anyLeft = [&dir]() {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (const QFileInfo& info :
             dir.entryInfoList(QStringList() << QStringLiteral("*.part-*"), QDir::Files | QDir::Hidden, QDir::NoSort)) {
            if (isPartialCopy(info.fileName()) && info.lastModified().toUTC().msecsTo(now) < kPartialCopyWaitMs)
                return true;
        }
        return false;
    };
    QElapsedTimer clock;
    clock.start();
    while (anyLeft()) {
        if (clock.elapsed() >= ms) {
            qWarning() << "LmFileSystemUtils: a resource is still being copied into" << folder;
            return false;
        }
        QThread::msleep(5);
    }
    return true;
}

void LmFileSystemUtils::EarlyPack::run()
{
    CancelScope scope(stop);
    LmLeftovers::PendingFile pending(target);
    if (!pending.isOpen()) {
        QMessageLogger(origin.constData(), 0, origin.constData()).warning("Export failed. Cause: zip.open(): %d", -1);
        return;
    }
    t_excludedFile = pending.path();
    // Stamps are taken before the files are read, as packDocFolder takes them.
    Plan resources;
    const QFileInfo res(folder + QStringLiteral("/res"));
    if (res.isDir() && !res.isSymLink())
        planWalk(WalkKind::Doc, QDir(res.absoluteFilePath()), QStringLiteral("res/"), false, QString(), nullptr,
                 QStringList(), resources);
    PackRecord stamps;
    for (const PlanEntry& e : qAsConst(resources))
        stamps.insert(e.item.entryName, stampOf(e.item.source));
    bool packed = packFolder(pending.path(), [&](QuaZipFile* zipFile) {
        if (!writePlan(resources, zipFile) || !waitForRest() || compressCancelled())
            return false;
        // The folder as it is written now, less the entries written already
        // (a resource that came meanwhile is among the rest, once its copy
        // is in place).
        waitForPartialCopies(folder + QStringLiteral("/res"), kPartialCopyWaitMs);
        Plan all;
        planWalk(WalkKind::Doc, QDir(folder), QString(), true, QString(), listener, QStringList(), all);
        Plan rest;
        for (const PlanEntry& e : qAsConst(all)) {
            if (stamps.contains(e.item.entryName))
                continue;
            stamps.insert(e.item.entryName, stampOf(e.item.source));
            rest.append(e);
        }
        return writePlan(rest, zipFile);
    }, origin.constData());
    t_excludedFile.clear();
    packed = packed && !compressCancelled() && pending.commit();
    if (packed)
        record = stamps;
    ok = packed;
}

std::shared_ptr<LmFileSystemUtils::EarlyPack> LmFileSystemUtils::startEarlyPack(const QString& target,
                                                                              const QString& folder,
                                                                              const char* origin)
{
    const QFileInfo targetInfo(target);
    if (target.isEmpty() || targetInfo.isDir() || !QFileInfo(folder).isDir())
        return nullptr;
    auto pack = std::make_shared<EarlyPack>();
    pack->target = targetInfo.absoluteFilePath();
    pack->folder = QDir(folder).absolutePath();
    pack->origin = origin;
    EarlyPack* self = pack.get();
    // The object outlives the thread: its destructor joins it.
    pack->thread = std::thread([self]() { self->run(); });
    return pack;
}

bool LmFileSystemUtils::finishEarlyPack(const std::shared_ptr<EarlyPack>& pack, LmProcessingProgressListener* listener,
                                        PackRecord* record)
{
    if (!pack)
        return false;
    pack->proceed(true, listener);
    if (pack->thread.joinable())
        pack->thread.join();
    if (pack->ok && record)
        *record = pack->record;
    return pack->ok;
}

void LmFileSystemUtils::stopEarlyPack(const std::shared_ptr<EarlyPack>& pack)
{
    if (pack)
        pack->stop->store(true);
}

bool LmFileSystemUtils::earlyPackIsFor(const std::shared_ptr<EarlyPack>& pack, const QString& target)
{
    return pack && pack->target == QFileInfo(target).absoluteFilePath();
}

std::shared_ptr<LmFileSystemUtils::PrefixCopy> LmFileSystemUtils::startPrefixCopy(const QString& target)
{
    const QFileInfo info(target);
    if (target.isEmpty() || !info.isFile() || info.isSymLink())
        return nullptr;
    auto copy = std::make_shared<PrefixCopy>();
    copy->target = info.absoluteFilePath();
    copy->stamp = stampOf(copy->target);
    PrefixCopy* self = copy.get();
    // The object outlives the thread: its destructor waits for it.
    copy->done = std::async(std::launch::async, [self]() -> quint64 {
        const QString from = self->target;
        QFile old(from);
        if (!old.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !self->earlier.read(&old))
            return 0;
        const LmZipDirectory& earlier = self->earlier;
        // A small lesson is written whole: nothing to copy.
        if (!appendIsCheaper(earlier.records(), earlier.directoryOffset()))
            return 0;
        self->spans.reserve(earlier.records().size());
        for (const LmZipDirectory::Record& r : earlier.records()) {
            quint64 begin = 0, end = 0;
            if (!earlier.entrySpan(&old, r, &begin, &end))
                return 0;
            self->spans.append(qMakePair(begin, end));
        }
        old.close();
        // The copy stands beside the lesson until the next save; it is not
        // made where it would take more than half of the free space.
        const QStorageInfo volume(QFileInfo(from).absolutePath());
        if (volume.isValid() && quint64(qMax<qint64>(volume.bytesAvailable(), 0)) / 2 < earlier.directoryOffset())
            return 0;
        std::unique_ptr<LmLeftovers::PendingFile> pending(new LmLeftovers::PendingFile(from));
        if (!pending->isOpen() || !copyPrefix(from, pending->path(), qint64(earlier.directoryOffset()))
            || !(stampOf(from) == self->stamp))
            return 0;
        stepReached("copied ahead");
        self->pending = std::move(pending);
        return earlier.directoryOffset();
    });
    return copy;
}

bool LmFileSystemUtils::prefixCopied(const std::shared_ptr<PrefixCopy>& copy, quint64* length)
{
    if (!copy)
        return false;
    *length = copy->wait();
    return *length > 0 && copy->pending && stampOf(copy->target) == copy->stamp;
}

LmFileSystemUtils::SourceStamp LmFileSystemUtils::stampOf(const QString& path)
{
    SourceStamp stamp;
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.size = qint64(st.st_size);
    stamp.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    stamp.inode = quint64(st.st_ino);
    return stamp;
}

void LmFileSystemUtils::setEntryHook(const EntryHook& hook)
{
    QMutexLocker lock(&s_hookMutex);
    s_entryHook = hook;
}

void LmFileSystemUtils::setStepHook(const StepHook& hook)
{
    QMutexLocker lock(&s_hookMutex);
    s_stepHook = hook;
}

void LmFileSystemUtils::stepReached(const char* step)
{
    StepHook hook;
    {
        QMutexLocker lock(&s_hookMutex);
        hook = s_stepHook;
    }
    if (hook)
        hook(step);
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
    Plan plan;
    planWalk(WalkKind::Plain, dir, prefix, top, QString(), listener, QStringList(), plan);
    return writePlan(plan, zipFile);
}

bool LmFileSystemUtils::compressDocDirInZip(const QDir& dir, const QString& prefix, QuaZipFile* zipFile, bool top,
                                            LmProcessingProgressListener* listener, const QStringList& names)
{
    Plan plan;
    planWalk(WalkKind::Doc, dir, prefix, top, QString(), listener, names, plan);
    return writePlan(plan, zipFile);
}

bool LmFileSystemUtils::compressDocDirInZip(const QDir& dir, const QString& prefix, QuaZipFile* zipFile, bool top,
                                            const QString& resFolder, LmProcessingProgressListener* listener,
                                            const QStringList& names)
{
    if (!resFolder.isEmpty())
        waitForPartialCopies(resFolder, kPartialCopyWaitMs);
    Plan plan;
    planWalk(WalkKind::DocRes, dir, prefix, top, resFolder, listener, names, plan);
    return writePlan(plan, zipFile);
}

bool LmFileSystemUtils::compressResInZip(const QDir& dir, const QString& srcFolder, QuaZipFile* zipFile, bool top,
                                         LmProcessingProgressListener* listener, const QStringList& names)
{
    Q_UNUSED(top)
    Q_UNUSED(listener)
    Plan plan;
    planRes(dir, srcFolder, names, plan);
    return writePlan(plan, zipFile);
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
    LmLeftovers::PendingFile pending(targetInfo.absoluteFilePath());
    if (!pending.isOpen()) {
        QMessageLogger(origin, 0, origin).warning("Export failed. Cause: zip.open(): %d", -1);
        return false;
    }
    const QString previousExcluded = t_excludedFile;
    t_excludedFile = pending.path();
    bool ok = packFolder(pending.path(), walkFn, origin);
    t_excludedFile = previousExcluded;
    return ok && !compressCancelled() && pending.commit();
}

bool LmFileSystemUtils::packDocFolder(const QString& target, const QString& folder,
                                      LmProcessingProgressListener* listener, const PackRecord& previous,
                                      PackRecord* record, const char* origin, bool* appended,
                                      const std::shared_ptr<PrefixCopy>& ahead)
{
    if (appended)
        *appended = false;
    const QFileInfo targetInfo(target);
    if (target.isEmpty() || targetInfo.isDir() || !QFileInfo(folder).isDir())
        return false;
    QMessageLogger log(origin, 0, origin);
    // A copy made ahead of target: its bytes and the directory it read are
    // used when target is still what was copied; its pending file is
    // written in any case, else one of its own.
    quint64 copied = 0;
    const bool forTarget = ahead && ahead->target == targetInfo.absoluteFilePath();
    const bool aheadValid = forTarget && prefixCopied(ahead, &copied);
    const bool withAhead = forTarget && ahead->pending;
    std::unique_ptr<LmLeftovers::PendingFile> own;
    if (!withAhead)
        own.reset(new LmLeftovers::PendingFile(targetInfo.absoluteFilePath()));
    LmLeftovers::PendingFile& pending = withAhead ? *ahead->pending : *own;
    if (!pending.isOpen()) {
        log.warning("Export failed. Cause: zip.open(): %d", -1);
        return false;
    }
    const QString previousExcluded = t_excludedFile;
    t_excludedFile = pending.path();
    waitForPartialCopies(folder + QStringLiteral("/res"), kPartialCopyWaitMs);
    Plan plan;
    planWalk(WalkKind::Doc, QDir(folder), QString(), true, QString(), listener, QStringList(), plan);
    t_excludedFile = previousExcluded;
    // Stamps are taken before the files are read: a change made while they
    // are read is seen by the next pack.
    PackRecord stamps;
    for (const PlanEntry& e : qAsConst(plan))
        stamps.insert(e.item.entryName, stampOf(e.item.source));

    // Which entries of the earlier archive still hold what the folder holds.
    QVector<bool> keep(plan.size(), false);
    LmZipDirectory earlier;
    QVector<QPair<quint64, quint64>> spans;
    bool incremental = false;
    if (!previous.isEmpty() && targetInfo.isFile() && appendMayPay(previous, targetInfo.size())) {
        if (aheadValid) {
            earlier = ahead->earlier;
            spans = ahead->spans;
            incremental = true;
        } else {
            // Unbuffered: the entries' local headers are read one by one.
            QFile old(target);
            incremental = old.open(QIODevice::ReadOnly | QIODevice::Unbuffered) && earlier.read(&old);
            spans.reserve(earlier.records().size());
            for (int at = 0; at < earlier.records().size() && incremental; ++at) {
                quint64 begin = 0, end = 0;
                incremental = earlier.entrySpan(&old, earlier.records().at(at), &begin, &end);
                spans.append(qMakePair(begin, end));
            }
        }
        QVector<bool> used(earlier.records().size(), false);
        for (int i = 0; i < plan.size() && incremental; ++i) {
            const QString& name = plan.at(i).item.entryName;
            const int at = earlier.indexOf(name);
            const SourceStamp stamp = stamps.value(name);
            if (at >= 0 && !used.at(at) && previous.contains(name) && previous.value(name) == stamp
                && stamp.size >= 0 && earlier.records().at(at).uncompressedSize == quint64(stamp.size)
                && earlier.records().at(at).method == 8) {
                keep[i] = true;
                used[at] = true;
            }
        }
        // Bytes no entry uses, and those of entries replaced or gone.
        quint64 inUse = 0;
        for (int at = 0; at < used.size() && incremental; ++at) {
            if (used.at(at))
                inUse += spans.at(at).second - spans.at(at).first;
        }
        const quint64 unused = inUse > earlier.directoryOffset() ? 0 : earlier.directoryOffset() - inUse;
        // Past a quarter of unused bytes the archive is written whole again.
        if (incremental && unused * 4 > earlier.directoryOffset())
            incremental = false;
        // And where compressing the kept entries again costs less than
        // copying the earlier archive (a small lesson).
        if (incremental) {
            QVector<LmZipDirectory::Record> kept;
            for (int i = 0; i < plan.size(); ++i) {
                if (keep.at(i))
                    kept << earlier.records().at(earlier.indexOf(plan.at(i).item.entryName));
            }
            incremental = appendIsCheaper(kept, earlier.directoryOffset());
        }
    }

    bool ok = false;
    if (incremental) {
        // The earlier archive's bytes up to its directory, then the changed
        // entries appended through the zip library, then the new directory.
        ok = (aheadValid && copied == earlier.directoryOffset())
            || copyPrefix(target, pending.path(), qint64(earlier.directoryOffset()));
        if (ok) {
            QuaZip zip(pending.path());
            zip.setFileNameCodec("UTF-8");
            ok = zip.open(QuaZip::mdAppend);
            if (!ok)
                log.warning("Export failed. Cause: zip.open(): %d", zip.getZipError());
            if (ok) {
                {
                    QuaZipFile out(&zip);
                    ok = writePlan(plan, &out, keep);
                }
                zip.close();
                if (zip.getZipError() != 0) {
                    log.warning("Export failed. Cause: zip.close(): %d", zip.getZipError());
                    ok = false;
                }
            }
        }
        if (ok)
            stepReached("entries appended");
        if (ok && !compressCancelled()) {
            QFile file(pending.path());
            LmZipDirectory appendedDir;
            QVector<QByteArray> records;
            ok = file.open(QIODevice::ReadWrite | QIODevice::Unbuffered) && appendedDir.read(&file);
            for (int i = 0; i < plan.size() && ok; ++i) {
                const QString& name = plan.at(i).item.entryName;
                const LmZipDirectory& from = keep.at(i) ? earlier : appendedDir;
                const int at = from.indexOf(name);
                ok = at >= 0;
                if (ok && !keep.at(i)) {
                    // An appended entry lies after the copied bytes.
                    quint64 begin = 0, end = 0;
                    ok = from.records().at(at).localOffset >= earlier.directoryOffset()
                        && from.entrySpan(&file, from.records().at(at), &begin, &end);
                }
                if (ok)
                    records.append(from.records().at(at).raw);
            }
            ok = ok && file.seek(qint64(appendedDir.directoryOffset())) && LmZipDirectory::write(&file, records)
                && file.resize(file.pos()) && file.flush();
            if (!ok)
                log.warning("Export failed. Cause: the directory of the archive cannot be written");
            else
                stepReached("directory written");
        }
        if (appended)
            *appended = ok;
    } else {
        const QString previousExcludedFile = t_excludedFile;
        t_excludedFile = pending.path();
        ok = packFolder(pending.path(), [&plan](QuaZipFile* zipFile) { return writePlan(plan, zipFile); }, origin);
        t_excludedFile = previousExcludedFile;
    }
    ok = ok && !compressCancelled() && pending.commit();
    if (ok && record)
        *record = stamps;
    return ok;
}

bool LmFileSystemUtils::isInsideFolder(const QString& path, const QString& folder)
{
    return lmIsInsideFolder(path, folder);
}

bool LmFileSystemUtils::isPlainFileInside(const QString& path, const QString& folder)
{
    return lmIsPlainFileInside(path, folder);
}

bool LmFileSystemUtils::writeFileAtomically(const QString& path, const QByteArray& data)
{
    return writeFile(path, data, false);
}

bool LmFileSystemUtils::writeFolderFile(const QString& path, const QByteArray& data)
{
    return writeFile(path, data, true);
}

bool LmFileSystemUtils::writeFile(const QString& path, const QByteArray& data, bool removeFirst)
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
    // ext4 starts writing a file's data at once when it is renamed over
    // another (its guard for files replaced without a sync); a file of a
    // working folder does not need that.
    if (removeFirst && QFileInfo(path).isFile())
        QFile::remove(path);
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
    return lmReplaceFile(from, to);
}
