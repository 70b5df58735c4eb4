#include "LmMainController.h"
#include "LmBoardProcesses.h"
#include "LmMainControllerPrivate.h"
#include "LmOpenLessons.h"
#include "LmQtROController.h"

#include "LmCoreInterface.h"
#include "LmDialogHelper.h"
#include "LmGraphicsView.h"
#include "LmMessageDialog.h"
#include "LmMainWidget.h"
#include "LmPrepareMainUI.h"
#include "LmPopupShape.h"
#include "LmScreenPlace.h"
#include "LmWindowFit.h"
#include "LmLoading.h"
#include "LmToast.h"
#include "LmXmlReader.h"

#include <LmImportService.h>
#include <LmPluginKit.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QTimer>
#include <QTranslator>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const char kOpenedDocs[] = "OpenedLocalDocList";


// Largest "main.xml" read from a document.
constexpr qint64 kMaxMainXml = 16 * 1024 * 1024;

QPointer<LmMainController>& instancePtr()
{
    static QPointer<LmMainController> p;
    return p;
}

} // namespace

QString& LmMainControllerPrivate::programPath()
{
    static QString p;
    return p;
}

LmQtROController* LmMainControllerPrivate::ensureChannel()
{
    if (!channel)
        q->setMessageChannel(LmQtROController::getInstance());
    return channel;
}

void LmMainControllerPrivate::sendCommand(int receiver, int command, const QJsonObject& data)
{
    LmQtROController::MsgContext ctx;
    ctx.receiver = receiver;
    ctx.sender = LmControllerMessage::Sender;
    ctx.command = command;
    ctx.data = data;
    if (LmQtROController* c = ensureChannel())
        c->sendMsg(ctx);
}

bool LmMainControllerPrivate::raiseWindow()
{
    QWidget* w = q->scenarioWindow();
    if (!w)
        return false;
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->raise();
    w->activateWindow();
    return true;
}

// A lesson handed over by a teach of the preparation board. The board's own
// changes are never thrown away for it.
void LmMainControllerPrivate::takeLesson(const QJsonObject& data)
{
    raiseWindow();
    const QString lesson = data.value("folder").toString();
    if (q->isModified()) {
        qWarning() << "LmMainController: a lesson was handed over, the board keeps its unsaved changes" << lesson;
        q->showToast(LmMainController::tr("The teaching board has changes not saved: save or close its lesson, "
                                          "then teach again."),
                     4000);
        return;
    }
    // An unpacked lesson (a teach) or a lesson file (a lesson to teach from
    // the command line).
    auto* importer = lmService<LmImportService>(context);
    const bool opened = importer
        && (QFileInfo(lesson).isDir() ? importer->importDir(lesson, data.value("page").toInt())
                                      : importer->importFile(lesson, QString(), false));
    if (!opened) {
        qWarning() << "LmMainController: the lesson handed over cannot be opened" << lesson;
        q->showToast(LmMainController::tr("The lesson cannot be opened on the teaching board."), 4000);
        return;
    }
    // A folder saves back to the lesson file it came from, and to no file of
    // an earlier lesson; a lesson file is its own (the import said so).
    if (QFileInfo(lesson).isDir())
        q->setLocalFilePath(data.value("file").toString());
    const QString name = data.value("name").toString();
    if (!name.isEmpty())
        q->setDocumentName(name);
    q->setModified(false);
    qDebug() << "LmMainController: lesson handed over" << lesson;
    q->showToast(LmMainController::tr("The lesson is open on the teaching board."), 2000);
}

void LmMainControllerPrivate::onMessage(const LmQtROController::MsgContext& ctx)
{
    if (ctx.sender != LmControllerMessage::Sender)
        return;
    if (ctx.receiver >= 0 && ctx.receiver != scenario)
        return;
    switch (ctx.command) {
    case LmControllerMessage::Wake: {
        // A wake for a lesson is for the board that holds it alone: that
        // board comes to the front and says so where the teacher sees it.
        const QString file = ctx.data.value("file").toString();
        if (!file.isEmpty() && (localPath.isEmpty() || QFileInfo(file).absoluteFilePath() != localPath))
            break;
        if (ctx.data.value("raise").toBool(true) && raiseWindow())
            q->showToast(file.isEmpty() ? LmMainController::tr("The board is already open.")
                                        : LmMainController::tr("This lesson is open in this window."),
                         file.isEmpty() ? 2000 : 4000);
        emit q->sigWakeUp();
        break;
    }
    case LmControllerMessage::TeachLesson:
        if (pluginsLoaded)
            takeLesson(ctx.data);
        else
            lessonsWaiting.append(ctx.data);
        break;
    case LmControllerMessage::SwitchAccount:
        emit q->sigSwitchAccount(ctx.data.value("user").toString(),
                                 ctx.data.value("password").toString(), false);
        break;
    case LmControllerMessage::LessonFile:
        handedToPreparation.remove(QFileInfo(ctx.data.value("file").toString()).absoluteFilePath());
        // Another board saved this lesson or let go of it: this one shows
        // what was saved (when nothing changed here) and holds it again.
        if (pluginsLoaded && !localPath.isEmpty()
            && QFileInfo(ctx.data.value("file").toString()).absoluteFilePath() == localPath) {
            // The board it was handed to has it now, or let go of it.
            handedOver = false;
            q->takeUpLessonFile(false);
        }
        break;
    case LmControllerMessage::OpenNewDoc:
        emit q->sigOpenNewDoc();
        break;
    case LmControllerMessage::SwitchLanguage: {
        // The other process keeps the language in the settings already.
        // A language the board has no catalogue of is refused, and the
        // texts shown stay as they are.
        const QString to = ctx.data.value("to").toString().trimmed();
        const QString from = language.isEmpty() ? ctx.data.value("from").toString().trimmed() : language;
        if (to.isEmpty() || to == from)
            break;
        if (!QFile::exists(QStringLiteral(":/trans/LmController_") + to)) {
            qWarning() << "LmMainController: a switch to an unknown language was refused" << to;
            break;
        }
        applyLanguage(from, to);
        break;
    }
    case LmControllerMessage::CheckDocVersion: {
        emit q->sigCheckDocVersion(ctx.data);
        const QString file = ctx.data.value("file").toString();
        if (!file.isEmpty() && q->checkDocVersion(file, true) && !programPath().isEmpty()) {
            emit q->sigStartPrepare();
            // A prepare process opens the file beside this one.
            QProcess::startDetached(programPath(), {QStringLiteral("prepare"), file});
        }
        break;
    }
    default:
        break;
    }
}

void LmMainControllerPrivate::setSearchPaths()
{
    QDir().mkpath(docDir + "/res");
    QDir().mkpath(tempDir);
    QDir::setSearchPaths("coursewarePath", {docDir});
    QDir::setSearchPaths("lmCachePath", {q->getCacheDirPath()});
    QDir::setSearchPaths("lmResPath", {docDir + "/res"});
    QDir::setSearchPaths("lmTempPath", {tempDir});
}

void LmMainControllerPrivate::registerOpenDocument(const QString& oldPath, const QString& newPath)
{
    const qint64 pid = QCoreApplication::applicationPid();
    if (!oldPath.isEmpty() && oldPath != newPath && LmOpenLessons::release(oldPath, pid))
        announceLessonFile(oldPath);
    if (newPath.isEmpty())
        return;
    // One board holds a lesson file: while another running board has it,
    // this one takes it up only when that one lets go.
    LmOpenLessons::claim(newPath, pid);
    // The lessons opened before and the folder last used are written after
    // the open, on a worker (the exit waits for them).
    q->addRecentDocument(newPath);
    LmDialogHelper::rememberFolder(QFileInfo(newPath).absolutePath());
}

QByteArray LmMainControllerPrivate::lessonStamp(const QString& path)
{
    if (path.isEmpty())
        return QByteArray();
#ifdef Q_OS_UNIX
    // A save writes a new file and renames it over the old one: another
    // file, whatever its size and time.
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return QByteArray();
    return QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino)) + ':'
        + QByteArray::number(qlonglong(st.st_size)) + ':' + QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.'
        + QByteArray::number(qlonglong(st.st_mtim.tv_nsec));
#else
    const QFileInfo info(path);
    if (!info.isFile())
        return QByteArray();
    return QByteArray::number(info.size()) + ':'
        + QByteArray::number(info.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch());
#endif
}

void LmMainControllerPrivate::announceLessonFile(const QString& path)
{
    // Only over the channel the board's windows opened (never one made as
    // the process ends).
    if (!path.isEmpty() && channel)
        sendCommand(-1, LmControllerMessage::LessonFile, QJsonObject{{"file", path}});
}

bool LmMainControllerPrivate::startPreparation(const QStringList& args)
{
    emit q->sigStartPrepare();
    if (programPath().isEmpty() || QProcess::startDetached(programPath(), args))
        return true;
    qWarning() << "LmMainController: the preparation window cannot be started" << programPath();
    q->showLmToast(LmMainController::tr("The preparation window cannot be started"));
    return false;
}

bool LmMainControllerPrivate::openElsewhere(const QString& path) const
{
    // A board that ended after this one started leaves its entry behind: only
    // a running one holds the lesson.
    // (Entries of an older settings file are in the list since the board's
    // start read them.)
    const qint64 pid = LmOpenLessons::holder(path);
    return pid != 0 && pid != QCoreApplication::applicationPid() && LmOpenLessons::processAlive(pid);
}

// ===========================================================================

LmMainController::LmMainController(QObject* parent) : QObject(parent), d(new LmMainControllerPrivate)
{
    d->q = this;
    d->tempDir = dataDir() + "/temp/blank";
    d->docDir = getCacheDirPath() + "/blank";
    d->monitor.setInterval(2000);
    connect(&d->monitor, &QTimer::timeout, this, [this] {
        if (!checkScenario(LmScenarioTab)) {
            d->monitor.stop();
            qWarning() << "LmMainController: the tab process is gone";
            emit sigTabProcessExited();
        }
    });
    // Entries of processes that ended without tidying up are dropped at once,
    // so that they do not stop a document from being opened again.
    readMultDocumentInfo();
    // Tool windows and prompts open in front of this scenario's window.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        const QPointer<LmMainController> self(this);
        lmPlaceWindowsInFront([self]() -> QWidget* { return self ? self->scenarioWindow() : nullptr; });
        lmShapeTranslucentWindows();
        // Each shows its texts whole in every language, and can be left.
        lmFitWindowsToTexts();
    }
    applyLimitSettings();
    // File dialogs of every board process start in the folder last used.
    const QPointer<LmMainController> store(this);
    LmDialogHelper::setFolderStore(
        [store]() {
            return store ? store->getSettingsValue(QStringLiteral("FileDialog"), QStringLiteral("lastFolder")).toString()
                         : QString();
        },
        [store](const QString& folder) {
            if (store)
                store->setSettingsLater(QStringLiteral("FileDialog"), QStringLiteral("lastFolder"), folder);
        });
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                [this] {
                    d->registerOpenDocument(d->localPath, QString());
                    waitForSettingsWrites();
                });
}

LmMainController::~LmMainController()
{
    d->registerOpenDocument(d->localPath, QString());
    waitForSettingsWrites();
    releaseScenario();
    // As a child of the application object the controller goes after the
    // application itself: widgets can no longer be destroyed then, and the
    // process is ending anyway, so the windows are left to it.
    if (QCoreApplication::instance()) {
        delete d->mainWidget.data();
        delete d->prepareWidget.data();
        delete d->tabWidget.data();
        delete d->fallbackToast.data();
        delete d->fallbackLoading.data();
    }
    for (QTranslator* t : qAsConst(d->translators)) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    delete d;
}

LmMainController* LmMainController::getInstance()
{
    QPointer<LmMainController>& p = instancePtr();
    if (!p)
        p = new LmMainController(QCoreApplication::instance());
    return p;
}

// ---- start-up --------------------------------------------------------------

void LmMainController::initApp(const QString& path)
{
    // The program folder is the real executable's: the board is started
    // through links (<prefix>/bin/LmBoardMain) and by a bare name found on
    // PATH, and its shipped data lies beside the program, not beside the link.
    QString program = path;
    if (!program.contains(QLatin1Char('/'))) {
        const QString found = QStandardPaths::findExecutable(program);
        if (!found.isEmpty())
            program = found;
    }
    const QFileInfo info(program);
    const QString real = info.canonicalFilePath();
    LmMainControllerPrivate::programPath() = real.isEmpty() ? info.absoluteFilePath() : real;
    if (QCoreApplication::applicationName().isEmpty() || !QCoreApplication::instance())
        QCoreApplication::setApplicationName(QFileInfo(path).completeBaseName());
    if (QCoreApplication::organizationName().isEmpty())
        QCoreApplication::setOrganizationName("vantrel");
}

QString LmMainController::programDir()
{
    if (!LmMainControllerPrivate::programPath().isEmpty())
        return QFileInfo(LmMainControllerPrivate::programPath()).absolutePath();
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

void LmMainController::setProgramStarter(ProgramStarter starter)
{
    d->programStarter = std::move(starter);
}

bool LmMainController::updateProgram()
{
    const QString address = getSettingsValue(QStringLiteral("update"), QStringLiteral("url")).toString().trimmed();
    if (address.isEmpty()) {
        qWarning() << "LmMainController: no update address";
        showLmToast(tr("No update address is set: updates cannot be looked for"));
        return false;
    }
    const QFileInfo updater(programDir() + QStringLiteral("/update"));
    if (!updater.isFile() || !updater.isExecutable()) {
        qWarning() << "LmMainController: no updater at" << updater.filePath();
        showLmToast(tr("The updater is missing"));
        return false;
    }
    // The updater asks the address itself and offers what it finds, for
    // the version that runs here.
    const QStringList arguments{QStringLiteral("--check"), d->version};
    const bool started = d->programStarter ? d->programStarter(updater.absoluteFilePath(), arguments)
                                           : QProcess::startDetached(updater.absoluteFilePath(), arguments);
    if (!started) {
        qWarning() << "LmMainController: the updater cannot be started" << updater.absoluteFilePath();
        showLmToast(tr("The updater cannot be started"));
    }
    return started;
}

void LmMainController::setLoginAsker(LoginAsker asker)
{
    d->loginAsker = std::move(asker);
}

int LmMainController::showLoginDialog()
{
    if (!d->loginAsker) {
        qWarning() << "LmMainController: no sign-in is available";
        showLmToast(tr("Signing in is not available"));
        return 1;
    }
    return d->loginAsker();
}

bool LmMainController::checkDpi()
{
    // Qt 5.15 scales by itself on Linux; the application object never needs
    // to be rebuilt.
    return false;
}

QString LmMainController::dataDir()
{
    const QByteArray env = qgetenv("LMBOARD_DATA_DIR");
    QString dir = env.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                : QString::fromLocal8Bit(env);
    if (dir.isEmpty())
        dir = QDir::homePath() + "/.local/share/vantrel/LmBoard";
    return QDir(dir).absolutePath();
}

QString LmMainController::settingsFilePath()
{
    return dataDir() + "/config/setting.ini";
}

QString LmMainController::usageLogPath()
{
    return dataDir() + "/logs/usage.log";
}

QString LmMainController::scenarioAppId(int scenario)
{
    // Boards of other data folders (another profile, a test run) or on another
    // display are other boards: neither blocks nor wakes the other.
    return lmScenarioAppId(scenario, QCoreApplication::applicationName()) + QLatin1Char('@')
        + LmBoardProcesses::instanceScope();
}

QString LmMainController::scenarioServerName(int scenario)
{
    // The single-instance peer's naming (QtLocalPeer::socketNameFor): letters
    // and digits of the id's tail (runs of others become one "_", last 32
    // kept), the first 12 hex digits of the id's SHA-1 and the user id, in
    // the user's runtime folder, else the temporary folder.
    const QString appId = scenarioAppId(scenario);
    QString readable;
    for (const QChar c : appId) {
        if (c.unicode() < 128 && c.isLetterOrNumber())
            readable.append(c);
        else if (!readable.endsWith(QLatin1Char('_')))
            readable.append(QLatin1Char('_'));
    }
    readable = readable.right(32);
    const QByteArray hash = QCryptographicHash::hash(appId.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    qulonglong uid = 0;
#ifdef Q_OS_UNIX
    uid = static_cast<qulonglong>(::getuid());
#endif
    const QString name =
        QStringLiteral("qtsingleapp-%1-%2-%3").arg(readable, QString::fromLatin1(hash)).arg(uid);
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QString folder = !runtime.isEmpty() && QFileInfo(QString::fromLocal8Bit(runtime)).isDir()
                               ? QString::fromLocal8Bit(runtime)
                               : QDir::tempPath();
    return folder + "/" + name;
}

bool LmMainController::claimScenario(int scenario)
{
    releaseScenario();
    if (checkScenario(scenario))
        return false;
    const QString name = scenarioServerName(scenario);
    QLocalServer::removeServer(name);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        qWarning() << "LmMainController: cannot listen on" << name << server->errorString();
        delete server;
        return false;
    }
    connect(server, &QLocalServer::newConnection, server, [server] {
        while (QLocalSocket* s = server->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, s, [s] { s->readAll(); });
        }
    });
    d->scenarioServer = server;
    return true;
}

void LmMainController::releaseScenario()
{
    if (d->scenarioServer) {
        d->scenarioServer->close();
        delete d->scenarioServer;
        d->scenarioServer = nullptr;
    }
}

void LmMainController::setContext(ctkPluginContext* context) { d->context = context; }
ctkPluginContext* LmMainController::getContext() const { return d->context; }
void LmMainController::setVersionInfo(const QString& version) { d->version = version; }
QString LmMainController::getVersionInfo() const { return d->version; }

void LmMainController::setScenarioType(int scenario)
{
    if (d->scenario == scenario)
        return;
    d->scenario = scenario;
    emit sigScenarioChanged(scenario);
}

int LmMainController::getScenarioType() const { return d->scenario; }

bool LmMainController::checkScenario(int scenario) const
{
    QLocalSocket socket;
    socket.connectToServer(scenarioServerName(scenario));
    const bool running = socket.waitForConnected(300);
    if (running) {
        socket.disconnectFromServer();
        if (socket.state() != QLocalSocket::UnconnectedState)
            socket.waitForDisconnected(100);
    }
    return running;
}

void LmMainController::initUI()
{
    if (d->uiBuilt)
        return;
    d->uiBuilt = true;
    switch (d->scenario) {
    case LmScenarioClassing:
        d->buildClassing();
        break;
    case LmScenarioPrepare:
        d->buildPrepare();
        break;
    default:
        d->buildTab();
        break;
    }
    d->ensureChannel();
}

void LmMainController::addCoreInterface(LmCoreInterface* iface)
{
    if (!iface || d->interfaces.contains(iface))
        return;
    d->interfaces.append(iface);
    if (d->view)
        d->view->addCoreInterface(iface);
}

QList<LmCoreInterface*> LmMainController::coreInterfaces() const { return d->interfaces; }

QStringList LmMainController::readMultDocumentInfo()
{
    // Entries an older settings file holds move to the list of open lessons
    // (those of processes that ended go).
    QSettings s(settingsFilePath(), QSettings::IniFormat);
    s.beginGroup(kOpenedDocs);
    const QStringList keys = s.allKeys();
    bool moved = false;
    for (const QString& k : keys) {
        if (k == "checkVersion")
            continue;
        bool ok = false;
        const qint64 pid = s.value(k).toLongLong(&ok);
        if (ok && LmOpenLessons::processAlive(pid)) {
            // Keys are absolute paths; the settings store drops their leading "/".
            LmOpenLessons::claim(QDir::isAbsolutePath(k) ? k : "/" + k, pid);
        }
        s.remove(k);
        moved = true;
    }
    s.endGroup();
    if (moved)
        s.sync();
    return LmOpenLessons::prune();
}

void LmMainController::endAllPlugins()
{
    d->pluginsLoaded = true;
    emit sigAllPluginsLoaded();
    // After the rest of the start-up (a lesson of the command line opens
    // first), as if the message arrived then.
    if (!d->lessonsWaiting.isEmpty()) {
        QTimer::singleShot(0, this, [this] {
            const QList<QJsonObject> lessons = std::exchange(d->lessonsWaiting, {});
            for (const QJsonObject& lesson : lessons)
                d->takeLesson(lesson);
        });
    }
}

bool LmMainController::isAllPluginsLoaded() const { return d->pluginsLoaded; }

void LmMainController::showMain()
{
    // The board's windows paint with the raster engine; only a browser's
    // window composes with OpenGL, and every browser has a window of its
    // own. Made as a raster window, the scenario's window does not wait for
    // the OpenGL driver (20-30 ms and more, with LLVM under Mesa's software
    // driver); windows made after it get an OpenGL-capable surface again.
    const bool raster = QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets);
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, true);
    const auto restore = qScopeGuard([raster] { QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, raster); });
    if (d->mainWidget) {
        d->mainWidget->showFullScreen();
        d->mainWidget->raise();
        d->mainWidget->activateWindow();
    } else if (d->prepareWidget) {
        d->prepareWidget->showMaximized();
        d->prepareWidget->raise();
        d->prepareWidget->activateWindow();
    } else if (d->tabWidget) {
        d->tabWidget->show();
        d->tabWidget->raise();
    }
}

void LmMainController::documentOpenFinished()
{
    if (d->prepareWidget)
        d->prepareWidget->setDocumentTitle(d->docName);
    d->refreshPages();
    emit sigOpenDocumentFinished();
}

void LmMainController::startMonitor(bool on)
{
    if (on)
        d->monitor.start();
    else
        d->monitor.stop();
}

bool LmMainController::isMonitoring() const { return d->monitor.isActive(); }

// ---- hand-over --------------------------------------------------------------

void LmMainController::wakeWhiteBoard(bool raise)
{
    QJsonObject o;
    o.insert("raise", raise);
    d->sendCommand(-1, LmControllerMessage::Wake, o);
}

void LmMainController::switchAccount(const QString& user, const QString& password, bool local)
{
    if (local) {
        emit sigSwitchAccount(user, password, true);
        return;
    }
    QJsonObject o;
    o.insert("user", user);
    o.insert("password", password);
    d->sendCommand(LmScenarioTab, LmControllerMessage::SwitchAccount, o);
}

void LmMainController::autoLogin(const QString& user, const QString& password)
{
    emit sigAutoLogin(user, password);
}

void LmMainController::notifyOpenNewDoc()
{
    d->sendCommand(LmScenarioTab, LmControllerMessage::OpenNewDoc, QJsonObject());
}

void LmMainController::notifyCheckDocVersion(const QJsonObject& info)
{
    d->sendCommand(LmScenarioTab, LmControllerMessage::CheckDocVersion, info);
}

int LmMainController::compareVersions(const QString& a, const QString& b)
{
    const QStringList pa = a.trimmed().split('.', Qt::SkipEmptyParts);
    const QStringList pb = b.trimmed().split('.', Qt::SkipEmptyParts);
    for (int i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        const qlonglong x = i < pa.size() ? pa.at(i).toLongLong() : 0;
        const qlonglong y = i < pb.size() ? pb.at(i).toLongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

QJsonObject LmMainController::readDocumentInfo(const QString& path)
{
    QByteArray xml;
    const QFileInfo fi(path);
    if (fi.isDir()) {
        QFile f(QDir(path).filePath("main.xml"));
        if (f.size() > kMaxMainXml || !f.open(QIODevice::ReadOnly))
            return QJsonObject();
        xml = f.readAll();
    } else if (fi.isFile()) {
        QuaZip zip(path);
        if (!zip.open(QuaZip::mdUnzip))
            return QJsonObject();
        zip.setFileNameCodec("UTF-8");
        if (!zip.setCurrentFile("main.xml"))
            return QJsonObject();
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::ReadOnly))
            return QJsonObject();
        if (entry.usize() > kMaxMainXml)
            return QJsonObject();
        xml = entry.read(kMaxMainXml);
        entry.close();
    } else {
        return QJsonObject();
    }
    QDomDocument doc;
    if (!LmXmlReader::parseDom(&doc, xml))
        return QJsonObject();
    const QDomElement root = doc.documentElement();
    QJsonObject info;
    info.insert("docId", root.attribute("coursewareId"));
    info.insert("docVersion", root.attribute("version"));
    const QString minVersion = root.attribute("minVersion");
    info.insert("minVersion", minVersion.isEmpty() ? QString("1.0.0") : minVersion);
    return info;
}

bool LmMainController::checkDocVersion(const QString& path, const bool& showTip)
{
    const QJsonObject info = d->infoReader ? d->infoReader(path) : readDocumentInfo(path);
    QString problem;
    if (info.isEmpty()) {
        problem = tr("The courseware cannot be opened: the file is missing or damaged.");
    } else {
        const QString minVersion = info.value("minVersion").toString("1.0.0");
        if (!d->version.isEmpty() && compareVersions(minVersion, d->version) > 0)
            problem = tr("This courseware needs version %1 of the board or later; please update.")
                          .arg(minVersion);
    }
    if (problem.isEmpty())
        return true;
    qWarning() << "LmMainController::checkDocVersion refused" << path << problem;
    if (showTip)
        LmMessageDialog::information(scenarioWindow(), problem, false, false);
    return false;
}

void LmMainController::setDocumentInfoReader(DocumentInfoReader reader) { d->infoReader = std::move(reader); }
