/*
 * Makes the event bus service and registers it when the plug-in starts, then ends and deletes it
 * on stop.
 */
#ifndef CTKEVENTADMINACTIVATOR_H
#define CTKEVENTADMINACTIVATOR_H

#include "ctkPluginActivator.h"

#include <QObject>

class ctkEventAdminService;

class ctkEventAdminActivator : public QObject, public ctkPluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.commontk.eventadmin")
    Q_INTERFACES(ctkPluginActivator)

public:
    void start(ctkPluginContext* context) override;
    void stop(ctkPluginContext* context) override;

private:
    // Owned here; null while stopped.
    ctkEventAdminService* m_admin = nullptr;
};

#endif // CTKEVENTADMINACTIVATOR_H
