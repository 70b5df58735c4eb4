#pragma once

#include "AiImageInfo.h"
#include "AnswerOrSelection.h"
#include "LmAiObject.h"
#include "LmEvaluationWgt.h"
#include "LmPluginKit.h"
#include "LmToolAction.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

// The behaviour-analysis plug-in of the teaching board: the rush-answer,
// random-pick and class-evaluation buttons of the tools panel, the link to
// the classroom's AI camera box (made on first use) and the one panel of
// these tools that may be open at a time.
class LmBehaviorImpl : public QObject, public LmCoreInterface
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)
public:
    static constexpr int kRushAnswerType = 38;
    static constexpr int kRandomPickType = 39;
    static constexpr int kEvaluationType = 41;

    explicit LmBehaviorImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmBehaviorImpl() override;

    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;

    // The tool entries, as the buttons call them.
    void openAnswerPanel(bool rushAnswer);
    void openEvaluationList();

    AnswerOrSelection* answerPanel() const { return m_answer.data(); }
    LmEvaluationWgt* evaluationPanel() const { return m_evaluation.data(); }
    LmAiObject* aiObject() const { return m_ai.data(); }
    QList<LmToolAction*> buttons() const;

private:
    bool anyPanelOpen() const;
    void closeAnswerPanel();
    void closeEvaluationPanel();
    void onLiveBatch(const QMap<qint64, AiImageInfo>& batch);
    void onPickBatch(const QMap<qint64, AiImageInfo>& batch);

    ctkPluginContext* m_context = nullptr;
    bool m_firstUse = true;
    QPointer<LmAiObject> m_ai;
    QPointer<AnswerOrSelection> m_answer;
    QPointer<LmEvaluationWgt> m_evaluation;
    QPointer<LmToolAction> m_rushButton;
    QPointer<LmToolAction> m_pickButton;
    QPointer<LmToolAction> m_evaluationButton;
};
