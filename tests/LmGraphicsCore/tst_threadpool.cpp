// The process-wide task pool.

#include "LmThreadPool.h"

#include <QThread>
#include <QtTest>
#include <atomic>

// Checks the process-wide pool through its single instance: committed callables run away from the
// calling thread and hand their results back through futures, and a closed pool refuses work until
// it is reopened. Both tests share that instance, so the second one reopens it before it ends.
class TstThreadPool : public QObject
{
    Q_OBJECT
private slots:
    void runsTasksAndGivesResults();
    void closedPoolRunsNothing();
};

void TstThreadPool::runsTasksAndGivesResults()
{
    rtc::LmThreadPool& pool = rtc::LmThreadPool::getInstance();
    QCOMPARE(&pool, &rtc::LmThreadPool::getInstance());
    QVERIFY(!pool.isClosed());
    // The tasks add to this from pool threads, possibly several at once, hence the atomic.
    std::atomic<int> sum{0};
    std::atomic<bool> offMainThread{true};
    QThread* main = QThread::currentThread();
    for (int i = 1; i <= 100; ++i) {
        pool.commit([&sum, &offMainThread, main](int v) {
            if (QThread::currentThread() == main)
                offMainThread = false;
            sum += v;
        }, i);
    }
    auto future = pool.commit([](int a, int b) { return a * b; }, 6, 7);
    QVERIFY(future.valid());
    QCOMPARE(future.get(), 42);
    QVERIFY(pool.waitForDone(10000));
    // 1 + 2 + ... + 100 = 100 * 101 / 2 = 5050, so a lost or repeated task would show.
    QCOMPARE(sum.load(), 5050);
    QVERIFY(offMainThread.load());
    QVERIFY(pool.start([&sum]() { sum += 1; }));
    QVERIFY(pool.waitForDone(10000));
    QCOMPARE(sum.load(), 5051);
}

void TstThreadPool::closedPoolRunsNothing()
{
    rtc::LmThreadPool& pool = rtc::LmThreadPool::getInstance();
    pool.close();
    QVERIFY(pool.isClosed());
    std::atomic<bool> ran{false};
    // An expected message has to be announced before the call that prints it, and each
    // announcement covers one message.
    QTest::ignoreMessage(QtWarningMsg, "task pool have closed commit.");
    auto future = pool.commit([&ran]() { ran = true; return 1; });
    QVERIFY(!future.valid());
    QTest::ignoreMessage(QtWarningMsg, "task pool have closed commit.");
    QVERIFY(!pool.start([&ran]() { ran = true; }));
    pool.waitForDone(1000);
    QVERIFY(!ran.load());
    pool.reopen();
    auto again = pool.commit([]() { return 5; });
    QCOMPARE(again.get(), 5);
}

QTEST_MAIN(TstThreadPool)
#include "tst_threadpool.moc"
