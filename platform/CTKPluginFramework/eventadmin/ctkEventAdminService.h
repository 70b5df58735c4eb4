#ifndef CTKEVENTADMINSERVICE_H
#define CTKEVENTADMINSERVICE_H

#include "ctkEvent.h"
#include "ctkEventAdmin.h"
#include "ctkServiceEvent.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QVector>
#include <QWaitCondition>

#include <atomic>
#include <deque>
#include <memory>

class QThread;
class ctkPluginContext;

// The event bus. Handlers are the services registered under
// "org.commontk.service.event.EventHandler"; their "event.topics" property
// names what they listen to. The handler table is rebuilt from the registry
// after every change and kept per topic, so a delivery costs a hash look-up.
class ctkEventAdminService : public QObject, public ctkEventAdmin
{
    Q_OBJECT
    Q_INTERFACES(ctkEventAdmin)

public:
    explicit ctkEventAdminService(ctkPluginContext* context, QObject* parent = nullptr);
    ~ctkEventAdminService() override;

    void postEvent(const ctkEvent& event) override;
    void sendEvent(const ctkEvent& event) override;

    // Ends the delivery thread; events still queued are dropped. Posting and
    // sending do nothing afterwards.
    void shutdown();

public slots:
    void slotServiceChanged(const ctkServiceEvent& event);

private:
    struct Handler;
    using HandlerPtr = std::shared_ptr<Handler>;
    class DeliveryThread;

    bool acceptable(const ctkEvent& event) const;
    void runDelivery();
    void deliver(const ctkEvent& event);
    void rebuildLocked();
    QVector<HandlerPtr> handlersForLocked(const QString& topic);

    ctkPluginContext* m_context;

    // Handler table; m_lock also guards each handler's revoked flag and busy list.
    QMutex m_lock;
    QWaitCondition m_idle;
    int m_waiters = 0;
    bool m_dirty = true;
    QVector<HandlerPtr> m_handlers;                    // highest ranking first
    QHash<QString, QVector<HandlerPtr> > m_topicCache;
    QHash<long, std::weak_ptr<Handler> > m_known;      // every entry still alive

    // Posted events, in posting order.
    QMutex m_queueLock;
    QWaitCondition m_queueReady;
    std::deque<ctkEvent> m_queue;
    std::atomic<bool> m_quit{false};
    QThread* m_thread = nullptr;
};

#endif // CTKEVENTADMINSERVICE_H
