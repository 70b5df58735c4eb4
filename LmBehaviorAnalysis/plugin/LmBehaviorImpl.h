#pragma once

#include "AiImageInfo.h"
#include "AnswerOrSelection.h"
#include "LmAiObject.h"
#include "LmBehaviorTipWgt.h"
#include "LmCheckWorkListWgt.h"
#include "LmCheckWorkNumWgt.h"
#include "LmEvaluationWgt.h"
#include "LmPluginKit.h"
#include "LmStandardClassWgt.h"
#include "LmToolTypes.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

class LmHandleCameraImageController;
class LmToolAction;

// The behaviour-analysis plug-in of the teaching board: five buttons in the
// tools panel (rush answer, random pick, behaviour recognition, evaluation
// list, attendance), the link to the classroom's AI camera box (made on the
// first tool click that finds a box address) and the tool windows it feeds.
// The four box tools exclude each other; attendance runs beside them, with
// the box or, without a box address, by counting faces with a PC camera.
class LmBehaviorImpl : public QObject, public LmCoreInterface
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)
public:
    enum ToolType {
        RushAnswerType = LmToolType::RushAnswer,
        RandomPickType = LmToolType::RandomPick,
        StandardClassType = LmToolType::StandardClass,
        EvaluationType = LmToolType::Evaluation,
        AttendanceType = LmToolType::Attendance,
    };

    using AiObjectFactory = std::function<LmAiObject*()>;
    using CountControllerFactory = std::function<LmHandleCameraImageController*()>;

    explicit LmBehaviorImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmBehaviorImpl() override;

    void addScene(LmCoreGraphicsScene* scene) override;
    void setCurrentScene(LmCoreGraphicsScene* scene) override;
    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;

    // The click of a tool button, by its "type".
    void openTool(int type);

    // How the box client and the face-count controller are made (tests
    // give loopback adapters and fake cameras); null restores the default.
    void setAiObjectFactory(AiObjectFactory factory);
    void setCountControllerFactory(CountControllerFactory factory);

    QList<LmToolAction*> buttons() const;
    LmAiObject* aiObject() const { return m_ai.data(); }
    AnswerOrSelection* answerPanel() const;
    AnswerOrSelection* randomPickPanel() const;
    LmStandardClassWgt* standardClassPanel() const { return m_standardClass.data(); }
    LmEvaluationWgt* evaluationPanel() const { return m_evaluation.data(); }
    LmCheckWorkNumWgt* checkWorkNumPanel() const { return m_checkWorkNum.data(); }
    LmCheckWorkListWgt* checkWorkListPanel() const { return m_checkWorkList.data(); }
    // The last address prompt shown, while it is open.
    LmBehaviorTipWgt* addressPrompt() const { return m_prompt.data(); }

public slots:
    void slotRecvAiData(const QMap<qint64, AiImageInfo>& curImgMap);
    void slotRecvSelectUserData(const QMap<qint64, AiImageInfo>& curImgMap);
    void slotRecvCheckWorkUserData(const QMap<qint64, AiImageInfo>& curImgMap);

private:
    void clickBoxTool(int type);
    bool clientReady(const QString& unreachableMessage);
    void createAiObject();
    void showSetIpTip(const QString& message);
    bool boxToolOpen() const;
    void openRushAnswer();
    void openRandomSelection();
    // The panel says at once how the link to the box stands and follows it:
    // connecting, not answering (and retrying), nothing once it answers.
    void followBoxLink(AnswerOrSelection* panel);
    void openStandardClass();
    void openEvaluationList();
    void openAttendance();
    void openAttendanceList();

    ctkPluginContext* m_context = nullptr;
    LmCoreGraphicsScene* m_scene = nullptr;
    bool m_firstUse = true;
    QString m_addressMissing;
    QString m_boxUnreachable;
    AiObjectFactory m_aiFactory;
    CountControllerFactory m_countFactory;
    QPointer<LmAiObject> m_ai;
    // The box client's last registration: none answered yet, accepted, or
    // refused with this problem.
    enum class BoxLink { Connecting, Linked, Refused } m_boxLink = BoxLink::Connecting;
    QString m_boxProblem;
    QPointer<AnswerOrSelection> m_rushAnswer;
    QPointer<AnswerOrSelection> m_randomPick;
    QPointer<LmStandardClassWgt> m_standardClass;
    QPointer<LmEvaluationWgt> m_evaluation;
    QPointer<LmCheckWorkNumWgt> m_checkWorkNum;
    QPointer<LmCheckWorkListWgt> m_checkWorkList;
    QPointer<LmBehaviorTipWgt> m_prompt;
    QList<QPointer<LmToolAction>> m_buttons;
};
