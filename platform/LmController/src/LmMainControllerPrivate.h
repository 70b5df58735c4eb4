#ifndef LMMAINCONTROLLERPRIVATE_H
#define LMMAINCONTROLLERPRIVATE_H

#include "LmMainController.h"
#include "LmQtROController.h"

#include <QColor>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class LmCoreGraphicsScene;
class LmGraphicsView;
class LmLoading;
class LmMainWidget;
class LmPrepareMainUI;
class LmToast;
class QLocalServer;
class QTranslator;
class QWidget;

// Hand-over messages of the controller on the process channel:
// {"receiver": target scenario (-1 every process), "sender": Sender,
//  "command": one of these, "data": {...}}
namespace LmControllerMessage {
constexpr int Sender = -20;
enum Command {
    Wake = 1,
    SwitchAccount = 2,
    OpenNewDoc = 3,
    CheckDocVersion = 4,
    TeachLesson = 5,
    // {"from", "to"}: the language switched in another process.
    SwitchLanguage = 6,
    // {"file"}: a board saved this lesson file, or let go of it.
    LessonFile = 7
};
} // namespace LmControllerMessage

// The controller's state, shared by its source files (one per section of
// LmMainController.h).
class LmMainControllerPrivate
{
public:
    LmMainController* q = nullptr;
    ctkPluginContext* context = nullptr;
    QString version;
    int scenario = LmScenarioTab;

    QPointer<LmMainWidget> mainWidget;
    QPointer<LmPrepareMainUI> prepareWidget;
    QPointer<QWidget> tabWidget;
    QPointer<LmGraphicsView> view;
    bool uiBuilt = false;
    QList<LmCoreInterface*> interfaces;
    bool pluginsLoaded = false;
    // Lessons handed over while the plug-ins still load: opened once the
    // start-up is over (a lesson needs every plug-in that reads its items).
    QList<QJsonObject> lessonsWaiting;

    QString docId, docDir, docName, localPath, originId, docVersion, tempDir;
    // The lesson file as this board last read or wrote it (lessonStamp).
    QByteArray localStamp;
    // The lesson was handed to the teaching board: this board holds the
    // file again once that one lets go.
    bool handedOver = false;
    // takeUpLessonFile() is running (it may ask, and the question's events
    // may ask for it again).
    bool takingUp = false;
    // The start window: lessons just handed to a preparation window that
    // may still be starting, until that window holds or lets go of them.
    QHash<QString, QElapsedTimer> handedToPreparation;
    bool cloud = false;
    bool modified = false;
    // requestQuit() is closing the windows itself.
    bool quitting = false;

    QHash<QString, QTranslator*> translators;
    // The language the installed catalogues are of; empty before any is.
    QString language;
    LmMainController::EventPoster poster;
    LmMainController::DocumentInfoReader infoReader;
    LmMainController::ProgramStarter programStarter;
    LmMainController::LoginAsker loginAsker;
    // Hooks added by plug-ins, in the order added.
    QList<QPair<LmMainController::HookId, LmMainController::ResourceInserter>> inserters;
    QList<QPair<LmMainController::HookId, std::function<bool()>>> quitGuards;
    LmMainController::HookId lastHook = 0;

    QPointer<LmToast> fallbackToast;
    QPointer<LmLoading> fallbackLoading;
    QString lastToast;

    QLocalServer* scenarioServer = nullptr;
    bool userZoomed = false; // the user zoomed: pages keep their own zoom
    QObject* viewWatcher = nullptr;
    QSize fittedWindow; // the window's size when the page was last fitted
    bool pageTouched = false; // pressed on since the active page was shown
    QPointer<LmQtROController> channel;
    QMetaObject::Connection channelConnection;
    QTimer monitor;
    QTimer thumbTimer;
    // Per page, the media items that item effects control.
    QHash<LmCoreGraphicsScene*, QStringList> animationCtrlItems;

    // The program's path given to initApp.
    static QString& programPath();
    // Asks for a preparation window: tells the listeners and starts a process
    // of this program with args; false (with a toast) when it cannot start.
    bool startPreparation(const QStringList& args);

    // Takes the hook id off a list of hooks.
    template <class Hook>
    static void removeHook(QList<QPair<LmMainController::HookId, Hook>>& hooks, LmMainController::HookId id)
    {
        for (int i = 0; i < hooks.size(); ++i) {
            if (hooks.at(i).first == id) {
                hooks.removeAt(i);
                return;
            }
        }
    }

    // --- hand-over to the other board processes (LmMainController.cpp)
    LmQtROController* ensureChannel();
    void sendCommand(int receiver, int command, const QJsonObject& data);
    // The scenario's window to the front; false when there is none.
    bool raiseWindow();
    void takeLesson(const QJsonObject& data);
    void onMessage(const LmQtROController::MsgContext& ctx);
    // Swaps the catalogues of this process from one language to another.
    void applyLanguage(const QString& from, const QString& to);
    void setSearchPaths();
    void registerOpenDocument(const QString& oldPath, const QString& newPath);
    // Who has the file, size and time of the last write of a lesson file;
    // empty when there is no such file.
    static QByteArray lessonStamp(const QString& path);
    // Tells the other boards that this one saved path or let go of it.
    void announceLessonFile(const QString& path);
    // Whether another board process has the lesson file open.
    bool openElsewhere(const QString& path) const;

    // --- windows and view (LmMainControllerWindows.cpp)
    void refreshPages();
    void refreshCurrentThumb();
    void goToPage(int index);
    void addPageAfterCurrent();
    void removePage(int index, bool ask);
    // Shows the whole page in the view, until the user zooms himself.
    void fitPage();
    void viewResized();
    // pageColor: the colour of new pages; invalid: the view's default.
    // The preparation window's "teach": the pages go into the document
    // folder, and a teaching board opens that folder at the current page.
    bool startTeaching();
    // A close of the window (its close button) runs the quit path instead.
    void watchClose(QWidget* window);
    void createView(QWidget* parent, const QColor& pageColor = QColor());
    void buildClassing();
    void buildPrepare();
    void buildTab();
};

#endif // LMMAINCONTROLLERPRIVATE_H
