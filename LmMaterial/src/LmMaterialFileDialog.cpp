/*
 * Builds the filter text and asks for a file to open. A registered dialog service comes first; the
 * board's own dialog is used only when there is no service reference.
 */
#include "LmMaterialFileDialog.h"

#include "LmMaterialResource.h"

#include "LmDialogHelper.h"
#include "LmFileDialogService.h"

#include "ctkPluginContext.h"
#include "ctkPluginException.h"
#include "ctkPluginFrameworkLauncher.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace LmMaterialFileDialog {

const char pictureFileFilter[] = "(*.png *.bmp *.jpg *.svg *.jpeg)";

// For the patterns "(*.lmba)" the untranslated result is "Files (*.lmba)".
QString filter(const char* patterns)
{
    return QCoreApplication::translate("LmMaterial", "Files") + QLatin1Char(' ') + QLatin1String(patterns);
}

QString getOpenFileName(QWidget* parent, const QString& caption, const QString& filter, int mode)
{
    ctkPluginContext* context = ctkPluginFrameworkLauncher::getPluginContext();
    try {
        // A null context gives an invalid reference and so takes the same path as a missing
        // service.
        const ctkServiceReference reference =
            context ? context->getServiceReference<LmFileDialogService>() : ctkServiceReference();
        if (!reference)
            return LmDialogHelper::getOpenFileName(parent, caption, QString(), filter);
        auto* service = context->getService<LmFileDialogService>(reference);
        if (!service) {
            qCWarning(lmMaterialLog) << "the file-dialog service is registered but cannot be obtained";
            return QString();
        }
        // No folder: the dialog starts in the folder last used.
        return service->getOpenFileName(caption, QString(), filter, mode);
    } catch (const ctkPluginException& e) {
        // The exception is only logged; the caller gets an empty path and cannot tell this from a
        // cancelled dialog.
        qCDebug(lmMaterialLog) << "Failed to get LmFileDialogService" << e.what();
    }
    return QString();
}

} // namespace LmMaterialFileDialog
