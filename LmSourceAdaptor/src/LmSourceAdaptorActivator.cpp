#include "LmSourceAdaptorActivator.h"

#include "LmExportImpl.h"
#include "LmGraphicsView.h"
#include "LmImportImpl.h"
#include "LmMainController.h"
#include "LmResourcesManager.h"
#include "LmQZipImpl.h"
#include "LmSourceAdaptorImpl.h"

#include "ctkPluginContext.h"

#include <QPointer>

LmSourceAdaptorActivator::LmSourceAdaptorActivator()
{
}

LmSourceAdaptorActivator::~LmSourceAdaptorActivator()
{
    // The hooks are taken off in stop(); at process exit the controller
    // may be gone already, so it is not touched here.
    delete m_impl;
    delete m_import;
    delete m_export;
}

void LmSourceAdaptorActivator::start(ctkPluginContext* context)
{
    // 1-2: the core interface (its constructor registers the event handler).
    m_impl = new LmSourceAdaptorImpl(context);
    context->registerService<LmCoreInterface>(m_impl);

    // 3: the import service.
    m_import = new LmImportImpl(context);
    context->registerService<LmImportService>(m_import);

    // 4: the export service.
    m_export = new LmExportImpl(context);
    context->registerService<LmExportService>(m_export);

    // 5: the resource manager, living as long as the activator.
    m_resources = new LmResourcesManager(this);
    context->registerService<LmResourcesManagerService>(m_resources);

    // 6: the board view and the controller insert resources through it.
    LmMainController* controller = LmMainController::getInstance();
    if (LmGraphicsView* view = controller->mainView())
        view->setResourceManangerService(m_resources);
    QPointer<LmResourcesManager> resources(m_resources);
    m_inserterHook = controller->addResourceInserter(
        [resources](const QString& file, LmMainController::ResourceDone done) {
            if (resources)
                resources->insertResource(file, done);
            else if (done)
                done(file, file);
        });
    // Closing with changes offers to save first.
    QPointer<LmExportImpl> exporter(m_export);
    m_quitHook = controller->addQuitGuard([exporter]() {
        if (!exporter || !LmMainController::getInstance()->isModified())
            return true;
        return exporter->exportBeforeQuit();
    });

    // 7: the save commands write through the export service.
    m_impl->setExportService(m_export);

    // 8: the zip service, living as long as the activator.
    auto* zip = new LmQZipImpl(this);
    context->registerService<LmQZipService>(zip);
}

void LmSourceAdaptorActivator::unhook()
{
    LmMainController* controller = LmMainController::getInstance();
    if (m_resources) {
        if (LmGraphicsView* view = controller->mainView()) {
            if (view->resourceManangerService() == m_resources)
                view->setResourceManangerService(nullptr);
        }
    }
    controller->removeQuitGuard(m_quitHook);
    controller->removeResourceInserter(m_inserterHook);
    m_quitHook = 0;
    m_inserterHook = 0;
}

void LmSourceAdaptorActivator::stop(ctkPluginContext* context)
{
    Q_UNUSED(context)
    unhook();
    if (m_impl)
        m_impl->setExportService(nullptr);
    delete m_export;
    m_export = nullptr;
    delete m_impl;
    m_impl = nullptr;
    delete m_import;
    m_import = nullptr;
}
