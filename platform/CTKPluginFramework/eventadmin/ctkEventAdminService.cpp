/*
 * Delivers events to the handlers registered as services. sendEvent calls deliver on the caller's
 * thread; postEvent queues the event for the one delivery thread, which calls the same deliver
 * from runDelivery. A service change marks the handler table dirty, and the next delivery rebuilds
 * it. m_queueLock guards the queue and m_lock the table; deliver holds neither while a handler
 * runs, so handlers may post, send or unregister. The revoked flag and the busy list together let
 * an unregistration wait until no other thread is inside the handler.
 */
#include "ctkEventAdminService.h"

#include "ctkEventConstants.h"
#include "ctkEventHandler.h"
#include "ctkPluginConstants.h"
#include "ctkPluginContext.h"

#include <QDebug>
#include <QPointer>
#include <QThread>
#include <QVarLengthArray>

#include <exception>

struct ctkEventAdminService::Handler
{
    long id = 0;
    QPointer<QObject> object;
    ctkEventHandler* handler = nullptr;
    bool all = false;
    QStringList exact;
    QStringList prefixes;
    bool revoked = false;                 // being unregistered: call no more
    // A thread is listed once per call in progress, so twice if the handler sends an event that
    // reaches itself.
    QVarLengthArray<Qt::HANDLE, 2> busy;  // threads inside handleEvent

    void setTopics(const QVariant& value)
    {
        const QStringList topics = value.userType() == QMetaType::QString
            ? QStringList(value.toString()) : value.toStringList();
        all = false;
        exact.clear();
        prefixes.clear();
        for (const QString& topic : topics) {
            if (topic == QLatin1String("*"))
                all = true;
            else if (topic.endsWith(QLatin1Char('*')))
                prefixes.append(topic.left(topic.size() - 1));
            else if (!topic.isEmpty())
                exact.append(topic);
        }
    }

    bool matches(const QString& topic) const
    {
        if (all || exact.contains(topic))
            return true;
        for (const QString& prefix : prefixes)
            if (topic.startsWith(prefix))
                return true;
        return false;
    }
};

class ctkEventAdminService::DeliveryThread : public QThread
{
public:
    explicit DeliveryThread(ctkEventAdminService* admin) : m_admin(admin) {}

protected:
    void run() override { m_admin->runDelivery(); }

private:
    ctkEventAdminService* m_admin;
};

ctkEventAdminService::ctkEventAdminService(ctkPluginContext* context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    m_context->connectServiceListener(this, SLOT(slotServiceChanged(ctkServiceEvent)),
                                      QStringLiteral("(objectclass=" ctkEventHandler_iid ")"));
    // Started last, since runDelivery uses the members at once. m_dirty begins as true, so the
    // first delivery also looks up handlers registered before the listener was connected.
    m_thread = new DeliveryThread(this);
    m_thread->setObjectName(QStringLiteral("ctkEventAdmin delivery"));
    m_thread->start();
}

ctkEventAdminService::~ctkEventAdminService()
{
    shutdown();
    m_context->disconnectServiceListener(this, nullptr);
    delete m_thread;
}

void ctkEventAdminService::shutdown()
{
    {
        QMutexLocker lock(&m_queueLock);
        if (m_quit)
            return;
        // Set under the lock, so the delivery thread cannot miss the wake-up between testing
        // m_quit and going to sleep.
        m_quit = true;
    }
    m_queueReady.wakeAll();
    if (m_thread != QThread::currentThread())
        m_thread->wait();
    QMutexLocker lock(&m_queueLock);
    if (!m_queue.empty())
        qDebug() << "ctkEventAdmin: dropped" << m_queue.size() << "undelivered events on shutdown";
    m_queue.clear();
}

bool ctkEventAdminService::acceptable(const ctkEvent& event) const
{
    if (m_quit)
        return false;
    const QString topic = event.getTopic();
    if (topic.isEmpty() || topic.contains(QLatin1Char('*'))) {
        qWarning() << "ctkEventAdmin: refused an event with the topic" << topic;
        return false;
    }
    return true;
}

void ctkEventAdminService::postEvent(const ctkEvent& event)
{
    if (!acceptable(event))
        return;
    bool wake = false;
    {
        QMutexLocker lock(&m_queueLock);
        // acceptable looked without the lock; a shutdown since then may have cleared the queue,
        // and nothing may be added after that.
        if (m_quit)
            return;
        // The delivery thread only sleeps on an empty queue.
        wake = m_queue.empty();
        m_queue.push_back(event);
    }
    if (wake)
        m_queueReady.wakeOne();
}

void ctkEventAdminService::sendEvent(const ctkEvent& event)
{
    if (acceptable(event))
        deliver(event);
}

void ctkEventAdminService::runDelivery()
{
    std::deque<ctkEvent> batch;
    for (;;) {
        {
            QMutexLocker lock(&m_queueLock);
            while (m_queue.empty() && !m_quit)
                m_queueReady.wait(&m_queueLock);
            if (m_quit)
                return;
            // Taking the whole queue keeps the lock short. Events posted meanwhile go into m_queue
            // and come after this batch: with A and B taken, a C posted during A follows B.
            batch.swap(m_queue);
        }
        while (!batch.empty()) {
            if (m_quit)
                return;
            deliver(batch.front());
            batch.pop_front();
        }
    }
}

void ctkEventAdminService::deliver(const ctkEvent& event)
{
    QVector<HandlerPtr> targets;
    {
        QMutexLocker lock(&m_lock);
        if (m_dirty)
            rebuildLocked();
        targets = handlersForLocked(event.getTopic());
    }
    const Qt::HANDLE me = QThread::currentThreadId();
    for (const HandlerPtr& h : qAsConst(targets)) {
        {
            QMutexLocker lock(&m_lock);
            // Testing revoked and entering busy under one lock leaves no gap: an unregistration
            // either stops this call or sees it and waits.
            if (h->revoked)
                continue;
            h->busy.append(me);
        }
        if (!h->object.isNull()) {
            // An exception must not leave this thread in busy, where an unregistration would wait
            // for it without end, nor keep the remaining handlers from being called.
            try {
                h->handler->handleEvent(event);
            } catch (const std::exception& e) {
                qWarning() << "ctkEventAdmin: handler" << h->id << "threw on" << event.getTopic() << ":" << e.what();
            } catch (...) {
                qWarning() << "ctkEventAdmin: handler" << h->id << "threw on" << event.getTopic();
            }
        }
        QMutexLocker lock(&m_lock);
        const int at = h->busy.indexOf(me);
        if (at >= 0)
            h->busy.remove(at);
        if (m_waiters)
            m_idle.wakeAll();
    }
}

void ctkEventAdminService::rebuildLocked()
{
    m_dirty = false;
    const QList<ctkServiceReference> refs = m_context->getServiceReferences(QStringLiteral(ctkEventHandler_iid));
    QHash<long, HandlerPtr> previous;
    for (const HandlerPtr& h : qAsConst(m_handlers))
        previous.insert(h->id, h);
    QVector<HandlerPtr> fresh;
    fresh.reserve(refs.size());
    for (const ctkServiceReference& ref : refs) {
        const long id = long(ref.getProperty(ctkPluginConstants::SERVICE_ID).toLongLong());
        // Entries are reused by service id, so their busy and revoked states outlast the rebuild;
        // only the topics are read anew.
        HandlerPtr h = previous.value(id);
        if (!h) {
            QObject* object = m_context->getService(ref);
            ctkEventHandler* handler = qobject_cast<ctkEventHandler*>(object);
            if (!handler)
                continue;
            h = std::make_shared<Handler>();
            h->id = id;
            h->object = object;
            h->handler = handler;
            m_known.insert(id, h);
        }
        previous.remove(id);
        h->setTopics(ref.getProperty(ctkEventConstants::EVENT_TOPIC));
        fresh.append(h);
    }
    // Entries that left the registry are never called again.
    for (const HandlerPtr& h : qAsConst(previous))
        h->revoked = true;
    m_handlers.swap(fresh);
    m_topicCache.clear();
    // Entries dropped in this call are still held by the local containers, so they expire
    // afterwards and a later rebuild removes them.
    for (auto it = m_known.begin(); it != m_known.end();) {
        if (it.value().expired())
            it = m_known.erase(it);
        else
            ++it;
    }
}

QVector<ctkEventAdminService::HandlerPtr> ctkEventAdminService::handlersForLocked(const QString& topic)
{
    auto it = m_topicCache.constFind(topic);
    if (it != m_topicCache.constEnd())
        return it.value();
    QVector<HandlerPtr> list;
    for (const HandlerPtr& h : qAsConst(m_handlers))
        if (h->matches(topic))
            list.append(h);
    if (m_topicCache.size() >= 1024)   // topics are few; bound the cache anyway
        m_topicCache.clear();
    // A topic nobody listens to is stored too, as an empty list.
    m_topicCache.insert(topic, list);
    return list;
}

void ctkEventAdminService::slotServiceChanged(const ctkServiceEvent& event)
{
    QMutexLocker lock(&m_lock);
    m_dirty = true;
    if (event.getType() != ctkServiceEvent::UNREGISTERING)
        return;
    // After unregister() returns the handler is never called again: wait for
    // calls under way on other threads (a handler may unregister itself).
    const long id = long(event.getServiceReference().getProperty(ctkPluginConstants::SERVICE_ID).toLongLong());
    // Look among all entries still held by a delivery, not only the current
    // table: a rebuild may already have dropped this one.
    const HandlerPtr h = m_known.value(id).lock();
    if (!h)
        return;   // no delivery holds it; the next rebuild will not see it
    // Set before the wait, so no new call can begin and the busy list can only shrink.
    h->revoked = true;
    const Qt::HANDLE me = QThread::currentThreadId();
    ++m_waiters;
    for (;;) {
        bool other = false;
        // Calls on this thread are left out because they lie below this one on the stack and
        // cannot end first. With T1 and T2 busy and this running on T1, only T2 is awaited.
        for (Qt::HANDLE t : h->busy)
            other = other || t != me;
        if (!other)
            break;
        m_idle.wait(&m_lock);   // the table may be rebuilt meanwhile; h stays alive
    }
    --m_waiters;
}
