/*
 * Keeps one task for each page queued ahead and lets an atomic state decide who reads the file:
 * the worker or the board's thread, whichever first moves it from Queued to Taken. take() and
 * start() both fill the window through queueAfter(), and take() then reads the page itself or
 * waits for the worker's result. The bookkeeping in m_tasks, m_taken and m_first has no lock
 * because workers touch only their own task and copies of the strings.
 */
#include "LmPageReadAhead.h"

#include "LmFileSystemUtils.h"
#include "LmImportLmba.h"
#include "LmLessonUnpack.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

// Threads of their own: a read ahead never waits behind other board work,
// and the board's thread keeps a core for building.
QThreadPool* readPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        // One thread less than the cores, between 1 and 4: 8 cores give 4 threads, 2 cores give 1,
        // and a single core still gets 1.
        p->setMaxThreadCount(qBound(1, QThread::idealThreadCount() - 1, 4));
        p->setExpiryTimeout(30000);
        return p;
    }();
    return pool;
}

} // namespace

// Shared by m_tasks and the queued worker function, so either may let go first. A task claimed by
// the board's thread stays Taken and never gets a result; only one claimed by a worker reaches
// Done.
struct LmPageReadAhead::Task
{
    enum State { Queued, Taken, Done };
    std::atomic_int state{Queued};
    std::mutex mutex;
    std::condition_variable done;
    PageFile result;
};

LmPageReadAhead::LmPageReadAhead(const QString& folder, const QStringList& pageIds)
    : m_folder(folder), m_pageIds(pageIds), m_taken(pageIds.size(), false)
{
}

LmPageReadAhead::~LmPageReadAhead()
{
    // Files not started on are not read any more; those being read are
    // waited for, so no worker touches the folder once its lesson is gone.
    for (const std::shared_ptr<Task>& task : qAsConst(m_tasks)) {
        int queued = Task::Queued;
        if (task->state.compare_exchange_strong(queued, Task::Taken))
            continue;
        std::unique_lock<std::mutex> lock(task->mutex);
        task->done.wait(lock, [&task] { return task->state.load() == Task::Done; });
    }
}

LmPageReadAhead::PageFile LmPageReadAhead::load(const QString& folder, const QString& pageId, bool parse,
                                                 const QStringList& streamed)
{
    PageFile file;
    const QString name = QStringLiteral("sliders/") + pageId + QStringLiteral(".xml");
    const QString path = folder + QLatin1Char('/') + name;
    file.unpacked = LmLessonUnpack::ensureIn(folder, name, &file.unpackError);
    // The size is looked at before reading, so an oversized file is not loaded into memory. On
    // this return opened stays false and bytes stay empty.
    if (!LmFileSystemUtils::isPlainFileInside(path, folder) || QFileInfo(path).size() > LmImportLmba::kMaxXmlSize)
        return file;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return file;
    file.bytes = f.readAll();
    // A file whose unpack failed may still have been read; its bytes are kept, but it does not
    // count as opened and is not parsed.
    file.opened = file.unpacked;
    if (parse && file.opened)
        file.ahead = LmGraphicsScene::readPageAhead(file.bytes, streamed);
    return file;
}

void LmPageReadAhead::release(PageFile&& file)
{
    // Without a document or tokens nothing is moved out, and the text is freed with the caller's
    // own object.
    if (file.ahead.doc.isNull() && file.ahead.tokens.isNull())
        return;
    auto held = std::make_shared<PageFile>(std::move(file));
    readPool()->start([held]() mutable { held.reset(); });
}

LmPageReadAhead::PageFile LmPageReadAhead::take(int index)
{
    const QString pageId = m_pageIds.value(index);
    const std::shared_ptr<Task> task = m_tasks.take(index);
    // Marked before queueing, so that going back to an earlier page does not read this one ahead
    // again. A page taken a second time has no task and is loaded on this thread.
    if (index >= 0 && index < m_taken.size())
        m_taken[index] = true;
    // The next files are on their way while this page is built.
    queueAfter(index);
    const bool first = index == m_first;
    m_first = -1;
    int queued = Task::Queued;
    // A task still Queued is claimed here and its page read at once without parsing; the worker
    // later finds it Taken and returns. The page from start() skips the claim, so its parsed
    // result is waited for. Any take() uses up that exception.
    if (!task || (!first && task->state.compare_exchange_strong(queued, Task::Taken)))
        return load(m_folder, pageId, false);
    std::unique_lock<std::mutex> lock(task->mutex);
    task->done.wait(lock, [&task] { return task->state.load() == Task::Done; });
    return std::move(task->result);
}

void LmPageReadAhead::start(int index)
{
    if (index < 0 || index >= m_pageIds.size())
        return;
    // index - 1 makes index itself the first file queued.
    queueAfter(index - 1);
    m_first = index;
}

void LmPageReadAhead::queueAfter(int index)
{
    // With 4 threads the window is 10, so taking page 0 queues pages 1 to 10. Pages taken or
    // queued before are passed over, not replaced by later ones.
    const int window = 2 * readPool()->maxThreadCount() + 2;
    for (int i = index + 1; i < m_pageIds.size() && i <= index + window; ++i) {
        if (m_taken.at(i) || m_tasks.contains(i))
            continue;
        auto task = std::make_shared<Task>();
        m_tasks.insert(i, task);
        const QString folder = m_folder;
        const QString pageId = m_pageIds.at(i);
        // Copied when the page is queued, so a later setStreamedSections() does not change tasks
        // already waiting.
        const QStringList streamed = m_streamed;
        readPool()->start([task, folder, pageId, streamed]() {
            int queued = Task::Queued;
            if (!task->state.compare_exchange_strong(queued, Task::Taken))
                return;
            PageFile file = load(folder, pageId, true, streamed);
            {
                // The result is filled before the state says Done, both under the mutex, so a
                // waiter that sees Done finds the whole result.
                std::lock_guard<std::mutex> lock(task->mutex);
                task->result = std::move(file);
                task->state = Task::Done;
            }
            task->done.notify_all();
        });
    }
}
