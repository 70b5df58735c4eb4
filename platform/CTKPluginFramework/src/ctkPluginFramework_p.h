#ifndef CTKPLUGINFRAMEWORK_P_H
#define CTKPLUGINFRAMEWORK_P_H

#include "ctkDictionary.h"
#include "ctkPlugin.h"
#include "ctkPluginContext.h"
#include "ctkServiceEvent.h"
#include "ctkServiceFilter_p.h"

#include <QMap>
#include <QMutex>
#include <QPointer>
#include <QSharedPointer>
#include <QThread>
#include <QVarLengthArray>
#include <QWaitCondition>

#include <atomic>

class QPluginLoader;
class ctkPluginActivator;
class ctkPluginFrameworkPrivate;

// One process-wide lock guards the registry, plug-in states and registration
// properties. Nothing outside the framework is ever called while it is held.
QMutex* ctkRegistryLock();

class ctkServiceRegistrationPrivate
{
public:
    enum State { Registered, Unregistering, Unregistered };

    long id = 0;
    QStringList classes;
    QObject* service = nullptr;
    QPointer<QObject> guard;          // notices a service object deleted behind our back
    ctkDictionary properties;
    int ranking = 0;
    State state = Registered;
    QWeakPointer<ctkPlugin> owner;
    const ctkPlugin* ownerKey = nullptr;   // identity only, never dereferenced
    QWeakPointer<ctkPluginFrameworkPrivate> framework;
};

class ctkPluginPrivate
{
public:
    QWeakPointer<ctkPluginFrameworkPrivate> framework;
    QWeakPointer<ctkPlugin> self;
    long id = 0;
    QString location;
    QString filePath;
    QString symbolicName;
    QHash<QString, QString> headers;
    QPluginLoader* loader = nullptr;   // null for the framework itself
    ctkPluginActivator* activator = nullptr;
    ctkPlugin::State state = ctkPlugin::INSTALLED;  // guarded by ctkRegistryLock()
    QScopedPointer<ctkPluginContext> context;
};

class ctkPluginContextPrivate
{
public:
    QWeakPointer<ctkPluginFrameworkPrivate> framework;
    ctkPlugin* plugin = nullptr;
    std::atomic<bool> valid{false};
};

// A call site that may run on several threads and may be withdrawn while a
// call is under way: withdraw() returns only when no other thread is still in
// a call, so the target can be destroyed afterwards.
struct ctkCallGate
{
    bool withdrawn = false;
    QVarLengthArray<Qt::HANDLE, 2> busy;
};

class ctkPluginFrameworkPrivate
{
public:
    struct Listener : ctkCallGate {
        QPointer<QObject> receiver;
        QByteArray method;
        ctkServiceFilter filter;
        ctkPlugin* owner = nullptr;
    };

    ctkPluginFrameworkPrivate();
    ~ctkPluginFrameworkPrivate();

    static QSharedPointer<ctkPluginFrameworkPrivate> create(const ctkDictionary& properties);

    QSharedPointer<ctkPlugin> install(const QUrl& location);
    void start(ctkPlugin* plugin, ctkPlugin::StartOptions options);
    void stop(ctkPlugin* plugin);
    void uninstall(ctkPlugin* plugin);
    void shutdown();

    ctkServiceRegistration registerService(ctkPlugin* owner, const QStringList& classes,
                                           QObject* service, const ctkDictionary& properties);
    static void unregisterService(const QSharedPointer<ctkServiceRegistrationPrivate>& reg);
    static void setProperties(const QSharedPointer<ctkServiceRegistrationPrivate>& reg,
                              const ctkDictionary& properties);
    QList<ctkServiceReference> references(const QString& clazz, const QString& filter) const;
    QList<ctkServiceReference> registeredBy(const ctkPlugin* plugin) const;

    bool addListener(ctkPlugin* owner, QObject* receiver, const char* slot, const QString& filter);
    void removeListener(QObject* receiver, const char* slot);
    void removeListenersOf(const ctkPlugin* plugin);
    void fireServiceEvent(ctkServiceEvent::Type type, const QSharedPointer<ctkServiceRegistrationPrivate>& reg);

    QSharedPointer<ctkPlugin> pluginById(long id) const;
    QList<QSharedPointer<ctkPlugin> > allPlugins() const;

    static ctkPluginPrivate* dOf(const ctkPlugin* plugin) { return plugin->d_ptr.data(); }

    QWeakPointer<ctkPluginFrameworkPrivate> self;
    ctkDictionary properties;
    QSharedPointer<ctkPlugin> systemPlugin;
    // Guarded by ctkRegistryLock():
    QList<QSharedPointer<ctkPlugin> > plugins;      // install order, the framework first
    QList<ctkPlugin*> activeOrder;                  // start order of active plug-ins
    QMap<long, QSharedPointer<ctkServiceRegistrationPrivate> > services;
    QList<QSharedPointer<Listener> > listeners;
    QWaitCondition gateIdle;                        // a ctkCallGate became idle
    long nextPluginId = 1;
    long nextServiceId = 1;

private:
    QSharedPointer<ctkPlugin> newPlugin(long id);
    void withdrawAll(ctkPlugin* plugin);
};

// Waits (with ctkRegistryLock() held) until no thread but the current one is
// inside a call guarded by the gate.
void ctkWaitGateIdle(ctkCallGate* gate, QWaitCondition* idle);

#endif // CTKPLUGINFRAMEWORK_P_H
