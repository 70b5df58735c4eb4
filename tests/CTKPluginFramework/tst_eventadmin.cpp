// The event admin plug-in: synchronous and posted delivery, topics, faults
// and handlers that come and go while events flow.

#include "ctkEvent.h"
#include "ctkEventAdmin.h"
#include "ctkEventConstants.h"
#include "ctkEventHandler.h"
#include "ctkPlugin.h"
#include "ctkPluginConstants.h"
#include "ctkPluginContext.h"
#include "ctkPluginFrameworkLauncher.h"

#include <QMutex>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <stdexcept>

// Records every event it receives together with the thread that delivered it. Its flags let a test
// make it throw, unregister itself from inside a delivery, or count calls that come too late.
// Events may arrive on any thread while the test reads, so the list is guarded by a mutex and the
// flags are atomic.
class LmTestHandler : public QObject, public ctkEventHandler
{
    Q_OBJECT
    Q_INTERFACES(ctkEventHandler)

public:
    struct Delivery {
        QString topic;
        int seq;
        // Kept only to be compared, never dereferenced: the thread may have ended by then.
        QThread* thread;
    };

    void handleEvent(const ctkEvent& event) override
    {
        // The test sets gone once unregister() has returned, so any call that still sees it set is
        // one that should not have happened.
        if (gone)
            ++lateCalls;
        {
            // The inner block frees the lock before the handler throws or unregisters, so neither
            // happens with m_lock held.
            QMutexLocker lock(&m_lock);
            m_deliveries.append({event.getTopic(), event.getProperty(QStringLiteral("seq")).toInt(),
                                 QThread::currentThread()});
        }
        // Throws after recording, so a delivery that fails is still counted.
        if (throwing)
            throw std::runtime_error("handler failure");
        if (selfUnregister) {
            // Cleared first, so that unregister() is called only once even if another event gets
            // in.
            selfUnregister = false;
            registration.unregister();
        }
    }

    // Returns a copy, so that callers can walk the list without the lock while deliveries go on.
    QList<Delivery> deliveries() const
    {
        QMutexLocker lock(&m_lock);
        return m_deliveries;
    }
    int count() const
    {
        QMutexLocker lock(&m_lock);
        return m_deliveries.size();
    }
    QStringList topics() const
    {
        QStringList out;
        // Walks the copy from deliveries(), so the lock is not held in the loop.
        for (const Delivery& d : deliveries())
            out.append(d.topic);
        return out;
    }

    std::atomic<bool> throwing{false};
    std::atomic<bool> gone{false};
    // Set it only after listen(), because handleEvent() then uses the registration stored there.
    std::atomic<bool> selfUnregister{false};
    std::atomic<int> lateCalls{0};
    // Filled in by listen(); a handler registered directly with the context leaves it unset.
    ctkServiceRegistration registration;

private:
    mutable QMutex m_lock;
    QList<Delivery> m_deliveries;
};

// Builds an event with exactly two properties of its own, "seq" and "title"; eventProperties()
// depends on that set. Tests use seq to tell events on one topic apart and to check their order.
static ctkEvent makeEvent(const QString& topic, int seq = 0)
{
    ctkDictionary props;
    props.insert(QStringLiteral("seq"), seq);
    props.insert(QStringLiteral("title"), QStringLiteral("action"));
    return ctkEvent(topic, props);
}

class tst_EventAdmin : public QObject
{
    Q_OBJECT

private:
    ctkPluginContext* m_context = nullptr;
    // Fetched in initTestCase() and again when a test restarts the plug-in, because the old
    // pointer belongs to the stopped service.
    ctkEventAdmin* m_admin = nullptr;

    // Registers the handler for one topic or a list of topics, which is why topics is a QVariant.
    // Of two handlers on a topic, the one with the higher ranking is called first. The handler is
    // not owned: the test unregisters it before destroying it.
    ctkServiceRegistration listen(LmTestHandler* handler, const QVariant& topics, int ranking = 0)
    {
        ctkDictionary props;
        props.insert(ctkEventConstants::EVENT_TOPIC, topics);
        props.insert(ctkPluginConstants::SERVICE_RANKING, ranking);
        handler->registration = m_context->registerService<ctkEventHandler>(handler, props);
        return handler->registration;
    }

    // Posts a marker and waits until the handler has it: everything posted
    // before has been delivered by then.
    bool drain(LmTestHandler* marker, const QString& topic)
    {
        // Counted before the post, so the marker's own delivery is what raises it. This works only
        // if the marker listens to the topic and nobody else uses that topic meanwhile.
        const int before = marker->count();
        m_admin->postEvent(makeEvent(topic, -1));
        QElapsedTimer t;
        t.start();
        // Sleeps without running an event loop, so delivery must not depend on the calling thread.
        // After 10 seconds it gives up and returns false instead of hanging the test.
        while (marker->count() == before && t.elapsed() < 10000)
            QThread::msleep(1);
        return marker->count() > before;
    }

private slots:
    // Brings up the plug-in and fetches the service that the tests share. If a check fails here,
    // Qt Test skips the test functions, so they can use m_context and m_admin without testing
    // them.
    void initTestCase()
    {
        ctkPluginFrameworkLauncher::addSearchPath(LmTestPaths::pluginDir());
        QVERIFY(ctkPluginFrameworkLauncher::start(QStringLiteral("org.commontk.eventadmin")));
        m_context = ctkPluginFrameworkLauncher::getPluginContext();
        const ctkServiceReference ref = m_context->getServiceReference<ctkEventAdmin>();
        QVERIFY(ref);
        m_admin = m_context->getService<ctkEventAdmin>(ref);
        QVERIFY(m_admin);
    }

    void cleanupTestCase()
    {
        QVERIFY(ctkPluginFrameworkLauncher::stop());
    }

    void eventProperties()
    {
        const ctkEvent event = makeEvent(QStringLiteral("org/vantrel/a"), 7);
        QCOMPARE(event.getTopic(), QStringLiteral("org/vantrel/a"));
        QCOMPARE(event.getProperty(ctkEventConstants::EVENT_TOPIC).toString(), QStringLiteral("org/vantrel/a"));
        QCOMPARE(event.getProperty(QStringLiteral("seq")).toInt(), 7);
        QVERIFY(event.containsProperty(QStringLiteral("title")));
        QVERIFY(!event.containsProperty(QStringLiteral("content")));
        QStringList names = event.getPropertyNames();
        names.sort();
        // Two names come from makeEvent(); the third is the topic, which the event also carries as
        // a property. The list is sorted first because the order of the names is not part of the
        // check.
        QCOMPARE(names, (QStringList{"event.topics", "seq", "title"}));
        QVERIFY(ctkEvent().isNull());
        QVERIFY(event == ctkEvent(event));
        // Same topic but seq 8 instead of 7: equality takes the properties into account.
        QVERIFY(event != makeEvent(QStringLiteral("org/vantrel/a"), 8));
    }

    // Posts 2000 numbered events from a worker and expects them in the same order, all on one
    // thread that is neither the main thread nor the poster.
    void postedFromWorkerArriveInOrderOffTheGuiThread()
    {
        LmTestHandler handler;
        listen(&handler, QStringLiteral("org/vantrel/test/order"));
        const int n = 2000;
        QThread* worker = QThread::create([this, n]() {
            for (int i = 0; i < n; ++i)
                m_admin->postEvent(makeEvent(QStringLiteral("org/vantrel/test/order"), i));
        });
        worker->start();
        QVERIFY(worker->wait(10000));
        // The worker has finished posting, but delivery runs on its own, so the count is polled
        // until it reaches n.
        QTRY_COMPARE_WITH_TIMEOUT(handler.count(), n, 10000);
        const QList<LmTestHandler::Delivery> got = handler.deliveries();
        QThread* deliveryThread = got.first().thread;
        QVERIFY(deliveryThread != QCoreApplication::instance()->thread());
        // The worker object is deleted only after the comparisons, so its address cannot have been
        // reused by another thread object.
        QVERIFY(deliveryThread != worker);
        for (int i = 0; i < n; ++i) {
            QCOMPARE(got.at(i).seq, i);
            QCOMPARE(got.at(i).thread, deliveryThread);
        }
        delete worker;
        handler.registration.unregister();
    }

    // Checks a real plug-in that listens to four separate topics: posted events, then sent ones,
    // then none after it has been stopped.
    void fourTopicsThroughFourRegistrations()
    {
        QSharedPointer<ctkPlugin> group = m_context->installPlugin(
            QUrl::fromLocalFile(LmTestPaths::binDir("/tests/plugins/LmFixtureGroup.so")));
        group->start(ctkPlugin::START_TRANSIENT);
        QObject* impl = nullptr;
        // The plug-in may register several services; the one wanted is found by the interface name
        // among its object classes.
        for (const ctkServiceReference& r : group->getRegisteredServices())
            if (r.getProperty(ctkPluginConstants::OBJECTCLASS).toStringList().contains("org.lm.service.board.LmCoreInterface"))
                impl = m_context->getService(r);
        QVERIFY(impl);
        LmTestHandler marker;
        listen(&marker, QStringLiteral("org/vantrel/test/marker"));

        const QStringList topics{"org/vantrel/lmgroup/group", "org/vantrel/lmgroup/ungroup",
                                 "org/vantrel/animation_item_group_done",
                                 "org/vantrel/animation_item_ungroup_done"};
        // Each listened topic is followed by one that nobody in the plug-in asked for. The four
        // topics thus get seq 0, 2, 4 and 6, the others 1, 3, 5 and 7, and a stray delivery would
        // show up as an odd number.
        QThread* worker = QThread::create([this, topics]() {
            int seq = 0;
            for (const QString& t : topics) {
                m_admin->postEvent(makeEvent(t, seq++));
                m_admin->postEvent(makeEvent(QStringLiteral("org/vantrel/lmgroup/other"), seq++));
            }
        });
        worker->start();
        QVERIFY(worker->wait(10000));
        delete worker;
        // The worker has ended, so all eight events were posted before the marker and are dealt
        // with once it arrives.
        QVERIFY(drain(&marker, QStringLiteral("org/vantrel/test/marker")));

        QVariantList got;
        // The object is reached by method name only. A direct call runs on this thread, so got is
        // filled on return.
        QVERIFY(QMetaObject::invokeMethod(impl, "deliveries", Qt::DirectConnection, Q_RETURN_ARG(QVariantList, got)));
        QStringList gotTopics;
        QList<int> seqs;
        for (const QVariant& v : got) {
            gotTopics.append(v.toMap().value("topic").toString());
            seqs.append(v.toMap().value("seq").toInt());
            QVERIFY(v.toMap().value("thread").value<quintptr>() != quintptr(QCoreApplication::instance()->thread()));
        }
        QCOMPARE(gotTopics, topics);
        QCOMPARE(seqs, QList<int>({0, 2, 4, 6}));

        // Sent events reach it once each as well.
        QVERIFY(QMetaObject::invokeMethod(impl, "clearDeliveries", Qt::DirectConnection));
        for (const QString& t : topics)
            m_admin->sendEvent(makeEvent(t));
        QVERIFY(QMetaObject::invokeMethod(impl, "deliveries", Qt::DirectConnection, Q_RETURN_ARG(QVariantList, got)));
        QCOMPARE(got.size(), 4);

        // Stopping the plug-in withdraws its handlers before its object goes.
        group->stop();
        // Nobody in the plug-in may be called now, by either route. The marker shows that the
        // posted events went through the queue before the plug-in is uninstalled.
        for (const QString& t : topics) {
            m_admin->postEvent(makeEvent(t));
            m_admin->sendEvent(makeEvent(t));
        }
        QVERIFY(drain(&marker, QStringLiteral("org/vantrel/test/marker")));
        group->uninstall();
        marker.registration.unregister();
    }

    // Reads the count right after sendEvent() with no waiting: the handler must have run before
    // the call returns, and on the calling thread, first here and then in a worker.
    void sendEventIsSynchronousOnTheCallerThread()
    {
        LmTestHandler handler;
        listen(&handler, QStringLiteral("org/vantrel/test/send"));
        m_admin->sendEvent(makeEvent(QStringLiteral("org/vantrel/test/send"), 1));
        QCOMPARE(handler.count(), 1);
        QCOMPARE(handler.deliveries().at(0).thread, QThread::currentThread());

        int countInWorker = -1;
        QThread* threadSeen = nullptr;
        // The lambda writes to locals by reference; they are read only after wait(), when the
        // worker can no longer touch them.
        QThread* worker = QThread::create([&]() {
            m_admin->sendEvent(makeEvent(QStringLiteral("org/vantrel/test/send"), 2));
            countInWorker = handler.count();
            threadSeen = handler.deliveries().last().thread;
        });
        worker->start();
        QVERIFY(worker->wait(10000));
        // One delivery from the main thread plus one from the worker; the worker itself already
        // saw both.
        QCOMPARE(countInWorker, 2);
        QCOMPARE(threadSeen, worker);
        delete worker;
        handler.registration.unregister();
    }

    void topicMatching_data()
    {
        QTest::addColumn<QVariant>("handlerTopics");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<bool>("delivered");
        const QVariant below = QStringLiteral("org/vantrel/*");
        QTest::newRow("wildcard, child") << below << "org/vantrel/a" << true;
        QTest::newRow("wildcard, grandchild") << below << "org/vantrel/a/b" << true;
        QTest::newRow("wildcard, the node itself") << below << "org/vantrel" << false;
        QTest::newRow("wildcard, longer sibling") << below << "org/vantrelx/a" << false;
        QTest::newRow("wildcard, elsewhere") << below << "org/other/a" << false;
        QTest::newRow("everything") << QVariant(QStringLiteral("*")) << "x/y" << true;
        QTest::newRow("exact") << QVariant(QStringLiteral("org/vantrel/a")) << "org/vantrel/a" << true;
        QTest::newRow("exact, child") << QVariant(QStringLiteral("org/vantrel/a")) << "org/vantrel/a/b" << false;
        QTest::newRow("exact, case differs") << QVariant(QStringLiteral("org/vantrel/a")) << "org/Vantrel/a" << false;
        const QVariant list = QStringList{"a/b", "c/*"};
        QTest::newRow("list, exact") << list << "a/b" << true;
        QTest::newRow("list, wildcard") << list << "c/d/e" << true;
        QTest::newRow("list, neither") << list << "a/c" << false;
    }

    // Runs each row through both routes, sent and posted, since both have to apply the same
    // matching.
    void topicMatching()
    {
        QFETCH(QVariant, handlerTopics);
        QFETCH(QString, topic);
        QFETCH(bool, delivered);
        LmTestHandler handler;
        listen(&handler, handlerTopics);
        LmTestHandler marker;
        listen(&marker, QStringLiteral("zz/marker"));
        m_admin->sendEvent(makeEvent(topic));
        // Counts this topic rather than all deliveries, because in the "everything" row the
        // handler also receives the marker event.
        QCOMPARE(handler.topics().count(topic), delivered ? 1 : 0);
        m_admin->postEvent(makeEvent(topic));
        QVERIFY(drain(&marker, QStringLiteral("zz/marker")));
        // The count goes on from the sent event, so a match now stands at 2: one sent, one posted.
        QCOMPARE(handler.topics().count(topic), delivered ? 2 : 0);
        handler.registration.unregister();
        marker.registration.unregister();
    }

    void refusedTopics_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::newRow("empty") << QString();
        // Wildcards belong in a handler's topics; an event has to name one definite topic.
        QTest::newRow("wildcard") << QStringLiteral("org/vantrel/*");
    }

    void refusedTopics()
    {
        QFETCH(QString, topic);
        LmTestHandler handler;
        // Listens to everything, so a count of 0 can only mean that the event was refused, not
        // that the topic did not match.
        listen(&handler, QStringLiteral("*"));
        // Has to be announced before the call. It also makes the warning compulsory: Qt Test fails
        // the function if the message never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused an event"));
        m_admin->sendEvent(ctkEvent(topic));
        QCOMPARE(handler.count(), 0);
        handler.registration.unregister();
    }

    // Moves a registered handler from one topic to another. The second event on the old topic must
    // be missed and the first on the new one received, so the list ends up with one of each.
    void changedTopicsApply()
    {
        LmTestHandler handler;
        listen(&handler, QStringLiteral("org/vantrel/x"));
        m_admin->sendEvent(makeEvent(QStringLiteral("org/vantrel/x")));
        ctkDictionary props;
        props.insert(ctkEventConstants::EVENT_TOPIC, QStringLiteral("org/vantrel/y"));
        handler.registration.setProperties(props);
        m_admin->sendEvent(makeEvent(QStringLiteral("org/vantrel/x")));
        m_admin->sendEvent(makeEvent(QStringLiteral("org/vantrel/y")));
        QCOMPARE(handler.topics(), (QStringList{"org/vantrel/x", "org/vantrel/y"}));
        handler.registration.unregister();
    }

    void throwingHandlerDoesNotStopOthers()
    {
        LmTestHandler thrower, after, marker;
        thrower.throwing = true;
        // The higher ranking matters: the thrower has to run before the other handler, or the test
        // would not show that delivery goes on after an exception.
        listen(&thrower, QStringLiteral("org/vantrel/test/throw"), 10);   // called first
        listen(&after, QStringLiteral("org/vantrel/test/throw"), 0);
        listen(&marker, QStringLiteral("org/vantrel/test/marker"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("threw on"));
        m_admin->sendEvent(makeEvent(QStringLiteral("org/vantrel/test/throw"), 1));
        QCOMPARE(thrower.count(), 1);
        QCOMPARE(after.count(), 1);
        // One warning is expected per throw, hence two for the two posts. They are announced
        // before posting because delivery may start at once on another thread.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("threw on"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("threw on"));
        m_admin->postEvent(makeEvent(QStringLiteral("org/vantrel/test/throw"), 2));
        m_admin->postEvent(makeEvent(QStringLiteral("org/vantrel/test/throw"), 3));
        QVERIFY(drain(&marker, QStringLiteral("org/vantrel/test/marker")));
        QCOMPARE(thrower.count(), 3);
        // One sent and two posted events: an exception in an earlier delivery must not stop later
        // ones either.
        QCOMPARE(after.count(), 3);
        QCOMPARE(after.deliveries().last().seq, 3);
        thrower.registration.unregister();
        after.registration.unregister();
        marker.registration.unregister();
    }

    // The handler unregisters from within its first delivery, while a second event for it may
    // already be waiting. That second event must not reach it, so the count stays at 1.
    void handlerMayUnregisterItself()
    {
        LmTestHandler handler, marker;
        listen(&handler, QStringLiteral("org/vantrel/test/self"));
        listen(&marker, QStringLiteral("org/vantrel/test/marker"));
        handler.selfUnregister = true;
        m_admin->postEvent(makeEvent(QStringLiteral("org/vantrel/test/self"), 1));
        m_admin->postEvent(makeEvent(QStringLiteral("org/vantrel/test/self"), 2));
        QVERIFY(drain(&marker, QStringLiteral("org/vantrel/test/marker")));
        QCOMPARE(handler.count(), 1);
        // Shows that the registration is really withdrawn, not just that no event came.
        QVERIFY(!handler.registration.getReference().isValid());
        marker.registration.unregister();
    }

    // Handlers come and go on the GUI thread while a worker posts and another
    // sends: once unregister() has returned, a handler is never called again,
    // so it can be destroyed at once.
    void handlersComeAndGoWhileEventsFlow()
    {
        // Ends both worker loops. The workers use this function's locals by reference, so they
        // must be stopped and waited for before it returns.
        std::atomic<bool> stop{false};
        const QString topic = QStringLiteral("org/vantrel/test/churn");
        QThread* poster = QThread::create([&]() {
            int i = 0;
            while (!stop)
                m_admin->postEvent(makeEvent(topic, i++));
        });
        QThread* sender = QThread::create([&]() {
            while (!stop)
                m_admin->sendEvent(makeEvent(topic));
        });
        poster->start();
        sender->start();
        std::atomic<int> late{0};
        int delivered = 0;
        for (int round = 0; round < 300; ++round) {
            auto* handler = new LmTestHandler;
            // Odd rounds use the exact topic and even rounds a wildcard, so both kinds of
            // registration come and go under load.
            listen(handler, round % 2 ? QVariant(topic) : QVariant(QStringLiteral("org/vantrel/*")));
            QThread::usleep(200);
            handler->registration.unregister();
            // Set only after unregister() has returned: calls before that are allowed, calls after
            // it are counted as late. The short pause that follows gives such a call time to show
            // up before the handler is deleted.
            handler->gone = true;
            QThread::usleep(50);
            late += handler->lateCalls;
            delivered += handler->count();
            delete handler;
        }
        stop = true;
        QVERIFY(poster->wait(10000));
        QVERIFY(sender->wait(10000));
        delete poster;
        delete sender;
        QCOMPARE(late.load(), 0);
        // Guards against an empty success: without any deliveries, zero late calls would prove
        // nothing.
        QVERIFY(delivered > 0);
    }

    // The same from several threads at once, none of them the GUI thread.
    void handlersRegisteredFromManyThreads()
    {
        std::atomic<bool> stop{false};
        std::atomic<int> late{0};
        std::atomic<int> delivered{0};
        const QString topic = QStringLiteral("org/vantrel/test/many");
        QThread* poster = QThread::create([&]() {
            while (!stop)
                m_admin->postEvent(makeEvent(topic));
        });
        poster->start();
        QList<QThread*> churners;
        // Four threads with 100 handlers each register, send and unregister at the same time,
        // while the poster keeps the queue busy.
        for (int t = 0; t < 4; ++t) {
            churners.append(QThread::create([&]() {
                for (int round = 0; round < 100; ++round) {
                    auto* handler = new LmTestHandler;
                    ctkDictionary props;
                    props.insert(ctkEventConstants::EVENT_TOPIC, topic);
                    // Registers directly instead of through listen(), keeping the registration
                    // local to its thread.
                    ctkServiceRegistration reg = m_context->registerService<ctkEventHandler>(handler, props);
                    QThread::usleep(100);
                    // Delivered on this thread before the call returns, so each handler is sure of
                    // at least one event, whatever the poster manages: 4 * 100 = 400 in total.
                    m_admin->sendEvent(makeEvent(topic));
                    reg.unregister();
                    handler->gone = true;
                    late += handler->lateCalls;
                    delivered += handler->count();
                    delete handler;
                }
            }));
            churners.last()->start();
        }
        // The churning threads are waited for first, so that the poster keeps events flowing until
        // the last handler is gone.
        for (QThread* t : churners) {
            QVERIFY(t->wait(30000));
            delete t;
        }
        stop = true;
        QVERIFY(poster->wait(10000));
        delete poster;
        QCOMPARE(late.load(), 0);
        QVERIFY(delivered >= 400);   // every handler got at least its own sent event
    }

    // Stops and restarts the admin while a handler stays registered. The registration lives in the
    // framework and not in the admin, so the handler needs no second registration.
    void stoppingTheAdminDropsItsService()
    {
        LmTestHandler handler;
        listen(&handler, QStringLiteral("org/vantrel/test/late"));
        QVERIFY(ctkPluginFrameworkLauncher::stop(QStringLiteral("org.commontk.eventadmin")));
        QVERIFY(!m_context->getServiceReference<ctkEventAdmin>());
        // Started again it finds the handlers registered meanwhile.
        QVERIFY(ctkPluginFrameworkLauncher::start(QStringLiteral("org.commontk.eventadmin")));
        // The service has to be fetched again: the earlier pointer came from the instance that was
        // stopped.
        m_admin = m_context->getService<ctkEventAdmin>(m_context->getServiceReference<ctkEventAdmin>());
        QVERIFY(m_admin);
        m_admin->sendEvent(makeEvent(QStringLiteral("org/vantrel/test/late")));
        // Exactly one delivery: the handler was found after the restart, and not entered twice.
        QCOMPARE(handler.count(), 1);
        handler.registration.unregister();
    }
};

// Runs the tests with a QCoreApplication, so no display is needed; its thread is the main thread
// that the tests compare against.
QTEST_GUILESS_MAIN(tst_EventAdmin)
#include "tst_eventadmin.moc"
