#ifndef LMBENCHTRIVIAL_H
#define LMBENCHTRIVIAL_H

#include "LmCoreInterface.h"
#include "ctkPluginActivator.h"

#include <QObject>

class LmBenchTrivialImpl : public QObject, public LmCoreInterface
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)

public:
    using QObject::QObject;
    bool initInterface() override { return true; }
};

class LmBenchTrivialActivator : public QObject, public ctkPluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "LmBenchTrivial_VANTREL")
    Q_INTERFACES(ctkPluginActivator)

public:
    void start(ctkPluginContext* context) override;
    void stop(ctkPluginContext* context) override;

private:
    LmBenchTrivialImpl* m_impl = nullptr;
};

#endif // LMBENCHTRIVIAL_H
