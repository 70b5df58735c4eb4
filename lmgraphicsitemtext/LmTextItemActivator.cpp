/*
 * Creates the plug-in's implementation object on start, offers it to the host as a core-interface
 * service, and deletes it on stop.
 */
#include "LmTextItemActivator.h"

#include "LmTextItemImpl.h"

#include "ctkPluginContext.h"

LmTextItemActivator::LmTextItemActivator() = default;

LmTextItemActivator::~LmTextItemActivator()
{
    delete m_impl;
}

void LmTextItemActivator::start(ctkPluginContext* context)
{
    m_impl = new LmTextItemImpl(context);
    context->registerService(QStringLiteral(LmCoreInterface_iid), m_impl);
}

void LmTextItemActivator::stop(ctkPluginContext* context)
{
    Q_UNUSED(context)
    delete m_impl;
    // Cleared so that the destructor's delete does nothing after a stop.
    m_impl = nullptr;
}
