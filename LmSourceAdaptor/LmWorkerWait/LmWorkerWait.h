#ifndef LMWORKERWAIT_H
#define LMWORKERWAIT_H

#include <QEventLoop>
#include <QMetaObject>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// Runs long file work (packing, unpacking, writing pictures) on a worker
// thread while the calling GUI thread waits in a local event loop, so dialogs
// repaint and their cancel buttons keep working. The work must touch no widget
// and no board object. The result of the work is the result of the call.
//
// The completion reaches the loop as a queued call, so it is never lost, also
// when the worker ends before the loop runs. Waits may nest: a second wait
// started from an event handled inside the first one ends on its own, and the
// first one returns once control comes back to it.
inline bool lmRunInWorker(const std::function<bool()>& work)
{
    struct Shared
    {
        std::function<bool()> work;
        bool result = false;
    };
    auto shared = std::make_shared<Shared>();
    shared->work = work;

    QEventLoop loop;
    QEventLoop* target = &loop;
    std::atomic_bool finished(false);
    std::thread worker([shared, target, &finished]() {
        shared->result = shared->work ? shared->work() : false;
        finished = true;
        // The loop exists until this call was delivered: the waiting side
        // leaves exec() only through it.
        QMetaObject::invokeMethod(target, "quit", Qt::QueuedConnection);
    });
    while (!finished.load())
        loop.exec();
    worker.join();
    return shared->result;
}

#endif // LMWORKERWAIT_H
