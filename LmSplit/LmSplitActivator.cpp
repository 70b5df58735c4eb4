/*
 * Creates the plug-in object at start and registers it as a service; stop deletes it and clears
 * the pointer, so the destructor then deletes null, which does nothing.
 */
#include "LmSplitActivator.h"

#include "LmSplitImpl.h"

#include "ctkPluginContext.h"

LmSplitActivator::LmSplitActivator() = default;

LmSplitActivator::~LmSplitActivator()
{
    delete m_impl;
}

void LmSplitActivator::start(ctkPluginContext* context)
{
    m_impl = new LmSplitImpl(context);
    context->registerService(QStringLiteral(LmCoreInterface_iid), m_impl);
}

void LmSplitActivator::stop(ctkPluginContext* context)
{
    Q_UNUSED(context)
    delete m_impl;
    m_impl = nullptr;
}
