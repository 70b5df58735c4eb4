#ifndef CTKSERVICEREGISTRATION_H
#define CTKSERVICEREGISTRATION_H

#include "ctkPluginFramework_global.h"
#include "ctkDictionary.h"
#include "ctkServiceReference.h"

// What ctkPluginContext::registerService answers. A null registration (the
// service was refused) converts to false.
class CTKPLUGINFRAMEWORK_EXPORT ctkServiceRegistration
{
public:
    ctkServiceRegistration();
    ctkServiceRegistration(const ctkServiceRegistration& other);
    ctkServiceRegistration& operator=(const ctkServiceRegistration& other);
    ~ctkServiceRegistration();

    explicit operator bool() const;

    ctkServiceReference getReference() const;
    // Replaces the registration's own properties; "service.id" and
    // "objectclass" stay as the framework set them.
    void setProperties(const ctkDictionary& properties);
    // Withdraws the service; a second call does nothing.
    void unregister();

    bool operator==(const ctkServiceRegistration& other) const;

private:
    friend class ctkPluginFrameworkPrivate;
    explicit ctkServiceRegistration(const QSharedPointer<ctkServiceRegistrationPrivate>& d);
    QSharedPointer<ctkServiceRegistrationPrivate> d;
};

#endif // CTKSERVICEREGISTRATION_H
