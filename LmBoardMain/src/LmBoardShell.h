#ifndef LMBOARDSHELL_H
#define LMBOARDSHELL_H

#include <QElapsedTimer>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

class ctkPluginContext;
class LmShellController;
class QEventLoop;
class QObject;

// The start-up of the main program after the plug-in framework runs: picks
// the scenario from the command line and the running processes, loads the
// plug-ins the scenario wants, opens a document named on the command line
// and shows the main window. The outcome is the exit code.
//
// The teaching and preparation boards show their window first: their
// plug-ins are started once it is on screen, one on each turn of the event
// loop and in the folder's order, so that the window paints and answers at
// once; then loading ends and the lesson of the command line opens. The
// start window loads its few plug-ins first, as it asks who signs in.
class LmBoardShell
{
public:
    enum ExitCode {
        ExitOk = 0,
        ExitRefused = 1,
        ExitRebuild = 2,
        ExitNotLoggedIn = 3,
        ExitStartPrepare = 4,
    };

    // plugins: where the plug-ins are loaded from; empty: the program's
    // own "wplugins" folder. controller: what carries the decisions out (not
    // owned); null: the real controller, processes and plug-ins.
    LmBoardShell(const QStringList& args, ctkPluginContext* context, const QString& plugins = QString(),
                 LmShellController* controller = nullptr);
    ~LmBoardShell();

    // decideStart(), then start() when the process goes on; returns once the
    // start-up is over.
    void startScenario();
    // Picks the scenario; false when this process stops here (another board
    // answers, or the start is refused: see exitCode()). It needs no plug-in
    // framework, so that a second start answers at once.
    bool decideStart();
    // The framework's context, when it started after the decision.
    void setContext(ctkPluginContext* context);
    // Loads the scenario's plug-ins, opens a lesson named on the command line
    // and shows the window. A board that shows its window first returns with
    // isStarting() true: the rest runs in the event loop.
    void start();
    bool isStarting() const { return m_starting; }
    // Runs once a start-up that went on in the event loop is over (whatever
    // its exit code).
    void setOnStarted(std::function<void()> done) { m_onStarted = std::move(done); }
    // Runs the event loop until the start-up is over.
    void waitUntilStarted();
    void runPluginTest();
    void loadPlugin(const QString& path);
    void openCommandLineDocument();

    int exitCode() const { return m_exitCode; }
    void setExitCode(int code) { m_exitCode = code; }
    // The marks logged by the start-up, in order; a refusal's is the last.
    QList<int> marks() const { return m_marks; }

    // Sets the single-instance identity of a scenario on the application.
    static void setWhiteBoardAppId(int scenario);
    // True (and logged) when another process holds the current identity.
    static bool isAnotherInstanceRunning();
    // Starts a new process of this program, detached.
    static bool startProgram(const QStringList& arguments);
    static QString programPath();
    static QString pluginFolder();

private:
    Q_DISABLE_COPY(LmBoardShell)
    void logMark(int mark);
    void stopWithMark(int mark);
    void setScenario(int scenario);
    void newDocumentIdentity();
    void emptyDocumentIdentity();
    void ensureDocumentIdentity();
    bool decideScenario();
    QStringList scenarioPlugins() const;
    bool loadStartWindowPlugins(const QStringList& plugins);
    void loadNextPlugin();
    void endLoading();
    void endStart();
    void endStartingBehindWindow();
    bool checkCommandLineDocument();
    bool lessonFolder(QString* folder, int* page) const;
    bool handOverToRunningBoard();
    void followUp();
    int count() const { return m_args.size(); }
    QString arg(int i) const { return i < m_args.size() ? m_args.at(i) : QString(); }

    QStringList m_args;
    ctkPluginContext* m_context = nullptr;
    QString m_pluginFolder;
    const std::unique_ptr<LmShellController> m_ownController;
    LmShellController* const m_controller;
    int m_exitCode = ExitOk;
    QList<int> m_marks;
    QElapsedTimer m_clock;
    // Plug-ins still to start behind the shown window, in order.
    QStringList m_waiting;
    bool m_starting = false;
    // The lesson's page was shown before the lesson opened.
    bool m_previewShown = false;
    std::function<void()> m_onStarted;
    // What the queued turns of the start-up run for: they end with the shell.
    const std::unique_ptr<QObject> m_turns;
    QEventLoop* m_waitLoop = nullptr;
};

#endif // LMBOARDSHELL_H
