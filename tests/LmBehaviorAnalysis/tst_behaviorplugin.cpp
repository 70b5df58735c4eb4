// The behaviour plug-in on the teaching board: its five tools-panel
// buttons, the address prompt, the box client made on first use against a
// fake box on 127.0.0.1, the tool windows (one box tool at a time,
// attendance beside them), the box's batches reaching them, and closing.

#include <AnswerOrSelection.h>
#include <LmAiObject.h>
#include <LmBehaviorDataManager.h>
#include <LmBehaviorTipWgt.h>
#include <LmBoardTool.h>
#include <LmCameraSource.h>
#include <LmCheckWorkListWgt.h>
#include <LmCheckWorkNumWgt.h>
#include <LmEvaluationListTitle.h>
#include <LmEvaluationWgt.h>
#include <LmFaceDetector.h>
#include <LmFakeHttpServer.h>
#include <LmHandleCameraImageController.h>
#include <LmMainController.h>
#include <LmMainWidget.h>
#include <LmNetworkAdapters.h>
#include <LmSaveRecordWgt.h>
#include <LmStandardClassWgt.h>
#include <LmToolAction.h>
#include <plugin/LmBehaviorImpl.h>

#include <QLabel>
#include <QTcpServer>

#include <QtCore/QDir>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>

namespace {

constexpr int kPatience = 60000;
const QByteArray kFlush = "/server/v1/flush";

class LoopbackAdapter : public LmNetworkAdapterSource
{
public:
    bool query(QList<LmAdapterRecord>* records) const override
    {
        LmAdapterRecord r;
        r.name = QStringLiteral("eth0");
        r.description = QStringLiteral("Test Ethernet");
        r.kind = LmAdapterRecord::Ethernet;
        r.connected = true;
        r.ipv4 = QStringList{QStringLiteral("127.0.0.1")};
        *records = {r};
        return true;
    }
};

class NoCamera : public LmCameraSource
{
public:
    QList<LmCameraDevice> cameras() const override { return {}; }
    void open(const LmCameraDevice&) override {}
    void close() override {}
    bool isOpen() const override { return false; }
    void capture() override {}
};

LmFakeHttpServer::Route json(const QByteArray& body)
{
    LmFakeHttpServer::Route r;
    r.body = body;
    r.contentType = "application/json";
    return r;
}

bool settled(LmAiObject* client)
{
    return client->findChildren<QNetworkReply*>().isEmpty();
}

QImage face(Qt::GlobalColor colour)
{
    QImage image(40, 60, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

class TestBehaviorPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void noButtonsOutsideClass_data();
    void noButtonsOutsideClass();
    void buttons();
    void noAddressPromptsAndWipesOnce();
    void promptLeadsToAddressDialog();
    void firstClickOpensAtOnce();
    void unreachableBoxIsSaidAtOnce();
    void laterClicksFollowRegistration();
    void randomPickAsksTheBox();
    void behaviourBatches();
    void evaluationList();
    void attendanceWithoutBox();
    void attendanceWithBox();
    void attendanceUnreachable();

private:
    LmBehaviorImpl* makeImpl();
    void setAddress(const QString& address);
    LmToolAction* button(int type) const;
    LmBehaviorTipWgt* openPrompt() const;

    LmMainController* c = nullptr;
    LmBehaviorImpl* m_impl = nullptr;
    LmFakeHttpServer* m_box = nullptr;
};

void TestBehaviorPlugin::initTestCase()
{
    c = LmMainController::getInstance();
    c->setScenarioType(LmScenarioClassing);
    c->initUI();
    QVERIFY(c->mainWidget());
    lmRegisterAiImageInfo();
}

void TestBehaviorPlugin::init()
{
    m_box = new LmFakeHttpServer(this);
    QVERIFY(m_box->start());
    m_box->setRoute(kFlush, json("{\"code\":0}"));
    m_box->setDefaultRoute(json("{\"code\":0}"));
    m_impl = makeImpl();
}

void TestBehaviorPlugin::cleanup()
{
    delete m_impl;
    m_impl = nullptr;
    delete m_box;
    m_box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("LmBehaviorDialogFrame"))
            delete w;
}

void TestBehaviorPlugin::cleanupTestCase()
{
    delete LmMainController::getInstance();
}

LmBehaviorImpl* TestBehaviorPlugin::makeImpl()
{
    auto* impl = new LmBehaviorImpl(nullptr);
    impl->installTranslator(QStringLiteral("CN"));
    LmAiObject::Timing timing;
    timing.retryIntervalMs = 3600 * 1000; // fired by hand
    timing.requestTimeoutMs = kPatience;
    impl->setAiObjectFactory([timing] { return new LmAiObject(LoopbackAdapter(), timing); });
    impl->setCountControllerFactory([] {
        LmHandleCameraImageController::Options options;
        options.storeDefault = [](const QString&) {};
        return new LmHandleCameraImageController(new NoCamera, nullptr, options);
    });
    return impl;
}

void TestBehaviorPlugin::setAddress(const QString& address)
{
    c->setSettings("ai", "url", address);
}

LmToolAction* TestBehaviorPlugin::button(int type) const
{
    for (LmToolAction* b : m_impl->buttons())
        if (b->property("type").toInt() == type)
            return b;
    return nullptr;
}

LmBehaviorTipWgt* TestBehaviorPlugin::openPrompt() const
{
    LmBehaviorTipWgt* prompt = m_impl->addressPrompt();
    return prompt && prompt->isVisible() ? prompt : nullptr;
}

void TestBehaviorPlugin::noButtonsOutsideClass_data()
{
    QTest::addColumn<int>("scenario");
    QTest::newRow("preparation") << int(LmScenarioPrepare);
    QTest::newRow("tab") << int(LmScenarioTab);
}

void TestBehaviorPlugin::noButtonsOutsideClass()
{
    QFETCH(int, scenario);
    LmBoardTool* tools = c->mainWidget()->getBoardTool();
    const int before = tools->popupWidgets().size();
    c->setScenarioType(scenario);
    const bool done = m_impl->initInterface();
    c->setScenarioType(LmScenarioClassing);
    QVERIFY(done);
    QVERIFY(m_impl->buttons().isEmpty());
    QCOMPARE(tools->popupWidgets().size(), before);
}

void TestBehaviorPlugin::buttons()
{
    LmBoardTool* tools = c->mainWidget()->getBoardTool();
    const int before = tools->popupWidgets().size();
    QVERIFY(m_impl->initInterface());
    QVERIFY(m_impl->initInterface()); // once only
    QCOMPARE(tools->popupWidgets().size(), before + 5);
    QList<int> types;
    QStringList texts;
    for (LmToolAction* b : m_impl->buttons()) {
        QVERIFY(tools->popupWidgets().contains(b));
        QVERIFY(!b->icon().isNull());
        QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        types.append(b->property("type").toInt());
        texts.append(b->text());
    }
    QCOMPARE(types, (QList<int>{38, 39, 40, 41, 43}));
    QCOMPARE(texts, (QStringList{"抢答", "随机选人", "行为识别", "评价列表", "考勤"}));
}

void TestBehaviorPlugin::noAddressPromptsAndWipesOnce()
{
    QVERIFY(m_impl->initInterface());
    setAddress(QString());
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    const QString earlier = store->behaviorDir() + "/earlier.png";
    QVERIFY(face(Qt::red).save(earlier));
    button(38)->click();
    LmBehaviorTipWgt* prompt = openPrompt();
    QVERIFY(prompt);
    QCOMPARE(prompt->tipText(), QString("请输入智能行为分析盒的IP进行配置,\n配置完成后可使用行为分析功能"));
    QVERIFY(!m_impl->answerPanel());
    QVERIFY(!m_impl->aiObject());
    QVERIFY(!QFileInfo::exists(earlier));
    QTest::mouseClick(prompt->findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
    // Only the first click of the plug-in's life wipes.
    QCOMPARE(store->behaviorDir() + "/earlier.png", earlier); // made again
    QVERIFY(face(Qt::red).save(earlier));
    button(41)->click();
    QVERIFY(openPrompt());
    QVERIFY(!m_impl->evaluationPanel());
    QVERIFY(QFileInfo::exists(earlier));
    QFile::remove(earlier);
}

void TestBehaviorPlugin::promptLeadsToAddressDialog()
{
    QVERIFY(m_impl->initInterface());
    setAddress(QString());
    button(40)->click();
    LmBehaviorTipWgt* prompt = openPrompt();
    QVERIFY(prompt);
    QCOMPARE(prompt->parentWidget(), static_cast<QWidget*>(c->mainWidget()));
    QTest::mouseClick(prompt->findChild<QPushButton*>("btnOk"), Qt::LeftButton);
    QVERIFY(!prompt->isVisible());
    LmSetIPWgt* dialog = c->mainWidget()->findChild<LmSetIPWgt*>();
    QVERIFY(dialog && dialog->isVisible());
    dialog->edit()->setText(QStringLiteral("127.0.0.1"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    QCOMPARE(c->getSettingsValue("ai", "url", QString()).toString(), QString("127.0.0.1"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestBehaviorPlugin::firstClickOpensAtOnce()
{
    QVERIFY(m_impl->initInterface());
    setAddress(QStringLiteral("127.0.0.1:%1").arg(m_box->port()));
    button(38)->click();
    QVERIFY(m_impl->aiObject());
    QPointer<AnswerOrSelection> panel = m_impl->answerPanel();
    QVERIFY(panel && panel->isVisible());
    QVERIFY(panel->isRushAnswer());
    QVERIFY(!openPrompt());
    QTRY_COMPARE_WITH_TIMEOUT(m_box->requestCount(kFlush), 1, kPatience);
    // Another box tool is ignored while one is open, silently.
    for (int type : {39, 40, 41, 38}) {
        button(type)->click();
        QVERIFY(!m_impl->randomPickPanel());
        QVERIFY(!m_impl->standardClassPanel());
        QVERIFY(!m_impl->evaluationPanel());
        QCOMPARE(m_impl->answerPanel(), panel.data());
        QVERIFY(!openPrompt());
    }
    // Closing forgets the window.
    QTest::mouseClick(panel->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    QVERIFY(!m_impl->answerPanel());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!panel);
}

// The first rush answer against a box that does not answer: the panel says
// at once that it is connecting, and once the registration fails, that the
// box does not answer and how often it is tried again; never a blank panel.
void TestBehaviorPlugin::unreachableBoxIsSaidAtOnce()
{
    QVERIFY(m_impl->initInterface());
    quint16 port = 0;
    {
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        port = gone.serverPort();
    }
    const QString address = QStringLiteral("127.0.0.1:%1").arg(port);
    setAddress(address);
    button(38)->click();
    QPointer<AnswerOrSelection> panel = m_impl->answerPanel();
    QVERIFY(panel && panel->isVisible());
    QVERIFY2(panel->boxNotice().contains(QStringLiteral("正在连接")) && panel->boxNotice().contains(address),
             qPrintable(panel->boxNotice()));
    QVERIFY(panel->findChild<QLabel*>(QStringLiteral("lblBoxNotice"))->isVisibleTo(panel));
    QTRY_VERIFY_WITH_TIMEOUT(panel->boxNotice().contains(QStringLiteral("无应答")), kPatience);
    QVERIFY2(panel->boxNotice().contains(address) && panel->boxNotice().contains(QStringLiteral("3600")),
             qPrintable(panel->boxNotice()));
    // The box answers at last: the line goes.
    setAddress(QStringLiteral("127.0.0.1:%1").arg(m_box->port()));
    m_impl->aiObject()->updateUrl();
    QTRY_VERIFY_WITH_TIMEOUT(panel->boxNotice().isEmpty(), kPatience);
    QVERIFY(!panel->findChild<QLabel*>(QStringLiteral("lblBoxNotice"))->isVisibleTo(panel));
    QTest::mouseClick(panel->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
}

void TestBehaviorPlugin::laterClicksFollowRegistration()
{
    QVERIFY(m_impl->initInterface());
    setAddress(QStringLiteral("127.0.0.1:%1").arg(m_box->port()));
    button(41)->click();
    LmAiObject* client = m_impl->aiObject();
    QTRY_VERIFY_WITH_TIMEOUT(m_box->requestCount(kFlush) == 1 && settled(client), kPatience);
    QVERIFY(client->isRegistered());
    QTest::mouseClick(m_impl->evaluationPanel()->title()->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    QTest::mouseClick(m_impl->evaluationPanel()->findChild<LmSaveRecordWgt*>()->findChild<QPushButton*>("btnCancel"),
                      Qt::LeftButton);
    QVERIFY(!m_impl->evaluationPanel());
    // Registered: the next tool opens.
    button(40)->click();
    QPointer<LmStandardClassWgt> window = m_impl->standardClassPanel();
    QVERIFY(window && window->isVisible());
    emit window->sigClose();
    QVERIFY(!m_impl->standardClassPanel());
    // The box refuses the next registration: the tools prompt instead.
    m_box->setRoute(kFlush, json("{\"code\":1}"));
    client->updateUrl();
    QTRY_VERIFY_WITH_TIMEOUT(m_box->requestCount(kFlush) == 2 && settled(client), kPatience);
    QVERIFY(!client->isRegistered());
    button(39)->click();
    QVERIFY(!m_impl->randomPickPanel());
    LmBehaviorTipWgt* prompt = openPrompt();
    QVERIFY(prompt);
    QCOMPARE(prompt->tipText(), QString("智能行为分析盒的IP配置可能不正确,\n配置完成后可使用行为分析功能"));
    QCOMPARE(m_impl->aiObject(), client); // the same client
}

void TestBehaviorPlugin::randomPickAsksTheBox()
{
    QVERIFY(m_impl->initInterface());
    setAddress(QStringLiteral("127.0.0.1:%1").arg(m_box->port()));
    button(39)->click();
    AnswerOrSelection* panel = m_impl->randomPickPanel();
    QVERIFY(panel && !panel->isRushAnswer());
    emit panel->sigGetSelectData(3);
    QTRY_COMPARE_WITH_TIMEOUT(m_box->requestCount("/server/v1/active?command=random&randomsize=3"), 1, kPatience);
    // Random-pick answers reach the random-pick panel only.
    QTest::mouseClick(panel->findChild<QPushButton*>("btnStart"), Qt::LeftButton);
    emit m_impl->aiObject()->sigSelectUserImgData({{7, AiImageInfo{face(Qt::blue), "snap", "p7", QString()}}});
    QCOMPARE(panel->cards().first()->key(), qint64(7));
}

void TestBehaviorPlugin::behaviourBatches()
{
    QVERIFY(m_impl->initInterface());
    setAddress(QStringLiteral("127.0.0.1:%1").arg(m_box->port()));
    button(40)->click();
    LmStandardClassWgt* window = m_impl->standardClassPanel();
    QVERIFY(window);
    emit m_impl->aiObject()->sigRecvCurImgData({{8, AiImageInfo{face(Qt::green), "standup", "p8", QString()}},
                                                {9, AiImageInfo{face(Qt::green), "raisehand", "p9", QString()}}});
    QCOMPARE(window->tiles().size(), 1);
    QCOMPARE(window->tiles().first()->caption(), QString("起立"));
    // Snap answers are not behaviours.
    emit m_impl->aiObject()->sigSelectUserImgData({{10, AiImageInfo{face(Qt::green), "snap", "p10", QString()}}});
    QCOMPARE(window->tiles().size(), 1);
}

void TestBehaviorPlugin::evaluationList()
{
    QVERIFY(m_impl->initInterface());
    setAddress(QStringLiteral("127.0.0.1:%1").arg(m_box->port()));
    // A mark in the rush answer appears in the evaluation list.
    button(38)->click();
    AnswerOrSelection* panel = m_impl->answerPanel();
    QTest::mouseClick(panel->findChild<QPushButton*>("btnStart"), Qt::LeftButton);
    emit m_impl->aiObject()->sigRecvCurImgData({{5, AiImageInfo{face(Qt::darkCyan), "raisehand", "p1", QString()}}});
    QTest::mouseClick(panel->cards().first()->findChild<QPushButton*>("btnGood"), Qt::LeftButton);
    QTest::mouseClick(panel->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    button(41)->click();
    QPointer<LmEvaluationWgt> list = m_impl->evaluationPanel();
    QVERIFY(list && list->isVisible());
    QVERIFY(list->goodOrder().contains("p1"));
    QTest::mouseClick(list->title()->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    QTest::mouseClick(list->findChild<LmSaveRecordWgt*>()->findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
    QVERIFY(!m_impl->evaluationPanel());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!list);
}

void TestBehaviorPlugin::attendanceWithoutBox()
{
    QVERIFY(m_impl->initInterface());
    setAddress(QString());
    button(43)->click();
    QPointer<LmCheckWorkNumWgt> panel = m_impl->checkWorkNumPanel();
    QVERIFY(panel && panel->isVisible());
    QVERIFY(!m_impl->aiObject());
    QVERIFY(!openPrompt());
    QTRY_COMPARE_WITH_TIMEOUT(panel->noteLabel()->text(), QString("人脸计数不可用"), kPatience);
    // Once: another click changes nothing.
    button(43)->click();
    QCOMPARE(m_impl->checkWorkNumPanel(), panel.data());
    // Box tools are not blocked by it.
    emit panel->sigClose();
    QVERIFY(!m_impl->checkWorkNumPanel());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!panel);
    button(43)->click();
    QVERIFY(m_impl->checkWorkNumPanel());
}

void TestBehaviorPlugin::attendanceWithBox()
{
    QVERIFY(m_impl->initInterface());
    setAddress(QStringLiteral("127.0.0.1:%1").arg(m_box->port()));
    button(43)->click();
    QPointer<LmCheckWorkListWgt> list = m_impl->checkWorkListPanel();
    QVERIFY(list && list->isVisible());
    QVERIFY(!m_impl->checkWorkNumPanel());
    QTRY_COMPARE_WITH_TIMEOUT(m_box->requestCount("/server/v1/active?command=attend_begin"), 1, kPatience);
    // A box tool opens beside it.
    button(38)->click();
    QVERIFY(m_impl->answerPanel());

    // The box's attendance records, named by their ids.
    QMap<qint64, AiImageInfo> batch;
    batch.insert(12, AiImageInfo{face(Qt::red), "attend", "s2", QString()});
    batch.insert(11, AiImageInfo{face(Qt::blue), "attend", "s1", QString()});
    emit m_impl->aiObject()->sigRecvCheckWorkUserData(batch);
    QAbstractItemModel* model = list->listView()->model();
    QCOMPARE(model->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        const auto record = model->index(row, 0).data(LmCheckWorkListItemDelegate::kRecordRole).value<AiImageInfo>();
        QCOMPARE(record.imageName, record.userId);
        QCOMPARE(record.userId, QString("s%1").arg(row + 1));
    }
    QCOMPARE(list->countLabel()->text(), QString("考勤人数:2"));

    // Closing ends the box's attendance and forgets the list.
    emit list->sigClose();
    QVERIFY(!m_impl->checkWorkListPanel());
    QTRY_COMPARE_WITH_TIMEOUT(m_box->requestCount("/server/v1/active?command=attend_end"), 1, kPatience);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!list);
    // With the list closed, records are dropped.
    emit m_impl->aiObject()->sigRecvCheckWorkUserData(batch);
    QVERIFY(LmBehaviorDataManager::instance()->checkWorkUsers().isEmpty());
}

void TestBehaviorPlugin::attendanceUnreachable()
{
    QVERIFY(m_impl->initInterface());
    setAddress(QStringLiteral("127.0.0.1:%1").arg(m_box->port()));
    m_box->setRoute(kFlush, json("{\"code\":3}"));
    button(43)->click();
    QVERIFY(m_impl->checkWorkListPanel()); // a new client opens at once
    LmAiObject* client = m_impl->aiObject();
    QTRY_VERIFY_WITH_TIMEOUT(m_box->requestCount(kFlush) == 1 && settled(client), kPatience);
    QVERIFY(!client->isRegistered());
    emit m_impl->checkWorkListPanel()->sigClose();
    button(43)->click();
    QVERIFY(!m_impl->checkWorkListPanel());
    QVERIFY(openPrompt());
    QCOMPARE(openPrompt()->tipText(), QString("智能行为分析盒的IP配置可能不正确,\n配置完成后可使用行为分析功能"));
}

QTEST_MAIN(TestBehaviorPlugin)
#include "tst_behaviorplugin.moc"
