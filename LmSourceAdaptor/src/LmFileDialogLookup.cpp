/*
 * Puts one save-file question to the registered dialog service or, failing that, to the board's
 * own dialog.
 */
#include "LmFileDialogLookup.h"

#include "LmDialogHelper.h"
#include "LmFileDialogService.h"
#include "LmPluginKit.h"

QString lmAskSaveFileName(ctkPluginContext* context, const QString& caption, const QString& proposed,
                          const QString& filter, bool callerAsks)
{
    // The service takes callerAsks as an option flag, 0 when unset; the fallback takes the bool
    // itself.
    if (auto* service = lmService<LmFileDialogService>(context))
        return service->getSaveFileName(caption, proposed, filter,
                                        callerAsks ? LmFileDialogService::CallerAsksBeforeReplacing : 0);
    return LmDialogHelper::getSaveFileName(nullptr, caption, proposed, filter, callerAsks);
}
