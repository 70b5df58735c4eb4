#ifndef LMSOURCEADAPTORACTIVATOR_H
#define LMSOURCEADAPTORACTIVATOR_H

#include "ctkPluginActivator.h"

#include <QObject>

class LmExportImpl;
class LmImportImpl;
class LmResourcesManager;
class LmSourceAdaptorImpl;

// Starts the board document plug-in: creates its service objects and
// registers them, in this order: core interface, import service, (export
// service, resource manager), zip service.
class LmSourceAdaptorActivator : public QObject, public ctkPluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "LMSource_VANTREL")
    Q_INTERFACES(ctkPluginActivator)
public:
    LmSourceAdaptorActivator();
    ~LmSourceAdaptorActivator() override;

    void start(ctkPluginContext* context) override;
    void stop(ctkPluginContext* context) override;

private:
    // Takes this plug-in's hooks off the controller and the view.
    void unhook();

    LmSourceAdaptorImpl* m_impl = nullptr;
    LmImportImpl* m_import = nullptr;
    LmExportImpl* m_export = nullptr;
    LmResourcesManager* m_resources = nullptr;
    // The hooks added to the controller (0: none).
    int m_quitHook = 0;
    int m_inserterHook = 0;
};

#endif // LMSOURCEADAPTORACTIVATOR_H
