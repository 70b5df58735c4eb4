#include "LmBoardShell.h"

#include "LmBoardApplication.h"
#include "LmShellController.h"
#include "LmShellRules.h"

#include <LmBoardProcesses.h>
#include <LmBus.h>
#include <LmLoginModelService.h>
#include <LmMainController.h>
#include <LmScenario.h>

#include <ctkPlugin.h>
#include <ctkPluginContext.h>
#include <ctkPluginException.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <utility>

using namespace LmShellRules;

LmBoardShell::LmBoardShell(const QStringList& args, ctkPluginContext* context, const QString& plugins,
                           LmShellController* controller)
    : m_args(args), m_context(context), m_pluginFolder(plugins.isEmpty() ? pluginFolder() : plugins),
      m_ownController(controller ? nullptr : new LmShellSystemController(context)),
      m_controller(controller ? controller : m_ownController.get()), m_turns(new QObject)
{
}

LmBoardShell::~LmBoardShell() = default;

QString LmBoardShell::programPath()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/')
        + QCoreApplication::applicationName();
}

QString LmBoardShell::pluginFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/wplugins");
}

bool LmBoardShell::startProgram(const QStringList& arguments)
{
    const bool ok = QProcess::startDetached(programPath(), arguments);
    if (!ok)
        qWarning() << "could not start" << programPath() << arguments;
    return ok;
}

void LmBoardShell::setWhiteBoardAppId(int scenario)
{
    const QString appId = LmMainController::scenarioAppId(scenario);
    if (auto* app = qobject_cast<LmBoardApplication*>(QCoreApplication::instance())) {
        app->initPeer(appId);
        app->setProperty(LmBus::AppProperty::AppId, appId);
    }
}

bool LmBoardShell::isAnotherInstanceRunning()
{
    auto* app = qobject_cast<LmBoardApplication*>(QCoreApplication::instance());
    if (!app || !app->hasPeer() || !app->isRunning())
        return false;
    qDebug() << "********" << app->id();
    return true;
}

void LmBoardShell::logMark(int mark)
{
    m_marks << mark;
    qDebug() << "*******************"
             << "release" << mark;
}

void LmBoardShell::stopWithMark(int mark)
{
    m_exitCode = ExitRefused;
    logMark(mark);
    qWarning().noquote() << "start refused:" << refusalReason(mark);
}

void LmBoardShell::setScenario(int scenario)
{
    m_controller->setScenarioType(scenario);
    m_controller->setWhiteBoardAppId(m_controller->getScenarioType());
}

void LmBoardShell::newDocumentIdentity()
{
    m_controller->setDocumentId(QUuid::createUuid().toString(QUuid::Id128), QString());
    // The name and its time as the language writes them ("白板课件2026…",
    // "Board lesson 2026…").
    m_controller->setDocumentName(QCoreApplication::translate("LmMainController", "WhiteBoardCourse%1")
                                      .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmm"))));
}

void LmBoardShell::emptyDocumentIdentity()
{
    m_controller->setDocumentId(QString(), QString());
}

// A board that shows a page can save it: a scenario other than the start
// window always has a document identity, and with it its document folders.
// A name the command line gave is kept.
void LmBoardShell::ensureDocumentIdentity()
{
    LmShellController* c = m_controller;
    if (c->getScenarioType() == LmScenarioTab || !c->getDocumentId().isEmpty())
        return;
    const QString name = c->getDocumentName();
    newDocumentIdentity();
    if (!name.isEmpty())
        c->setDocumentName(name);
}

// Decides the scenario from the first argument; false when the process stops.
bool LmBoardShell::decideScenario()
{
    LmShellController* c = m_controller;
    const bool big = c->isBigScreen();
    const QString a1 = arg(1);
    const bool tabRuns = c->otherRuns(LmScenarioTab);
    const bool classingRuns = c->otherRuns(LmScenarioClassing);

    if (count() == 1) {
        if (big) {
            // The running teaching board comes to the front and says it
            // was open: a refused start is never silent.
            if (classingRuns) {
                c->wakeWhiteBoard(true);
                stopWithMark(610);
                return false;
            }
            setScenario(LmScenarioClassing);
            newDocumentIdentity();
            if (c->isAnotherInstanceRunning()) {
                c->wakeWhiteBoard(true);
                stopWithMark(624);
                return false;
            }
            return true;
        }
        if (tabRuns) {
            setScenario(LmScenarioPrepare);
            c->wakeWhiteBoard(true);
            m_exitCode = ExitRefused;
            qWarning().noquote() << "start refused: the start window already runs: it was brought to the front";
            return false;
        }
        if (classingRuns) {
            setScenario(LmScenarioTab);
            c->wakeWhiteBoard(true);
            stopWithMark(645);
            c->tellTeacher(QCoreApplication::translate("LmBoardMain", "A teaching board is open: the start window opens once it is closed."));
            return false;
        }
        setScenario(LmScenarioTab);
        if (c->isAnotherInstanceRunning()) {
            c->wakeWhiteBoard(true);
            stopWithMark(655);
            return false;
        }
        emptyDocumentIdentity();
        return true;
    }

    if (a1 == QLatin1String("tab")) {
        if (tabRuns) {
            setScenario(LmScenarioPrepare);
            c->wakeWhiteBoard(true);
            stopWithMark(394);
            return false;
        }
        setScenario(LmScenarioTab);
        emptyDocumentIdentity();
        return true;
    }
    if (a1 == QLatin1String("prepare")) {
        setScenario(LmScenarioPrepare);
        if (count() == 6) {
            c->setDocumentName(QFileInfo(arg(2)).completeBaseName());
            c->setDocumentId(arg(3), QString());
        } else if (count() == 2) {
            newDocumentIdentity();
        } else if (count() == 3) {
            newDocumentIdentity();
            c->setIsCloudDocument(false);
        }
        return true;
    }
    if (a1 == QLatin1String("classing")) {
        // A lesson file has one board at a time: one another board holds
        // is shown there (that board comes to the front and says so).
        if (count() == 3 && isBoardDocument(arg(2)) && c->lessonOpenElsewhere(arg(2))) {
            setScenario(LmScenarioClassing);
            c->wakeLessonHolder(arg(2));
            stopWithMark(479);
            return false;
        }
        setScenario(LmScenarioClassing);
        // "classing" alone leaves the name unset.
        if (count() > 2)
            c->setDocumentName(QFileInfo(arg(2)).baseName());
        return true;
    }
    if (a1 == QLatin1String("checkVersion")) {
        if (!c->getSettingsValue(QStringLiteral("OpenedLocalDocList"), QStringLiteral("checkVersion")).isEmpty()) {
            stopWithMark(444);
            return false;
        }
        if (tabRuns) {
            setScenario(LmScenarioPrepare);
            c->notifyOpenNewDoc();
            return true;
        }
        if (classingRuns) {
            stopWithMark(462);
            return false;
        }
        setScenario(LmScenarioClassing);
        return true;
    }
    if (isBoardDocument(a1)) {
        if (!c->getSettingsValue(QStringLiteral("OpenedLocalDocList"), a1).isEmpty()) {
            setScenario(LmScenarioPrepare);
            c->wakeLessonHolder(a1);
            stopWithMark(479);
            return false;
        }
        if (classingRuns) {
            setScenario(LmScenarioPrepare);
            c->wakeWhiteBoard(true);
            stopWithMark(490);
            return false;
        }
        if (tabRuns) {
            setScenario(LmScenarioPrepare);
            return true;
        }
        if (big) {
            c->setWhiteBoardAppId(LmScenarioClassing);
            if (c->isAnotherInstanceRunning()) {
                c->wakeWhiteBoard(true);
                stopWithMark(510);
                return false;
            }
            c->setScenarioType(LmScenarioClassing);
            return true;
        }
        c->setWhiteBoardAppId(LmScenarioTab);
        if (c->isAnotherInstanceRunning()) {
            c->wakeWhiteBoard(true);
            stopWithMark(523);
            return false;
        }
        c->setScenarioType(LmScenarioTab);
        emptyDocumentIdentity();
        return true;
    }
    if (a1 == QLatin1String("cloud")) {
        setScenario(LmScenarioPrepare);
        if (count() > 2)
            c->setDocumentName(arg(2));
        return true;
    }
    if (a1 == QLatin1String("switchaccount")) {
        setScenario(LmScenarioTab);
        emptyDocumentIdentity();
        return true;
    }
    if (count() == 3) {
        if (tabRuns || classingRuns) {
            setScenario(LmScenarioPrepare);
            c->switchAccount(arg(1), arg(2), false);
            stopWithMark(562);
            return false;
        }
        if (big) {
            setScenario(LmScenarioClassing);
            newDocumentIdentity();
            return true;
        }
        logMark(578);
        c->setWhiteBoardAppId(LmScenarioTab);
        if (c->isAnotherInstanceRunning()) {
            setScenario(LmScenarioPrepare);
            c->switchAccount(arg(1), arg(2), false);
            stopWithMark(586);
            return false;
        }
        logMark(591);
        setScenario(LmScenarioTab);
        emptyDocumentIdentity();
        return true;
    }
    // Any other form keeps the controller's scenario; the single-instance
    // probe below needs an identity, so the current scenario's is set.
    c->setWhiteBoardAppId(c->getScenarioType());
    return true;
}

void LmBoardShell::startScenario()
{
    if (!decideStart())
        return;
    start();
    waitUntilStarted();
}

void LmBoardShell::waitUntilStarted()
{
    if (!m_starting)
        return;
    QEventLoop loop;
    m_waitLoop = &loop;
    loop.exec();
    m_waitLoop = nullptr;
}

bool LmBoardShell::decideStart()
{
    LmShellController* c = m_controller;

    // The board speaks the language its plug-ins are given, from the start:
    // a new lesson's name is translated.
    if (!c->installOwnTranslators())
        qWarning() << "LmBoardShell: the board's own translations are missing";
    if (!decideScenario())
        return false;
    ensureDocumentIdentity();

    // Common part.
    if (c->getScenarioType() == LmScenarioPrepare) {
        if (!c->otherRuns(LmScenarioTab)) {
            stopWithMark(671);
            c->tellTeacher(QCoreApplication::translate("LmBoardMain", "The preparation board opens from the start window: start the board and choose New lesson there."));
            return false;
        }
    } else if (c->isAnotherInstanceRunning()) {
        if (!handOverToRunningBoard())
            c->wakeWhiteBoard(true);
        stopWithMark(683);
        return false;
    }
    return true;
}

void LmBoardShell::setContext(ctkPluginContext* context)
{
    m_context = context;
    m_controller->setContext(context);
}

void LmBoardShell::start()
{
    m_clock.start();
    LmShellController* c = m_controller;

    const QStringList plugins = scenarioPlugins();
    const bool startWindow = c->getScenarioType() == LmScenarioTab;
    // The start window's plug-in files are linked on a worker while the
    // window is built.
    if (startWindow)
        c->preloadPlugins(plugins);
    c->initUI();

    if (startWindow) {
        if (!loadStartWindowPlugins(plugins))
            return;
        c->endAllPlugins();
        if (!checkCommandLineDocument())
            return;
        openCommandLineDocument();
        c->showMain();
        qDebug() << "release cost time:" << m_clock.elapsed();
        followUp();
        return;
    }

    // A board: a lesson it must not open ends the start before anything
    // shows; otherwise the window comes first and the plug-ins after it.
    c->readMultDocumentInfo();
    if (!checkCommandLineDocument())
        return;
    // A lesson to teach: its page is on the board from the first frame,
    // not an empty board until the lesson opens behind the plug-ins.
    QString folder;
    int page = 0;
    if (lessonFolder(&folder, &page)) {
        // "Teach" starts this board before the lesson's pages are written:
        // they are read once written; a folder not written whole is never
        // opened (the preparation window keeps the lesson and says so).
        if (!LmBoardProcesses::waitForFolderWrite(folder)) {
            stopWithMark(886);
            return;
        }
        m_previewShown = c->showLessonPreview(folder, page);
    }
    m_starting = true;
    // Until every plug-in is there, a tap on the menu or the tools panel is
    // kept; what the plug-ins leave until then (lmAfterStartUp) waits for
    // this to turn false.
    c->setLoading(true);
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(LmBus::AppProperty::StartingBehindWindow, true);
    c->showMain();
    // The plug-ins whose tools are on the teaching board's own toolbar (the
    // pen) start now, while the window is being mapped and before it is
    // first painted: its first frame shows the toolbar the teacher uses and
    // takes a stroke. The rest start behind it.
    m_waiting.clear();
    for (const QString& path : plugins) {
        if (c->getScenarioType() == LmScenarioClassing && startsWithWindow(path))
            loadPlugin(path);
        else
            m_waiting << path;
    }
    qDebug() << "window shown:" << m_clock.elapsed();
    c->whenShown([this] {
        // Linked on a worker from now on (earlier it would hold up the
        // window's own libraries), each file ahead of its start.
        m_controller->preloadPlugins(m_waiting);
        loadNextPlugin();
    });
}

// One plug-in per turn; the window paints and takes input between them.
void LmBoardShell::loadNextPlugin()
{
    LmShellController* c = m_controller;
    if (m_waiting.isEmpty()) {
        endLoading();
        return;
    }
    if (c->getScenarioType() == LmScenarioPrepare && !c->otherRuns(LmScenarioTab)) {
        stopWithMark(820);
        c->tellTeacher(QCoreApplication::translate("LmBoardMain", "The start window closed while the preparation board was opening. Open the lesson again from the start window."));
        endStart();
        return;
    }
    loadPlugin(m_waiting.takeFirst());
    QTimer::singleShot(0, m_turns.get(), [this] { loadNextPlugin(); });
}

void LmBoardShell::endLoading()
{
    LmShellController* c = m_controller;
    if (c->getScenarioType() == LmScenarioPrepare && !c->otherRuns(LmScenarioTab)) {
        stopWithMark(851);
        c->tellTeacher(QCoreApplication::translate("LmBoardMain", "The start window closed while the preparation board was opening. Open the lesson again from the start window."));
        endStart();
        return;
    }
    c->endAllPlugins();
    endStartingBehindWindow();
    openCommandLineDocument();
    qDebug() << "release cost time:" << m_clock.elapsed();
    followUp();
    endStart();
}

void LmBoardShell::endStartingBehindWindow()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && app->property(LmBus::AppProperty::StartingBehindWindow).toBool())
        app->setProperty(LmBus::AppProperty::StartingBehindWindow, false);
}

void LmBoardShell::endStart()
{
    endStartingBehindWindow();
    m_starting = false;
    m_controller->setLoading(false);
    if (m_waitLoop)
        m_waitLoop->quit();
    if (m_onStarted)
        m_onStarted();
}

void LmBoardShell::followUp()
{
    LmShellController* c = m_controller;
    const int scenario = c->getScenarioType();
    if (scenario == LmScenarioPrepare) {
        if (!c->otherRuns(LmScenarioTab)) {
            stopWithMark(902);
            c->tellTeacher(QCoreApplication::translate("LmBoardMain", "The start window closed while the preparation board was opening. Open the lesson again from the start window."));
        }
        return;
    }
    if (scenario == LmScenarioTab) {
        if (count() == 2 && isBoardDocument(arg(1))) {
            c->startPrepare();
            c->startProgram({arg(1)});
        } else if (count() == 4 && arg(1) == QLatin1String("tab")) {
            if (!arg(2).isEmpty()) {
                logMark(922);
                c->startPrepare();
                c->startProgram({arg(2)});
            } else if (arg(3) == QLatin1String("false")) {
                c->startPrepare();
                c->startProgram({QStringLiteral("prepare")});
            }
        } else if (count() == 4 && arg(1) == QLatin1String("switchaccount")) {
            c->autoLogin(arg(2), arg(3));
        } else if (count() == 3 && looksLikeAccount(arg(1))) {
            c->switchAccount(arg(1), arg(2), true);
        }
        return;
    }
    // Two plain arguments are an account; "classing" and a lesson are not
    // (the lesson's path would become a password).
    if (scenario == LmScenarioClassing && count() == 3 && arg(1) != QLatin1String("classing")
        && !c->otherRuns(LmScenarioTab))
        c->switchAccount(arg(1), arg(2), true);
}

// A lesson to teach while a teaching board runs goes to that board, which
// opens it (or says on screen why it does not); true when handed over.
bool LmBoardShell::handOverToRunningBoard()
{
    LmShellController* c = m_controller;
    if (c->getScenarioType() != LmScenarioClassing || arg(1) != QLatin1String("classing"))
        return false;
    QString lesson;
    QString file;
    int page = 0;
    if (count() >= 4 && QFileInfo(arg(3)).isDir()) {
        lesson = QFileInfo(arg(3)).absoluteFilePath();
        page = qMax(0, arg(4).toInt());
        if (count() == 6 && isBoardDocument(arg(5)))
            file = QFileInfo(arg(5)).absoluteFilePath();
    } else if (count() == 3 && isBoardDocument(arg(2))) {
        lesson = QFileInfo(arg(2)).absoluteFilePath();
    } else {
        return false;
    }
    // Written by the preparation window while this process started; not
    // handed over where the write failed (the running board is woken).
    if (QFileInfo(lesson).isDir() && !LmBoardProcesses::waitForFolderWrite(lesson)) {
        logMark(886);
        return false;
    }
    qDebug() << "the lesson goes to the running teaching board:" << lesson << page;
    c->handOverLesson(lesson, page, c->getDocumentName(), file);
    c->waitForHandOver();
    return true;
}

// The plug-in files the scenario starts, in their order.
QStringList LmBoardShell::scenarioPlugins() const
{
    const QStringList files = pluginFiles(m_pluginFolder);
    QStringList wanted;
    switch (m_controller->getScenarioType()) {
    case LmScenarioTab:
        for (int pass = 1; pass <= 2; ++pass) {
            for (const QString& path : files) {
                if (wantedInTab(path, pass))
                    wanted << path;
            }
        }
        break;
    case LmScenarioPrepare:
        for (const QString& path : files) {
            if (!excludedInPrepare(path))
                wanted << path;
        }
        break;
    default:
        wanted = files;
        break;
    }
    wanted.erase(std::remove_if(wanted.begin(), wanted.end(), isEventAdmin), wanted.end());
    return wanted;
}

// The start window's plug-ins, then who signs in.
bool LmBoardShell::loadStartWindowPlugins(const QStringList& plugins)
{
    LmShellController* c = m_controller;
    for (const QString& path : plugins)
        loadPlugin(path);
    const int after = count() - 1;
    if (after == 3 && arg(1) == QLatin1String("tab")) {
        if (arg(3) == QLatin1String("true"))
            c->readMultDocumentInfo();
        return true;
    }
    if (after == 3 || (after == 1 && isBoardDocument(arg(1)))
        || (after == 2 && !arg(1).isEmpty() && !arg(2).isEmpty()))
        return true;
    // No login service: -1, go on.
    const int state = c->checkLogin();
    if (state == LmLoginModelService::LoginNotSignedIn) {
        qDebug() << "not login, app exit";
        m_exitCode = ExitNotLoggedIn;
        return false;
    }
    if (state == LmLoginModelService::LoginStartPrepare) {
        logMark(778);
        m_exitCode = ExitStartPrepare;
    }
    return true;
}

void LmBoardShell::loadPlugin(const QString& path)
{
    if (isEventAdmin(path))
        return;
    m_controller->loadPlugin(path);
}

void LmBoardShell::runPluginTest()
{
    m_controller->setScenarioType(LmScenarioTab);
    if (!m_context)
        return;
    for (const QString& path : pluginFiles(m_pluginFolder)) {
        if (isEventAdmin(path))
            continue;
        qDebug() << "plugin load begin" << QFileInfo(path).fileName();
        try {
            QSharedPointer<ctkPlugin> plugin = m_context->installPlugin(QUrl::fromLocalFile(path));
            plugin->start(ctkPlugin::START_TRANSIENT);
        } catch (const ctkPluginException& e) {
            qWarning() << "Plugin error" << e.what() << path;
        }
    }
}

bool LmBoardShell::checkCommandLineDocument()
{
    LmShellController* c = m_controller;
    if (count() < 2 || !isBoardDocument(arg(1)))
        return true;
    if (c->otherRuns(LmScenarioTab)) {
        QJsonObject message;
        message.insert(QStringLiteral("file"), arg(1));
        c->notifyCheckDocVersion(message);
        c->waitForHandOver();
        stopWithMark(872);
        return false;
    }
    if (c->getScenarioType() == LmScenarioClassing && !c->checkDocVersion(arg(1))) {
        stopWithMark(884);
        return false;
    }
    return true;
}

// "classing <name> <folder> <page>": the unpacked lesson the teaching board
// opens, and the page it opens at (0 unless a number is given).
bool LmBoardShell::lessonFolder(QString* folder, int* page) const
{
    if (m_controller->getScenarioType() != LmScenarioClassing || count() < 4 || !QFileInfo(arg(3)).isDir())
        return false;
    *folder = QFileInfo(arg(3)).absoluteFilePath();
    bool ok = false;
    *page = arg(4).toInt(&ok, 10);
    if (!ok)
        *page = 0;
    return true;
}

void LmBoardShell::openCommandLineDocument()
{
    LmShellController* c = m_controller;
    const bool import = c->hasImportService();
    const int scenario = c->getScenarioType();
    if (scenario == LmScenarioClassing) {
        QString folder;
        int page = 0;
        if (lessonFolder(&folder, &page)) {
            bool opened = false;
            if (import) {
                if (count() == 6) {
                    c->setLocalFilePath(arg(5));
                    c->setDocumentName(QFileInfo(arg(5)).completeBaseName());
                }
                opened = c->importDir(folder, page);
                c->setModified(false);
            }
            if (std::exchange(m_previewShown, false))
                c->endLessonPreview(opened);
        } else if (count() == 2 && isBoardDocument(QFileInfo(arg(1)).fileName()) && import) {
            c->importFile(QFileInfo(arg(1)).absoluteFilePath());
            c->setModified(false);
        } else if (count() == 3 && arg(1) == QLatin1String("classing") && isBoardDocument(arg(2)) && import) {
            // "classing lesson.lmba": the teaching board opens the lesson.
            c->importFile(QFileInfo(arg(2)).absoluteFilePath());
            c->setModified(false);
        }
        // The board took strokes from its first frame, before the lesson
        // opened over its page: they go onto the page now shown.
        c->restoreAfterOpen();
        return;
    }
    if (scenario != LmScenarioPrepare)
        return;
    if (count() == 3) {
        if (isBoardDocument(arg(2))) {
            if (import) {
                c->importFile(arg(2));
                c->setModified(false);
                c->setIsCloudDocument(false);
            }
        } else if (arg(1) == QLatin1String("prepare")) {
            c->setModified(true);
        }
    } else if (count() == 6) {
        if (arg(4).endsWith(QLatin1String(".png")) || arg(4).endsWith(QLatin1String(".jpg"))) {
            c->setIsCloudDocument(false);
            if (arg(5) == QLatin1String("cloudCourseware"))
                c->setIsCloudDocument(true);
        }
    } else if (count() == 4 && arg(1) == QLatin1String("cloud") && import) {
        c->importDir(arg(3), 0);
        c->setModified(false);
        c->setIsCloudDocument(true);
    }
}
