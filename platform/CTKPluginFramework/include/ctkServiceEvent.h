#ifndef CTKSERVICEEVENT_H
#define CTKSERVICEEVENT_H

#include "ctkPluginFramework_global.h"
#include "ctkServiceReference.h"

// Told to service listeners (ctkPluginContext::connectServiceListener) on the
// thread that changed the registry. UNREGISTERING comes while the service
// object is still reachable through the reference.
class CTKPLUGINFRAMEWORK_EXPORT ctkServiceEvent
{
public:
    enum Type { REGISTERED = 0x1, MODIFIED = 0x2, UNREGISTERING = 0x4 };

    ctkServiceEvent();
    ctkServiceEvent(Type type, const ctkServiceReference& reference);

    Type getType() const;
    ctkServiceReference getServiceReference() const;

private:
    Type m_type;
    ctkServiceReference m_reference;
};

Q_DECLARE_METATYPE(ctkServiceEvent)

#endif // CTKSERVICEEVENT_H
