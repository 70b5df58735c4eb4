// The clock's button sits in the teaching board's tools panel, follows a
// language switch, and puts the time on the page through the controller's
// paste request; outside the teaching board the plug-in offers nothing.
#include "LmClockImpl.h"
#include "LmTestEventBus.h"

#include "LmBoardTool.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmToolAction.h"

#include <QtTest>

// The cases share one event bus context, one controller and one LmClockImpl, and QtTest runs them
// in the order they are declared. The button made in the teaching board row is the one the
// language and click cases use, so that case has to stay before them.
class tst_ClockPlugin : public QObject
{
    Q_OBJECT

    QTemporaryDir m_storage;
    ctkPluginContext* m_context = nullptr;
    LmMainController* c = nullptr;
    LmClockImpl* m_impl = nullptr;

private slots:
    void initTestCase()
    {
        m_context = lmStartEventBus(m_storage.path());
        QVERIFY(m_context);
        c = LmMainController::getInstance();
        c->setContext(m_context);
        m_impl = new LmClockImpl(m_context);
        m_impl->installTranslator(QStringLiteral("CN"));
    }

    void cleanupTestCase()
    {
        // Neither object has an owner of its own here, so the test deletes both.
        delete m_impl;
        delete LmMainController::getInstance();
    }

    void buttonOnlyOnTheTeachingBoard_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<bool>("offered");
        // This row has to come first: button() keeps returning the button once the teaching board
        // row has made it, and the null check here would then fail.
        QTest::newRow("preparation window") << int(LmScenarioPrepare) << false;
        QTest::newRow("teaching board") << int(LmScenarioClassing) << true;
    }

    void buttonOnlyOnTheTeachingBoard()
    {
        QFETCH(int, scenario);
        QFETCH(bool, offered);
        c->setScenarioType(scenario);
        // initInterface() also returns false when there is no main widget, so the window must
        // exist before it is called.
        if (scenario == LmScenarioClassing && !c->mainWidget())
            c->initUI(); // the teaching window, as the shell makes it
        QCOMPARE(m_impl->initInterface(), offered);
        QCOMPARE(m_impl->button() != nullptr, offered);
        if (offered) {
            QVERIFY(c->mainWidget()->getBoardTool()->popupWidgets().contains(m_impl->button()));
            QCOMPARE(m_impl->button()->text(), QStringLiteral("时钟"));
        }
    }

    void textFollowsTheLanguage()
    {
        QVERIFY(m_impl->button());
        // The button was given its text as a function, so it can ask for the text again without a
        // second initInterface().
        m_impl->updateTranslator(QStringLiteral("CN"), QStringLiteral("EN"));
        QCOMPARE(m_impl->button()->text(), QStringLiteral("Clock"));
        m_impl->updateTranslator(QStringLiteral("EN"), QStringLiteral("CN"));
        QCOMPARE(m_impl->button()->text(), QStringLiteral("时钟"));
    }

    void clickPutsTheTimeOnThePage()
    {
        LmTestEventRecorder recorder;
        // Listening starts before the click so that the paste request cannot be missed.
        ctkServiceRegistration listening = recorder.listen(m_context, QLatin1String(LmBus::Topic::Controller));
        // A fixed clock makes the text predictable: 9:05 formatted as HH:mm gives "09:05", with
        // the leading zero.
        m_impl->setClock([] { return QTime(9, 5); });
        m_impl->button()->click();
        QTRY_COMPARE(recorder.count(), 1);
        const ctkEvent event = recorder.events().first();
        QCOMPARE(event.getProperty(LmBus::Key::Title).toString(), QLatin1String(LmBus::Title::PasteText));
        QCOMPARE(event.getProperty(LmBus::Key::Content).toString(), QStringLiteral("09:05"));
        listening.unregister();
    }
};

QTEST_MAIN(tst_ClockPlugin)
#include "tst_clockplugin.moc"
