#ifndef LMTHREADPOOL_H
#define LMTHREADPOOL_H

#include "LmGraphicsCoreGlobal.h"

#include <QScopedPointer>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>

class QThreadPool;

namespace rtc {

class LmThreadPoolPrivate;

// The board's process-wide task pool over QThreadPool.
class LMGRAPHICSCORE_EXPORT LmThreadPool
{
public:
    static LmThreadPool& getInstance();

    // Queues f(args...) for a worker thread. The future carries the result. A closed
    // pool runs nothing and answers an invalid future (valid() is false) after
    // logging "task pool have closed commit.".
    template <class F, class... Args>
    auto commit(F&& f, Args&&... args) -> std::future<std::invoke_result_t<F, Args...>>
    {
        using R = std::invoke_result_t<F, Args...>;
        if (isClosed()) {
            reportClosed();
            return std::future<R>();
        }
        auto task = std::make_shared<std::packaged_task<R()>>(
            std::bind(std::forward<F>(f), std::forward<Args>(args)...));
        std::future<R> result = task->get_future();
        if (!start([task]() { (*task)(); }))
            return std::future<R>();
        return result;
    }

    // Runs a task without a result; false when the pool is closed.
    bool start(const std::function<void()>& task);
    // Waits for every queued task (msecs < 0: no limit); true when all finished.
    bool waitForDone(int msecs = -1);
    // Refuses new tasks from now on and waits for the running ones.
    void close();
    bool isClosed() const;
    // Accepts tasks again after close().
    void reopen();
    void setMaxThreadCount(int count);
    int maxThreadCount() const;
    int activeThreadCount() const;
    QThreadPool* threadPool() const;

    // The cores this process may run on: its CPU affinity (taskset, a
    // container's cpuset), at least 1. QThread::idealThreadCount counts
    // every core of the machine, also those the process may not use.
    static int usableCores();

private:
    LmThreadPool();
    ~LmThreadPool();
    void reportClosed() const;
    LmThreadPool(const LmThreadPool&) = delete;
    LmThreadPool& operator=(const LmThreadPool&) = delete;
    QScopedPointer<LmThreadPoolPrivate> d;
};

} // namespace rtc

#endif // LMTHREADPOOL_H
