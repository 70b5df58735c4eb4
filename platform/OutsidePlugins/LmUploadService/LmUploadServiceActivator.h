/*
 * Declares the plug-in's entry class, which ties the lifetime of the upload service to start() and
 * stop().
 */
#ifndef LMUPLOADSERVICEACTIVATOR_H
#define LMUPLOADSERVICEACTIVATOR_H

#include "ctkPluginActivator.h"

#include <QObject>

class LmUploadImpl;

// Registers the cloud upload service "org.lm.service.board.LmUploadService".
class LmUploadServiceActivator : public QObject, public ctkPluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "LMUpload_VANTREL")
    Q_INTERFACES(ctkPluginActivator)
public:
    LmUploadServiceActivator();
    ~LmUploadServiceActivator() override;

    void start(ctkPluginContext* context) override;
    void stop(ctkPluginContext* context) override;

private:
    // Owned here: the object has no Qt parent, and null means not started.
    LmUploadImpl* m_upload = nullptr;
};

#endif // LMUPLOADSERVICEACTIVATOR_H
