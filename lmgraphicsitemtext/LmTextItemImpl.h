#ifndef LMTEXTITEMIMPL_H
#define LMTEXTITEMIMPL_H

#include "LmPluginKit.h"

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPoint>

class LmTextItemCore;

// The text tool plug-in: one text core per board page, the toolbar button
// and the text property page of the preparation window, and new text boxes
// for the controller's paste requests.
class LmTextItemImpl : public QObject, public LmCoreInterface, public ctkEventHandler
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface ctkEventHandler)
public:
    explicit LmTextItemImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmTextItemImpl() override;

    // The controller's paste requests; the activator registers the object
    // as their handler.
    static QStringList pluginEventTopics();

    void addScene(LmCoreGraphicsScene* scene) override;
    void removeScene(LmCoreGraphicsScene* scene) override;
    void setCurrentScene(LmCoreGraphicsScene* scene) override;
    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;

    void handleEvent(const ctkEvent& event) override;

    LmTextItemCore* currentCore() const;
    LmTextItemCore* coreOf(LmCoreGraphicsScene* scene) const { return m_cores.value(scene); }
    LmCoreGraphicsScene* currentScene() const { return m_currentScene; }
    void activateTool();
    void pasteFromEvent(const QString& title, const ctkEvent& event);
    // The global point at which the last paste placed its box.
    QPoint lastPastePoint() const { return m_lastPastePoint; }

private:
    ctkPluginContext* m_context = nullptr;
    QHash<LmCoreGraphicsScene*, LmTextItemCore*> m_cores;
    LmCoreGraphicsScene* m_currentScene = nullptr;
    bool m_pasted = false;
    QPoint m_lastPastePos;
    int m_pasteOffset = 0;
    QPoint m_lastPastePoint;
    QPixmap m_cursorPixmap;
};

#endif // LMTEXTITEMIMPL_H
