/*
 * Runs tasks on a QThreadPool behind one shared instance, with a switch that refuses new work.
 * start tests the switch before queueing; close sets it and then waits for the tasks already
 * accepted, and reopen clears it.
 */
#include "LmThreadPool.h"

#include <QDebug>
#include <QThread>
#include <QThreadPool>
#include <atomic>

#include <sched.h>

namespace rtc {

class LmThreadPoolPrivate
{
public:
    QThreadPool pool;
    std::atomic<bool> closed{false};
};

LmThreadPool& LmThreadPool::getInstance()
{
    static LmThreadPool instance;
    return instance;
}

LmThreadPool::LmThreadPool() : d(new LmThreadPoolPrivate)
{
    // Idle threads end after 30 seconds.
    d->pool.setExpiryTimeout(30000);
}

LmThreadPool::~LmThreadPool()
{
    d->closed = true;
    d->pool.waitForDone();
}

bool LmThreadPool::start(const std::function<void()>& task)
{
    if (!task)
        return false;
    if (d->closed) {
        reportClosed();
        return false;
    }
    d->pool.start(task);
    return true;
}

bool LmThreadPool::waitForDone(int msecs)
{
    return d->pool.waitForDone(msecs);
}

// Must not be called from a task of this pool, which would then wait for itself.
void LmThreadPool::close()
{
    d->closed = true;
    d->pool.waitForDone();
}

bool LmThreadPool::isClosed() const
{
    return d->closed;
}

void LmThreadPool::reopen()
{
    d->closed = false;
}

void LmThreadPool::setMaxThreadCount(int count)
{
    if (count > 0)
        d->pool.setMaxThreadCount(count);
}

int LmThreadPool::maxThreadCount() const
{
    return d->pool.maxThreadCount();
}

int LmThreadPool::usableCores()
{
    // Counts the CPUs the calling thread may run on, which can be fewer than the machine has; Qt's
    // figure is used when the query fails.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof(set), &set) == 0)
        return qMax(1, CPU_COUNT(&set));
    return qMax(1, QThread::idealThreadCount());
}

int LmThreadPool::activeThreadCount() const
{
    return d->pool.activeThreadCount();
}

QThreadPool* LmThreadPool::threadPool() const
{
    return &d->pool;
}

void LmThreadPool::reportClosed() const
{
    qWarning() << "task pool have closed commit.";
}

} // namespace rtc
