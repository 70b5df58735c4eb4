#ifndef LMGROUPACTIVATOR_H
#define LMGROUPACTIVATOR_H

#include "ctkPluginActivator.h"

#include <QObject>

class LmGroupImpl;

// Starts the grouping plug-in (its object registers its own event handlers).
class LmGroupActivator : public QObject, public ctkPluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "LmGroup_VANTREL")
    Q_INTERFACES(ctkPluginActivator)
public:
    LmGroupActivator();
    ~LmGroupActivator() override;

    void start(ctkPluginContext* context) override;
    void stop(ctkPluginContext* context) override;

private:
    LmGroupImpl* m_impl = nullptr;
};

#endif // LMGROUPACTIVATOR_H
