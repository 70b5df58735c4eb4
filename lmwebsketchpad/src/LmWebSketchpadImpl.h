#ifndef LMWEBSKETCHPADIMPL_H
#define LMWEBSKETCHPADIMPL_H

#include "LmPluginKit.h"
#include "LmToolTypes.h"

#include <QDomDocument>
#include <QDomElement>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariantList>

class LmCoreGraphicsScene;
class LmGraphicsWebSketchpadItem;
class LmToolAction;
class LmWebSketchpad;
class LmWebSketchpadCore;
class QGraphicsItem;

// The web sketchpad plug-in: the button "Web Sketchpad" (tool type 37) in
// the teaching board's tools panel and the preparation window's tools
// pop-up (group 0, order 25). It checks the network, the cloud address and
// the sign-in, opens the list of the teacher's sketchpads and puts the one
// picked on the current page as one undo step.
class LmWebSketchpadImpl : public QObject, public LmCoreInterface, public ctkEventHandler
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface ctkEventHandler)
public:
    static constexpr int kToolType = LmToolType::WebSketchpad;
    static constexpr int kUsageCode = 101116001;

    explicit LmWebSketchpadImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmWebSketchpadImpl() override;
    static QStringList pluginEventTopics();

    void addScene(LmCoreGraphicsScene* scene) override;
    void removeScene(LmCoreGraphicsScene* scene) override;
    void setCurrentScene(LmCoreGraphicsScene* scene) override;
    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;
    void handleEvent(const ctkEvent& event) override;

    LmToolAction* toolButton() const;
    LmWebSketchpad* lastDialog() const;
    LmWebSketchpadCore* core(LmCoreGraphicsScene* scene) const;
    LmCoreGraphicsScene* currentScene() const;

public slots:
    void slotShowWebUI();
    void slotInsertSketchpad(const QVariantList& arguments);
    void slotPasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items);

private:
    ctkPluginContext* m_context = nullptr;
    QPointer<LmWebSketchpad> m_dialog;
    bool m_dialogMade = false;
    QMap<LmCoreGraphicsScene*, LmWebSketchpadCore*> m_cores;
    LmCoreGraphicsScene* m_current = nullptr;
    QPointer<LmToolAction> m_button;
};

#endif // LMWEBSKETCHPADIMPL_H
