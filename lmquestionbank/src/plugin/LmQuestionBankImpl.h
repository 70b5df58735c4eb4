#ifndef LMQUESTIONBANKIMPL_H
#define LMQUESTIONBANKIMPL_H

#include "LmPluginKit.h"
#include "LmQuestionBankWidget.h"
#include "LmToolTypes.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVector>

class LmCoreGraphicsScene;
class LmQuestionBankCore;
class QDomDocument;
class QDomElement;
class QGraphicsItem;
class QWidget;

// The question bank plug-in: the tools "Question Bank" and "Resource" (the
// teaching board's tools panel, types 28 and 29; the preparation toolbar).
// The resource library downloads the files the teacher picks and hands them
// to the board as cards, pictures and web media. The question bank's chosen
// question becomes a question item on the current page: the first one of an opening centred on the page, each
// further one 30 lower and further right. It needs the cloud's address
// ("domain") and a cloud sign-in (the application property "token"); after
// a sign-in started for the question bank, the login result reopens it.
class LmQuestionBankImpl : public QObject, public LmCoreInterface, public ctkEventHandler
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface ctkEventHandler)
public:
    static constexpr int kQuestionToolType = LmToolType::QuestionBank;
    static constexpr int kResourceToolType = LmToolType::ResourceLibrary;
    static constexpr int kOffsetStep = 30;

    explicit LmQuestionBankImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmQuestionBankImpl() override;

    static QStringList pluginEventTopics();

    void addScene(LmCoreGraphicsScene* scene) override;
    void removeScene(LmCoreGraphicsScene* scene) override;
    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;
    void handleEvent(const ctkEvent& event) override;

    LmQuestionBankCore* coreOf(LmCoreGraphicsScene* scene) const { return m_cores.value(scene); }
    int coreCount() const { return m_cores.size(); }
    QWidget* questionButton() const { return m_questionButton; }
    QWidget* resourceButton() const { return m_resourceButton; }
    LmQuestionBankWidget* lastDialog() const { return m_dialog; }
    QWidget* lastResourceDialog() const { return m_resourceDialog; }
    int insertOffset() const { return m_offset; }

public slots:
    void slotShowQuestionUI();
    void slotShowResUI();
    void slotPasteItem(QDomDocument& doc, QDomElement& ele, QList<QGraphicsItem*>& items);
    void insertQuestionItem(QVector<QImage> pictures);

private:
    // The checks before a cloud window opens: network, cloud address and
    // sign-in (one more check at most after a sign-in); then open().
    void openCloudWindow(bool question);

    ctkPluginContext* m_context = nullptr;
    QHash<LmCoreGraphicsScene*, LmQuestionBankCore*> m_cores;
    int m_offset = 0;
    QPointF m_firstCentre;
    QPointer<QWidget> m_questionButton;
    QPointer<QWidget> m_resourceButton;
    QPointer<LmQuestionBankWidget> m_dialog;
    QPointer<QWidget> m_resourceDialog;
};

#endif // LMQUESTIONBANKIMPL_H
