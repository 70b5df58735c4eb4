/*
 * Finds activity files under an ordered list of root folders, and copies, swaps and zips whole
 * activity folders. Lookups check the name parts first, then try each root in turn; the first
 * existing path that stays inside its root wins, and an empty string means nothing was found or
 * the request was refused. Folder changes are built beside their destination and renamed into
 * place, so a half-written tree does not appear under the final name. One shared instance holds
 * the roots, the plugin context and the thread of the default copy.
 */
#include "LmActivitiesHelper.h"
#include "LmLessonNames.h"

#include "LmActivitiesGlobal.h"

#include "LmDialogHelper.h"
#include "LmFileDialogService.h"
#include "LmBus.h"
#include "LmImportService.h"
#include "LmLoginModelService.h"
#include "LmMainController.h"
#include "LmPluginKit.h"
#include "LmPrepareMainUI.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QUuid>

#include <thread>

class LmActivitiesHelperPrivate
{
public:
    QStringList roots;
    ctkPluginContext* context = nullptr;
    std::thread copier;
    // Guards copier, which both startDefaultCopy and waitDefaultCopy inspect and change.
    QMutex copierLock;
};

LmActivitiesHelper::LmActivitiesHelper() : d(new LmActivitiesHelperPrivate)
{
    d->roots << programRoot() << dataRoot();
}

namespace {
// A plain bool needs no destruction, so it can still be read during program exit after the static
// helper is gone.
bool helperGone = false;
} // namespace

// The join has to come before the members go: destroying a std::thread that is still joinable
// terminates the program.
LmActivitiesHelper::~LmActivitiesHelper()
{
    waitDefaultCopy();
    helperGone = true;
}

LmActivitiesHelper* LmActivitiesHelper::instance()
{
    static LmActivitiesHelper helper;
    return &helper;
}

// For callers that may run during shutdown. Before that it behaves like instance() and creates the
// helper on first use; null comes only after the destructor has run.
LmActivitiesHelper* LmActivitiesHelper::existing()
{
    return helperGone ? nullptr : instance();
}

void LmActivitiesHelper::setContext(ctkPluginContext* context)
{
    d->context = context;
}

ctkPluginContext* LmActivitiesHelper::context() const
{
    return d->context;
}

QStringList LmActivitiesHelper::rootFolders() const
{
    return d->roots;
}

void LmActivitiesHelper::setRootFolders(const QStringList& roots)
{
    d->roots = roots;
}

QString LmActivitiesHelper::programRoot()
{
    return LmMainController::programDir() + QStringLiteral("/data/Activities");
}

QString LmActivitiesHelper::dataRoot()
{
    // The one writable data folder of the board stands for both the local and
    // the roaming data location.
    return LmMainController::dataDir() + QStringLiteral("/data/Activities");
}

// Accepts only forward-slash paths whose every part passes lmIsPlainName. "Classify/abc/abc.xml",
// for example, is tested as three separate names.
bool LmActivitiesHelper::isSafeRelativePath(const QString& path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path) || path.contains(QLatin1Char('\\')))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (!lmIsPlainName(part))
            return false;
    }
    return true;
}

QString LmActivitiesHelper::resolve(const QString& root, const QString& relative) const
{
    const QString candidate = root + QLatin1Char('/') + relative;
    if (!QFile::exists(candidate))
        return QString();
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QString canonical = QFileInfo(candidate).canonicalFilePath();
    // Canonical paths have links and ".." resolved, so a link pointing out of the root is caught
    // here. The added slash matters: without it a root ".../Activities" would also match a sibling
    // such as ".../Activities2".
    if (canonicalRoot.isEmpty() || !canonical.startsWith(canonicalRoot + QLatin1Char('/'))) {
        qCWarning(lmActivitiesLog) << "refused: leaves its folder" << candidate;
        return QString();
    }
    return candidate;
}

// Root order is priority: with the default roots, a file in the program folder hides one of the
// same relative path in the data folder.
QString LmActivitiesHelper::findUnder(const QString& relative) const
{
    for (const QString& root : d->roots) {
        const QString found = resolve(root, relative);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QString LmActivitiesHelper::findFile(const QString& path) const
{
    if (!isSafeRelativePath(path)) {
        // An empty path is an ordinary "nothing set" and gives an empty result without a warning.
        if (!path.isEmpty())
            qCWarning(lmActivitiesLog) << "refused activity path" << path;
        return QString();
    }
    return findUnder(path);
}

QString LmActivitiesHelper::findItemFile(const QString& kindName, const QString& id, const QString& file) const
{
    if (!lmIsPlainName(kindName) || !lmIsPlainName(id) || !lmIsPlainName(file)) {
        qCWarning(lmActivitiesLog) << "refused activity file" << kindName << id << file;
        return QString();
    }
    return findUnder(kindName + QLatin1Char('/') + id + QLatin1Char('/') + file);
}

QString LmActivitiesHelper::findActivityFile(int kind, const QString& id, const QString& file) const
{
    const QString kindName = LmActivityKind::name(kind);
    if (kindName.isEmpty())
        return QString();
    return findItemFile(kindName, id, file);
}

QString LmActivitiesHelper::findActivityFolder(const QString& kindName, const QString& id) const
{
    if (!lmIsPlainName(kindName) || !lmIsPlainName(id)) {
        qCWarning(lmActivitiesLog) << "refused activity folder" << kindName << id;
        return QString();
    }
    return findUnder(kindName + QLatin1Char('/') + id);
}

// The file is named after its folder: kind 2 with id "abc" looks for TextMatch/abc/abc.xml. The
// result uses native separators, unlike the other find methods.
QString LmActivitiesHelper::findActivityXml(int kind, const QString& id) const
{
    const QString found = findActivityFile(kind, id, id + QStringLiteral(".xml"));
    return found.isEmpty() ? found : QDir::toNativeSeparators(found);
}

QString LmActivitiesHelper::getOpenFileName(const QString& caption, const QString& dir, const QString& filter)
{
    if (auto* service = lmService<LmFileDialogService>(d->context))
        return service->getOpenFileName(caption, dir, filter, 0);
    return LmDialogHelper::getOpenFileName(LmMainController::getInstance()->prepareMainWidget(), caption, dir, filter);
}

bool LmActivitiesHelper::extractZip(const QString& zipFile, const QString& folder)
{
    if (!d->context)
        return false;
    auto* service = lmService<LmQZipService>(d->context);
    return service && service->extractDir(zipFile, folder);
}

bool LmActivitiesHelper::compressDir(const QString& zipFile, const QString& folder)
{
    if (!d->context)
        return false;
    auto* service = lmService<LmQZipService>(d->context);
    return service && service->compareDir(zipFile, folder);
}

bool LmActivitiesHelper::hasZipService() const
{
    return d->context && lmService<LmQZipService>(d->context);
}

// A non-empty token on the application object is enough by itself; the login service is asked only
// when there is none, and a null context then means not signed in.
bool LmActivitiesHelper::isSignedIn(ctkPluginContext* context)
{
    if (qApp && !qApp->property(LmBus::AppProperty::Token).toString().isEmpty())
        return true;
    auto* login = context ? lmService<LmLoginModelService>(context) : nullptr;
    return login && login->checkLogin() == LmLoginModelService::LoginGoOn;
}

// Swaps a finished staging folder in for target by renames: the old folder moves aside, staging
// takes its place, then the old one is deleted. Staging should be on the same volume as target, as
// a folder rename generally cannot cross volumes.
bool LmActivitiesHelper::replaceFolder(const QString& staging, const QString& target)
{
    QDir dir;
    // Hidden, like staging: no listing of the activities takes it for one.
    const QFileInfo info(target);
    // The random part keeps this name from clashing with a leftover of an earlier swap.
    const QString aside = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".old-")
        + QUuid::createUuid().toString(QUuid::Id128);
    const bool hadTarget = info.exists();
    if (hadTarget && !info.isDir()) {
        qCWarning(lmActivitiesLog) << "replaceFolder: a file stands where the folder goes" << target;
        return false;
    }
    if (hadTarget && !dir.rename(target, aside)) {
        qCWarning(lmActivitiesLog) << "replaceFolder: cannot move aside" << target;
        return false;
    }
    if (!dir.rename(staging, target)) {
        qCWarning(lmActivitiesLog) << "replaceFolder: cannot move into place" << staging << target;
        // Puts the old folder back, so a failed swap leaves target as it was; if that fails too,
        // the log tells where the old content is.
        if (hadTarget && !dir.rename(aside, target))
            qCWarning(lmActivitiesLog) << "replaceFolder: the older folder stays at" << aside;
        return false;
    }
    // The new folder is already in place, so a failed cleanup is only logged and the result stays
    // true.
    if (hadTarget && !QDir(aside).removeRecursively())
        qCWarning(lmActivitiesLog) << "replaceFolder: the older folder is not removed" << aside;
    return true;
}

// Recursive copy that stops at the first failure and leaves what was already copied.
bool LmActivitiesHelper::copyDirectory(const QString& source, const QString& target, bool overwrite)
{
    QDir targetDir(target);
    if (!targetDir.exists() && !QDir().mkpath(targetDir.absolutePath()))
        return false;
    const QFileInfoList entries = QDir(source).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                                             QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        const QString to = target + QLatin1Char('/') + entry.fileName();
        if (entry.isSymLink())
            continue; // a shipped tree has no links; never follow one out of it
        if (entry.isDir()) {
            if (!copyDirectory(entry.filePath(), to, overwrite))
                return false;
        } else {
            // QFile::copy does not replace an existing file, so it is removed first. With
            // overwrite false, an existing file makes the whole copy fail.
            if (overwrite && QFileInfo::exists(to))
                QFile::remove(to);
            if (!QFile::copy(entry.filePath(), to))
                return false;
        }
    }
    return true;
}

// An existing target counts as done, which keeps the user's activities untouched on later starts.
// That test is reliable because target appears only by the final rename, after the whole tree was
// copied to the ".partial" folder.
bool LmActivitiesHelper::copyDefaultActivities(const QString& source, const QString& target)
{
    if (QFileInfo::exists(target))
        return true;
    if (!QFileInfo(source).isDir())
        return false;
    const QString partial = target + QStringLiteral(".partial");
    // What an interrupted copy left is started again.
    QDir(partial).removeRecursively();
    if (!copyDirectory(source, partial, true)) {
        qCWarning(lmActivitiesLog) << "the first-run copy of the activities failed" << source << partial;
        return false;
    }
    if (!QDir().rename(partial, target)) {
        qCWarning(lmActivitiesLog) << "the first-run copy of the activities could not be put in place" << target;
        return false;
    }
    return true;
}

void LmActivitiesHelper::startDefaultCopy(const QString& source, const QString& target)
{
    QMutexLocker lock(&d->copierLock);
    // A thread stays joinable after its work ends until it is joined, so further calls do nothing
    // until waitDefaultCopy has run.
    if (d->copier.joinable())
        return;
    // The lambda holds its own copies of both paths and calls a function that uses no helper
    // state, so the thread does not depend on the caller's strings.
    d->copier = std::thread([source, target] { copyDefaultActivities(source, target); });
}

// Blocks until the copy ends, and returns at once if none was started. Joining under the lock
// cannot deadlock, as the copy itself never takes it.
void LmActivitiesHelper::waitDefaultCopy()
{
    QMutexLocker lock(&d->copierLock);
    if (d->copier.joinable())
        d->copier.join();
}
