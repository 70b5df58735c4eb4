// The plug-in kit: typed service look-up, posting and sending board events,
// one handler for several topics, the way back to the GUI thread, and the
// template activator (through a plug-in built of its implementation alone).

#include "LmPluginKit.h"
#include "LmTestEventBus.h"

#include "ctkPlugin.h"

#include <QJsonObject>
#include <QPluginLoader>
#include <QPointer>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// The library that the last test reads as a bare Qt plug-in for its metadata and then installs in
// the framework.
const QString kProbeFile = LmTestPaths::binDir("/tests/plugins/LmKitProbe.so");

// A service interface of the test's own.
class LmKitTestService
{
public:
    virtual ~LmKitTestService() = default;
    virtual QString name() const = 0;
};

} // namespace

// The string by which qobject_cast knows the interface. Q_DECLARE_INTERFACE specialises Qt
// templates of the global namespace, so the unnamed namespace is closed before it and opened again
// after it.
#define LmKitTestService_iid "org.vantrel.test.LmKitTestService"
Q_DECLARE_INTERFACE(LmKitTestService, LmKitTestService_iid)

namespace {

// It is a QObject so that the framework can hold it, and Q_INTERFACES lets a cast from QObject
// reach the interface. The name tells the test which of several registered objects the look-up
// chose.
class LmKitTestServiceImpl : public QObject, public LmKitTestService
{
    Q_OBJECT
    Q_INTERFACES(LmKitTestService)
public:
    explicit LmKitTestServiceImpl(const QString& name) : m_name(name) {}
    QString name() const override { return m_name; }

private:
    QString m_name;
};

} // namespace

// One plug-in framework is started before the first test and shared by all of them through
// m_context. A test that registers services or listeners therefore unregisters them before it
// ends, or later look-ups and counts would see them. The event tests also keep to topics of their
// own.
class tst_PluginKit : public QObject
{
    Q_OBJECT

    ctkPluginContext* m_context = nullptr;
    // The framework's storage folder. It goes with the test object, which is after cleanupTestCase
    // has stopped the framework that uses it.
    QTemporaryDir m_storage;

private slots:
    void initTestCase()
    {
        QVERIFY(m_storage.isValid());
        m_context = lmStartEventBus(m_storage.path());
        // When initTestCase fails, Qt Test skips the test functions, so none of them runs with a
        // null context.
        QVERIFY(m_context);
    }

    void cleanupTestCase() { ctkPluginFrameworkLauncher::stop(); }

    void serviceLookupIsTyped_data()
    {
        QTest::addColumn<QStringList>("registered"); // names, each "name:ranking"
        QTest::addColumn<QString>("expected");        // empty: none found
        QTest::newRow("none") << QStringList() << QString();
        QTest::newRow("one") << QStringList{"a:0"} << "a";
        // The higher ranking is registered second, so taking simply the first service found would
        // give "a" and fail.
        QTest::newRow("the higher ranking") << QStringList{"a:0", "b:5"} << "b";
        // With equal rankings the order of registration decides, and the first one registered
        // wins.
        QTest::newRow("the oldest of equals") << QStringList{"a:1", "b:1"} << "a";
    }

    void serviceLookupIsTyped()
    {
        QFETCH(QStringList, registered);
        QFETCH(QString, expected);
        QList<ctkServiceRegistration> registrations;
        QList<QObject*> objects;
        for (const QString& r : registered) {
            // An entry such as "b:5" is split at the colon: "b" becomes the object's name and 5
            // its service.ranking.
            auto* s = new LmKitTestServiceImpl(r.section(QLatin1Char(':'), 0, 0));
            objects << s;
            ctkDictionary props;
            props.insert(QStringLiteral("service.ranking"), r.section(QLatin1Char(':'), 1).toInt());
            registrations << m_context->registerService<LmKitTestService>(s, props);
        }
        LmKitTestService* found = lmService<LmKitTestService>(m_context);
        // No service found is turned into an empty QString, which is what the "none" row expects,
        // so one comparison covers both cases.
        QCOMPARE(found ? found->name() : QString(), expected);
        // The registrations go first and the objects after them, so the framework never offers an
        // object already deleted. The look-up must then find nothing again, and a null context
        // must give null as well.
        for (ctkServiceRegistration& r : registrations)
            r.unregister();
        qDeleteAll(objects);
        QVERIFY(!lmService<LmKitTestService>(m_context));
        QVERIFY(!lmService<LmKitTestService>(nullptr));
    }

    void eventsCarryTitleContentAuthorAndTheirOwnKeys_data()
    {
        QTest::addColumn<bool>("post");
        QTest::addColumn<QVariantMap>("extra");
        QTest::addColumn<QVariantMap>("expected");
        const QVariantMap base{{"title", "addImg"}, {"content", "/tmp/a.png"}, {"author", "LmKitTest"}};
        QVariantMap withKeys = base;
        withKeys.insert("imgWidth", 640);
        withKeys.insert("location", "right");
        // Each case is run both posted and sent, since the two calls must build the same
        // properties and differ only in how they deliver.
        for (bool post : {true, false}) {
            const char* how = post ? "post" : "send";
            QTest::addRow("%s, the three keys", how) << post << QVariantMap() << base;
            QTest::addRow("%s, keys of the topic", how)
                << post << QVariantMap{{"imgWidth", 640}, {"location", "right"}} << withKeys;
            // The extra map carries its own title and author, yet the expected result is the
            // unchanged base: the arguments of the call win over keys of the same name.
            QTest::addRow("%s, a key may not override the three", how)
                << post << QVariantMap{{"title", "other"}, {"author", "someone"}} << base;
        }
    }

    void eventsCarryTitleContentAuthorAndTheirOwnKeys()
    {
        QFETCH(bool, post);
        QFETCH(QVariantMap, extra);
        QFETCH(QVariantMap, expected);
        const QString topic = QStringLiteral("org/vantrel/test/kit/props");
        LmTestEventRecorder recorder;
        ctkServiceRegistration r = recorder.listen(m_context, topic);
        QThread* deliveredOn = nullptr;
        // The recorder calls this as the event arrives, so it notes the thread of the delivery and
        // not that of the caller.
        recorder.onEvent = [&deliveredOn](const ctkEvent&) { deliveredOn = QThread::currentThread(); };
        const bool ok = post ? lmPostEvent(m_context, topic, "addImg", "/tmp/a.png", "LmKitTest", extra)
                             : lmSendEvent(m_context, topic, "addImg", "/tmp/a.png", "LmKitTest", extra);
        QVERIFY(ok);
        if (!post) {
            // Sent: delivered before the call returned, on this thread.
            QCOMPARE(recorder.count(topic), 1);
            QCOMPARE(deliveredOn, QThread::currentThread());
        }
        // A posted event arrives some time after the call, so the test waits for it while running
        // the event loop. For a sent event the count is already 1.
        QTRY_COMPARE(recorder.count(topic), 1);
        const ctkEvent e = recorder.events(topic).first();
        QVariantMap got;
        // The topic is itself a property of the event and is left out. All other properties are
        // gathered, so a key too many fails the comparison as well as one missing.
        for (const QString& name : e.getPropertyNames()) {
            if (name != QLatin1String("event.topics"))
                got.insert(name, e.getProperty(name));
        }
        QCOMPARE(got, expected);
        r.unregister();
    }

    void eventsWithAWholeMapKeepIt()
    {
        const QString topic = QStringLiteral("org/vantrel/test/kit/map");
        LmTestEventRecorder recorder;
        ctkServiceRegistration r = recorder.listen(m_context, topic);
        ctkDictionary props;
        props.insert(QStringLiteral("items"), 3);
        QVERIFY(lmPostEvent(m_context, topic, props));
        QTRY_COMPARE(recorder.count(topic), 1);
        const ctkEvent e = recorder.events(topic).first();
        QCOMPARE(e.getProperty(QStringLiteral("items")).toInt(), 3);
        // This form passes the map on as it is: no title is added when the caller gave none.
        QVERIFY(!e.getProperty(QStringLiteral("title")).isValid());
        r.unregister();
    }

    void eventsWithoutAnEventAdminAreDropped()
    {
        // Without a context both calls return false, in the form with title, content and author
        // and in the form with a whole map.
        QVERIFY(!lmPostEvent(nullptr, QStringLiteral("org/vantrel/test/kit/none"), "t", 1, "a"));
        QVERIFY(!lmSendEvent(nullptr, QStringLiteral("org/vantrel/test/kit/none"), ctkDictionary()));
    }

    void oneHandlerHearsEachOfItsTopicsOnce()
    {
        const QStringList topics{QStringLiteral("org/vantrel/test/kit/one"), QStringLiteral("org/vantrel/test/kit/two"),
                                 QStringLiteral("org/vantrel/test/kit/three")};
        LmTestEventRecorder recorder;
        // One registration comes back for each topic, and the caller must unregister every one of
        // them.
        QList<ctkServiceRegistration> regs = lmRegisterEventHandler(m_context, &recorder, topics);
        QCOMPARE(regs.size(), 3);
        for (const ctkServiceRegistration& r : regs)
            QCOMPARE(r.getReference().getProperty(ctkEventConstants::EVENT_TOPIC).toString().count(QLatin1Char('/')), 4);
        for (const QString& t : topics)
            lmSendEvent(m_context, t, ctkDictionary());
        // A topic the handler was not registered for. The total of 3 further down shows that it
        // did not get through. Sent events are delivered within the call, so the counts need no
        // waiting.
        lmSendEvent(m_context, QStringLiteral("org/vantrel/test/kit/four"), ctkDictionary());
        for (const QString& t : topics)
            QCOMPARE(recorder.count(t), 1);
        QCOMPARE(recorder.count(), 3);
        for (ctkServiceRegistration& r : regs)
            r.unregister();
    }

    void aHandlerThatIsNoHandlerIsNotRegistered()
    {
        QObject plain;
        // Announcing a message does more than silence it: the test also fails if the warning never
        // comes. Both warnings are thus part of what is checked, along with the empty list.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("does not implement")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("handler not registered")));
        QVERIFY(lmRegisterEventHandler(m_context, &plain, {QStringLiteral("org/vantrel/test/kit/x")}).isEmpty());
    }

    void workComesBackToTheGuiThread_data()
    {
        QTest::addColumn<bool>("receiverGone");
        QTest::newRow("receiver alive") << false;
        QTest::newRow("receiver gone first") << true;
    }

    void workComesBackToTheGuiThread()
    {
        QFETCH(bool, receiverGone);
        auto* receiver = new QObject;
        // Becomes null when the receiver is deleted, so the delete at the end of the living case
        // goes through it.
        QPointer<QObject> guard(receiver);
        QThread* ranOn = nullptr;
        int runs = 0;
        QThread worker;
        // An object moved to the worker thread. A function invoked on it runs there, which is how
        // the call to lmRunOnGuiThread comes from outside the GUI thread.
        QObject* context = new QObject;
        context->moveToThread(&worker);
        worker.start();
        // Tells this thread that the work has been queued. Waiting on it runs no events, so the
        // work cannot start before the test has decided whether the receiver goes. It also means
        // lmRunOnGuiThread must return without waiting for the work, or the release would not come
        // within the five seconds.
        QSemaphore queued;
        QMetaObject::invokeMethod(context, [&] {
            lmRunOnGuiThread(receiver, [&] {
                ranOn = QThread::currentThread();
                ++runs;
            });
            queued.release();
        });
        QVERIFY(queued.tryAcquire(1, 5000));
        // The receiver goes after the work was queued and before it could run, which is the moment
        // that matters: the pending call must be dropped with it.
        if (receiverGone)
            delete receiver;
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        if (receiverGone) {
            QCOMPARE(runs, 0);
        } else {
            QCOMPARE(runs, 1);
            QCOMPARE(ranOn, QThread::currentThread());
            delete guard.data();
        }
        // The object lives in the worker thread, so its deletion is left to that thread, which
        // handles it at the latest as it finishes. The wait keeps the QThread from being destroyed
        // while still running.
        context->deleteLater();
        worker.quit();
        QVERIFY(worker.wait(5000));
    }

    // Work left until the start-up is over runs once, when the board says
    // its plug-ins all started; at once when no start runs behind a
    // window; never once its owner is gone.
    void workAfterTheStartUp_data()
    {
        QTest::addColumn<bool>("starting");
        QTest::addColumn<bool>("ownerLeaves");
        QTest::addColumn<int>("before"); // runs before the start-up ends
        QTest::addColumn<int>("after");
        // The work runs inside lmAfterStartUp itself, so the count is 1 before any end of a
        // start-up, and the later changes must not raise it to 2.
        QTest::newRow("no start behind a window") << false << false << 1 << 1;
        QTest::newRow("starting behind the window") << true << false << 0 << 1;
        QTest::newRow("its owner leaves first") << true << true << 0 << 0;
    }

    void workAfterTheStartUp()
    {
        QFETCH(bool, starting);
        QFETCH(bool, ownerLeaves);
        QFETCH(int, before);
        QFETCH(int, after);
        QCoreApplication* app = QCoreApplication::instance();
        // The flag has to be set before the work is handed over, since it decides between running
        // at once and waiting.
        app->setProperty(LmBus::AppProperty::StartingBehindWindow, starting);
        int runs = 0;
        auto* owner = new QObject;
        lmAfterStartUp(owner, [&runs] { ++runs; });
        // Other properties of the application change meanwhile.
        app->setProperty("lmSomethingElse", 1);
        // Checked after an unrelated property has changed, so work that ran on any property change
        // would already show here as 1 instead of 0.
        QCOMPARE(runs, before);
        if (ownerLeaves)
            delete owner;
        // The start-up ends, begins and ends again. Waiting work runs at the first end only: with
        // "starting behind the window" the count goes from 0 to 1 and stays there.
        app->setProperty(LmBus::AppProperty::StartingBehindWindow, false);
        app->setProperty(LmBus::AppProperty::StartingBehindWindow, true);
        app->setProperty(LmBus::AppProperty::StartingBehindWindow, false);
        QCoreApplication::processEvents();
        QCOMPARE(runs, after);
        if (!ownerLeaves)
            delete owner;
        // An invalid QVariant removes a dynamic property. The application object is shared by all
        // rows, so values left here would reach the next one.
        app->setProperty("lmSomethingElse", QVariant());
        app->setProperty(LmBus::AppProperty::StartingBehindWindow, QVariant());
    }

    void aPluginOfOneFileStartsWithTheKitActivator()
    {
        QPluginLoader loader(kProbeFile);
        // The metadata is read from the library file without running the plug-in's code, so these
        // checks concern only what was built into it.
        const QJsonObject meta = loader.metaData();
        QCOMPARE(meta.value(QStringLiteral("IID")).toString(), QStringLiteral("LMKITPROBE_VANTREL"));
        QCOMPARE(meta.value(QStringLiteral("className")).toString(), QStringLiteral("LmKitProbeActivator"));

        QSharedPointer<ctkPlugin> plugin = m_context->installPlugin(QUrl::fromLocalFile(kProbeFile));
        QVERIFY(plugin);
        QCOMPARE(plugin->getSymbolicName(), QStringLiteral("LmKitProbe.Vantrel"));
        plugin->start();
        const QList<ctkServiceReference> cores = m_context->getServiceReferences<LmCoreInterface>();
        QObject* core = nullptr;
        // The core is picked by the class name in its meta-object, so the test needs no header of
        // the probe and is not misled by other services of the same interface.
        for (const ctkServiceReference& r : cores) {
            QObject* o = m_context->getService(r);
            if (o && QLatin1String(o->metaObject()->className()) == QLatin1String("LmKitProbeImpl"))
                core = o;
        }
        QVERIFY(core);
        // The filter matches the topic the handler was registered with. It must be a single
        // handler and the same object as the core, not a second instance.
        const QList<ctkServiceReference> handlers = m_context->getServiceReferences<ctkEventHandler>(
            QStringLiteral("(event.topics=org/vantrel/test/kitprobe)"));
        QCOMPARE(handlers.size(), 1);
        QCOMPARE(m_context->getService(handlers.first()), core);

        // It answers from the GUI thread, through the kit's post.
        LmTestEventRecorder replies;
        ctkServiceRegistration r = replies.listen(m_context, QStringLiteral("org/vantrel/test/kitprobe/reply"));
        // The question carries 42 and the reply must bring it back, so the reply is known to
        // answer this very event.
        QVERIFY(lmPostEvent(m_context, QStringLiteral("org/vantrel/test/kitprobe"), "ask", 42, "tst_PluginKit"));
        QTRY_COMPARE(replies.count(), 1);
        const ctkEvent reply = replies.events().first();
        QCOMPARE(reply.getProperty(QStringLiteral("content")).toInt(), 42);
        QCOMPARE(reply.getProperty(QStringLiteral("author")).toString(), QStringLiteral("LmKitProbe"));
        // The probe reports the address of the thread it answered on as a number; it must equal
        // that of this thread, on which the test runs.
        QCOMPARE(reply.getProperty(QStringLiteral("thread")).value<quintptr>(), quintptr(QThread::currentThread()));
        r.unregister();

        // Stopping takes its services away with the object.
        QPointer<QObject> object(core);
        plugin->stop();
        // The QPointer is checked straight after stop() with no event loop in between, so the
        // object must already be deleted when stop() returns.
        QVERIFY(!object);
        QVERIFY(m_context->getServiceReferences<ctkEventHandler>(QStringLiteral("(event.topics=org/vantrel/test/kitprobe)"))
                    .isEmpty());
    }
};

QTEST_MAIN(tst_PluginKit)
#include "tst_pluginkit.moc"
