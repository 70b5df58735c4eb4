// The question bank's tools per scenario: the teaching board builds them
// once its window exists (before that the plug-in answers false and builds
// nothing), the start window's scenario builds nothing.

#include "LmQuestionBankImpl.h"

#include "LmMainController.h"

#include <QtTest>

class tst_QuestionTools : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase() { delete LmMainController::getInstance(); }

    void scenarios_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::newRow("classing") << int(LmScenarioClassing);
        QTest::newRow("tab") << int(LmScenarioTab);
    }

    void scenarios()
    {
        QFETCH(int, scenario);
        delete LmMainController::getInstance();
        LmMainController* c = LmMainController::getInstance();
        c->setScenarioType(scenario);
        LmQuestionBankImpl impl(nullptr);
        QCOMPARE(impl.initInterface(), scenario == LmScenarioTab);
        QVERIFY(!impl.questionButton());
        c->initUI();
        QVERIFY(impl.initInterface());
        QCOMPARE(impl.questionButton() != nullptr, scenario == LmScenarioClassing);
        QCOMPARE(impl.resourceButton() != nullptr, scenario == LmScenarioClassing);
    }
};

QTEST_MAIN(tst_QuestionTools)
#include "tst_questiontools.moc"
