#ifndef LMPENACTIVATOR_H
#define LMPENACTIVATOR_H

#include "ctkPluginActivator.h"

#include <QObject>

class LmPenImpl;

// Starts the pen plug-in: registers its core interface and its handler of
// remote pen events.
class LmPenActivator : public QObject, public ctkPluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "LMPEN_VANTREL")
    Q_INTERFACES(ctkPluginActivator)
public:
    LmPenActivator();
    ~LmPenActivator() override;

    void start(ctkPluginContext* context) override;
    void stop(ctkPluginContext* context) override;

private:
    LmPenImpl* m_impl = nullptr;
};

#endif // LMPENACTIVATOR_H
