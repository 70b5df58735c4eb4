#ifndef LMMAINCONTROLLER_H
#define LMMAINCONTROLLER_H

#include "LmControllerGlobal.h"
#include "LmScenario.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>

class ctkPluginContext;
class LmBoardTool;
class LmCoreGraphicsScene;
class LmCoreInterface;
class LmGraphicsView;
class LmMainControllerPrivate;
class LmMainWidget;
class LmPrepareMainUI;
class LmQtROController;
class QMimeData;
class QWidget;

// The board's process-wide controller: scenario and single-instance names,
// windows and board view, the plug-ins' core interfaces, settings, document
// identity and folders, translators, toasts and loading indicator, usage
// logs, hand-over to the other board processes and the controller's event
// topic "org/vantrel/lmmaincontroller".
//
// Data folder: $LMBOARD_DATA_DIR, else QStandardPaths::AppDataLocation. In it:
//   config/setting.ini   every setting (group "AppConfig" included)
//   logs/usage.log       usage and error logs, one JSON object per line; at 4 MiB
//                        it becomes usage.log.1 (replacing the one before)
//   cache/<id>/          document folders ("coursewarePath:"; "lmCachePath:" is cache/)
//   cache/<id>/res/      the document's resources ("lmResPath:")
//   temp/<id>/           temporary files of the document ("lmTempPath:")
class LMCONTROLLER_EXPORT LmMainController : public QObject
{
    Q_OBJECT
public:
    // Posts an event: topic and properties ("title", "content", "author", ...).
    using EventPoster = std::function<bool(const QString& topic, const QVariantMap& properties)>;
    using ResourceDone = std::function<void(const QString& file, const QString& name)>;
    using ResourceInserter = std::function<void(const QString& file, ResourceDone done)>;
    // Reads {"docId","docVersion","minVersion"} of a board document (file or
    // unpacked folder); an empty object for an unreadable document.
    using DocumentInfoReader = std::function<QJsonObject(const QString& path)>;
    // What an add of a hook answers; the remove takes it. Never 0.
    using HookId = int;

    // Tests may make controllers of their own; the board uses getInstance().
    explicit LmMainController(QObject* parent = nullptr);
    ~LmMainController() override;
    static LmMainController* getInstance();

    // ---- start-up
    // Before the application object exists: program path and application name.
    static void initApp(const QString& programPath);
    static QString programDir();
    // true: the application object must be rebuilt (never needed here).
    static bool checkDpi();
    static QString dataDir();
    static QString settingsFilePath();
    static QString usageLogPath();
    // Single-instance identity of a scenario (lmScenarioAppId) with the
    // application name.
    static QString scenarioAppId(int scenario);
    // Local-socket path on which the process of a scenario listens, named as
    // the single-instance peer (QtLocalPeer::socketNameFor) names it:
    // folder + "/qtsingleapp-" + R + "-" + H + "-" + uid, where folder is
    // $XDG_RUNTIME_DIR when it is a folder, else the temporary folder; R the
    // ASCII letters and digits of the id with every run of other characters
    // as one "_", its last 32 characters; H the first 12 hex digits of the
    // SHA-1 of the id (UTF-8).
    static QString scenarioServerName(int scenario);
    // Listens on scenarioServerName(scenario) for this process; false when
    // another process holds it.
    bool claimScenario(int scenario);
    void releaseScenario();

    void setContext(ctkPluginContext* context);
    ctkPluginContext* getContext() const;
    void setVersionInfo(const QString& version);
    QString getVersionInfo() const;
    void setScenarioType(int scenario);
    int getScenarioType() const;
    // A process of the scenario runs (its socket answers).
    bool checkScenario(int scenario) const;
    // Makes the windows of the scenario (once): prepare and classing get the
    // board view with one empty page, tab a small start window.
    void initUI();
    void addCoreInterface(LmCoreInterface* iface);
    QList<LmCoreInterface*> coreInterfaces() const;
    // Open local documents of the board processes (setting group
    // "OpenedLocalDocList"); entries of processes that ended are dropped.
    QStringList readMultDocumentInfo();
    void endAllPlugins();
    bool isAllPluginsLoaded() const;
    void showMain();
    void documentOpenFinished();
    void startMonitor(bool on);
    bool isMonitoring() const;

    // ---- hand-over to the other board processes
    void wakeWhiteBoard(bool raise);
    // local true: this process signs in (sigSwitchAccount); false: handed to
    // the tab process.
    void switchAccount(const QString& user, const QString& password, bool local);
    void autoLogin(const QString& user, const QString& password);
    void notifyOpenNewDoc();
    void notifyCheckDocVersion(const QJsonObject& info);
    // false: this program must not open the document (unreadable, or made
    // for a newer version); showTip tells the user why.
    bool checkDocVersion(const QString& path, const bool& showTip);
    void setDocumentInfoReader(DocumentInfoReader reader);
    static QJsonObject readDocumentInfo(const QString& path);
    // <0, 0, >0 as dotted version a is lower, equal, higher than b.
    static int compareVersions(const QString& a, const QString& b);

    // ---- windows (null before initUI made them)
    LmMainWidget* mainWidget() const;
    LmPrepareMainUI* prepareMainWidget() const;
    QWidget* tabMainWidget() const;
    LmBoardTool* getBoardTool() const;
    LmGraphicsView* mainView() const;
    // The window of the scenario (classing, prepare or tab), or null.
    QWidget* scenarioWindow() const;

    // ---- settings (config/setting.ini of the data folder)
    // The group "OpenedLocalDocList" is the list of open lessons, a file of
    // its own (an entry of an older settings file is still read); a setting
    // written with setSettingsLater is read back at once.
    QVariant getSettingsValue(const QString& group, const QString& key,
                              const QVariant& defaultValue = QVariant()) const;
    void setSettings(const QString& group, const QString& key, const QVariant& value);
    void removeSettings(const QString& group, const QString& key);
    // Written on a worker thread, with the others written later, in one
    // rewrite of the settings file: for what the teacher need not wait for
    // (the lessons opened before, the folder last chosen). A setSettings or
    // removeSettings waits for them first.
    void setSettingsLater(const QString& group, const QString& key, const QVariant& value);
    // The same for a change made to the value the file holds when it is
    // written (a list another board may have changed meanwhile).
    void changeSettingsLater(const QString& group, const QString& key,
                             const std::function<QVariant(const QVariant&)>& change);
    // Waits until every setting written later is in the settings file; the
    // board's exit and the controller's end run it.
    static void waitForSettingsWrites();
    // A setting that bounds something: a positive whole number, else fallback.
    qint64 limitSetting(const QString& group, const QString& key, qint64 fallback) const;
    // Hands the settings that bound input from outside to the board core
    // (largest picture side, deepest page XML); runs at construction and
    // after every change of a setting.
    void applyLimitSettings();

    // ---- document identity and state
    // folder: the unpacked document's folder; empty takes cache/<id>.
    void setDocumentId(const QString& id, const QString& folder);
    QString getDocumentId() const;
    QString getDocumentDirPath() const;
    void setDocumentName(const QString& name);
    QString getDocumentName() const;
    // The lesson's own file. Setting it (a lesson opened, saved, or handed
    // over by the preparation window) also notes the file as it is on the
    // disk now: the copy this board holds.
    void setLocalFilePath(const QString& path);
    QString getLocalFilePath() const;

    // ---- the lesson file's one owner
    // A lesson file is held by one running board at a time (the list of
    // open lessons, "OpenedLocalDocList"); the preparation window hands
    // its lesson to the teaching board while it is taught, and takes it back
    // when that board lets go of it.
    // The lesson file on the disk is no longer the copy this board read or
    // wrote: another board saved it since.
    bool lessonFileChangedElsewhere() const;
    // Whether this board may write a lesson file at path. False, with the
    // reason for the teacher, when another running board holds that file,
    // or when it is this board's own file and another board saved it since
    // (the write would put an older copy over a newer one).
    bool mayWriteLesson(const QString& path, QString* why = nullptr) const;
    // This board has written its lesson to path: the lesson's file is path,
    // as it is now, and the other boards that show it are told.
    void lessonWritten(const QString& path);
    // Lets go of the lesson file for the board the lesson is handed to; the
    // lesson stays shown here, and comes back when that board lets go.
    void handOverLessonFile();
    // Whether another running board holds the lesson file at path.
    bool isLessonOpenElsewhere(const QString& path) const;
    // This board holds the lesson file at path from now on, unless another
    // running board holds it: then false, and the teacher is told. The look
    // and the entry are one step for every board process, so that of two
    // boards opening one lesson at once one is refused.
    bool claimLessonFile(const QString& path);
    // Lets go of a lesson file claimed for an open that did not happen (not
    // the file this board shows).
    void releaseLessonFile(const QString& path);
    // The running board that holds the lesson file comes to the front and
    // says so in its own window (a start that was refused for it ends).
    void wakeLessonHolder(const QString& path);
    // Takes up what another board saved of this lesson: a lesson not changed
    // here is opened again from its file; one changed here asks first. Then
    // holds the file again when no other board does. mayAsk false: a lesson
    // changed here is left as it is (asked later). False when the lesson
    // shown is not the file's newest copy afterwards.
    bool takeUpLessonFile(bool mayAsk = true);
    void setIsCloudDocument(bool cloud);
    bool isCloudDocument() const;
    void setModified(bool modified);
    bool isModified() const;
    void setOriginDocumentId(const QString& id);
    QString getOriginDocumentId() const;
    void setDocumentVersion(const QString& version);
    QString getDocumentVersion() const;
    QString getTempDirPath() const;
    QString getResourceDirPath() const;
    QString getCacheDirPath() const;

    // ---- resources of the document
    // done(file, name): name is the file's name in getResourceDirPath().
    // The inserter added last does the copy; without one the controller
    // copies at once, naming the file by its content.
    void insertResource(const QString& file, ResourceDone done);
    HookId addResourceInserter(ResourceInserter inserter);
    void removeResourceInserter(HookId id);

    // ---- translators
    bool installTranslator(const QString& path);
    bool updateTranslator(const QString& first, const QString& second);
    QStringList installedTranslators() const;
    // The translations of the board's own layers (windows, controller, board
    // core), ":/trans/<layer>_<language>"; before the windows are made.
    bool installOwnTranslators(const QString& language);
    // Switches the own layers and every handed interface from one language to
    // another, keeps it in the settings and tells the board's other
    // processes, which switch at once (their windows retranslate as this
    // process's do).
    void switchLanguage(const QString& from, const QString& to);
    // The language of the catalogues installed here (installOwnTranslators,
    // switchLanguage, a switch in another process); empty before.
    QString language() const;

    // ---- messages to the user
    void showToast(const QString& text, int msec = 2000);
    void showLmToast(const QString& text);
    void showLoading(bool on, const QString& text);
    QString lastToastText() const;
    bool isLoadingShown() const;

    // ---- usage logs
    void uploadNormalLog(int code, const QJsonObject& object = QJsonObject());
    void uploadErrorLog(int code, const QJsonObject& object = QJsonObject());

    // ---- media controlled by animations
    // Per page, the uuids (without braces) of the audio and video items that
    // the page's item effects start; the animation plug-in sets them after a
    // lesson is opened in class. Autoplay leaves these items alone.
    void setAnimationCtrlItems(const QHash<LmCoreGraphicsScene*, QStringList>& items);
    QHash<LmCoreGraphicsScene*, QStringList> animationCtrlItems() const;

    // ---- selection and events
    void setSelected();
    // The poster behind postControllerEvent. Without one the controller posts
    // through the event admin ("org.commontk.service.event.EventAdmin") of the
    // context given to setContext (when built with the plug-in framework);
    // with neither, requests are logged and dropped.
    void setEventPoster(EventPoster poster);
    bool hasEventPoster() const;
    // Posts on "org/vantrel/lmmaincontroller": "title", "content" and
    // "author" = "LmMainController".
    bool postControllerEvent(const QString& title, const QVariant& content = QVariant());
    bool requestDocumentSave();
    bool requestDocumentSaveAs();
    bool requestLocalDocumentSave();

    // ---- opening lessons
    // Lessons opened or saved before, newest first, those still on disk
    // (at most maxRecentDocuments()).
    QStringList recentDocuments() const;
    void addRecentDocument(const QString& path);
    static int maxRecentDocuments();
    // Asks for a lesson file through the file-dialog service (the dialog
    // point itself without one); empty when the teacher cancelled.
    QString chooseDocumentToOpen();
    // Opens a lesson file: the boards open it in place (after asking when
    // the lesson shown has unsaved changes); the start window hands it to a
    // new preparation process. False when nothing was opened.
    bool openDocument(const QString& path);
    // chooseDocumentToOpen, then openDocument.
    bool requestDocumentOpen();
    // Posts "pasteFiles", "pasteHtml" or "pasteText" for the clipboard.
    // A text longer than the paste limit (setting "paste"/"maxTextChars")
    // and a picture the board would not read (its size read from its
    // header) are refused with a toast that says why; a picture's file is
    // written on a worker thread and posted when it is there.
    bool requestPaste();
    static constexpr const char* PasteGroup = "paste";
    static constexpr const char* MaxPasteCharsKey = "maxTextChars";
    static constexpr int DefaultMaxPasteChars = 1000000;
    int pasteCharLimit() const;
    // The paste limit applied to a pasted text given as its HTML and its
    // plain text: html is kept when it fits (text is then cleared), else
    // text when it fits (html cleared). False, both cleared, when there is
    // no text or neither fits; a text too long is refused with a toast.
    // What a text item pasted into while editing takes goes through here too.
    bool fitPastedText(QString* html, QString* text);

    bool networkIsConnected() const;

    // ---- channel to the other board processes (default:
    // LmQtROController::getInstance(); not owned)
    void setMessageChannel(LmQtROController* channel);
    LmQtROController* messageChannel() const;

    // ---- quitting: each guard answers whether the board may close (for
    // example after offering to save); they are asked in the order they were
    // added, until one refuses. Without any guard a modified document asks
    // the user. requestQuit() closes the windows and quits when allowed.
    HookId addQuitGuard(std::function<bool()> guard);
    void removeQuitGuard(HookId id);
    bool requestQuit();

    // ---- updates: updateProgram() starts the board's updater ("update"
    // beside the program) as a detached process with "--check" and the
    // board's version, and returns at once; the updater asks the update
    // address for a newer version and offers it. With no
    // update address (setting group "update", key "url") or no updater it
    // says so in a toast and starts nothing; false when nothing started.
    // Programs are started through the starter (default
    // QProcess::startDetached; tests put their own).
    using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
    bool updateProgram();
    void setProgramStarter(ProgramStarter starter);

    // ---- signing in: showLoginDialog() asks the teacher to sign in and
    // answers 0 when the caller may go on. The login plug-in puts the asker
    // (tests put their own); without one it says so in a toast and answers 1.
    using LoginAsker = std::function<int()>;
    int showLoginDialog();
    void setLoginAsker(LoginAsker asker);

signals:
    void sigStartPrepare();
    // The start window handed path to a new preparation process.
    void sigDocumentHandedOver(const QString& path);
    void sigRecentDocumentsChanged();
    void sigOpenDocumentFinished();
    void sigAllPluginsLoaded();
    void sigScenarioChanged(int scenario);
    void sigDocumentChanged();
    void sigModifiedChanged(bool modified);
    void sigSelected();
    void sigWakeUp();
    void sigSwitchAccount(const QString& user, const QString& password, bool local);
    void sigAutoLogin(const QString& user, const QString& password);
    void sigOpenNewDoc();
    void sigCheckDocVersion(const QJsonObject& info);
    // This process's catalogues are of another language now.
    void sigLanguageSwitched(const QString& from, const QString& to);
    void sigNetworkStatusChanged(bool connected);
    // startMonitor(true) found that the tab process is gone.
    void sigTabProcessExited();

private:
    static bool hasPicture(const QMimeData* mime);
    bool pastePicture(const QMimeData* mime);

    LmMainControllerPrivate* d;
    friend class LmMainControllerPrivate;
};

#endif // LMMAINCONTROLLER_H
