#ifndef LMFUNCTIONIMPL_H
#define LMFUNCTIONIMPL_H

#include "LmCoreGraphicsScene.h"
#include "LmFunctionMainWidget.h"
#include "LmPluginKit.h"
#include "LmToolAction.h"
#include "LmToolTypes.h"

#include <QJsonArray>
#include <QMap>
#include <QObject>
#include <QPointer>

class LmCoreGraphicsScene;
class LmFunctionCore;
class LmFunctionMainWidget;
class LmGraphicsFuctionItem;
class LmToolAction;

// The function tool: the "Function" button and the event
// "openFunctionDialog" open the function dialog; its insert puts a new
// function graph, centred on the origin, onto the current page as one undo
// step. One function core per page.
class LmFunctionImpl : public QObject, public LmCoreInterface, public ctkEventHandler
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface ctkEventHandler)
public:
    static constexpr int kToolType = LmToolType::Function;
    static constexpr int kToolsPopupGroup = 0;
    static constexpr int kToolsPopupOrder = 6;
    static constexpr int kUsageOpen = 115001;

    explicit LmFunctionImpl(ctkPluginContext* context = nullptr, QObject* parent = nullptr);
    static QStringList pluginEventTopics();
    ~LmFunctionImpl() override;

    void addScene(LmCoreGraphicsScene* scene) override;
    void removeScene(LmCoreGraphicsScene* scene) override;
    void setCurrentScene(LmCoreGraphicsScene* scene) override;
    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;
    void handleEvent(const ctkEvent& event) override;

    LmFunctionCore* core(LmCoreGraphicsScene* scene) const;
    LmCoreGraphicsScene* currentScene() const { return m_currentScene; }
    LmToolAction* toolButton() const { return m_button; }
    // The dialog opened last, while it exists.
    LmFunctionMainWidget* dialog() const { return m_dialog; }

public slots:
    void showFunctionDialog();
    // A new graph on the current page; nothing for an empty list or without
    // a current page. Answers the item placed (null when none).
    LmGraphicsFuctionItem* insertFunction(const QString& minX, const QString& minY, const QString& maxX,
                                          const QString& maxY, const QJsonArray& arr);

signals:
    void sigDialogOpened(LmFunctionMainWidget* dialog);

private:
    QPointer<LmToolAction> m_button;
    QPointer<LmFunctionMainWidget> m_dialog;
    QMap<LmCoreGraphicsScene*, LmFunctionCore*> m_cores;
    QPointer<LmCoreGraphicsScene> m_currentScene;
};

#endif // LMFUNCTIONIMPL_H
