// The controller posts its requests through the plug-in framework's event
// admin of the context it was given.
#include "LmMainController.h"

#include "ctkEvent.h"
#include "ctkEventConstants.h"
#include "ctkEventHandler.h"
#include "ctkPluginContext.h"
#include "ctkPluginFrameworkLauncher.h"

#include <QMutex>
#include <QTest>

// Starts the plug-in framework's event admin and checks what a subscriber receives from the
// controller's requests. The handler is registered as a service for one topic and turns each event
// into a "topic|title|author|content" string, which the test later compares with the requests it
// made. The framework has to be started before its context is fetched, and the handler registered
// before the first request that is expected to arrive. Events and reads share one list under a
// mutex, because delivery may come from another thread.
class RecordingHandler : public QObject, public ctkEventHandler
{
    Q_OBJECT
    Q_INTERFACES(ctkEventHandler)
public:
    void handleEvent(const ctkEvent& event) override
    {
        QMutexLocker lock(&mutex);
        events << QString("%1|%2|%3|%4")
                      .arg(event.getTopic(), event.getProperty("title").toString(),
                           event.getProperty("author").toString(), event.getProperty("content").toString());
    }
    QStringList seen()
    {
        QMutexLocker lock(&mutex);
        return events;
    }

private:
    QMutex mutex;
    QStringList events;
};

class TestLmControllerEvents : public QObject
{
    Q_OBJECT
private slots:
    void postsThroughEventAdmin()
    {
        ctkPluginFrameworkLauncher::addSearchPath(LmTestPaths::pluginDir());
        QVERIFY(ctkPluginFrameworkLauncher::start("org.commontk.eventadmin"));
        ctkPluginContext* ctx = ctkPluginFrameworkLauncher::getPluginContext();
        QVERIFY(ctx);

        RecordingHandler handler;
        ctkDictionary props;
        props.insert(ctkEventConstants::EVENT_TOPIC, "org/vantrel/lmmaincontroller");
        ctx->registerService("org.commontk.service.event.EventHandler", &handler, props);

        LmMainController c;
        QVERIFY(!c.requestDocumentSave()); // no context yet: dropped
        c.setContext(ctx);
        QCOMPARE(c.getContext(), ctx);
        QVERIFY(c.hasEventPoster());
        QVERIFY(c.requestDocumentSave());
        QVERIFY(c.requestDocumentSaveAs());
        QVERIFY(c.postControllerEvent("pasteText", "hello"));
        // Delivery may happen after the post call has returned, so the count is polled before the
        // contents are compared.
        QTRY_COMPARE(handler.seen().size(), 3);
        QCOMPARE(handler.seen(), (QStringList{"org/vantrel/lmmaincontroller|documentSave|LmMainController|",
                                              "org/vantrel/lmmaincontroller|documentSaveAs|LmMainController|",
                                              "org/vantrel/lmmaincontroller|pasteText|LmMainController|hello"}));

        // An injected poster takes precedence over the event admin.
        int injected = 0;
        c.setEventPoster([&injected](const QString&, const QVariantMap&) {
            ++injected;
            return true;
        });
        QVERIFY(c.requestLocalDocumentSave());
        QCOMPARE(injected, 1);
        // Leaves time for an event to arrive by the old route. Without the wait, the count of 3
        // could hold merely because nothing had been delivered yet.
        QTest::qWait(50);
        QCOMPARE(handler.seen().size(), 3);
        ctkPluginFrameworkLauncher::stop();
    }
};

QTEST_MAIN(TestLmControllerEvents)
#include "tst_lmcontrollerevents.moc"
