// checkScenario finds a process that holds a scenario's identity through the
// single-instance peer of the main program.
#include "LmMainController.h"
#include "qtlocalpeer.h"

#include <QTest>

class TestLmScenarioPeer : public QObject
{
    Q_OBJECT
private slots:
    void peerOfTheScenarioIsSeen_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::newRow("prepare") << int(LmScenarioPrepare);
        QTest::newRow("classing") << int(LmScenarioClassing);
        QTest::newRow("tab") << int(LmScenarioTab);
    }
    void peerOfTheScenarioIsSeen()
    {
        QFETCH(int, scenario);
        LmMainController c;
        QVERIFY(!c.checkScenario(scenario));
        {
            QtLocalPeer peer(nullptr, LmMainController::scenarioAppId(scenario));
            QCOMPARE(peer.socketName(), LmMainController::scenarioServerName(scenario));
            QVERIFY(!peer.isClient()); // claims the identity
            QVERIFY(c.checkScenario(scenario));
            for (int other = 0; other < 3; ++other)
                if (other != scenario)
                    QVERIFY(!c.checkScenario(other));
            // The probe leaves the peer working for real messages.
            QtLocalPeer second(nullptr, LmMainController::scenarioAppId(scenario));
            QVERIFY(second.isClient());
        }
        QVERIFY(!c.checkScenario(scenario));
    }
};

QTEST_MAIN(TestLmScenarioPeer)
#include "tst_lmscenariopeer.moc"
