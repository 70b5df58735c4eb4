#include "LmBehaviorImpl.h"

#include "AnswerOrSelection.h"
#include "LmAiObject.h"
#include "LmBehaviorDataManager.h"
#include "LmBoardTool.h"
#include "LmEvaluationWgt.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmToolAction.h"

namespace {

const char* const kTranslationPrefix = ":/trans/lmBehavior_";
const char* const kToolIcons = ":/behavior/res/imgs/tools/";

} // namespace

LmBehaviorImpl::LmBehaviorImpl(ctkPluginContext* context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    lmRegisterAiImageInfo();
}

LmBehaviorImpl::~LmBehaviorImpl()
{
    delete m_answer.data();
    delete m_evaluation.data();
}

bool LmBehaviorImpl::initInterface()
{
    LmMainController* c = LmMainController::getInstance();
    LmMainWidget* main = c->mainWidget();
    if (c->getScenarioType() != LmScenarioClassing || !main)
        return false;
    if (m_rushButton)
        return true;
    auto makeButton = [main](const QString& name, const QString& text, const QString& icon, int type) {
        auto* button = new LmToolAction;
        button->setObjectName(name);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setText(text);
        button->setStypePre(QLatin1String(kToolIcons) + icon, true);
        button->setProperty("type", type);
        main->getBoardTool()->addPopupWidget(button);
        return button;
    };
    m_rushButton = makeButton(QStringLiteral("rushAnswerButton"), tr("ID_Tool_RushAnswer"), QStringLiteral("rush_answer"), kRushAnswerType);
    m_pickButton = makeButton(QStringLiteral("randomPickButton"), tr("ID_Tool_RandomSelect"), QStringLiteral("random_pick"), kRandomPickType);
    m_evaluationButton = makeButton(QStringLiteral("evaluationButton"), tr("ID_Tool_Evaluation"), QStringLiteral("evaluation"), kEvaluationType);
    connect(m_rushButton, &LmToolAction::clicked, this, [this] { openAnswerPanel(true); });
    connect(m_pickButton, &LmToolAction::clicked, this, [this] { openAnswerPanel(false); });
    connect(m_evaluationButton, &LmToolAction::clicked, this, [this] { openEvaluationList(); });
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

QList<LmToolAction*> LmBehaviorImpl::buttons() const
{
    return {m_rushButton.data(), m_pickButton.data(), m_evaluationButton.data()};
}

bool LmBehaviorImpl::anyPanelOpen() const
{
    return m_answer || m_evaluation;
}

void LmBehaviorImpl::openAnswerPanel(bool rushAnswer)
{
    LmMainController* c = LmMainController::getInstance();
    if (m_firstUse) {
        // Pictures of an earlier lesson are not this class's.
        m_firstUse = false;
        LmBehaviorDataManager::instance()->removeBehaviorDir();
    }
    if (c->getSettingsValue(QStringLiteral("ai"), QStringLiteral("url"), QString()).toString().trimmed().isEmpty()) {
        c->showToast(tr("ID_Set_Box_Address"));
        return;
    }
    if (!m_ai) {
        m_ai = new LmAiObject(this);
        connect(m_ai, &LmAiObject::sigRecvCurImgData, this, &LmBehaviorImpl::onLiveBatch);
        connect(m_ai, &LmAiObject::sigSelectUserImgData, this, &LmBehaviorImpl::onPickBatch);
    } else if (!m_ai->isRegistered()) {
        c->showToast(tr("ID_Box_Address_Wrong"));
        return;
    }
    if (anyPanelOpen())
        return;
    m_answer = new AnswerOrSelection(nullptr, rushAnswer);
    if (!rushAnswer)
        connect(m_answer, &AnswerOrSelection::sigGetSelectData, m_ai, &LmAiObject::getSelectionUrl);
    connect(m_answer, &AnswerOrSelection::sigClose, this, &LmBehaviorImpl::closeAnswerPanel);
    m_answer->showPanel();
}

void LmBehaviorImpl::openEvaluationList()
{
    if (anyPanelOpen())
        return;
    m_evaluation = new LmEvaluationWgt(nullptr);
    connect(m_evaluation, &LmEvaluationWgt::sigClose, this, &LmBehaviorImpl::closeEvaluationPanel);
    m_evaluation->showEvaluationList();
}

void LmBehaviorImpl::closeAnswerPanel()
{
    if (m_answer)
        m_answer->close();
    m_answer = nullptr;
}

void LmBehaviorImpl::closeEvaluationPanel()
{
    if (m_evaluation)
        m_evaluation->close();
    m_evaluation = nullptr;
}

void LmBehaviorImpl::onLiveBatch(const QMap<qint64, AiImageInfo>& batch)
{
    if (m_answer && m_answer->isRushAnswer())
        m_answer->recvUserData(batch);
}

void LmBehaviorImpl::onPickBatch(const QMap<qint64, AiImageInfo>& batch)
{
    if (m_answer && !m_answer->isRushAnswer())
        m_answer->recvUserData(batch);
}
