/*
 * Publishes one plug-in object as a service on start and deletes it on stop.
 */
#include "LmBenchTrivial.h"

#include "ctkPluginContext.h"

void LmBenchTrivialActivator::start(ctkPluginContext* context)
{
    m_impl = new LmBenchTrivialImpl;
    context->registerService(LmCoreInterface_iid, m_impl, ctkDictionary());
}

void LmBenchTrivialActivator::stop(ctkPluginContext*)
{
    delete m_impl;
    m_impl = nullptr;
}
