#ifndef LMBOARDSHELL_H
#define LMBOARDSHELL_H

#include <QStringList>

class ctkPluginContext;

// The start-up of the main program after the plug-in framework runs: picks
// the scenario from the command line and the running processes, loads the
// plug-ins the scenario wants, opens a document named on the command line
// and shows the main window. The outcome is the exit code.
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
    // own "wplugins" folder.
    LmBoardShell(const QStringList& args, ctkPluginContext* context, const QString& plugins = QString());

    void startScenario();
    void runPluginTest();
    void loadPlugin(const QString& path);
    void openCommandLineDocument();

    int exitCode() const { return m_exitCode; }
    void setExitCode(int code) { m_exitCode = code; }

    // Sets the single-instance identity of a scenario on the application.
    static void setWhiteBoardAppId(int scenario);
    // True (and logged) when another process holds the current identity.
    static bool isAnotherInstanceRunning();
    // Starts a new process of this program, detached.
    static bool startProgram(const QStringList& arguments);
    static QString programPath();
    static QString pluginFolder();

private:
    void stopWithMark(int mark);
    void setScenario(int scenario);
    void newDocumentIdentity();
    void emptyDocumentIdentity();
    void ensureDocumentIdentity();
    bool decideScenario();
    bool loadPluginsByScenario();
    bool checkCommandLineDocument();
    void followUp();
    int count() const { return m_args.size(); }
    QString arg(int i) const { return i < m_args.size() ? m_args.at(i) : QString(); }

    QStringList m_args;
    ctkPluginContext* m_context = nullptr;
    QString m_pluginFolder;
    int m_exitCode = ExitOk;
};

#endif // LMBOARDSHELL_H
