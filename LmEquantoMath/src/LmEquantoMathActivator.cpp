/*
 * Creates the plug-in's one implementation object on start, registers it under two interfaces, and
 * deletes it on stop or destruction.
 */
#include "LmEquantoMathActivator.h"

#include "LmEquantoMathImpl.h"

#include "ctkPluginContext.h"

LmEquantoMathActivator::LmEquantoMathActivator() = default;

LmEquantoMathActivator::~LmEquantoMathActivator()
{
    delete m_impl;
}

void LmEquantoMathActivator::start(ctkPluginContext* context)
{
    delete m_impl;
    m_impl = new LmEquantoMathImpl;
    context->registerService<LmCoreInterface>(m_impl);
    context->registerService<LmChemicaService>(m_impl);
}

void LmEquantoMathActivator::stop(ctkPluginContext*)
{
    delete m_impl;
    // Null keeps the destructor from deleting the object a second time.
    m_impl = nullptr;
}
