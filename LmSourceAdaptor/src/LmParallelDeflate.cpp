/*
 * Compresses files on a thread pool and writes them in order into a zip archive from the calling
 * thread. A large file is cut into pieces that are deflated independently and joined into one
 * valid deflate stream, with their CRCs combined. writeItems() pulls tasks from a Scheduler, which
 * keeps a bounded number of them running ahead, and passes the finished bytes to the archive in
 * raw mode. packBytes() makes the same kind of data ahead of time for an item held in memory, and
 * runAll() lends the pool to other work. If writing stops early, the tasks already submitted run
 * on by themselves and their results are dropped.
 */
#include "LmParallelDeflate.h"

#include "LmFileSystemUtils.h"
#include "LmThreadPool.h"

#include <QDebug>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <vector>
#include <zlib.h>

#include <fcntl.h>

namespace {

const qint64 kPiece = 4194304;    // 4 MiB of a file per piece
const int kDictionary = 32768;    // deflate's window: what a piece is primed with

// What a task hands back through its future. Failure travels as ok = false with a text, and the
// other fields then mean nothing.
struct Result
{
    bool ok = false;
    QString error;
    QByteArray data;   // deflated bytes of a piece
    quint32 crc = 0;   // CRC of the piece's own bytes (of the whole file for a CRC task)
    qint64 length = 0; // bytes of the file the result covers
};

int defaultThreads()
{
    return qBound(1, rtc::LmThreadPool::usableCores(), 8);
}

QThreadPool* pool()
{
    // Lives as long as the process: packs may run until it ends.
    static QThreadPool* p = [] {
        auto* created = new QThreadPool;
        created->setExpiryTimeout(30000);
        created->setMaxThreadCount(defaultThreads());
        return created;
    }();
    return p;
}

std::future<Result> submit(std::function<Result()> work)
{
    // A packaged_task can only be moved, while the pool's function has to be copyable, hence the
    // shared pointer.
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    std::future<Result> future = task->get_future();
    // A task that is dropped by the writer still ends on its own: it holds
    // only copies of what it reads.
    pool()->start([task]() { (*task)(); });
    return future;
}

// Whether deflating gains nothing on data (pictures, sound and video are
// compressed already): samples of it, deflated fast, shrink by less than 2%.
// Three samples of a large piece, one of the middle of a small file (a
// page's thumbnail, 20-40 KB of PNG); files under 4 KiB are deflated.
bool incompressible(const char* data, qint64 length)
{
    const qint64 full = 16384;
    if (length < 4096)
        return false;
    // Below 65536 bytes one sample from the middle is taken: for 30000 bytes, 16384 of them from
    // offset 6808. A full 4 MiB piece is sampled at 0, 2088960 and 4177920.
    const bool small = length < 4 * full;
    const qint64 sample = small ? qMin(length, full) : full;
    QVector<qint64> starts;
    if (small)
        starts << (length - sample) / 2;
    else
        starts << 0 << (length - sample) / 2 << length - sample;
    z_stream z;
    std::memset(&z, 0, sizeof(z));
    // Level 1 is enough to tell whether data shrinks. If zlib cannot start, the answer is false
    // and the piece takes the normal path, which reports its own error.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // Sized by deflateBound() so that a single call with Z_FINISH can complete the sample.
    QByteArray out(int(deflateBound(&z, uLong(sample))), Qt::Uninitialized);
    bool gainless = true;
    for (qint64 at : qAsConst(starts)) {
        deflateReset(&z);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data + at));
        z.avail_in = uInt(sample);
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        // For 16384 bytes the limit is 16384 - 327 = 16057: one sample that comes out smaller is
        // enough to have the whole piece deflated.
        if (deflate(&z, Z_FINISH) != Z_STREAM_END || qint64(z.total_out) < sample - sample / 50) {
            gainless = false;
            break;
        }
    }
    deflateEnd(&z);
    return gainless;
}

// The data as stored deflate blocks (the last one final when last): what a
// deflate stream holds where compressing would not make it smaller.
QByteArray storedBlocks(const char* data, qint64 length, bool last)
{
    // The length field of a stored block has 16 bits, so a block holds at most 65535 bytes. Each
    // block adds 5 bytes: 100000 bytes need two blocks and become 100010.
    const qint64 block = 65535;
    QByteArray out;
    out.reserve(int(length + (length / block + 1) * 5));
    qint64 at = 0;
    do {
        const quint16 n = quint16(qMin(block, length - at));
        const bool final = last && at + n >= length;
        // The header can be written as whole bytes only because the stream stands at a byte
        // boundary here: the piece before ended with a sync flush or with stored blocks.
        out.append(char(final ? 1 : 0));
        // The length, low byte first, and then its complement, as the format demands. The second
        // block of 100000 bytes has n = 34465 (0x86a1), giving a1 86 5e 79.
        out.append(char(n & 0xff)).append(char(n >> 8));
        out.append(char(~n & 0xff)).append(char((~n >> 8) & 0xff));
        out.append(data + at, n);
        at += n;
    } while (at < length);
    return out;
}

// Compresses length bytes at in + prime (primed with the prime bytes before
// them) as a piece of a deflate stream, the last one when last.
Result compressPiece(const char* in, qint64 prime, qint64 length, bool last)
{
    Result r;
    // Stored and deflated pieces can follow each other in one stream. The next piece may still be
    // primed with these bytes, since an unpacker keeps stored data in its window too.
    if (incompressible(in + prime, length)) {
        r.data = storedBlocks(in + prime, length, last);
        r.crc = quint32(crc32(0L, reinterpret_cast<const Bytef*>(in + prime), uInt(length)));
        r.length = length;
        r.ok = true;
        return r;
    }
    z_stream z;
    std::memset(&z, 0, sizeof(z));
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        r.error = QStringLiteral("deflateInit2 failed");
        return r;
    }
    // zlib reads its input through a pointer that is not const.
    auto* bytes = reinterpret_cast<Bytef*>(const_cast<char*>(in));
    // Lets matches reach back into the piece before, which an unpacker has already put out by
    // then. Without it each piece would start with an empty window and compress worse.
    if (prime > 0)
        deflateSetDictionary(&z, bytes, uInt(prime));
    // The 64 bytes leave room for the flush marker; should the buffer still be too small, the loop
    // doubles it.
    r.data.resize(int(deflateBound(&z, uLong(length)) + 64));
    z.next_in = bytes + prime;
    z.avail_in = uInt(length);
    // A sync flush ends a piece on a byte boundary without marking the stream as ended, so the
    // next piece can be appended. Only the last piece may carry the end mark, or unpacking would
    // stop early.
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    int ret = Z_OK;
    qint64 produced = 0;
    while (true) {
        // Worked out anew in each round because resize() may move the buffer; output goes on after
        // the bytes already produced.
        z.next_out = reinterpret_cast<Bytef*>(r.data.data() + produced);
        z.avail_out = uInt(r.data.size() - produced);
        ret = deflate(&z, flush);
        produced = r.data.size() - qint64(z.avail_out);
        // For a piece that is not the last, consumed input alone is not enough: with no output
        // room left, part of the flush may still be pending, so another round is needed.
        if (ret == Z_STREAM_ERROR || (last && ret == Z_STREAM_END) || (!last && z.avail_in == 0 && z.avail_out > 0))
            break;
        if (z.avail_out > 0) {
            // No progress although there was room: not to be retried.
            ret = Z_STREAM_ERROR;
            break;
        }
        r.data.resize(r.data.size() * 2);
    }
    deflateEnd(&z);
    if (ret == Z_STREAM_ERROR) {
        r.error = QStringLiteral("deflate failed");
        return r;
    }
    r.data.resize(int(produced));
    // The priming bytes are left out: they belong to the piece before and would be counted twice
    // when the CRCs are combined.
    r.crc = quint32(crc32(0L, bytes + prime, uInt(length)));
    r.length = length;
    r.ok = true;
    return r;
}

Result deflatePiece(const QString& path, qint64 offset, qint64 length, bool last)
{
    Result r;
    // Each task opens the file itself, so pieces of one file can be read at the same time without
    // sharing a read position.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        r.error = file.errorString();
        return r;
    }
    // The first piece has nothing before it and gets prime 0. The piece at 4194304 starts reading
    // at 4161536 and is primed with 32768 bytes.
    const qint64 primeFrom = qMax<qint64>(0, offset - kDictionary);
    const qint64 prime = offset - primeFrom;
    QByteArray input;
    // Fewer bytes than planned mean that the file became shorter after its size was taken; packing
    // the rest would give an entry of the wrong length.
    if (!file.seek(primeFrom) || (input = file.read(prime + length)).size() != prime + length) {
        r.error = file.error() != QFileDevice::NoError ? file.errorString()
                                                       : QStringLiteral("the file changed while it was packed");
        return r;
    }
    return compressPiece(input.constData(), prime, length, last);
}

Result crcOfFile(const QString& path, qint64 size)
{
    Result r;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        r.error = file.errorString();
        return r;
    }
    uLong crc = crc32(0L, Z_NULL, 0);
    qint64 left = size;
    // Reads exactly the size noted when the file was scheduled, in blocks of at most 4 MiB, so a
    // large file is not held in memory and bytes added later are not counted.
    while (left > 0) {
        const QByteArray block = file.read(qMin(left, kPiece));
        if (block.isEmpty()) {
            r.error = file.error() != QFileDevice::NoError ? file.errorString()
                                                           : QStringLiteral("the file changed while it was packed");
            return r;
        }
        crc = crc32(crc, reinterpret_cast<const Bytef*>(block.constData()), uInt(block.size()));
        left -= block.size();
    }
    r.crc = quint32(crc);
    r.length = size;
    r.ok = true;
    return r;
}

// One step of an item. size is that of the whole item, not of the piece, and last marks the task
// after which the next item begins; a CRC task is not the last, as its pieces follow.
struct Task
{
    int item = 0;
    bool crcOnly = false;
    bool last = false;
    qint64 size = 0;
    std::future<Result> result;
};

// Hands out the tasks of the items in order, a bounded number ahead of the writer.
class Scheduler
{
public:
    Scheduler(const QVector<LmParallelDeflate::Item>& items, int window) : m_items(items), m_window(window) {}

    // There must be a task left, since front() of an empty queue is undefined; writeItems() makes
    // sure with nextItem() or by stopping at last. The second fill() replaces the task handed out,
    // so the pool stays busy while the writer waits for its result.
    Task take()
    {
        fill();
        Task t = std::move(m_queue.front());
        m_queue.pop_front();
        fill();
        return t;
    }
    int nextItem()
    {
        fill();
        return m_queue.empty() ? -1 : m_queue.front().item;
    }

private:
    void fill()
    {
        while (int(m_queue.size()) < m_window && scheduleOne()) {
        }
    }
    bool scheduleOne()
    {
        while (m_item < m_items.size() && m_items.at(m_item).skip)
            ++m_item;
        if (m_item >= m_items.size())
            return false;
        const QString source = m_items.at(m_item).source;
        // Data packed beforehand gets a future that is ready at once, so the writer handles it
        // like any other piece and the order of the items is kept.
        if (const std::shared_ptr<const LmParallelDeflate::Packed> packed = m_items.at(m_item).packed) {
            Result r;
            r.ok = true;
            r.data = packed->data;
            r.crc = packed->crc;
            r.length = qint64(packed->size);
            std::promise<Result> ready;
            ready.set_value(r);
            Task t;
            t.item = m_item++;
            t.size = r.length;
            t.last = true;
            t.result = ready.get_future();
            m_queue.push_back(std::move(t));
            return true;
        }
        // -1 means the size has not been looked up yet. It is then kept for all pieces of the
        // item. Anything that is not a file counts as 0 bytes and still gets a piece, so that a
        // missing file fails when it is opened.
        if (m_size < 0) {
            const QFileInfo info(source);
            m_size = info.isFile() ? info.size() : 0;
        }
        Task t;
        t.item = m_item;
        t.size = m_size;
        // The entry is opened with the CRC of the whole file, before any piece is written, so a
        // file of several pieces starts with a CRC task. 10 MiB give that task and then pieces of
        // 4, 4 and 2 MiB. Up to exactly 4 MiB the single piece's CRC is already the file's, and no
        // extra pass is needed.
        if (m_size > kPiece && !m_crcScheduled) {
            const qint64 size = m_size;
            t.crcOnly = true;
            t.result = submit([source, size]() { return crcOfFile(source, size); });
            m_crcScheduled = true;
        } else {
            const qint64 offset = m_offset;
            const qint64 length = qMin(kPiece, m_size - m_offset);
            // An empty file has 0 + 0 >= 0 and so gets one last piece of length 0, which still
            // makes a complete deflate stream.
            t.last = offset + length >= m_size;
            const bool last = t.last;
            t.result = submit([source, offset, length, last]() { return deflatePiece(source, offset, length, last); });
            m_offset += length;
            if (t.last) {
                ++m_item;
                m_offset = 0;
                m_size = -1;
                m_crcScheduled = false;
            }
        }
        m_queue.push_back(std::move(t));
        return true;
    }

    const QVector<LmParallelDeflate::Item>& m_items;
    const int m_window;
    std::deque<Task> m_queue;
    int m_item = 0;
    qint64 m_offset = 0;
    qint64 m_size = -1;
    bool m_crcScheduled = false;
};

// Starts writing what the archive holds so far to the disk, without waiting:
// the sync before the archive's rename then finds most of it written.
void startWriteback(QuaZipFile* zipFile)
{
    QuaZip* zip = zipFile->getZip();
    auto* device = zip ? qobject_cast<QFileDevice*>(zip->getIoDevice()) : nullptr;
    // flush() hands Qt's buffer to the system first, as sync_file_range() only reaches data that
    // is already there. Length 0 means up to the end of the file. This affects timing only, so a
    // failure is not reported.
    if (!device || !device->flush() || device->handle() < 0)
        return;
    ::sync_file_range(device->handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
}

// Bytes written between two writeback starts.
const qint64 kWritebackBytes = Q_INT64_C(8) * 1024 * 1024;

void warn(const QString& display, const char* cause, const QString& detail)
{
    qWarning() << "Compression of file" << display << qPrintable(QStringLiteral(" failed. Cause: %1(): ").arg(QLatin1String(cause)))
               << detail;
}

} // namespace

namespace LmParallelDeflate {

// Must not be called from a thread of this pool: it would hold that thread while waiting for tasks
// that may need it. A count of 0 or less gives true.
bool runAll(int count, const std::function<bool(int index)>& task)
{
    auto failed = std::make_shared<std::atomic_bool>(false);
    std::vector<std::future<Result>> running;
    running.reserve(size_t(qMax(count, 0)));
    for (int i = 0; i < count; ++i) {
        running.push_back(submit([&task, failed, i]() {
            Result r;
            // Once a task has failed, those that have not begun end without doing their work and
            // count as failed too.
            r.ok = !failed->load() && task(i);
            if (!r.ok)
                failed->store(true);
            return r;
        }));
    }
    // Every task ends before this returns: they use the caller's task.
    bool ok = true;
    // get() stands before "&& ok" so that each future is waited for even after a failure.
    for (std::future<Result>& f : running)
        ok = f.get().ok && ok;
    return ok;
}

void setThreadCount(int count)
{
    // 0 or a negative count brings back the default. A writeItems() already running keeps the
    // window it started with.
    pool()->setMaxThreadCount(count > 0 ? count : defaultThreads());
}

int threadCount()
{
    return pool()->maxThreadCount();
}

qint64 pieceSize()
{
    return kPiece;
}

std::shared_ptr<const Packed> packBytes(const QByteArray& data)
{
    // The data is compressed as one single piece, so more than 4 MiB is refused with null, as is a
    // failed compression.
    if (data.size() > kPiece)
        return nullptr;
    const Result r = compressPiece(data.constData(), 0, data.size(), true);
    if (!r.ok)
        return nullptr;
    auto packed = std::make_shared<Packed>();
    packed->data = r.data;
    packed->crc = r.crc;
    packed->size = quint64(r.length);
    packed->method = Z_DEFLATED;
    return packed;
}

bool writeItems(const QVector<Item>& items, QuaZipFile* zipFile, const BeforeItem& before)
{
    if (!zipFile)
        return false;
    // Two tasks more than there are threads, so a worker that finishes finds the next one waiting;
    // with 8 threads up to 10 results are queued, which bounds the memory used.
    Scheduler scheduler(items, threadCount() + 2);
    qint64 unsynced = 0;
    for (int i = 0; i < items.size(); ++i) {
        const Item& item = items.at(i);
        // Called for skipped items as well, and before anything of the item is written. Returning
        // false ends the writing without a warning.
        if (before && !before(i))
            return false;
        if (item.skip)
            continue;
        // Loop and scheduler pass over skipped items separately; if they fell out of step, one
        // file's data would land in another's entry.
        if (scheduler.nextItem() != i)
            return false;
        Task head = scheduler.take();
        const Result first = head.result.get();
        if (!first.ok) {
            warn(item.display, "inFile.open", first.error);
            return false;
        }
        QuaZipNewInfo info(item.entryName, item.source);
        // The size the scheduler worked with replaces the one just looked up, so the entry's size
        // belongs to the data and CRC written with it.
        info.uncompressedSize = quint64(head.size);
        QuaZip* zip = zipFile->getZip();
        // From 4294901760 bytes on, 65535 short of the 32-bit limit, an entry is written as zip64.
        // The setting belongs to the whole archive object, so it is switched back for the next
        // smaller item.
        const bool zip64 = head.size >= Q_INT64_C(0xffffffff) - Q_INT64_C(0xffff);
        if (zip && zip->isZip64Enabled() != zip64)
            zip->setZip64Enabled(zip64);
        const int method = item.packed ? item.packed->method : Z_DEFLATED;
        // Raw mode: the bytes are already deflated and are stored as they are, so the CRC and size
        // have to be supplied here.
        if (!zipFile->open(QIODevice::WriteOnly, info, nullptr, first.crc, method, Z_DEFAULT_COMPRESSION, true, -15,
                           8, Z_DEFAULT_STRATEGY)) {
            warn(item.display, "outFile.open", QString::number(zipFile->getZipError()));
            return false;
        }
        if (LmFileSystemUtils::compressCancelled()) {
            zipFile->close();
            return false;
        }
        QString readError;
        qint64 total = 0;
        quint32 crc = 0;
        auto put = [&](const Result& r) {
            // crc32_combine() yields the CRC of both parts joined from their two CRCs and the
            // second part's length, without reading the data again. The first piece has nothing to
            // be combined with.
            crc = total == 0 ? r.crc : quint32(crc32_combine(crc, r.crc, r.length));
            total += r.length;
            return zipFile->write(r.data) == r.data.size();
        };
        bool written = true;
        if (!head.crcOnly) {
            written = put(first);
        } else {
            // head held only the CRC; the pieces follow it in the queue in file order, up to the
            // one marked last.
            while (written) {
                Task piece = scheduler.take();
                const Result r = piece.result.get();
                if (!r.ok) {
                    readError = r.error;
                    break;
                }
                written = put(r);
                if (piece.last)
                    break;
            }
        }
        // The CRC task and the pieces read the file at different times. A differing sum or length
        // shows that it was altered in between, and the entry would not match its own CRC.
        if (readError.isEmpty() && (total != head.size || crc != first.crc))
            readError = QStringLiteral("the file changed while it was packed");
        // Tested again because a large item can take long. The entry is closed but incomplete, and
        // false tells the caller that the archive is not finished.
        if (LmFileSystemUtils::compressCancelled()) {
            zipFile->close();
            return false;
        }
        if (!written || zipFile->getZipError() != 0 || !readError.isEmpty()) {
            warn(item.display, "outFile.write", QString::number(zipFile->getZipError()) + QLatin1Char(' ') + readError);
            zipFile->close();
            return false;
        }
        zipFile->close();
        if (zipFile->getZipError() != 0) {
            warn(item.display, "outFile.close", QString::number(zipFile->getZipError()));
            return false;
        }
        // Counts bytes before compression, so less than 8 MiB may have reached the archive when
        // writeback starts. It is checked between items, so a single large file starts it once, at
        // its end.
        unsynced += total;
        if (unsynced >= kWritebackBytes) {
            startWriteback(zipFile);
            unsynced = 0;
        }
    }
    return true;
}

} // namespace LmParallelDeflate
