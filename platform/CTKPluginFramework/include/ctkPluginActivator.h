#ifndef CTKPLUGINACTIVATOR_H
#define CTKPLUGINACTIVATOR_H

#include <QObject>

class ctkPluginContext;

// The object a plug-in library hands out through its Qt plug-in entry point.
// The framework calls start when the plug-in starts and stop when it stops;
// an exception out of either is reported as a ctkPluginException.
class ctkPluginActivator
{
public:
    virtual ~ctkPluginActivator() {}
    virtual void start(ctkPluginContext* context) = 0;
    virtual void stop(ctkPluginContext* context) = 0;
};

#define ctkPluginActivator_iid "org.commontk.pluginfw.pluginactivator"
Q_DECLARE_INTERFACE(ctkPluginActivator, ctkPluginActivator_iid)

#endif // CTKPLUGINACTIVATOR_H
