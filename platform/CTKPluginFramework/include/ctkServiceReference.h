#ifndef CTKSERVICEREFERENCE_H
#define CTKSERVICEREFERENCE_H

#include "ctkPluginFramework_global.h"

#include <QMetaType>
#include <QSharedPointer>
#include <QStringList>
#include <QVariant>

class ctkPlugin;
class ctkServiceRegistrationPrivate;

// A handle on one service registration. A default-constructed reference is
// null; a reference stays usable after the service went away, but then
// isValid() is false, getPlugin() is null and contexts hand out no object.
class CTKPLUGINFRAMEWORK_EXPORT ctkServiceReference
{
public:
    ctkServiceReference();
    ctkServiceReference(const ctkServiceReference& other);
    ctkServiceReference& operator=(const ctkServiceReference& other);
    ~ctkServiceReference();

    // True when the reference points at a registration at all.
    explicit operator bool() const;
    // True while the service is registered.
    bool isValid() const;

    // "service.id", "service.ranking", "objectclass" and the registration's own.
    QVariant getProperty(const QString& key) const;
    QStringList getPropertyKeys() const;
    // The plug-in that registered the service; null once it is unregistered.
    QSharedPointer<ctkPlugin> getPlugin() const;

    // Orders by ranking, then by age: a < b when a ranks lower, or ranks the
    // same and was registered later.
    bool operator<(const ctkServiceReference& other) const;
    bool operator==(const ctkServiceReference& other) const;
    bool operator!=(const ctkServiceReference& other) const { return !(*this == other); }

private:
    friend class ctkServiceRegistration;
    friend class ctkPluginContext;
    friend class ctkPluginFrameworkPrivate;
    friend uint qHash(const ctkServiceReference& ref, uint seed);
    explicit ctkServiceReference(const QSharedPointer<ctkServiceRegistrationPrivate>& d);
    QSharedPointer<ctkServiceRegistrationPrivate> d;
};

CTKPLUGINFRAMEWORK_EXPORT uint qHash(const ctkServiceReference& ref, uint seed = 0);

Q_DECLARE_METATYPE(ctkServiceReference)

#endif // CTKSERVICEREFERENCE_H
