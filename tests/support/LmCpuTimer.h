#ifndef LMCPUTIMER_H
#define LMCPUTIMER_H

#include <QtGlobal>

#include <time.h>

// The processor time the calling thread has used since start(). A bound on
// how long work takes holds on a busy machine only when it counts this
// thread's own time, not the wall clock that other processes stretch.
class LmCpuTimer
{
public:
    void start() { m_start = now(); }
    qint64 elapsedMs() const { return (now() - m_start) / 1000000; }

private:
    static qint64 now()
    {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    }
    qint64 m_start = now();
};

#endif // LMCPUTIMER_H
