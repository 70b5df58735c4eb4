#include "ctkEventAdminActivator.h"

#include "ctkEventAdminService.h"
#include "ctkPluginContext.h"

void ctkEventAdminActivator::start(ctkPluginContext* context)
{
    m_admin = new ctkEventAdminService(context);
    context->registerService<ctkEventAdmin>(m_admin);
}

void ctkEventAdminActivator::stop(ctkPluginContext* context)
{
    Q_UNUSED(context)
    // The framework has withdrawn the service already; no caller can reach it.
    if (m_admin)
        m_admin->shutdown();
    delete m_admin;
    m_admin = nullptr;
}
