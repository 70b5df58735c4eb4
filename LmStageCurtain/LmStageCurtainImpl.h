#ifndef LMSTAGECURTAINIMPL_H
#define LMSTAGECURTAINIMPL_H

#include "LmPluginKit.h"
#include "LmToolTypes.h"

#include <QMap>
#include <QObject>
#include <QPointer>

class LmCoreGraphicsScene;
class LmGraphicsScene;
class LmStageCurtainItem;
class LmStageCurtainSelect;
class LmStageCurtaintCore;
class LmToolAction;

// The stage-curtain plug-in: the "幕布" button (tool type 21) in the
// preparation window's tools pop-up (group 1, order 10) and in the teaching
// board's tools panel. A click on a page without a curtain opens the choice
// pop-up; a pick covers the page, or its lower half, as one undo step. One
// core per page writes and reads the page's curtain.
class LmStageCurtainImpl : public QObject, public LmCoreInterface
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)
public:
    static constexpr int kToolType = LmToolType::StageCurtain;
    static constexpr int kToolsPopupGroup = 1;
    static constexpr int kToolsPopupOrder = 10;

    explicit LmStageCurtainImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmStageCurtainImpl() override;

    void addScene(LmCoreGraphicsScene* scene) override;
    void removeScene(LmCoreGraphicsScene* scene) override;
    void setCurrentScene(LmCoreGraphicsScene* scene) override;
    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;

    LmToolAction* toolButton() const;
    LmStageCurtaintCore* core(LmCoreGraphicsScene* scene) const;
    // The choice pop-up while it is open.
    LmStageCurtainSelect* popup() const;

public slots:
    void slotShowPopup();

private:
    // A new curtain over the main view's page, made its curtain and put on
    // the page as one undo step; half keeps only the lower half covered.
    void pickCurtain(bool half);
    LmStageCurtainItem* createCurtain();

    ctkPluginContext* m_context = nullptr;
    QPointer<LmToolAction> m_button;
    QMap<LmCoreGraphicsScene*, LmStageCurtaintCore*> m_cores;
    QPointer<LmStageCurtainSelect> m_popup;
};

#endif // LMSTAGECURTAINIMPL_H
