#include "ctkPluginContext.h"

#include "ctkPlugin.h"
#include "ctkPluginFramework_p.h"

namespace {
QSharedPointer<ctkPluginFrameworkPrivate> usable(const ctkPluginContextPrivate* d, const char* what)
{
    QSharedPointer<ctkPluginFrameworkPrivate> fw = d->framework.toStrongRef();
    if (!fw || !d->valid) {
        qWarning() << "ctkPluginContext::" << what << ": the context is no longer valid";
        return {};
    }
    return fw;
}
} // namespace

ctkPluginContext::ctkPluginContext(ctkPluginContextPrivate* d)
    : d_ptr(d)
{
}

ctkPluginContext::~ctkPluginContext() = default;

QVariant ctkPluginContext::getProperty(const QString& key) const
{
    QSharedPointer<ctkPluginFrameworkPrivate> fw = usable(d_ptr.data(), "getProperty");
    return fw ? fw->properties.value(key) : QVariant();
}

QSharedPointer<ctkPlugin> ctkPluginContext::getPlugin() const
{
    return ctkPluginFrameworkPrivate::dOf(d_ptr->plugin)->self.toStrongRef();
}

QSharedPointer<ctkPlugin> ctkPluginContext::getPlugin(long id) const
{
    QSharedPointer<ctkPluginFrameworkPrivate> fw = usable(d_ptr.data(), "getPlugin");
    return fw ? fw->pluginById(id) : QSharedPointer<ctkPlugin>();
}

QList<QSharedPointer<ctkPlugin> > ctkPluginContext::getPlugins() const
{
    QSharedPointer<ctkPluginFrameworkPrivate> fw = usable(d_ptr.data(), "getPlugins");
    return fw ? fw->allPlugins() : QList<QSharedPointer<ctkPlugin> >();
}

QSharedPointer<ctkPlugin> ctkPluginContext::installPlugin(const QUrl& location)
{
    QSharedPointer<ctkPluginFrameworkPrivate> fw = d_ptr->framework.toStrongRef();
    if (!fw || !d_ptr->valid)
        throw ctkPluginException(QStringLiteral("Cannot install %1: the plug-in context is no longer valid")
                                     .arg(location.toString()),
                                 ctkPluginException::INVALID_OPERATION);
    return fw->install(location);
}

ctkServiceRegistration ctkPluginContext::registerService(const QStringList& clazzes, QObject* service,
                                                         const ctkDictionary& properties)
{
    QSharedPointer<ctkPluginFrameworkPrivate> fw = usable(d_ptr.data(), "registerService");
    if (!fw)
        return ctkServiceRegistration();
    return fw->registerService(d_ptr->plugin, clazzes, service, properties);
}

ctkServiceRegistration ctkPluginContext::registerService(const char* clazz, QObject* service,
                                                         const ctkDictionary& properties)
{
    return registerService(QStringList(QString::fromLatin1(clazz)), service, properties);
}

ctkServiceRegistration ctkPluginContext::registerService(const QString& clazz, QObject* service,
                                                         const ctkDictionary& properties)
{
    return registerService(QStringList(clazz), service, properties);
}

QList<ctkServiceReference> ctkPluginContext::getServiceReferences(const QString& clazz,
                                                                  const QString& filter) const
{
    QSharedPointer<ctkPluginFrameworkPrivate> fw = usable(d_ptr.data(), "getServiceReferences");
    return fw ? fw->references(clazz, filter) : QList<ctkServiceReference>();
}

ctkServiceReference ctkPluginContext::getServiceReference(const QString& clazz) const
{
    const QList<ctkServiceReference> refs = getServiceReferences(clazz);
    return refs.isEmpty() ? ctkServiceReference() : refs.first();
}

QObject* ctkPluginContext::getService(const ctkServiceReference& reference) const
{
    if (!reference || !usable(d_ptr.data(), "getService"))
        return nullptr;
    QMutexLocker lock(ctkRegistryLock());
    const ctkServiceRegistrationPrivate* reg = reference.d.data();
    if (reg->state == ctkServiceRegistrationPrivate::Unregistered)
        return nullptr;
    return reg->guard.isNull() ? nullptr : reg->service;
}

bool ctkPluginContext::ungetService(const ctkServiceReference& reference)
{
    return reference.isValid();
}

bool ctkPluginContext::connectServiceListener(QObject* receiver, const char* slot, const QString& filter)
{
    QSharedPointer<ctkPluginFrameworkPrivate> fw = usable(d_ptr.data(), "connectServiceListener");
    return fw && fw->addListener(d_ptr->plugin, receiver, slot, filter);
}

void ctkPluginContext::disconnectServiceListener(QObject* receiver, const char* slot)
{
    QSharedPointer<ctkPluginFrameworkPrivate> fw = d_ptr->framework.toStrongRef();
    if (fw)
        fw->removeListener(receiver, slot);
}
