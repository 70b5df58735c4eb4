/*
 * Creates the upload service when the plug-in starts, registers it under its interface id and
 * deletes it when the plug-in stops.
 */
#include "LmUploadServiceActivator.h"

#include "LmUploadImpl.h"

#include "ctkPluginContext.h"

LmUploadServiceActivator::LmUploadServiceActivator()
{
}

LmUploadServiceActivator::~LmUploadServiceActivator()
{
    delete m_upload;
}

void LmUploadServiceActivator::start(ctkPluginContext* context)
{
    m_upload = new LmUploadImpl;
    context->registerService(QStringLiteral(LmUploadService_iid), m_upload);
}

void LmUploadServiceActivator::stop(ctkPluginContext* context)
{
    Q_UNUSED(context)
    delete m_upload;
    // Keeps the destructor from deleting the service a second time.
    m_upload = nullptr;
}
