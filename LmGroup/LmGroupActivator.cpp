/*
 * Creates the grouping object on start, registers it as a service and deletes it on stop; the null
 * pointer left then makes the destructor's delete do nothing.
 */
#include "LmGroupActivator.h"

#include "LmGroupImpl.h"

#include "ctkPluginContext.h"

LmGroupActivator::LmGroupActivator() = default;

LmGroupActivator::~LmGroupActivator()
{
    delete m_impl;
}

void LmGroupActivator::start(ctkPluginContext* context)
{
    m_impl = new LmGroupImpl(context);
    context->registerService(QStringLiteral(LmCoreInterface_iid), m_impl);
}

void LmGroupActivator::stop(ctkPluginContext* context)
{
    Q_UNUSED(context)
    delete m_impl;
    m_impl = nullptr;
}
