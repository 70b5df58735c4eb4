#ifndef CTKPLUGINCONTEXT_H
#define CTKPLUGINCONTEXT_H

#include "ctkPluginFramework_global.h"
#include "ctkDictionary.h"
#include "ctkPluginException.h"
#include "ctkServiceReference.h"
#include "ctkServiceRegistration.h"

#include <QDebug>
#include <QList>
#include <QObject>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QStringList>
#include <QUrl>

class ctkPlugin;
class ctkPluginContextPrivate;

// A plug-in's window on the framework, handed to its activator. It is valid
// while the plug-in is active; afterwards every call answers empty.
class CTKPLUGINFRAMEWORK_EXPORT ctkPluginContext
{
public:
    ~ctkPluginContext();

    // Framework property (see ctkPluginConstants), or an invalid variant.
    QVariant getProperty(const QString& key) const;

    QSharedPointer<ctkPlugin> getPlugin() const;
    QSharedPointer<ctkPlugin> getPlugin(long id) const;
    QList<QSharedPointer<ctkPlugin> > getPlugins() const;

    // Loads the library at the local file URL and reads its manifest. A
    // location installed before answers the plug-in installed then. Throws
    // ctkPluginException when the file is missing or not a Qt plug-in.
    QSharedPointer<ctkPlugin> installPlugin(const QUrl& location);

    // Registers the object under one or more names. The object must answer
    // every name through qt_metacast (Q_INTERFACES or its class name);
    // otherwise nothing is registered and a null registration comes back.
    // "service.ranking" (int) in the properties orders look-ups.
    ctkServiceRegistration registerService(const QStringList& clazzes, QObject* service,
                                           const ctkDictionary& properties = ctkDictionary());
    ctkServiceRegistration registerService(const char* clazz, QObject* service,
                                           const ctkDictionary& properties = ctkDictionary());
    ctkServiceRegistration registerService(const QString& clazz, QObject* service,
                                           const ctkDictionary& properties = ctkDictionary());
    template<class S>
    ctkServiceRegistration registerService(QObject* service,
                                           const ctkDictionary& properties = ctkDictionary())
    {
        const char* clazz = qobject_interface_iid<S*>();
        if (!clazz) {
            qWarning() << "ctkPluginContext::registerService: the type has no interface id";
            return ctkServiceRegistration();
        }
        return registerService(clazz, service, properties);
    }

    // Every registered service under the name (all services for an empty
    // name) whose properties match the LDAP filter, such as
    // "(&(service.ranking>=1)(objectclass=x))"; highest ranking first, then
    // oldest first. A malformed filter answers an empty list.
    QList<ctkServiceReference> getServiceReferences(const QString& clazz,
                                                    const QString& filter = QString()) const;
    template<class S>
    QList<ctkServiceReference> getServiceReferences(const QString& filter = QString()) const
    {
        return getServiceReferences(QString::fromLatin1(qobject_interface_iid<S*>()), filter);
    }
    // The service under the name with the highest ranking, the oldest among
    // equals; a null reference when there is none.
    ctkServiceReference getServiceReference(const QString& clazz) const;
    template<class S>
    ctkServiceReference getServiceReference() const
    {
        return getServiceReference(QString::fromLatin1(qobject_interface_iid<S*>()));
    }

    // The service object, or null when the service is gone.
    QObject* getService(const ctkServiceReference& reference) const;
    template<class S>
    S* getService(const ctkServiceReference& reference) const
    {
        return qobject_cast<S*>(getService(reference));
    }
    bool ungetService(const ctkServiceReference& reference);

    // Calls receiver's slot (taking const ctkServiceEvent&) directly, on the
    // thread that changed the registry, for every change of a service that
    // matches the filter. Removed when the plug-in stops or the receiver dies.
    bool connectServiceListener(QObject* receiver, const char* slot,
                                const QString& filter = QString());
    // Waits for calls of the listener running on other threads to finish.
    void disconnectServiceListener(QObject* receiver, const char* slot);

private:
    friend class ctkPluginFrameworkPrivate;
    friend class ctkPlugin;
    explicit ctkPluginContext(ctkPluginContextPrivate* d);
    Q_DISABLE_COPY(ctkPluginContext)
    QScopedPointer<ctkPluginContextPrivate> d_ptr;
};

#endif // CTKPLUGINCONTEXT_H
