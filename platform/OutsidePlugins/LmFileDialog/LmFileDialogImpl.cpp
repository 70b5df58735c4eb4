/*
 * Answers the board's requests for file names by preparing the start path, running the matching
 * LmDialogHelper dialog and returning absolute paths. A cancelled dialog comes back as an empty
 * string or an empty list, which callers have to test for. The save dialog can also complete the
 * name with a suffix taken from the filter text. The object keeps no state of its own; the path
 * and suffix helpers are static and can be used without a dialog.
 */
#include "LmFileDialogImpl.h"

#include "LmDialogHelper.h"
#include "LmMainController.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lmFileDialogLog, "lm.filedialog")

namespace {

// Asked anew for every dialog, so the parent is the scenario window of that moment and not one
// remembered from construction.
QWidget* dialogParent()
{
    return LmMainController::getInstance()->scenarioWindow();
}

} // namespace

LmFileDialogImpl::LmFileDialogImpl(QObject* parent) : QObject(parent)
{
}

LmFileDialogImpl::~LmFileDialogImpl() = default;

QString LmFileDialogImpl::lastFolder()
{
    // An empty answer means no folder is remembered; startPath() with an empty name then supplies
    // the default one.
    const QString last = LmDialogHelper::lastFolder();
    if (!last.isEmpty())
        return last;
    return LmDialogHelper::startPath(QString());
}

QString LmFileDialogImpl::startPath(const QString& dir)
{
    // "clouddisk$" + a ready file: a picture that could also go to the
    // cloud disk. There is no cloud disk here: its name is proposed.
    const QString cloudDisk = QStringLiteral("clouddisk$");
    // Only the bare file name survives: "clouddisk$/tmp/a.png" becomes "a.png", and the folder is
    // left to the helper.
    if (dir.startsWith(cloudDisk))
        return LmDialogHelper::startPath(QFileInfo(dir.mid(cloudDisk.size())).fileName());
    return LmDialogHelper::startPath(dir);
}

QStringList LmFileDialogImpl::filterSuffixes(const QString& filter)
{
    // Captures what follows "*." up to a blank, semicolon, bracket or wildcard. "Images (*.png
    // *.JPG);;All (*.*)" gives "png" and "JPG"; "*.*" gives nothing, as a wildcard cannot be
    // captured. A dot can be, so "*.tar.gz" gives "tar.gz".
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s;()*?\\[\\]]+)"));
    QStringList suffixes;
    QRegularExpressionMatchIterator it = pattern.globalMatch(filter);
    while (it.hasNext()) {
        const QString suffix = it.next().captured(1);
        // The first spelling wins: "*.png *.PNG" gives just "png". The order matters too, because
        // withDefaultSuffix() appends the first entry.
        if (!suffixes.contains(suffix, Qt::CaseInsensitive))
            suffixes << suffix;
    }
    return suffixes;
}

QString LmFileDialogImpl::withDefaultSuffix(const QString& path, const QString& filter)
{
    const QStringList suffixes = filterSuffixes(filter);
    // An empty path must stay empty, as it stands for a cancelled dialog. A filter with nothing
    // but "*.*" names no suffix to add.
    if (path.isEmpty() || suffixes.isEmpty())
        return path;
    for (const QString& suffix : suffixes) {
        // The dot is part of the comparison, so "mypdf" does not pass as ending in ".pdf".
        if (path.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
            return path;
    }
    QString result = path;
    // A name typed with a trailing dot would otherwise get two: "report." becomes "report.pdf",
    // not "report..pdf".
    if (result.endsWith(QLatin1Char('.')))
        result.chop(1);
    return result + QLatin1Char('.') + suffixes.first();
}

QString LmFileDialogImpl::getSaveFileName(const QString& caption, const QString& dir, const QString& filter,
                                          int options)
{
    // Only this one bit of the options reaches the helper; DefaultSuffix is dealt with below,
    // after the user has answered.
    QString answer = LmDialogHelper::getSaveFileName(dialogParent(), caption, startPath(dir), filter,
                                                     options & CallerAsksBeforeReplacing);
    if (answer.isEmpty()) {
        qCDebug(lmFileDialogLog) << "save dialog cancelled:" << caption;
        return QString();
    }
    answer = QFileInfo(answer).absoluteFilePath();
    if (options & DefaultSuffix)
        answer = withDefaultSuffix(answer, filter);
    qCDebug(lmFileDialogLog) << "save as" << answer;
    return answer;
}

QString LmFileDialogImpl::getOpenFileName(const QString& caption, const QString& dir, const QString& filter,
                                          int options)
{
    Q_UNUSED(options)
    const QString answer = LmDialogHelper::getOpenFileName(dialogParent(), caption, startPath(dir), filter);
    if (answer.isEmpty())
        return QString();
    const QFileInfo info(answer);
    qCDebug(lmFileDialogLog) << "open" << info.absoluteFilePath();
    return info.absoluteFilePath();
}

QStringList LmFileDialogImpl::getOpenFileNames(const QString& caption, const QString& dir, const QString& filter,
                                               int options)
{
    Q_UNUSED(options)
    QStringList answers;
    for (const QString& answer :
         LmDialogHelper::getOpenFileNames(dialogParent(), caption, startPath(dir), filter)) {
        // Empty entries are dropped, so a caller finds a usable path in every element.
        if (!answer.isEmpty())
            answers << QFileInfo(answer).absoluteFilePath();
    }
    return answers;
}

QString LmFileDialogImpl::getExistingDirectory(const QString& caption, const QString& dir, int options)
{
    Q_UNUSED(options)
    const QString answer = LmDialogHelper::getExistingDirectory(dialogParent(), caption, startPath(dir));
    if (answer.isEmpty())
        return QString();
    return QFileInfo(answer).absoluteFilePath();
}
