#include "LmFileDialogLookup.h"

#include "LmDialogHelper.h"
#include "LmFileDialogService.h"
#include "LmPluginKit.h"

QString lmAskSaveFileName(ctkPluginContext* context, const QString& caption, const QString& proposed,
                          const QString& filter)
{
    if (auto* service = lmService<LmFileDialogService>(context))
        return service->getSaveFileName(caption, proposed, filter, 0);
    return LmDialogHelper::getSaveFileName(nullptr, caption, proposed, filter);
}
