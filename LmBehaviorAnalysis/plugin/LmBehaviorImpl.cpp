#include "LmBehaviorImpl.h"

#include "AnswerOrSelection.h"
#include "LmAiObject.h"
#include "LmBehaviorDataManager.h"
#include "LmBehaviorLog.h"
#include "LmBehaviorTipWgt.h"
#include "LmCheckWorkListWgt.h"
#include "LmCheckWorkNumWgt.h"
#include "LmEvaluationWgt.h"
#include "LmHandleCameraImageController.h"
#include "LmStandardClassWgt.h"

#include <LmBoardTool.h>
#include <LmMainController.h>
#include <LmMainWidget.h>
#include <LmToolButtonKit.h>

namespace {

const char* const kTranslationPrefix = ":/trans/LmBehaviorAnalysis_";

QString boxAddress()
{
    return LmMainController::getInstance()
        ->getSettingsValue(QStringLiteral("ai"), QStringLiteral("url"), QString())
        .toString();
}

// Closes a tool window (which deletes it) and forgets it.
template <typename W>
void closeAndForget(QPointer<W>& window)
{
    QPointer<W> w = window;
    window = nullptr;
    if (w)
        w->close();
}

} // namespace

LmBehaviorImpl::LmBehaviorImpl(ctkPluginContext* context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    lmRegisterAiImageInfo();
}

LmBehaviorImpl::~LmBehaviorImpl()
{
    delete m_ai.data();
    delete m_rushAnswer.data();
    delete m_randomPick.data();
    delete m_standardClass.data();
    delete m_evaluation.data();
    delete m_checkWorkNum.data();
    delete m_checkWorkList.data();
}

void LmBehaviorImpl::addScene(LmCoreGraphicsScene* scene)
{
    m_scene = scene;
}

void LmBehaviorImpl::setCurrentScene(LmCoreGraphicsScene* scene)
{
    m_scene = scene;
}

bool LmBehaviorImpl::initInterface()
{
    LmMainController* c = LmMainController::getInstance();
    if (c->getScenarioType() != LmScenarioClassing)
        return true;
    LmMainWidget* main = c->mainWidget();
    if (!main) {
        qCWarning(lmBehaviorLog) << "LmBehaviorImpl: no teaching window; no behaviour buttons";
        return true;
    }
    if (!m_buttons.isEmpty())
        return true;
    m_addressMissing = QStringLiteral("%1,\n%2").arg(tr("ID_SET_IP"), tr("ID_USE"));
    m_boxUnreachable = QStringLiteral("%1,\n%2").arg(tr("ID_Check_IP"), tr("ID_USE"));
    struct Tool
    {
        const char* name;
        const char* text;
        const char* icon;
        int type;
    };
    static const Tool tools[] = {
        {"rushAnswerButton", QT_TR_NOOP("ID_Rush_to_Answer"), "ID_Tool_Rush_Answer", RushAnswerType},
        {"randomPickButton", QT_TR_NOOP("ID_Random_Selection"), "ID_Tool_Random_Selection", RandomPickType},
        {"standardClassButton", QT_TR_NOOP("ID_Standard_Class"), "ID_Tool_Class", StandardClassType},
        {"evaluationButton", QT_TR_NOOP("ID_Evaluation_List"), "ID_Tool_Evaluate", EvaluationType},
        {"checkWorkButton", QT_TR_NOOP("ID_CheckWork"), "ID_Tool_CheckWork", AttendanceType},
    };
    const LmToolPlace panel = LmToolPlace::popupPanel(main->getBoardTool());
    for (const Tool& tool : tools) {
        // The pictures are "<prefix>_p.svg" and "<prefix>_p_pressed.svg".
        const QString icon = QStringLiteral(":/behavior/res/imgs/") + QLatin1String(tool.icon) + QStringLiteral("_p");
        const int type = tool.type;
        m_buttons.append(
            lmAddToolButton(panel,
                            LmToolButtonSpec(
                                QLatin1String(tool.name), [text = tool.text] { return tr(text); }, icon, type),
                            this, [this, type] { openTool(type); }));
    }
    return true;
}

void LmBehaviorImpl::installTranslator(const QString& language)
{
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslationPrefix) + language);
}

void LmBehaviorImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(QLatin1String(kTranslationPrefix) + first,
                                                      QLatin1String(kTranslationPrefix) + second);
}

void LmBehaviorImpl::setAiObjectFactory(AiObjectFactory factory)
{
    m_aiFactory = std::move(factory);
}

void LmBehaviorImpl::setCountControllerFactory(CountControllerFactory factory)
{
    m_countFactory = std::move(factory);
}

QList<LmToolAction*> LmBehaviorImpl::buttons() const
{
    QList<LmToolAction*> list;
    for (const auto& b : m_buttons)
        list.append(b.data());
    return list;
}

AnswerOrSelection* LmBehaviorImpl::answerPanel() const
{
    return m_rushAnswer.data();
}

AnswerOrSelection* LmBehaviorImpl::randomPickPanel() const
{
    return m_randomPick.data();
}

void LmBehaviorImpl::openTool(int type)
{
    if (type == AttendanceType)
        openAttendance();
    else
        clickBoxTool(type);
}

void LmBehaviorImpl::clickBoxTool(int type)
{
    if (m_firstUse) {
        // Pictures of an earlier lesson are not this class's; the store
        // deletes only below a usable data folder.
        m_firstUse = false;
        LmBehaviorDataManager::instance()->removeBehaviorDir();
    }
    if (boxAddress().isEmpty()) {
        showSetIpTip(m_addressMissing);
        return;
    }
    if (!clientReady(m_boxUnreachable))
        return;
    switch (type) {
    case RushAnswerType: openRushAnswer(); break;
    case RandomPickType: openRandomSelection(); break;
    case StandardClassType: openStandardClass(); break;
    case EvaluationType: openEvaluationList(); break;
    default: break;
    }
}

// A new client opens the tool at once; an existing one only when its last
// registration with the box was accepted.
bool LmBehaviorImpl::clientReady(const QString& unreachableMessage)
{
    if (!m_ai) {
        createAiObject();
        return true;
    }
    if (m_ai->isRegistered())
        return true;
    showSetIpTip(unreachableMessage);
    return false;
}

void LmBehaviorImpl::createAiObject()
{
    m_ai = m_aiFactory ? m_aiFactory() : new LmAiObject(nullptr);
    connect(m_ai, &LmAiObject::sigRecvCurImgData, this, &LmBehaviorImpl::slotRecvAiData);
    connect(m_ai, &LmAiObject::sigSelectUserImgData, this, &LmBehaviorImpl::slotRecvSelectUserData);
    connect(m_ai, &LmAiObject::sigRecvCheckWorkUserData, this, &LmBehaviorImpl::slotRecvCheckWorkUserData);
}

void LmBehaviorImpl::showSetIpTip(const QString& message)
{
    QWidget* main = LmMainController::getInstance()->mainWidget();
    auto* prompt = new LmBehaviorTipWgt(main);
    connect(prompt, &LmBehaviorTipWgt::sigSetting, this, [] {
        auto* dialog = new LmSetIPWgt(LmMainController::getInstance()->mainWidget());
        dialog->showWgt();
    });
    prompt->setTipText(message);
    prompt->showWgt();
    m_prompt = prompt;
}

bool LmBehaviorImpl::boxToolOpen() const
{
    return m_rushAnswer || m_randomPick || m_standardClass || m_evaluation;
}

void LmBehaviorImpl::openRushAnswer()
{
    if (boxToolOpen())
        return;
    m_rushAnswer = new AnswerOrSelection(nullptr, true);
    connect(m_rushAnswer, &AnswerOrSelection::sigClose, this, [this] { closeAndForget(m_rushAnswer); });
    m_rushAnswer->showPanel();
}

void LmBehaviorImpl::openRandomSelection()
{
    if (boxToolOpen())
        return;
    m_randomPick = new AnswerOrSelection(nullptr, false);
    connect(m_randomPick, &AnswerOrSelection::sigClose, this, [this] { closeAndForget(m_randomPick); });
    connect(m_randomPick, &AnswerOrSelection::sigGetSelectData, this, [this](int num) {
        if (m_ai)
            m_ai->getSelectionUrl(num);
    });
    m_randomPick->showPanel();
}

void LmBehaviorImpl::openStandardClass()
{
    if (boxToolOpen())
        return;
    m_standardClass = new LmStandardClassWgt(nullptr);
    connect(m_standardClass, &LmStandardClassWgt::sigClose, this, [this] { closeAndForget(m_standardClass); });
    m_standardClass->showStandardClass();
}

void LmBehaviorImpl::openEvaluationList()
{
    if (boxToolOpen())
        return;
    m_evaluation = new LmEvaluationWgt(nullptr);
    connect(m_evaluation, &LmEvaluationWgt::sigClose, this, [this] { closeAndForget(m_evaluation); });
    m_evaluation->showEvaluationList();
}

void LmBehaviorImpl::openAttendance()
{
    if (boxAddress().isEmpty()) {
        if (m_checkWorkNum)
            return;
        m_checkWorkNum = new LmCheckWorkNumWgt(nullptr);
        connect(m_checkWorkNum, &LmCheckWorkNumWgt::sigClose, this, [this] { closeAndForget(m_checkWorkNum); });
        if (m_countFactory)
            m_checkWorkNum->initThread(m_countFactory());
        else
            m_checkWorkNum->initThread();
        m_checkWorkNum->show();
        return;
    }
    if (!clientReady(m_boxUnreachable))
        return;
    openAttendanceList();
}

void LmBehaviorImpl::openAttendanceList()
{
    if (m_checkWorkList)
        return;
    m_checkWorkList = new LmCheckWorkListWgt(nullptr);
    m_checkWorkList->initThread();
    m_checkWorkList->show();
    if (m_ai)
        m_ai->checkWorkAttendBegin();
    connect(m_checkWorkList, &LmCheckWorkListWgt::sigClose, this, [this] {
        if (m_ai)
            m_ai->checkWorkAttendEnd();
        closeAndForget(m_checkWorkList);
    });
}

void LmBehaviorImpl::slotRecvAiData(const QMap<qint64, AiImageInfo>& curImgMap)
{
    if (m_rushAnswer)
        m_rushAnswer->recvUserData(curImgMap);
    if (m_standardClass)
        m_standardClass->recvAiData(curImgMap);
}

void LmBehaviorImpl::slotRecvSelectUserData(const QMap<qint64, AiImageInfo>& curImgMap)
{
    if (m_randomPick)
        m_randomPick->recvUserData(curImgMap);
}

void LmBehaviorImpl::slotRecvCheckWorkUserData(const QMap<qint64, AiImageInfo>& curImgMap)
{
    if (!m_checkWorkList)
        return;
    for (auto it = curImgMap.cbegin(); it != curImgMap.cend(); ++it) {
        AiImageInfo record = it.value();
        record.imageName = record.userId;
        m_checkWorkList->addUserInfo(it.key(), record);
    }
}
