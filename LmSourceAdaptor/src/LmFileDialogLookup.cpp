#include "LmFileDialogLookup.h"

#include "LmDialogHelper.h"
#include "LmFileDialogService.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmPrepareMainUI.h"

#include "ctkPluginContext.h"
#include "ctkServiceReference.h"

#include <QWidget>

QString lmAskSaveFileName(ctkPluginContext* context, const QString& caption, const QString& proposed,
                          const QString& filter)
{
    if (context) {
        ctkServiceReference ref = context->getServiceReference(QStringLiteral(LmFileDialogService_iid));
        if (ref) {
            if (QObject* object = context->getService(ref)) {
                if (auto* service = static_cast<LmFileDialogService*>(object->qt_metacast(LmFileDialogService_iid)))
                    return service->getSaveFileName(caption, proposed, filter, 0);
            }
        }
    }
    return LmDialogHelper::getSaveFileName(nullptr, caption, proposed, filter);
}

QWidget* lmScenarioParent()
{
    LmMainController* controller = LmMainController::getInstance();
    if (controller->getScenarioType() == LmScenarioClassing)
        return controller->mainWidget();
    return controller->prepareMainWidget();
}

void lmAdoptScenarioParent(QWidget* dialog)
{
    QWidget* parent = lmScenarioParent();
    if (!dialog || !parent)
        return;
    const Qt::WindowFlags flags = dialog->windowFlags();
    dialog->setParent(parent, flags);
}
