#ifndef LMQUESTIONBANKIMPL_H
#define LMQUESTIONBANKIMPL_H

#include "LmPluginKit.h"
#include "LmQuestionBankWidget.h"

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

// The question bank plug-in: the tool "Question Bank" (the teaching
// board's tools panel, type 28; the preparation toolbar) opens the cloud's
// question bank, whose chosen question becomes a question item on the
// current page: the first one of an opening centred on the page, each
// further one 30 lower and further right. It needs the cloud's address
// ("domain") and a cloud sign-in (the application property "token"); after
// a sign-in started for it, the login result reopens the question bank.
class LmQuestionBankImpl : public QObject, public LmCoreInterface, public ctkEventHandler
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface ctkEventHandler)
public:
    static constexpr int kQuestionToolType = 28;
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
    LmQuestionBankWidget* lastDialog() const { return m_dialog; }
    int insertOffset() const { return m_offset; }

public slots:
    void slotShowQuestionUI();
    void slotPasteItem(QDomDocument& doc, QDomElement& ele, QList<QGraphicsItem*>& items);
    void insertQuestionItem(QVector<QImage> pictures);

private:
    ctkPluginContext* m_context = nullptr;
    QHash<LmCoreGraphicsScene*, LmQuestionBankCore*> m_cores;
    int m_offset = 0;
    QPointF m_firstCentre;
    QPointer<QWidget> m_questionButton;
    QPointer<LmQuestionBankWidget> m_dialog;
};

#endif // LMQUESTIONBANKIMPL_H
