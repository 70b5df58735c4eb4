#include "ctkPlugin.h"

#include "ctkPluginException.h"
#include "ctkPluginFramework_p.h"

#include <QPluginLoader>

ctkPlugin::ctkPlugin(ctkPluginPrivate* d)
    : d_ptr(d)
{
}

ctkPlugin::~ctkPlugin()
{
    // The library stays loaded: objects created by it may outlive the plug-in.
    delete d_ptr->loader;
}

ctkPlugin::State ctkPlugin::getState() const
{
    QMutexLocker lock(ctkRegistryLock());
    return d_ptr->state;
}

void ctkPlugin::start(const StartOptions& options)
{
    QSharedPointer<ctkPluginFrameworkPrivate> fw = d_ptr->framework.toStrongRef();
    if (!fw)
        throw ctkPluginException(QStringLiteral("The plug-in framework is not running"),
                                 ctkPluginException::INVALID_OPERATION);
    fw->start(this, options);
}

void ctkPlugin::stop(const StopOptions& options)
{
    Q_UNUSED(options)
    QSharedPointer<ctkPluginFrameworkPrivate> fw = d_ptr->framework.toStrongRef();
    if (!fw)
        return;
    if (d_ptr->id == 0) {
        fw->shutdown();
        return;
    }
    fw->stop(this);
}

void ctkPlugin::uninstall()
{
    QSharedPointer<ctkPluginFrameworkPrivate> fw = d_ptr->framework.toStrongRef();
    if (!fw)
        throw ctkPluginException(QStringLiteral("The plug-in framework is not running"),
                                 ctkPluginException::INVALID_OPERATION);
    fw->uninstall(this);
}

ctkPluginContext* ctkPlugin::getPluginContext() const
{
    QMutexLocker lock(ctkRegistryLock());
    if (d_ptr->state == STARTING || d_ptr->state == ACTIVE || d_ptr->state == STOPPING)
        return d_ptr->context.data();
    return nullptr;
}

long ctkPlugin::getPluginId() const
{
    return d_ptr->id;
}

QString ctkPlugin::getLocation() const
{
    return d_ptr->location;
}

QString ctkPlugin::getSymbolicName() const
{
    return d_ptr->symbolicName;
}

QHash<QString, QString> ctkPlugin::getHeaders()
{
    return d_ptr->headers;
}

QList<ctkServiceReference> ctkPlugin::getRegisteredServices() const
{
    QSharedPointer<ctkPluginFrameworkPrivate> fw = d_ptr->framework.toStrongRef();
    if (!fw)
        return {};
    return fw->registeredBy(this);
}
