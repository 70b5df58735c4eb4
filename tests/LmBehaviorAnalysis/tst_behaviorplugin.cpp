// The behaviour plug-in on the teaching board: its three tools-panel
// buttons, the camera-box address they need, one panel at a time, the box's
// batches reaching the open panel, and closing.

#include <AnswerOrSelection.h>
#include <LmAiObject.h>
#include <LmBehaviorDataManager.h>
#include <plugin/LmBehaviorImpl.h>
#include <LmBoardTool.h>
#include <LmEvaluationListTitle.h>
#include <LmEvaluationWgt.h>
#include <LmMainController.h>
#include <LmMainWidget.h>
#include <LmSaveRecordWgt.h>
#include <LmToolAction.h>

#include <QtTest/QtTest>
#include <QtWidgets/QPushButton>

class TestBehaviorPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void buttons();
    void noBoxAddress();
    void rushAnswerThroughTheButton();
    void evaluationThroughTheButton();

private:
    LmMainController* c = nullptr;
    LmBehaviorImpl* m_impl = nullptr;
};

void TestBehaviorPlugin::initTestCase()
{
    c = LmMainController::getInstance();
    c->setScenarioType(LmScenarioClassing);
    c->initUI();
    QVERIFY(c->mainWidget());
    m_impl = new LmBehaviorImpl(nullptr);
    m_impl->installTranslator(QStringLiteral("CN"));
}

void TestBehaviorPlugin::cleanupTestCase()
{
    delete m_impl;
    delete LmMainController::getInstance();
}

void TestBehaviorPlugin::buttons()
{
    LmBoardTool* tools = c->mainWidget()->getBoardTool();
    const int before = tools->popupWidgets().size();
    QVERIFY(m_impl->initInterface());
    QVERIFY(m_impl->initInterface()); // once only
    QCOMPARE(tools->popupWidgets().size(), before + 3);
    QList<int> types;
    QStringList texts;
    for (LmToolAction* b : m_impl->buttons()) {
        QVERIFY(tools->popupWidgets().contains(b));
        types.append(b->property("type").toInt());
        texts.append(b->text());
    }
    QCOMPARE(types, (QList<int>{38, 39, 41}));
    QCOMPARE(texts, (QStringList{"抢答", "随机选人", "班级评价"}));
}

void TestBehaviorPlugin::noBoxAddress()
{
    c->setSettings("ai", "url", QString());
    m_impl->buttons().at(0)->click();
    QVERIFY(!m_impl->answerPanel());
    QVERIFY(!m_impl->aiObject());
    QCOMPARE(c->lastToastText(), QStringLiteral("请先在设置中配置AI盒子地址"));
}

void TestBehaviorPlugin::rushAnswerThroughTheButton()
{
    c->setSettings("ai", "url", QStringLiteral("127.0.0.1:9"));
    m_impl->buttons().at(0)->click();
    QPointer<AnswerOrSelection> panel = m_impl->answerPanel();
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    QVERIFY(panel->isRushAnswer());
    QVERIFY(m_impl->aiObject());
    // One panel at a time.
    m_impl->buttons().at(2)->click();
    QVERIFY(!m_impl->evaluationPanel());

    // A live batch of the box reaches the running panel.
    QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("btnStart")), Qt::LeftButton);
    QMap<qint64, AiImageInfo> batch;
    QImage face(40, 60, QImage::Format_RGB32);
    face.fill(Qt::darkCyan);
    batch.insert(5, AiImageInfo{face, QStringLiteral("raisehand"), QStringLiteral("p1"), QString()});
    emit m_impl->aiObject()->sigRecvCurImgData(batch);
    QCOMPARE(panel->cards().first()->key(), qint64(5));
    QVERIFY(panel->cards().first()->isVisible());
    // A random-pick answer is not for the rush-answer panel.
    batch.clear();
    batch.insert(6, AiImageInfo{face, QStringLiteral("snap"), QStringLiteral("p2"), QString()});
    emit m_impl->aiObject()->sigSelectUserImgData(batch);
    QVERIFY(!panel->cards().at(1)->isVisible());
    QTest::mouseClick(panel->cards().first()->findChild<QPushButton*>(QStringLiteral("btnGood")), Qt::LeftButton);

    // Closing forgets the panel.
    QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
    QVERIFY(!m_impl->answerPanel());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!panel);
}

void TestBehaviorPlugin::evaluationThroughTheButton()
{
    m_impl->buttons().at(2)->click();
    QPointer<LmEvaluationWgt> panel = m_impl->evaluationPanel();
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    // The student marked in the rush answer is listed.
    QCOMPARE(panel->goodOrder(), QStringList{"p1"});
    m_impl->buttons().at(1)->click();
    QVERIFY(!m_impl->answerPanel());
    // Closing unsaved asks first; "close" in the question closes the panel.
    QTest::mouseClick(panel->title()->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
    auto* prompt = panel->findChild<LmSaveRecordWgt*>();
    QVERIFY(prompt);
    QTest::mouseClick(prompt->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    QVERIFY(!m_impl->evaluationPanel());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!panel);
}

QTEST_MAIN(TestBehaviorPlugin)
#include "tst_behaviorplugin.moc"
