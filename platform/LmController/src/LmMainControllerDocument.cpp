/*
 * Holds the settings, open-lesson, resource and language side of the controller, all working on
 * the shared private state d. Settings go to one ini file, either at once or through a worker
 * queue that reads consult first; the open-lessons group is diverted to LmOpenLessons. The lesson
 * file in d->localPath is watched by a stamp taken whenever the path is set, and saving, handing
 * over and taking up compare that stamp with the disk. Saves and language switches are also sent
 * to the other boards, whose onMessage runs the matching methods here. Translators are kept by
 * catalogue path, so a language switch is a swap of paths.
 */
#include "LmMainController.h"
#include "LmBoardProcesses.h"
#include "LmMainControllerPrivate.h"
#include "LmOpenLessons.h"

#include "LmCoreInterface.h"
#include "LmImportService.h"
#include "LmMessageDialog.h"
#include "LmPluginKit.h"
#include "LmGraphicsView.h"
#include "LmPictureReader.h"
#include "LmXmlReader.h"
#include "LmPrepareMainUI.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMap>
#include <QPair>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTranslator>
#include <QWidget>
#include <QWindow>

#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

namespace {

// A folder name made from an outside id: the id itself when it is a plain
// name, else its MD5 digest, so that no id can leave the cache folder.
QString safeFolderName(const QString& id)
{
    // "." and ".." satisfy this pattern too, which is why they are excluded separately below. An
    // id such as "lesson-12" stays as it is, while "a/b" holds a slash and becomes 32 hex digits.
    static const QRegularExpression plain("^[A-Za-z0-9._-]{1,100}$");
    if (id.isEmpty())
        return "blank";
    if (plain.match(id).hasMatch() && id != "." && id != "..")
        return id;
    return QString::fromLatin1(QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Md5).toHex());
}

} // namespace

// ---- settings ---------------------------------------------------------------

namespace {

// Keys in this group are lesson paths and values are process ids. The settings methods below
// compare against it to send such entries to LmOpenLessons instead of the queue.
const char kOpenLessonsGroup[] = "OpenedLocalDocList";

// Settings written on a worker thread: each batch is one rewrite of the
// settings file (under its lock, synced), in the order the settings came.
// Until a value is in the file it is read from here.
class LmSettingsLater
{
public:
    // What a write does to a value: the file's value as it is when written
    // in, the value to write out. An update built on a value read earlier
    // would write over what another board wrote since.
    using Change = std::function<QVariant(const QVariant&)>;

    static LmSettingsLater& instance()
    {
        // Never deleted: destroying a std::thread that is still joinable ends the process, and
        // static destruction could do that.
        static LmSettingsLater* later = new LmSettingsLater; // outlives every controller
        return *later;
    }

    void set(const QString& file, const QString& group, const QString& key, const QVariant& value)
    {
        change(file, group, key, [value](const QVariant&) { return value; });
    }

    // Queues an update and starts the worker if none is running. The function runs later on the
    // worker thread, and also on the calling thread whenever value() is asked before the write is
    // done, so it may run several times and should do nothing but compute.
    void change(const QString& file, const QString& group, const QString& key, const Change& next)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Queued changes carry no file name of their own, so those for another file are written
        // out first. The lock is let go because wait() takes the same mutex and the worker needs
        // it to finish.
        if (!m_pending.isEmpty() && file != m_file) {
            lock.unlock();
            wait();
            lock.lock();
        }
        m_file = file;
        const QPair<QString, QString> at(group, key);
        auto it = m_pending.find(at);
        if (it == m_pending.end()) {
            m_pending.insert(at, next);
        } else {
            // A second change to the same key is chained behind the first, not put in its place. A
            // set to 3 followed by a change that adds 1 is written once, as 4.
            const Change before = it.value();
            it.value() = [before, next](const QVariant& v) { return next(before(v)); };
        }
        // A running worker looks at m_pending again under the mutex before it clears m_busy, so
        // this change is picked up on its next pass.
        if (m_busy)
            return;
        m_busy = true;
        // The previous thread has left its loop but still has to be joined, as assigning over a
        // joinable std::thread terminates the program. Joining under the lock cannot block for
        // long: a worker that cleared m_busy does not take the mutex again.
        if (m_worker.joinable())
            m_worker.join();
        m_worker = std::thread([this] { run(); });
    }

    // The value group and key will have once written, if a write is due.
    bool value(const QString& file, const QString& group, const QString& key, QVariant* out)
    {
        // The functions are copied under the lock and run after it, so that reading the file does
        // not hold up the worker or other callers.
        Change pending, writing;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (file != m_file)
                return false;
            const QPair<QString, QString> at(group, key);
            pending = m_pending.value(at);
            writing = m_writing.value(at);
        }
        if (!pending && !writing)
            return false;
        QSettings s(file, QSettings::IniFormat);
        QVariant v = s.value(settingsKey(group, key));
        // The batch being written is older than what is still queued, so it is applied first. With
        // 1 in the file, a batch setting 2 and a queued change adding 1, the answer is 3.
        if (writing)
            v = writing(v);
        if (pending)
            v = pending(v);
        *out = v;
        return true;
    }

    // Blocks until nothing is queued or being written, including changes added meanwhile. It must
    // not be called from within a Change: on the worker that would wait for itself.
    void wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_idle.wait(lock, [this] { return !m_busy; });
        if (m_worker.joinable())
            m_worker.join();
    }

private:
    static QString settingsKey(const QString& group, const QString& key)
    {
        return group.isEmpty() ? key : group + '/' + key;
    }

    // The worker's loop: each pass takes everything queued as one batch, and the thread ends when
    // a pass finds nothing.
    void run()
    {
        for (;;) {
            QString file;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Cleared only now, after the previous batch was synced, so that value() could
                // answer from it for as long as the file might lack it.
                m_writing.clear();
                if (m_pending.isEmpty()) {
                    m_busy = false;
                    m_idle.notify_all();
                    return;
                }
                // m_writing is empty here, so the swap also empties the queue. From here on only
                // this thread changes m_writing, which lets the loop below walk it without the
                // lock.
                m_writing.swap(m_pending);
                // A copy, since change() may point m_file at another file while this batch is
                // being written.
                file = m_file;
            }
            QDir().mkpath(QFileInfo(file).absolutePath());
            QSettings s(file, QSettings::IniFormat);
            for (auto it = m_writing.constBegin(); it != m_writing.constEnd(); ++it) {
                const QString name = settingsKey(it.key().first, it.key().second);
                // The change gets the value found in the file at this moment, or an invalid
                // QVariant when the key is absent.
                s.setValue(name, it.value()(s.value(name)));
            }
            s.sync();
            // A failed write is only logged. The batch is dropped on the next pass and not tried
            // again.
            if (s.status() != QSettings::NoError)
                qWarning() << "LmMainController: settings not written" << file;
        }
    }

    // Guards the members below, apart from the worker's own walk over m_writing.
    std::mutex m_mutex;
    std::condition_variable m_idle;
    std::thread m_worker;
    // True from the start of a worker until it finds the queue empty; wait() sleeps on this, not
    // on the thread itself.
    bool m_busy = false;
    QString m_file;
    QMap<QPair<QString, QString>, Change> m_pending, m_writing;
};

} // namespace

// Looks first at what is still to be written, then at the file. The default is used only when the
// key is in neither; a queued change gives its own result even for a key the file lacks.
QVariant LmMainController::getSettingsValue(const QString& group, const QString& key,
                                            const QVariant& defaultValue) const
{
    if (group == QLatin1String(kOpenLessonsGroup)) {
        // The list of open lessons; an entry of an older settings file is
        // read as before.
        const qint64 pid = LmOpenLessons::holder(key);
        if (pid != 0)
            return QVariant(pid);
    } else {
        QVariant later;
        if (LmSettingsLater::instance().value(settingsFilePath(), group, key, &later))
            return later;
    }
    QSettings s(settingsFilePath(), QSettings::IniFormat);
    if (!group.isEmpty())
        s.beginGroup(group);
    return s.value(key, defaultValue);
}

// Writes before it returns, and brings the picture and XML limits up to date afterwards.
void LmMainController::setSettings(const QString& group, const QString& key, const QVariant& value)
{
    if (group == QLatin1String(kOpenLessonsGroup)) {
        LmOpenLessons::set(key, value.toLongLong());
        return;
    }
    // Queued writes go first; otherwise an older queued value for the same key could land after
    // this one and replace it.
    waitForSettingsWrites();
    QDir().mkpath(QFileInfo(settingsFilePath()).absolutePath());
    QSettings s(settingsFilePath(), QSettings::IniFormat);
    if (!group.isEmpty())
        s.beginGroup(group);
    s.setValue(key, value);
    if (!group.isEmpty())
        s.endGroup();
    s.sync();
    if (s.status() != QSettings::NoError)
        qWarning() << "LmMainController: settings not written" << settingsFilePath();
    applyLimitSettings();
}

// Returns before the file is written; getSettingsValue already answers with the new value. The
// limits are not applied again here, so a key that applyLimitSettings reads belongs in
// setSettings.
void LmMainController::setSettingsLater(const QString& group, const QString& key, const QVariant& value)
{
    LmSettingsLater::instance().set(settingsFilePath(), group, key, value);
}

// For values built on the stored one, such as a list that grows: the function gets what the file
// holds when the write happens. It runs on another thread and possibly more than once, so it
// should capture copies and touch no widgets or controller state.
void LmMainController::changeSettingsLater(const QString& group, const QString& key,
                                           const std::function<QVariant(const QVariant&)>& change)
{
    LmSettingsLater::instance().change(settingsFilePath(), group, key, change);
}

void LmMainController::waitForSettingsWrites()
{
    LmSettingsLater::instance().wait();
}

void LmMainController::removeSettings(const QString& group, const QString& key)
{
    QSettings s(settingsFilePath(), QSettings::IniFormat);
    if (group == QLatin1String(kOpenLessonsGroup)) {
        LmOpenLessons::release(key, 0);
        // An entry an older settings file holds goes too.
        s.beginGroup(group);
        // With no such entry in the ini file there is nothing to rewrite.
        if (!s.contains(key))
            return;
    } else {
        // A queued write finishing after the removal would bring the key back.
        waitForSettingsWrites();
        if (!group.isEmpty())
            s.beginGroup(group);
    }
    s.remove(key);
    if (!group.isEmpty())
        s.endGroup();
    s.sync();
    applyLimitSettings();
}

// Text that is no number, zero and negative values all give the fallback, so a damaged setting
// cannot switch a limit off or make it negative.
qint64 LmMainController::limitSetting(const QString& group, const QString& key, qint64 fallback) const
{
    bool ok = false;
    const qint64 value = getSettingsValue(group, key, fallback).toLongLong(&ok);
    return ok && value > 0 ? value : fallback;
}

void LmMainController::applyLimitSettings()
{
    // Starts from the limits in force so that fields without a setting here keep their values. The
    // setting is 64 bits wide and is capped before the cast: 5000000000 becomes 2147483647 instead
    // of wrapping.
    LmPictureReader::Limits pictures = LmPictureReader::limits();
    pictures.maxSide = int(qMin<qint64>(limitSetting(QLatin1String(LmPictureReader::SettingsGroup),
                                                     QLatin1String(LmPictureReader::MaxSideKey),
                                                     LmPictureReader::DefaultMaxSide),
                                        std::numeric_limits<int>::max()));
    LmPictureReader::setLimits(pictures);
    LmXmlReader::Limits xml = LmXmlReader::limits();
    xml.maxDepth = int(qMin<qint64>(limitSetting(QLatin1String(LmXmlReader::SettingsGroup),
                                                 QLatin1String(LmXmlReader::MaxDepthKey), LmXmlReader::DefaultMaxDepth),
                                    std::numeric_limits<int>::max()));
    LmXmlReader::setLimits(xml);
}

// ---- document ---------------------------------------------------------------

void LmMainController::setDocumentId(const QString& id, const QString& folder)
{
    d->docId = id;
    // The temporary folder is always named from the id, even when the caller gives the document
    // folder. Ids that are not plain names get a digest, so "a/b" makes one folder and not two
    // nested ones.
    const QString safe = safeFolderName(id);
    d->docDir = folder.isEmpty() ? getCacheDirPath() + "/" + safe : QDir(folder).absolutePath();
    d->tempDir = dataDir() + "/temp/" + safe;
    // Must come before the signal, so that listeners already resolve "coursewarePath:" and the
    // other prefixes to the new folders.
    d->setSearchPaths();
    emit sigDocumentChanged();
}

QString LmMainController::getDocumentId() const { return d->docId; }
QString LmMainController::getDocumentDirPath() const { return d->docDir; }

void LmMainController::setDocumentName(const QString& name)
{
    d->docName = name;
    if (d->prepareWidget)
        d->prepareWidget->setDocumentTitle(name);
    emit sigDocumentChanged();
}

QString LmMainController::getDocumentName() const { return d->docName; }

// Makes path the lesson file of this board; an empty path lets go of the current one. Calling it
// again with the same path is meaningful: the stamp is renewed, so a save made here is not taken
// for a change from another window.
void LmMainController::setLocalFilePath(const QString& path)
{
    const QString abs = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    // The copy this board holds is the file as it is now (just read,
    // written or handed over).
    d->localStamp = LmMainControllerPrivate::lessonStamp(abs);
    d->handedOver = false;
    const bool same = abs == d->localPath;
    // Runs while d->localPath still holds the old path, which it needs in order to release that
    // lesson and announce it.
    d->registerOpenDocument(d->localPath, abs);
    d->localPath = abs;
    if (!same)
        emit sigDocumentChanged();
}

QString LmMainController::getLocalFilePath() const { return d->localPath; }

// ---- the lesson file's one owner ------------------------------------------------

bool LmMainController::lessonFileChangedElsewhere() const
{
    // An empty stamp means there was no regular file when the path was set, so there is nothing to
    // compare with.
    if (d->localPath.isEmpty() || d->localStamp.isEmpty())
        return false;
    const QByteArray now = LmMainControllerPrivate::lessonStamp(d->localPath);
    // A file that is gone holds no newer copy.
    return !now.isEmpty() && now != d->localStamp;
}

// Decides whether a save to path may go ahead. Another running board holding the file refuses it;
// so does a newer copy on disk, but only for this board's own lesson, since no stamp is kept for
// other paths.
bool LmMainController::mayWriteLesson(const QString& path, QString* why) const
{
    const QString abs = QFileInfo(path).absoluteFilePath();
    QString reason;
    if (d->openElsewhere(abs))
        reason = tr("This lesson is open in another window: save it there, or save this one under another name.");
    else if (abs == d->localPath && lessonFileChangedElsewhere() && !readDocumentInfo(abs).isEmpty())
        // (A file there that holds no lesson is no newer copy: the save
        // writes the lesson there again.)
        reason = tr("This lesson was saved in another window since it was opened here: save this one under "
                    "another name, or open the saved lesson again.");
    // Written on success too, as an empty text, so a caller's earlier reason does not linger.
    if (why)
        *why = reason;
    return reason.isEmpty();
}

// To be called after a successful save. The new stamp is taken first, then the other boards are
// told; one that has the same path open answers with takeUpLessonFile(false).
void LmMainController::lessonWritten(const QString& path)
{
    setLocalFilePath(path);
    d->announceLessonFile(d->localPath);
}

bool LmMainController::isLessonOpenElsewhere(const QString& path) const
{
    return d->openElsewhere(QFileInfo(path).absoluteFilePath());
}

// Sent to all boards, and the one whose own path equals this absolute path comes to the front. If
// none has it, nothing happens and the caller is not told.
void LmMainController::wakeLessonHolder(const QString& path)
{
    d->sendCommand(-1, LmControllerMessage::Wake,
                   QJsonObject{{"raise", true}, {"file", QFileInfo(path).absoluteFilePath()}});
}

// Gives up the claim but keeps the path and stamp, so the lesson stays shown here. The flag stops
// takeUpLessonFile from claiming it back before a LessonFile message for this path, or a new local
// path, clears it.
void LmMainController::handOverLessonFile()
{
    if (d->localPath.isEmpty())
        return;
    LmOpenLessons::release(d->localPath, QCoreApplication::applicationPid());
    d->handedOver = true;
}

// Brings the shown lesson in line with the file and claims it again. False means an outdated copy
// is still shown; true does not promise that this board holds the file, since the result of the
// claim is not looked at.
bool LmMainController::takeUpLessonFile(bool mayAsk)
{
    if (d->localPath.isEmpty() || d->takingUp)
        return true;
    // Keeps a second call out, such as one from a LessonFile message arriving while the question
    // below waits for its answer.
    d->takingUp = true;
    const auto done = qScopeGuard([this] { d->takingUp = false; });
    if (lessonFileChangedElsewhere() && !readDocumentInfo(d->localPath).isEmpty()) {
        // A board without changes reloads without asking. One with changes reloads only after a
        // yes, and where asking is not allowed it keeps them and gives up here, before any claim.
        bool reopen = !isModified();
        if (!reopen && !mayAsk)
            return false;
        if (!reopen)
            reopen = LmMessageDialog::question(scenarioWindow(), tr("Lesson saved in another window"),
                                               tr("This lesson was saved in another window. Open what was saved "
                                                  "there? The changes made here since would be replaced."))
                != 0;
        if (!reopen)
            return false;
        auto* import = lmService<LmImportService>(d->context);
        // A copy, so that the import and the messages name the same file even if the import sets
        // the local path anew.
        const QString file = d->localPath;
        if (!import || !import->importFile(file, QString(), false)) {
            qWarning() << "LmMainController: the lesson saved in another window cannot be opened" << file;
            return false;
        }
        // What is shown now equals the file, so whatever the import marked as changed is reset
        // before listeners hear that the document is open.
        setModified(false);
        documentOpenFinished();
        qDebug() << "LmMainController: the lesson saved in another window is shown" << file;
        showToast(tr("The lesson shows what was saved in the other window."), 3000);
    }
    // Held again here once no other board has it (a lesson handed to the
    // teaching board only once that board let go of it).
    if (!d->handedOver)
        LmOpenLessons::claim(d->localPath, QCoreApplication::applicationPid());
    return true;
}

bool LmMainController::claimLessonFile(const QString& path)
{
    const QString abs = QFileInfo(path).absoluteFilePath();
    const qint64 pid = QCoreApplication::applicationPid();
    // The claim answers with the process that holds the lesson: any id but our own means it was
    // not obtained.
    if (LmOpenLessons::claim(abs, pid) != pid) {
        showLmToast(tr("This lesson is open in another window."));
        return false;
    }
    return true;
}

void LmMainController::releaseLessonFile(const QString& path)
{
    const QString abs = QFileInfo(path).absoluteFilePath();
    // The current lesson's claim belongs to setLocalFilePath, so releasing it here would leave the
    // open lesson without an owner.
    if (abs != d->localPath)
        LmOpenLessons::release(abs, QCoreApplication::applicationPid());
}

void LmMainController::setIsCloudDocument(bool cloud) { d->cloud = cloud; }
bool LmMainController::isCloudDocument() const { return d->cloud; }

void LmMainController::setModified(bool modified)
{
    // The view keeps a flag of its own, and both are brought in line. The signal follows the
    // controller's flag alone and is sent only when that one changes.
    if (d->view && d->view->isModified() != modified)
        d->view->setModified(modified);
    if (d->modified == modified)
        return;
    d->modified = modified;
    emit sigModifiedChanged(modified);
}

bool LmMainController::isModified() const
{
    // Either flag counts, so a change known only to the view still protects the lesson from being
    // replaced.
    return d->modified || (d->view && d->view->isModified());
}

void LmMainController::setOriginDocumentId(const QString& id) { d->originId = id; }
QString LmMainController::getOriginDocumentId() const { return d->originId; }
void LmMainController::setDocumentVersion(const QString& version) { d->docVersion = version; }
QString LmMainController::getDocumentVersion() const { return d->docVersion; }

// The folder is made on each request, so callers can write to it straight away even if it was
// deleted in between.
QString LmMainController::getTempDirPath() const
{
    QDir().mkpath(d->tempDir);
    return d->tempDir;
}

QString LmMainController::getResourceDirPath() const
{
    const QString res = d->docDir + "/res";
    QDir().mkpath(res);
    return res;
}

QString LmMainController::getCacheDirPath() const
{
    const QString c = dataDir() + "/cache";
    QDir().mkpath(c);
    return c;
}

// ---- resources ----------------------------------------------------------------

void LmMainController::insertResource(const QString& file, ResourceDone done)
{
    if (!done)
        return;
    if (!d->inserters.isEmpty()) {
        // A copy: the inserter may add or remove hooks.
        const ResourceInserter inserter = d->inserters.last().second;
        inserter(file, std::move(done));
        return;
    }
    // No resource service: copy at once, named by content.
    QFile src(file);
    if (!QFileInfo(file).isFile() || !src.open(QIODevice::ReadOnly)) {
        done(file, file);
        return;
    }
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&src);
    src.close();
    // Named by its content, the same picture inserted twice under different names but with the
    // same suffix is stored once: the second time the target exists and the copy is skipped.
    const QString name = QString::fromLatin1(hash.result().toHex()) + "." + QFileInfo(file).suffix();
    const QString target = getResourceDirPath() + "/" + name;
    if (!QFileInfo::exists(target) && !QFile::copy(file, target)) {
        qWarning() << "LmMainController::insertResource: copy failed" << file << target;
        done(file, file); // answered as failed, never left waiting
        return;
    }
    done(file, name);
}

LmMainController::HookId LmMainController::addResourceInserter(ResourceInserter inserter)
{
    // The counter only goes up, so an id is not given out again after its inserter is removed.
    d->inserters.append({++d->lastHook, std::move(inserter)});
    return d->lastHook;
}

void LmMainController::removeResourceInserter(HookId id) { LmMainControllerPrivate::removeHook(d->inserters, id); }

// ---- translators ----------------------------------------------------------------

bool LmMainController::installTranslator(const QString& path)
{
    if (path.isEmpty())
        return false;
    // One translator per path: a second request succeeds without loading anything, and
    // updateTranslator can find the one to replace.
    if (d->translators.contains(path))
        return true;
    auto* t = new QTranslator(this);
    if (!t->load(path)) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    d->translators.insert(path, t);
    return true;
}

// The old catalogue goes even if the new one cannot be loaded, and its texts then fall back to the
// source language. This is why onMessage checks that a language exists before it switches.
bool LmMainController::updateTranslator(const QString& first, const QString& second)
{
    if (QTranslator* old = d->translators.take(first)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    return installTranslator(second);
}

QStringList LmMainController::installedTranslators() const
{
    QStringList keys = d->translators.keys();
    keys.sort();
    return keys;
}

namespace {
// The main program has no catalogue of its own: its texts are in the
// controller's (so that lupdate over this folder keeps them).
[[maybe_unused]] const char* const kMainProgramTexts[] = {
    QT_TRANSLATE_NOOP("LmBoardMain", "WhiteBoardCourse"),
    QT_TRANSLATE_NOOP("LmBoardMain", "A teaching board is open: the start window opens once it is closed."),
    QT_TRANSLATE_NOOP("LmBoardMain", "The start window closed while the preparation board was opening. Open the lesson again from the start window."),
    QT_TRANSLATE_NOOP("LmBoardMain", "The preparation board opens from the start window: start the board and choose New lesson there.")};
// The program's name in window titles, in the board's language.
const char* const kProgramName = QT_TRANSLATE_NOOP("LmBoardMain", "Vantrel Board");

// Has to run after the catalogues are swapped, since it looks the name up in them.
void applyProgramName()
{
    const QString name = QCoreApplication::translate("LmBoardMain", kProgramName);
    if (name == QGuiApplication::applicationDisplayName())
        return;
    QGuiApplication::setApplicationDisplayName(name);
    // Qt adds the name to a window's title when the title is set, so the
    // windows already titled (a lesson's name, which no language change
    // sets again) are titled again.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const QString title = w->windowTitle();
        // A window without a native handle has no title on screen yet, so there is nothing to
        // refresh.
        if (title.isEmpty() || !w->windowHandle())
            continue;
        // Qt ignores setting a title equal to the present one, so it is emptied first to force the
        // update.
        w->setWindowTitle(QString());
        w->setWindowTitle(title);
    }
}

// Resource prefixes that become full catalogue paths once the language is appended.
const char* const kOwnTranslations[] = {":/trans/LmUIFrameWork_", ":/trans/LmController_",
                                        ":/trans/LmGraphicsCore_"};
} // namespace

// The result covers the board's own catalogues, not Qt's. The install call stands before "&& all"
// so that a missing catalogue does not keep the later ones from being tried.
bool LmMainController::installOwnTranslators(const QString& language)
{
    bool all = true;
    for (const char* prefix : kOwnTranslations)
        all = installTranslator(QLatin1String(prefix) + language) && all;
    // Qt's texts come from the system's translation package; without it Qt
    // stays in English and the board's own texts are still translated.
    installTranslator(LmBoardProcesses::qtTranslationFile(language));
    d->language = language;
    applyProgramName();
    return all;
}

void LmMainControllerPrivate::applyLanguage(const QString& from, const QString& to)
{
    // Own and Qt catalogues first, then the plug-ins, then the sweep, which sees only what the
    // earlier steps left: anything already swapped no longer ends in the old suffix.
    for (const char* prefix : kOwnTranslations)
        q->updateTranslator(QLatin1String(prefix) + from, QLatin1String(prefix) + to);
    q->updateTranslator(LmBoardProcesses::qtTranslationFile(from), LmBoardProcesses::qtTranslationFile(to));
    for (LmCoreInterface* i : qAsConst(interfaces))
        i->updateTranslator(from, to);
    // Catalogues no handed interface swapped (the start window hands none
    // of its plug-ins over): every ":/trans/<name>_<from>" still installed.
    const QString oldSuffix = QLatin1Char('_') + from;
    // A copy of the keys, because updateTranslator changes the container during the loop. From
    // "en" to "de", ":/trans/LmFoo_en" loses its last two characters and becomes
    // ":/trans/LmFoo_de".
    const QStringList installed = translators.keys();
    for (const QString& path : installed) {
        if (!from.isEmpty() && path.startsWith(QLatin1String(":/trans/")) && path.endsWith(oldSuffix))
            q->updateTranslator(path, path.chopped(from.size()) + to);
    }
    language = to;
    applyProgramName();
    // Services that are no board plug-in (the sign-in) swap their own.
    emit q->sigLanguageSwitched(from, to);
}

// The setting is stored before the message goes out, because a receiving board only swaps its
// texts and relies on the stored language being written already. A receiver that already shows the
// target language does nothing.
void LmMainController::switchLanguage(const QString& from, const QString& to)
{
    d->applyLanguage(from, to);
    setSettings("system", "language", to);
    // The board's other processes switch at once too.
    d->sendCommand(-1, LmControllerMessage::SwitchLanguage, QJsonObject{{"from", from}, {"to", to}});
}

QString LmMainController::language() const
{
    return d->language;
}
