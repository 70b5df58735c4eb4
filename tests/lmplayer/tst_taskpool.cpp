/*
 * Checks the task pool's job order, queue limit and shutdown by committing small jobs and watching
 * what they leave behind. Three of the four tests first park the single worker on a Gate, so that
 * jobs committed afterwards stay queued and can be counted. Opening the gate lets the worker go
 * on, and the QTRY macros then poll for the outcome, since the jobs end on another thread.
 */
#include "private/taskpool.h"

#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// A gate that holds the pool's worker until the test opens it.
class Gate
{
public:
    void open()
    {
        std::lock_guard<std::mutex> l(m);
        opened = true;
        c.notify_all();
    }
    void wait()
    {
        std::unique_lock<std::mutex> l(m);
        // Both flags share one mutex and one condition variable, so each change wakes all waiters
        // and each waiter tests its own flag again.
        entered = true;
        c.notify_all();
        c.wait(l, [this] { return opened; });
    }
    void waitEntered()
    {
        std::unique_lock<std::mutex> l(m);
        c.wait(l, [this] { return entered; });
    }

private:
    std::mutex m;
    std::condition_variable c;
    bool opened = false;
    bool entered = false;
};

class TestTaskPool : public QObject
{
    Q_OBJECT
private slots:
    void runsJobsInOrder();
    void queueLimit_data();
    void queueLimit();
    void shutdownDiscardsWaitingJobs();
    void commitAfterShutdownRefused();
};

void TestTaskPool::runsJobsInOrder()
{
    std::vector<int> order;
    std::mutex m;
    {
        TaskPool pool(1);
        Gate gate;
        QVERIFY(pool.commit([&] { gate.wait(); }));
        // Until the worker is inside the gate job, that job could itself still count as waiting,
        // or the worker could be free to take the next one.
        gate.waitEntered();
        for (int i = 0; i < 20; ++i)
            QVERIFY(pool.commit([&, i] {
                std::lock_guard<std::mutex> l(m);
                order.push_back(i);
            }));
        gate.open();
        // A count of 0 means that the last job was taken from the queue, not that it has ended;
        // the next check waits for its result.
        QTRY_COMPARE_WITH_TIMEOUT(pool.waitingCount(), 0, 5000);
        QTRY_VERIFY_WITH_TIMEOUT([&] { std::lock_guard<std::mutex> l(m); return order.size() == 20; }(), 5000);
    }
    for (int i = 0; i < 20; ++i)
        QCOMPARE(order[size_t(i)], i);
}

void TestTaskPool::queueLimit_data()
{
    QTest::addColumn<int>("waiting");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("queued");
    QTest::newRow("10 waiting, limit 10") << 10 << 10 << true;
    // The limit is compared with the jobs already waiting, before the new one is added: 10 waiting
    // at limit 10 still lets an eleventh in, and 11 waiting refuses.
    QTest::newRow("11 waiting, limit 10") << 11 << 10 << false;
    QTest::newRow("0 waiting, limit 0") << 0 << 0 << true;
    QTest::newRow("1 waiting, limit 0") << 1 << 0 << false;
    QTest::newRow("50 waiting, no limit") << 50 << -1 << true;
}

void TestTaskPool::queueLimit()
{
    QFETCH(int, waiting);
    QFETCH(int, limit);
    QFETCH(bool, queued);

    std::atomic_int ran{0};
    TaskPool pool(1);
    Gate gate;
    QVERIFY(pool.commit([&] { gate.wait(); }));
    gate.waitEntered();
    for (int i = 0; i < waiting; ++i)
        QVERIFY(pool.commit([&] { ++ran; }));
    QCOMPARE(pool.waitingCount(), waiting);

    QCOMPARE(pool.commit([&] { ++ran; }, limit), queued);
    QCOMPARE(pool.waitingCount(), waiting + (queued ? 1 : 0));

    gate.open();
    QTRY_COMPARE_WITH_TIMEOUT(ran.load(), waiting + (queued ? 1 : 0), 5000);
}

void TestTaskPool::shutdownDiscardsWaitingJobs()
{
    std::atomic_int ran{0};
    auto pool = std::make_unique<TaskPool>(1);
    Gate gate;
    QVERIFY(pool->commit([&] { gate.wait(); }));
    gate.waitEntered();
    for (int i = 0; i < 5; ++i)
        QVERIFY(pool->commit([&] { ++ran; }));

    // Shut down while the worker is busy; once stopping has begun, let the
    // busy job end. The waiting jobs must never run.
    std::thread closer([&] { pool->shutdown(); });
    // The gate must stay shut until stopping has begun. Opened earlier, it would free the worker
    // to run the queued jobs, and ran would rise above 0.
    QTRY_VERIFY_WITH_TIMEOUT(pool->isStopped(), 5000);
    gate.open();
    closer.join();
    QCOMPARE(pool->waitingCount(), 0);
    pool.reset();
    QCOMPARE(ran.load(), 0);
}

void TestTaskPool::commitAfterShutdownRefused()
{
    std::atomic_int ran{0};
    TaskPool pool(2);
    QCOMPARE(pool.threadCount(), 2);
    pool.shutdown();
    // Must come before the commit that logs the warning, and the text must match exactly; QTest
    // fails the test when an expected message does not arrive.
    QTest::ignoreMessage(QtWarningMsg, "task pool have closed commit.");
    QVERIFY(!pool.commit([&] { ++ran; }));
    QCOMPARE(pool.waitingCount(), 0);
    QCOMPARE(ran.load(), 0);
}

QTEST_GUILESS_MAIN(TestTaskPool)
#include "tst_taskpool.moc"
