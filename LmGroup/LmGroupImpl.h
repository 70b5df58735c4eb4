#ifndef LMGROUPIMPL_H
#define LMGROUPIMPL_H

#include "LmPluginKit.h"

#include <QGraphicsItem>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class LmCoreGraphicsScene;
class LmGraphicsView;

Q_DECLARE_METATYPE(QList<QGraphicsItem*>)

// The grouping plug-in: groups and ungroups the selected items of the current
// page on request. Before it changes anything it asks the animation plug-in
// to clear the items' animations; the animation change and the grouping form
// one undo step. With no animation plug-in listening the grouping is done at
// once. A reply that does not come within the reply time-out is
// given up: the grouping is done without the animation step and the undo
// step is closed all the same. A reply that answers no open request is
// ignored.
class LmGroupImpl : public QObject, public LmCoreInterface, public ctkEventHandler
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface ctkEventHandler)
public:
    explicit LmGroupImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmGroupImpl() override;

    // The requests and the animation plug-in's replies; the activator
    // registers the object as their handler.
    static QStringList pluginEventTopics();

    void addScene(LmCoreGraphicsScene* scene) override;
    void setCurrentScene(LmCoreGraphicsScene* scene) override;
    bool initInterface() override;

    void handleEvent(const ctkEvent& event) override;

    LmCoreGraphicsScene* currentScene() const;
    void setReplyTimeout(int msec);
    int replyTimeout() const;
    bool hasPendingRequest() const;

    Q_INVOKABLE void group();
    Q_INVOKABLE void ungroup();
    Q_INVOKABLE void animationGroupDone(QList<QGraphicsItem*> lsToGroup);
    Q_INVOKABLE void animationUngroupDone(QList<QGraphicsItem*> lsToUnGroup);

signals:
    // A request ended: grouped/ungrouped (done) or given up with nothing to do.
    void sigRequestFinished(bool isGroup, bool timedOut);

private:
    void request(bool isGroup);
    void finish(bool timedOut);
    bool hasHandlerFor(const char* topic) const;
    QList<QGraphicsItem*> liveItems() const;

    struct Pending
    {
        bool active = false;
        bool isGroup = true;
        QList<QGraphicsItem*> items;
        QPointer<LmCoreGraphicsScene> scene;
        QPointer<LmGraphicsView> view;
    };

    ctkPluginContext* m_context = nullptr;
    QPointer<LmCoreGraphicsScene> m_currentScene;
    Pending m_pending;
    QTimer m_timeout;
};

#endif // LMGROUPIMPL_H
