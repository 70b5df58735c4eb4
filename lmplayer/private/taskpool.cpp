/*
 * Worker threads take jobs from one queue under m_mutex and run them outside it. commit() appends
 * a job and wakes the workers; workerLoop() sleeps on m_cond until a job waits or m_stop is set.
 * shutdown() sets m_stop, joins the threads and then empties the queue.
 */
#include "taskpool.h"

#include <QDebug>

TaskPool::TaskPool(int threads)
{
    if (threads < 1)
        threads = 1;
    m_workers.reserve(size_t(threads));
    for (int i = 0; i < threads; ++i)
        m_workers.emplace_back([this] { workerLoop(); });
}

TaskPool::~TaskPool()
{
    shutdown();
}

bool TaskPool::commit(Job job, int limit)
{
    if (m_stop.load()) {
        qWarning() << "task pool have closed commit.";
        return false;
    }
    if (!job) {
        qWarning() << "task pool: empty job refused";
        return false;
    }
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // With limit 2, a job arriving while 2 wait is queued as the third; with 3 waiting it is
        // dropped. Limit 0 queues only when nothing waits.
        if (limit == -1 || int(m_queue.size()) <= limit) {
            m_queue.push_back(std::move(job));
            queued = true;
        }
    }
    m_cond.notify_all();
    return queued;
}

void TaskPool::shutdown()
{
    std::call_once(m_shutdownOnce, [this] {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Set under the mutex, so a worker between testing the condition and falling asleep
            // cannot miss the wake-up.
            m_stop.store(true);
        }
        m_cond.notify_all();
        const std::thread::id self = std::this_thread::get_id();
        for (std::thread& t : m_workers) {
            if (t.get_id() == self) {
                // A job shutting down its own pool: the thread cannot join
                // itself, let it finish on its own.
                qWarning() << "task pool: shutdown from a worker thread";
                t.detach();
                continue;
            }
            if (t.joinable())
                t.join();
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.clear();
    });
}

int TaskPool::waitingCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_queue.size());
}

void TaskPool::workerLoop()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_cond.wait(lock, [this] { return m_stop.load() || !m_queue.empty(); });
            // Stop is tested before the queue is touched, so waiting jobs are no longer started.
            if (m_stop.load())
                return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Run without the lock, so the job itself may call commit().
        job();
    }
}
