#ifndef LMEQUANTOMATHACTIVATOR_H
#define LMEQUANTOMATHACTIVATOR_H

#include "ctkPluginActivator.h"

#include <QObject>

class LmEquantoMathImpl;

// Starts the formula and chemistry plug-in: one LmEquantoMathImpl,
// registered as the plug-in's core interface and as the chemistry service.
class LmEquantoMathActivator : public QObject, public ctkPluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "LMEQUANTOMATH_VANTREL")
    Q_INTERFACES(ctkPluginActivator)
public:
    LmEquantoMathActivator();
    ~LmEquantoMathActivator() override;

    void start(ctkPluginContext* context) override;
    void stop(ctkPluginContext* context) override;

    LmEquantoMathImpl* impl() const { return m_impl; }

private:
    LmEquantoMathImpl* m_impl = nullptr;
};

#endif // LMEQUANTOMATHACTIVATOR_H
