#ifndef CTKEVENTADMIN_H
#define CTKEVENTADMIN_H

#include <QObject>

class ctkEvent;

// The event bus between plug-ins, registered by the event admin plug-in
// under "org.commontk.service.event.EventAdmin".
class ctkEventAdmin
{
public:
    virtual ~ctkEventAdmin() {}
    // Queues the event and returns; the admin's one delivery thread hands the
    // events to the matching handlers in the order they were posted.
    virtual void postEvent(const ctkEvent& event) = 0;
    // Delivers the event to every matching handler on the calling thread and
    // returns when all of them are done.
    virtual void sendEvent(const ctkEvent& event) = 0;
};

#define ctkEventAdmin_iid "org.commontk.service.event.EventAdmin"
Q_DECLARE_INTERFACE(ctkEventAdmin, ctkEventAdmin_iid)

#endif // CTKEVENTADMIN_H
