#ifndef LMTESTEVENTBUS_H
#define LMTESTEVENTBUS_H

// The real plug-in framework with its event admin for plug-in tests, and a
// recording event handler that can also answer events (a stand-in for a
// neighbouring plug-in).

#include "ctkEvent.h"
#include "ctkEventConstants.h"
#include "ctkEventHandler.h"
#include "ctkPluginConstants.h"
#include "ctkPluginContext.h"
#include "ctkPluginFrameworkLauncher.h"

#include <QMutex>
#include <QObject>
#include <QTemporaryDir>
#include <functional>

class LmTestEventRecorder : public QObject, public ctkEventHandler
{
    Q_OBJECT
    Q_INTERFACES(ctkEventHandler)
public:
    // Called on the event admin's delivery thread after recording.
    std::function<void(const ctkEvent&)> onEvent;

    void handleEvent(const ctkEvent& event) override
    {
        {
            QMutexLocker lock(&m_mutex);
            m_events << event;
        }
        if (onEvent)
            onEvent(event);
    }

    ctkServiceRegistration listen(ctkPluginContext* context, const QString& topic)
    {
        ctkDictionary props;
        props.insert(ctkEventConstants::EVENT_TOPIC, topic);
        return context->registerService(QStringLiteral(ctkEventHandler_iid), this, props);
    }

    QList<ctkEvent> events(const QString& topic = QString()) const
    {
        QMutexLocker lock(&m_mutex);
        QList<ctkEvent> result;
        for (const ctkEvent& e : m_events) {
            if (topic.isEmpty() || e.getTopic() == topic)
                result << e;
        }
        return result;
    }

    int count(const QString& topic = QString()) const { return events(topic).size(); }

    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_events.clear();
    }

private:
    mutable QMutex m_mutex;
    QList<ctkEvent> m_events;
};

// Starts the framework with the event admin (once per process).
inline ctkPluginContext* lmStartEventBus(const QString& storage)
{
    if (ctkPluginContext* context = ctkPluginFrameworkLauncher::getPluginContext())
        return context;
    ctkDictionary props;
    props.insert(ctkPluginConstants::FRAMEWORK_STORAGE, storage);
    ctkPluginFrameworkLauncher::setFrameworkProperties(props);
    ctkPluginFrameworkLauncher::addSearchPath(LmTestPaths::pluginDir(), true);
    if (!ctkPluginFrameworkLauncher::start(QStringLiteral("org.commontk.eventadmin")))
        return nullptr;
    return ctkPluginFrameworkLauncher::getPluginContext();
}

#endif // LMTESTEVENTBUS_H
