#ifndef CTKPLUGIN_H
#define CTKPLUGIN_H

#include "ctkPluginFramework_global.h"
#include "ctkServiceReference.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QScopedPointer>
#include <QString>

class ctkPluginContext;
class ctkPluginPrivate;

// One installed plug-in library. Made by ctkPluginContext::installPlugin and
// shared with the framework; all calls may come from any thread.
class CTKPLUGINFRAMEWORK_EXPORT ctkPlugin
{
public:
    enum State {
        UNINSTALLED = 0x01,
        INSTALLED = 0x02,
        RESOLVED = 0x04,
        STARTING = 0x08,
        STOPPING = 0x10,
        ACTIVE = 0x20
    };
    Q_DECLARE_FLAGS(States, State)

    enum StartOption {
        START_TRANSIENT = 0x01,          // do not remember the start
        START_ACTIVATION_POLICY = 0x02   // start as the manifest says (always eager here)
    };
    Q_DECLARE_FLAGS(StartOptions, StartOption)

    enum StopOption {
        STOP_TRANSIENT = 0x01
    };
    Q_DECLARE_FLAGS(StopOptions, StopOption)

    ~ctkPlugin();

    State getState() const;

    // Takes the activator from the library and calls its start. Throws
    // ctkPluginException when the library has no ctkPluginActivator or when
    // start throws; the services registered so far are withdrawn then.
    void start(const StartOptions& options = START_ACTIVATION_POLICY);
    // Withdraws the plug-in's services and listeners, then calls the
    // activator's stop. Stopping a plug-in that is not active does nothing.
    void stop(const StopOptions& options = StopOptions());
    // Stops the plug-in and removes it from the framework. The library stays
    // loaded: objects of it may still be alive.
    void uninstall();

    ctkPluginContext* getPluginContext() const;
    long getPluginId() const;
    QString getLocation() const;
    QString getSymbolicName() const;
    // Header fields of the manifest ":/<library base name>/META-INF/MANIFEST.MF".
    QHash<QString, QString> getHeaders();
    // The services this plug-in has registered and not withdrawn, oldest
    // first: the last entry is its most recent registration.
    QList<ctkServiceReference> getRegisteredServices() const;

private:
    friend class ctkPluginFrameworkPrivate;
    friend class ctkPluginContext;
    explicit ctkPlugin(ctkPluginPrivate* d);
    Q_DISABLE_COPY(ctkPlugin)
    QScopedPointer<ctkPluginPrivate> d_ptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ctkPlugin::States)
Q_DECLARE_OPERATORS_FOR_FLAGS(ctkPlugin::StartOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(ctkPlugin::StopOptions)

#endif // CTKPLUGIN_H
