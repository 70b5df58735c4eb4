#ifndef CTKEVENTHANDLER_H
#define CTKEVENTHANDLER_H

#include <QObject>

class ctkEvent;

// Registered under "org.commontk.service.event.EventHandler" with the
// property ctkEventConstants::EVENT_TOPIC. Posted events arrive on the event
// admin's delivery thread, sent events on the sender's thread.
class ctkEventHandler
{
public:
    virtual ~ctkEventHandler() {}
    virtual void handleEvent(const ctkEvent& event) = 0;
};

#define ctkEventHandler_iid "org.commontk.service.event.EventHandler"
Q_DECLARE_INTERFACE(ctkEventHandler, ctkEventHandler_iid)

#endif // CTKEVENTHANDLER_H
