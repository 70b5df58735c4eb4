// Opening lessons: the file dialog, the list of lessons opened before, and
// where an opened lesson goes (the board shown, or a new preparation process
// from the start window).

#include "LmMainController.h"
#include "LmMainControllerPrivate.h"

#include "LmDialogHelper.h"
#include "LmFileDialogService.h"
#include "LmImportService.h"
#include "LmMessageDialog.h"
#include "LmPluginKit.h"

#include <QFileInfo>
#include <QProcess>

namespace {
const char kRecentGroup[] = "RecentLessons";
const char kRecentKey[] = "files";
const char kLessonSuffix[] = "lmba";
} // namespace

int LmMainController::maxRecentDocuments()
{
    return 10;
}

QStringList LmMainController::recentDocuments() const
{
    QStringList list;
    const QStringList stored = getSettingsValue(kRecentGroup, kRecentKey).toStringList();
    for (const QString& path : stored) {
        if (list.size() >= maxRecentDocuments())
            break;
        if (!path.isEmpty() && QFileInfo(path).isFile() && !list.contains(path))
            list << path;
    }
    return list;
}

void LmMainController::addRecentDocument(const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).suffix().compare(QLatin1String(kLessonSuffix), Qt::CaseInsensitive) != 0)
        return;
    const QString abs = QFileInfo(path).absoluteFilePath();
    const int most = maxRecentDocuments();
    // Written after the open, on a worker, to the list as the file holds it
    // then (another board may have put a lesson on it meanwhile); read back
    // so until then.
    changeSettingsLater(kRecentGroup, kRecentKey, [abs, most](const QVariant& stored) {
        QStringList list = stored.toStringList();
        list.removeAll(abs);
        list.prepend(abs);
        while (list.size() > most)
            list.removeLast();
        return QVariant(list);
    });
    emit sigRecentDocumentsChanged();
}

QString LmMainController::chooseDocumentToOpen()
{
    const QString caption = tr("Open lesson");
    const QString filter = tr("Lessons (*.%1)").arg(QLatin1String(kLessonSuffix));
    QString path;
    if (auto* dialogs = lmService<LmFileDialogService>(d->context))
        path = dialogs->getOpenFileName(caption, QString(), filter, LmFileDialogService::NoOption);
    else
        path = LmDialogHelper::getOpenFileName(scenarioWindow(), caption, QString(), filter);
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

bool LmMainController::openDocument(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile() || file.suffix().compare(QLatin1String(kLessonSuffix), Qt::CaseInsensitive) != 0) {
        showLmToast(tr("The lesson cannot be opened: %1").arg(file.fileName()));
        return false;
    }
    const QString abs = file.absoluteFilePath();
    if (getScenarioType() == LmScenarioTab) {
        // The start window hands the lesson to a preparation window of its
        // own, once: a lesson a board holds, or one just handed to a window
        // that is still starting (a double click), is not opened twice.
        const auto last = d->handedToPreparation.constFind(abs);
        if (d->openElsewhere(abs)
            || (last != d->handedToPreparation.constEnd() && last->elapsed() < 15000)) {
            showLmToast(tr("This lesson is open in another window."));
            return false;
        }
        d->handedToPreparation[abs].start();
        addRecentDocument(abs);
        if (!d->startPreparation({abs}))
            return false;
        emit sigDocumentHandedOver(abs);
        return true;
    }
    if (abs == getLocalFilePath())
        return true;
    if (d->openElsewhere(abs)) {
        showLmToast(tr("This lesson is open in another window."));
        return false;
    }
    auto* import = lmService<LmImportService>(d->context);
    if (!import) {
        showLmToast(tr("The lesson cannot be opened: %1").arg(file.fileName()));
        return false;
    }
    if (isModified()
        && LmMessageDialog::question(scenarioWindow(), tr("Open lesson"),
                                     tr("The lesson has changes that are not saved. Open another lesson anyway?"))
               == 0)
        return false;
    if (!import->importFile(abs, QString(), false))
        return false;
    setModified(false);
    // As after a lesson given at the start: the plug-ins prepare what the
    // lesson needs (its animations, its media).
    documentOpenFinished();
    return true;
}

bool LmMainController::requestDocumentOpen()
{
    const QString path = chooseDocumentToOpen();
    return !path.isEmpty() && openDocument(path);
}
