// Cost of one posted event delivery against a queued Qt signal carrying the
// same QVariantMap, measured in the same run.
//  - stream: a worker posts/emits N items back to back; time until the last
//    one has been handled, divided by N;
//  - ping-pong: post/emit one item and wait until it has been handled, M times
//    (wake-up latency of the receiving thread included).
// Usage: bench_eventdelivery [N] [rounds]

#include "ctkEvent.h"
#include "ctkEventAdmin.h"
#include "ctkEventConstants.h"
#include "ctkEventHandler.h"
#include "ctkPluginContext.h"
#include "ctkPluginFrameworkLauncher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QTextStream>
#include <QThread>
#include <QVariantMap>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

const QString kTopic = QStringLiteral("org/vantrel/bench/delivery");

// Releases the semaphore after every `batch` items.
class LmBenchHandler : public QObject, public ctkEventHandler
{
    Q_OBJECT
    Q_INTERFACES(ctkEventHandler)

public:
    QSemaphore done;
    // Set by the main thread and read by the thread that handles the items, hence atomic.
    std::atomic<int> batch{1};
    // Items handled since the last release. It is back at zero after each full batch, so the next
    // run can use another batch size.
    int seen = 0;
    qint64 checksum = 0;

    void handleEvent(const ctkEvent& event) override
    {
        checksum += event.getProperty(QStringLiteral("content")).toInt();
        // With batch 3, the first two items only count; the third resets the count and releases
        // one permit.
        if (++seen == batch) {
            seen = 0;
            done.release();
        }
    }

public slots:
    // Does the same work as handleEvent, so the two sides differ in delivery and not in handling.
    void slotData(const QVariantMap& data)
    {
        checksum += data.value(QStringLiteral("content")).toInt();
        if (++seen == batch) {
            seen = 0;
            done.release();
        }
    }
};

class LmBenchEmitter : public QObject
{
    Q_OBJECT
signals:
    void sigData(const QVariantMap& data);
};

QVariantMap payload()
{
    // The "content" value is what both handlers read and add to their checksum.
    QVariantMap map;
    map.insert(QStringLiteral("title"), QStringLiteral("pageChanged"));
    map.insert(QStringLiteral("content"), 1);
    map.insert(QStringLiteral("author"), QStringLiteral("LmBench"));
    return map;
}

// Runs fn in a new thread and returns its result. The caller is blocked meanwhile, so items posted
// by fn must be handled in some thread other than the caller's, or fn would wait for its semaphore
// for ever.
template<class Fn>
double runOnWorker(Fn fn)
{
    double ns = 0;
    QThread* worker = QThread::create([&]() { ns = fn(); });
    worker->start();
    // The result is written by the worker through a reference, so it may be read only after this
    // wait.
    worker->wait();
    delete worker;
    return ns;
}

// Takes a copy to sort; v must not be empty. Five values give index 2, the middle one; four also
// give index 2, the upper of the two middle ones.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Text that is no number parses as 0 and is raised to 1000, as is any smaller count.
    const int n = argc > 1 ? qMax(1000, QString::fromLocal8Bit(argv[1]).toInt()) : 200000;
    const int rounds = argc > 2 ? qMax(1, QString::fromLocal8Bit(argv[2]).toInt()) : 5;
    const int pings = 20000;
    QTextStream out(stdout);

    ctkPluginFrameworkLauncher::addSearchPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../wplugins"));
    if (!ctkPluginFrameworkLauncher::start(QStringLiteral("org.commontk.eventadmin"))) {
        out << "event admin not found\n";
        return 1;
    }
    ctkPluginContext* context = ctkPluginFrameworkLauncher::getPluginContext();
    ctkEventAdmin* admin = context->getService<ctkEventAdmin>(context->getServiceReference<ctkEventAdmin>());

    // Event side: one handler registered for the topic, plus a few handlers on
    // other topics so the look-up is not trivially empty.
    LmBenchHandler eventHandler;
    ctkDictionary props;
    props.insert(ctkEventConstants::EVENT_TOPIC, kTopic);
    context->registerService<ctkEventHandler>(&eventHandler, props);
    LmBenchHandler others[4];
    for (int i = 0; i < 4; ++i) {
        ctkDictionary p;
        p.insert(ctkEventConstants::EVENT_TOPIC, QStringLiteral("org/vantrel/other%1/*").arg(i));
        context->registerService<ctkEventHandler>(&others[i], p);
    }

    // Signal side: receiver in a thread with an event loop, queued connection.
    QThread receiverThread;
    LmBenchHandler signalReceiver;
    // A queued slot runs in the thread its receiver lives in, so this move takes the handling off
    // the main thread, which is blocked during each run.
    signalReceiver.moveToThread(&receiverThread);
    receiverThread.start();
    LmBenchEmitter emitter;
    QObject::connect(&emitter, &LmBenchEmitter::sigData, &signalReceiver, &LmBenchHandler::slotData,
                     Qt::QueuedConnection);

    // Built once, outside the timed loops, so that making the map is not part of the measured
    // cost.
    const QVariantMap map = payload();
    const ctkDictionary dict(map.begin(), map.end());

    auto streamEvents = [&]() {
        // Set before the worker starts, so no item of this run is counted against the old batch
        // size.
        eventHandler.batch = n;
        return runOnWorker([&]() {
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < n; ++i)
                admin->postEvent(ctkEvent(kTopic, dict));
            // The single permit comes when item n has been handled, so the time covers posting and
            // the whole delivery. 200000 items in 100 ms would give 500 ns each.
            eventHandler.done.acquire();
            return double(t.nsecsElapsed()) / n;
        });
    };
    auto streamSignals = [&]() {
        // The receiver has its own semaphore and count, so the signal runs do not disturb those of
        // the event side.
        signalReceiver.batch = n;
        return runOnWorker([&]() {
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < n; ++i)
                emit emitter.sigData(map);
            signalReceiver.done.acquire();
            return double(t.nsecsElapsed()) / n;
        });
    };
    auto pingEvents = [&]() {
        // With batch 1 each item releases a permit, which the loop below needs after every post.
        eventHandler.batch = 1;
        return runOnWorker([&]() {
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < pings; ++i) {
                admin->postEvent(ctkEvent(kTopic, dict));
                // At most one item is under way at a time, so each round includes waking the
                // receiving thread and then this one.
                eventHandler.done.acquire();
            }
            return double(t.nsecsElapsed()) / pings;
        });
    };
    auto pingSignals = [&]() {
        signalReceiver.batch = 1;
        return runOnWorker([&]() {
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < pings; ++i) {
                emit emitter.sigData(map);
                signalReceiver.done.acquire();
            }
            return double(t.nsecsElapsed()) / pings;
        });
    };

    std::vector<double> se, ss, pe, ps;
    for (int r = 0; r < rounds; ++r) {   // interleaved, so both see the same machine load
        se.push_back(streamEvents());
        ss.push_back(streamSignals());
        pe.push_back(pingEvents());
        ps.push_back(pingSignals());
    }
    const double mse = median(se), mss = median(ss), mpe = median(pe), mps = median(ps);
    // The ratio is event time over signal time: 900 ns against 600 ns prints 1.50, and a value
    // above 1 means postEvent is the slower.
    out << "stream   (" << n << " items, median of " << rounds << "): postEvent "
        << QString::number(mse, 'f', 0) << " ns/delivery, queued signal " << QString::number(mss, 'f', 0)
        << " ns/delivery, ratio " << QString::number(mse / mss, 'f', 2) << "\n";
    out << "ping-pong (" << pings << " items, median of " << rounds << "): postEvent "
        << QString::number(mpe, 'f', 0) << " ns/delivery, queued signal " << QString::number(mps, 'f', 0)
        << " ns/delivery, ratio " << QString::number(mpe / mps, 'f', 2) << "\n";
    out.flush();

    // The thread must have finished before receiverThread is destroyed at the end of main; Qt
    // aborts the program if a QThread is destroyed while running.
    receiverThread.quit();
    receiverThread.wait();
    // The registered handlers are locals of main, so the framework is stopped while they still
    // exist.
    ctkPluginFrameworkLauncher::stop();
    return 0;
}

#include "bench_eventdelivery.moc"
