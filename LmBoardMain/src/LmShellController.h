#ifndef LMSHELLCONTROLLER_H
#define LMSHELLCONTROLLER_H

#include <QJsonObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ctkPluginContext;
class QAbstractButton;
class LmPluginPreloader;
class QObject;

// Everything the start-up asks of the world around it: the main controller,
// the other board processes and the single-instance identity, the plug-ins
// and their services, new processes. The shell decides; this carries the
// decisions out. LmShellSystemController is the real one; a test puts in a
// recording one to check the decisions alone.
class LmShellController
{
public:
    virtual ~LmShellController();

    // ---- the screen and the other processes
    virtual bool isBigScreen() = 0;
    // A process of the scenario runs, other than this one.
    virtual bool otherRuns(int scenario) = 0;
    // The single-instance identity of a scenario, and whether another
    // process holds the identity last set.
    virtual void setWhiteBoardAppId(int scenario) = 0;
    virtual bool isAnotherInstanceRunning() = 0;
    // A new process of the program, detached.
    virtual bool startProgram(const QStringList& arguments) = 0;

    // ---- the main controller
    virtual void setScenarioType(int scenario) = 0;
    virtual int getScenarioType() = 0;
    virtual void wakeWhiteBoard(bool raise) = 0;
    // The board that holds the lesson file comes to the front and says so.
    virtual void wakeLessonHolder(const QString& path) = 0;
    // Another running board holds the lesson file.
    virtual bool lessonOpenElsewhere(const QString& path) = 0;
    // The running teaching board takes the lesson (a folder or a file;
    // file: the lesson file a folder came from, or empty).
    virtual void handOverLesson(const QString& path, int page, const QString& name, const QString& file) = 0;
    virtual void setDocumentId(const QString& id, const QString& folder) = 0;
    virtual QString getDocumentId() = 0;
    virtual void setDocumentName(const QString& name) = 0;
    virtual QString getDocumentName() = 0;
    virtual void setIsCloudDocument(bool cloud) = 0;
    virtual void setLocalFilePath(const QString& path) = 0;
    virtual void setModified(bool modified) = 0;
    virtual QString getSettingsValue(const QString& group, const QString& key) = 0;
    virtual void notifyOpenNewDoc() = 0;
    virtual void notifyCheckDocVersion(const QJsonObject& info) = 0;
    virtual bool checkDocVersion(const QString& path) = 0;
    virtual void switchAccount(const QString& user, const QString& password, bool local) = 0;
    virtual void autoLogin(const QString& user, const QString& password) = 0;
    virtual void initUI() = 0;
    virtual void readMultDocumentInfo() = 0;
    virtual void endAllPlugins() = 0;
    virtual void showMain() = 0;
    // next runs once the window showMain showed is on screen (at once where
    // there is none to wait for).
    virtual void whenShown(std::function<void()> next) { next(); }
    // Plug-ins load behind the shown window: a busy pointer says so.
    virtual void setLoading(bool loading) { Q_UNUSED(loading) }
    virtual void startPrepare() = 0; // sigStartPrepare
    // A running board was told about a lesson: returns once the message has
    // left this process.
    virtual void waitForHandOver() = 0;

    // ---- plug-ins and their services
    // The framework's context, when it started after the controller was made.
    virtual void setContext(ctkPluginContext* context) { Q_UNUSED(context) }
    // The plug-in files that will be started, in order: they may be linked
    // ahead, off the GUI thread.
    virtual void preloadPlugins(const QStringList& paths) { Q_UNUSED(paths) }
    // Installs and starts one plug-in file and hands its interface on.
    virtual void loadPlugin(const QString& path) = 0;
    // The board's own texts in the language every plug-in is given.
    virtual bool installOwnTranslators() = 0;
    // The login service's state, or -1 when there is no login service.
    virtual int checkLogin() = 0;
    virtual bool hasImportService() = 0;
    // True when the lesson opened.
    virtual bool importFile(const QString& path) = 0;
    virtual bool importDir(const QString& folder, int page) = 0;

    // ---- the lesson the teaching board opens
    // Before its window shows, the board's page becomes the page of the
    // unpacked lesson it opens at, as far as the board draws it without its
    // plug-ins (LmLessonPreview). It takes input at once: what is drawn on
    // it is carried onto the lesson's page once the lesson opened
    // (restoreAfterOpen). False when the folder gives nothing to show (the
    // board's own empty page stays).
    virtual bool showLessonPreview(const QString& folder, int page)
    {
        Q_UNUSED(folder)
        Q_UNUSED(page)
        return false;
    }
    // The lesson opened, or not: the page of the preview gives way to the
    // lesson's own pages, or to an empty page when it did not open.
    virtual void endLessonPreview(bool opened) { Q_UNUSED(opened) }
    // After the lesson of the command line opened (or did not): what the
    // teacher drew before on the page shown then is put on the page now
    // shown, as one undo step, and the lesson counts as changed; the tool
    // that was in the teacher's hand is in it again.
    virtual void restoreAfterOpen() {}
};

// The real world: LmMainController, the board application's single-instance
// peer, the plug-in framework's context, QProcess.
class LmShellSystemController : public LmShellController
{
public:
    explicit LmShellSystemController(ctkPluginContext* context);
    ~LmShellSystemController() override;

    bool isBigScreen() override;
    bool otherRuns(int scenario) override;
    void setWhiteBoardAppId(int scenario) override;
    bool isAnotherInstanceRunning() override;
    bool startProgram(const QStringList& arguments) override;

    void setScenarioType(int scenario) override;
    int getScenarioType() override;
    void wakeWhiteBoard(bool raise) override;
    void wakeLessonHolder(const QString& path) override;
    bool lessonOpenElsewhere(const QString& path) override;
    void handOverLesson(const QString& path, int page, const QString& name, const QString& file) override;
    void setDocumentId(const QString& id, const QString& folder) override;
    QString getDocumentId() override;
    void setDocumentName(const QString& name) override;
    QString getDocumentName() override;
    void setIsCloudDocument(bool cloud) override;
    void setLocalFilePath(const QString& path) override;
    void setModified(bool modified) override;
    QString getSettingsValue(const QString& group, const QString& key) override;
    void notifyOpenNewDoc() override;
    void notifyCheckDocVersion(const QJsonObject& info) override;
    bool checkDocVersion(const QString& path) override;
    void switchAccount(const QString& user, const QString& password, bool local) override;
    void autoLogin(const QString& user, const QString& password) override;
    void initUI() override;
    void readMultDocumentInfo() override;
    void endAllPlugins() override;
    void showMain() override;
    void whenShown(std::function<void()> next) override;
    void setLoading(bool loading) override;
    void startPrepare() override;
    void waitForHandOver() override;

    void setContext(ctkPluginContext* context) override { m_context = context; }
    void preloadPlugins(const QStringList& paths) override;
    void loadPlugin(const QString& path) override;
    bool installOwnTranslators() override;
    int checkLogin() override;
    bool hasImportService() override;
    bool importFile(const QString& path) override;
    bool importDir(const QString& folder, int page) override;
    bool showLessonPreview(const QString& folder, int page) override;
    void endLessonPreview(bool opened) override;
    void restoreAfterOpen() override;

private:
    ctkPluginContext* m_context;
    std::unique_ptr<LmPluginPreloader> m_preloader;
    std::unique_ptr<QObject> m_waitForWindow;
    bool m_loading = false;
    // The preview's page is shown; the board's page size before it.
    void holdBeforeOpen();
    bool m_preview = false;
    // Copy text of the items drawn on the page shown before the lesson of
    // the command line opened, taken before the open replaced the page.
    QString m_drawing;
    bool m_drawingTaken = false;
    QPointer<QAbstractButton> m_toolInHand;
    QSize m_sizeBeforePreview;
};

#endif // LMSHELLCONTROLLER_H
