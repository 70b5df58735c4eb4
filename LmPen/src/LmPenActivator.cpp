/*
 * On start, creates one LmPenImpl and registers it twice, as the core interface and as handler of
 * one event topic; stop deletes it.
 */
#include "LmPenActivator.h"

#include "LmPenImpl.h"

#include "ctkEventConstants.h"
#include "ctkPluginContext.h"

LmPenActivator::LmPenActivator() = default;

LmPenActivator::~LmPenActivator()
{
    delete m_impl;
}

void LmPenActivator::start(ctkPluginContext* context)
{
    m_impl = new LmPenImpl(context);
    context->registerService(QStringLiteral(LmCoreInterface_iid), m_impl);
    ctkDictionary props;
    props.insert(ctkEventConstants::EVENT_TOPIC, QStringLiteral("org/vantrel/remote/receive"));
    context->registerService(QStringLiteral(ctkEventHandler_iid), m_impl, props);
}

void LmPenActivator::stop(ctkPluginContext* context)
{
    Q_UNUSED(context)
    delete m_impl;
    // Nulled so that the destructor's delete does nothing after a stop.
    m_impl = nullptr;
}
