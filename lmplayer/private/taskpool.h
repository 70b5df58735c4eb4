#ifndef TASKPOOL_H
#define TASKPOOL_H

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of worker threads running jobs from one FIFO queue.
// Jobs still waiting when the pool shuts down are discarded.
class TaskPool
{
public:
    using Job = std::function<void()>;

    explicit TaskPool(int threads = 1);
    ~TaskPool();

    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    // Queues a job. With limit -1 the job is always queued; otherwise it is
    // queued only while at most `limit` jobs wait, and dropped beyond that.
    // Returns false when the job was not queued (dropped, empty, or the pool
    // is shutting down: "task pool have closed commit.").
    bool commit(Job job, int limit = -1);

    // Stops the workers after their current job and discards waiting jobs.
    // Called by the destructor; later calls do nothing.
    void shutdown();

    bool isStopped() const { return m_stop.load(); }
    int waitingCount() const;
    int threadCount() const { return int(m_workers.size()); }

private:
    void workerLoop();

    std::vector<std::thread> m_workers;
    std::deque<Job> m_queue;
    mutable std::mutex m_mutex;
    std::condition_variable m_cond;
    std::atomic_bool m_stop{false};
    std::once_flag m_shutdownOnce;
};

#endif // TASKPOOL_H
