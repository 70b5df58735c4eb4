#ifndef LMMINDMAPIMPL_H
#define LMMINDMAPIMPL_H

#include "LmPluginKit.h"

#include <QMap>
#include <QObject>
#include <QPointer>

class LmCoreGraphicsScene;
class LmMindMapCore;
class LmMindSelectWidget;

// The mind-map plug-in: one diagram core per page, the "MindMap" entry of
// the class and preparation toolbars and the kind picker it opens. Picking
// a kind inserts a new diagram on the page shown and logs the use.
class LmMindMapImpl : public QObject, public LmCoreInterface
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)
public:
    explicit LmMindMapImpl(QObject* parent = nullptr);
    ~LmMindMapImpl() override;

    void addScene(LmCoreGraphicsScene* scene) override;
    void removeScene(LmCoreGraphicsScene* scene) override;
    void setCurrentScene(LmCoreGraphicsScene* scene) override;
    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;

    LmMindMapCore* core(LmCoreGraphicsScene* scene) const;
    LmMindMapCore* currentCore() const;
    LmMindSelectWidget* selectWidget() const;
    // Inserts a diagram of kind on the main view's page and logs code.
    void insertKind(int kind, int code);
    // Shows the kind picker at a place on the screen, kept inside the screen.
    void showPicker(QPoint at);

private:
    QMap<LmCoreGraphicsScene*, LmMindMapCore*> m_cores;
    LmMindMapCore* m_currentCore = nullptr;
    QPointer<LmCoreGraphicsScene> m_currentScene;
    QPointer<LmMindSelectWidget> m_selectWidget;
};

#endif // LMMINDMAPIMPL_H
