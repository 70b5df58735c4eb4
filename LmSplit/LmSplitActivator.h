/*
 * Declares the activator that owns one LmSplitImpl between start and stop; the pointer begins as
 * null, so destroying an activator that was never started is a no-op.
 */
#ifndef LMSPLITACTIVATOR_H
#define LMSPLITACTIVATOR_H

#include "ctkPluginActivator.h"

#include <QObject>

class LmSplitImpl;

// Starts the split-screen plug-in.
class LmSplitActivator : public QObject, public ctkPluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "LMSPLIT_VANTREL")
    Q_INTERFACES(ctkPluginActivator)
public:
    LmSplitActivator();
    ~LmSplitActivator() override;

    void start(ctkPluginContext* context) override;
    void stop(ctkPluginContext* context) override;

private:
    LmSplitImpl* m_impl = nullptr;
};

#endif // LMSPLITACTIVATOR_H
