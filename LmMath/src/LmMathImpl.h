#ifndef LMMATHIMPL_H
#define LMMATHIMPL_H

#include "LmPluginKit.h"
#include "LmToolTypes.h"

#include <QColor>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QUuid>

class LmCoreGraphicsScene;
class LmMathCore;
class LmMathMainWidget;
class LmToolAction;

// The formula tool: the "MathFormula" button and the event
// "openMathDialog" open the formula dialog for a new formula, a formula
// item's edit button opens it on that item; one formula core per page, so
// that lessons holding formulas open, show, move, undo and save. A core's
// edit request is also relayed as sigEditMathMl.
class LmMathImpl : public QObject, public LmCoreInterface, public ctkEventHandler
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface ctkEventHandler)
public:
    static constexpr int kToolType = LmToolType::MathFormula;
    static constexpr int kToolsPopupGroup = 0;
    static constexpr int kToolsPopupOrder = 5;
    static constexpr int kUsageOpen = 114001;

    explicit LmMathImpl(ctkPluginContext* context = nullptr, QObject* parent = nullptr);
    static QStringList pluginEventTopics();
    ~LmMathImpl() override;

    void addScene(LmCoreGraphicsScene* scene) override;
    void removeScene(LmCoreGraphicsScene* scene) override;
    void setCurrentScene(LmCoreGraphicsScene* scene) override;
    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;
    void handleEvent(const ctkEvent& event) override;

    LmMathCore* core(LmCoreGraphicsScene* scene) const;
    // The core of the page the main view shows.
    LmMathCore* currentCore() const;

    LmToolAction* toolButton() const;
    // The formula dialog opened last while it is open.
    LmMathMainWidget* dialog() const;

public slots:
    // A new formula, placed on the page the main view shows at insertion.
    void showMathDialog();
    // The formula item uuid, replaced on insertion.
    void showEditDialog(const QUuid& uuid, const QString& mathMl, const QColor& mathColor);

signals:
    void sigEditMathMl(const QUuid& uuid, const QString& mathMl, const QColor& mathColor);

private:
    LmMathMainWidget* createDialog();
    void insertFormula(const QString& mathMl, const QString& planText, const QColor& color);
    void replaceFormula(const QUuid& uuid, const QString& mathMl, const QString& planText, const QColor& color);

    QPointer<LmToolAction> m_button;
    QPointer<LmMathMainWidget> m_dialog;
    QMap<LmCoreGraphicsScene*, LmMathCore*> m_cores;
    LmCoreGraphicsScene* m_currentScene = nullptr;
};

#endif // LMMATHIMPL_H
