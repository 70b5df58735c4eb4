#include "LmSourceAdaptorActivator.h"

#include "LmImportImpl.h"
#include "LmQZipImpl.h"
#include "LmSourceAdaptorImpl.h"

#include "ctkPluginContext.h"

LmSourceAdaptorActivator::LmSourceAdaptorActivator()
{
}

LmSourceAdaptorActivator::~LmSourceAdaptorActivator()
{
    delete m_impl;
    delete m_import;
}

void LmSourceAdaptorActivator::start(ctkPluginContext* context)
{
    // 1-2: the core interface (its constructor registers the event handler).
    m_impl = new LmSourceAdaptorImpl(context);
    context->registerService(QStringLiteral(LmCoreInterface_iid), m_impl);

    // 3: the import service.
    m_import = new LmImportImpl(context);
    context->registerService(QStringLiteral(LmImportService_iid), m_import);

    // 4-7: the export service, the resource manager and the view's resource
    // hook are registered here in this order once they exist.

    // 8: the zip service, living as long as the activator.
    auto* zip = new LmQZipImpl(this);
    context->registerService(QStringLiteral(LmQZipService_iid), zip);
}

void LmSourceAdaptorActivator::stop(ctkPluginContext* context)
{
    Q_UNUSED(context)
    delete m_impl;
    m_impl = nullptr;
    delete m_import;
    m_import = nullptr;
}
