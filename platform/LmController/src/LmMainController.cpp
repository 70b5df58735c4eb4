#include "LmMainController.h"
#include "LmQtROController.h"

#include "AskDlg.h"
#include "LmBoardTool.h"
#include "LmCoreInterface.h"
#include "LmGraphicsCoreGlobal.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmLoading.h"
#include "LmMainWidget.h"
#include "LmMessageDialog.h"
#include "LmNavigatorWidget.h"
#include "LmPageThumbnails.h"
#include "LmPrepareMainUI.h"
#include "LmPropertyBase.h"
#include "LmToast.h"
#include "LmToolAction.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMimeData>
#include <QNetworkInterface>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>
#include <QUndoStack>
#include <QUrl>
#include <QVBoxLayout>

#ifdef LM_CONTROLLER_WITH_CTK
#include "ctkEvent.h"
#include "ctkEventAdmin.h"
#include "ctkPluginContext.h"
#include "ctkServiceReference.h"
#endif

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif

namespace {

const char kControllerTopic[] = "org/vantrel/lmmaincontroller";
const char kAuthor[] = "LmMainController";
const char kOpenedDocs[] = "OpenedLocalDocList";

// Hand-over messages of the controller on the process channel:
// {"receiver": target scenario (-1 every process), "sender": -20,
//  "command": one of these, "data": {...}}
constexpr int kControllerSender = -20;
enum ControllerCommand {
    CmdWake = 1,
    CmdSwitchAccount = 2,
    CmdOpenNewDoc = 3,
    CmdCheckDocVersion = 4
};

// Largest "main.xml" read from a document.
constexpr qint64 kMaxMainXml = 16 * 1024 * 1024;

QString& programPath()
{
    static QString p;
    return p;
}

QPointer<LmMainController>& instancePtr()
{
    static QPointer<LmMainController> p;
    return p;
}

// A folder name made from an outside id: the id itself when it is a plain
// name, else its MD5 digest, so that no id can leave the cache folder.
QString safeFolderName(const QString& id)
{
    static const QRegularExpression plain("^[A-Za-z0-9._-]{1,100}$");
    if (id.isEmpty())
        return "blank";
    if (plain.match(id).hasMatch() && id != "." && id != "..")
        return id;
    return QString::fromLatin1(QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Md5).toHex());
}

bool processAlive(qint64 pid)
{
    if (pid <= 0)
        return false;
#ifdef Q_OS_UNIX
    if (::kill(static_cast<pid_t>(pid), 0) == 0)
        return true;
    return errno == EPERM;
#else
    return true;
#endif
}

// The small start window of the tab scenario.
class LmTabStartWidget : public QWidget
{
public:
    explicit LmTabStartWidget(LmMainController* controller)
    {
        setObjectName("LmTabStartWidget");
        setWindowTitle(QObject::tr("Whiteboard"));
        setWindowIcon(QIcon(":/lmui/icons/logo.svg"));
        resize(720, 460);
        setStyleSheet("QWidget#LmTabStartWidget{background:#F5F6F8;}");
        auto* l = new QVBoxLayout(this);
        l->addStretch(1);
        auto* logo = new QLabel(this);
        logo->setPixmap(QIcon(":/lmui/icons/logo.svg").pixmap(96, 96));
        logo->setAlignment(Qt::AlignCenter);
        l->addWidget(logo);
        auto* title = new QLabel(QObject::tr("Whiteboard"), this);
        title->setAlignment(Qt::AlignCenter);
        title->setStyleSheet("QLabel{font-size:24px;color:#22303B;}");
        l->addWidget(title);
        auto* start = new QPushButton(QObject::tr("New lesson"), this);
        start->setObjectName("tabNewLesson");
        start->setFixedSize(180, 44);
        start->setStyleSheet("QPushButton{border:none;border-radius:22px;background:#2F80ED;color:#FFFFFF;"
                             "font-size:16px;}QPushButton:pressed{background:#1C64C8;}");
        l->addWidget(start, 0, Qt::AlignCenter);
        l->addStretch(2);
        QObject::connect(start, &QPushButton::clicked, controller, [controller] {
            emit controller->sigStartPrepare();
            if (!programPath().isEmpty())
                QProcess::startDetached(programPath(), {"prepare"});
        });
    }
};

// Calls back when the board view changes its size.
class LmViewResizeWatcher : public QObject
{
public:
    LmViewResizeWatcher(std::function<void()> onResize, QObject* parent)
        : QObject(parent), m_onResize(std::move(onResize))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_onResize();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onResize;
};

} // namespace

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

    QString docId, docDir, docName, localPath, originId, docVersion, tempDir;
    bool cloud = false;
    bool modified = false;

    QHash<QString, QTranslator*> translators;
    LmMainController::EventPoster poster;
    LmMainController::ResourceInserter inserter;
    LmMainController::DocumentInfoReader infoReader;
    std::function<bool()> quitGuard;

    QPointer<LmToast> fallbackToast;
    QPointer<LmLoading> fallbackLoading;
    QString lastToast;

    QLocalServer* scenarioServer = nullptr;
    bool userZoomed = false; // the user zoomed: pages keep their own zoom
    QObject* viewWatcher = nullptr;
    QPointer<LmQtROController> channel;
    QMetaObject::Connection channelConnection;
    QTimer monitor;
    QTimer thumbTimer;

    LmQtROController* ensureChannel()
    {
        if (!channel)
            q->setMessageChannel(LmQtROController::getInstance());
        return channel;
    }

    void sendCommand(int receiver, int command, const QJsonObject& data)
    {
        LmQtROController::MsgContext ctx;
        ctx.receiver = receiver;
        ctx.sender = kControllerSender;
        ctx.command = command;
        ctx.data = data;
        if (LmQtROController* c = ensureChannel())
            c->sendMsg(ctx);
    }

    void onMessage(const LmQtROController::MsgContext& ctx)
    {
        if (ctx.sender != kControllerSender)
            return;
        if (ctx.receiver >= 0 && ctx.receiver != scenario)
            return;
        switch (ctx.command) {
        case CmdWake:
            if (QWidget* w = q->scenarioWindow()) {
                if (ctx.data.value("raise").toBool(true)) {
                    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
                    w->show();
                    w->raise();
                    w->activateWindow();
                }
            }
            emit q->sigWakeUp();
            break;
        case CmdSwitchAccount:
            emit q->sigSwitchAccount(ctx.data.value("user").toString(),
                                     ctx.data.value("password").toString(), false);
            break;
        case CmdOpenNewDoc:
            emit q->sigOpenNewDoc();
            break;
        case CmdCheckDocVersion: {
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

    void setSearchPaths()
    {
        QDir().mkpath(docDir + "/res");
        QDir().mkpath(tempDir);
        QDir::setSearchPaths("coursewarePath", {docDir});
        QDir::setSearchPaths("lmCachePath", {q->getCacheDirPath()});
        QDir::setSearchPaths("lmResPath", {docDir + "/res"});
        QDir::setSearchPaths("lmTempPath", {tempDir});
    }

    void registerOpenDocument(const QString& oldPath, const QString& newPath)
    {
        const qint64 pid = QCoreApplication::applicationPid();
        if (!oldPath.isEmpty() &&
            q->getSettingsValue(kOpenedDocs, oldPath).toLongLong() == pid)
            q->removeSettings(kOpenedDocs, oldPath);
        if (!newPath.isEmpty())
            q->setSettings(kOpenedDocs, newPath, pid);
    }

    // --- windows and view
    void refreshPages()
    {
        if (!view)
            return;
        const int count = view->sceneCount();
        const int current = view->currentSceneIndex();
        if (mainWidget)
            mainWidget->setPageInfo(current, count);
        // Thumbnails are drawn when their rows are shown.
        if (prepareWidget)
            prepareWidget->setPageCount(count, current);
    }

    void refreshCurrentThumb()
    {
        if (!view || !prepareWidget)
            return;
        const int i = view->currentSceneIndex();
        if (i >= 0)
            prepareWidget->invalidatePageThumbnail(i);
    }

    void goToPage(int index)
    {
        if (view && index >= 0 && index < view->sceneCount() && index != view->currentSceneIndex())
            view->setActiveScene(index);
    }

    void addPageAfterCurrent()
    {
        if (view)
            view->insertNewScene(view->currentSceneIndex() + 1);
    }

    void removePage(int index, bool ask)
    {
        if (!view || view->sceneCount() <= 1 || index < 0 || index >= view->sceneCount())
            return;
        if (ask) {
            AskDlg dlg(q->scenarioWindow());
            dlg.setTitle(LmMainController::tr("Delete page"));
            dlg.initUI(LmMainController::tr("Delete page %1?").arg(index + 1),
                       LmMainController::tr("cancel"), LmMainController::tr("ok"));
            dlg.setCloseBtnVisible(true);
            dlg.showDialog();
            const int r = dlg.exec();
            dlg.closeDialog();
            if (r != AskDlg::Ok)
                return;
        }
        view->removeScene(index);
    }

    // Shows the whole page in the view, until the user zooms himself.
    void fitPage()
    {
        if (!view || !view->lmScene() || userZoomed || !view->isVisible())
            return;
        const QRectF page = view->lmScene()->normalizedSceneRect();
        const QSize vp = view->viewport()->size();
        if (page.isEmpty() || vp.width() < 10 || vp.height() < 10)
            return;
        const double fit = qMin(vp.width() / page.width(), vp.height() / page.height());
        view->setTransform(QTransform::fromScale(fit, fit));
        view->centerOn(page.center());
    }

    void createView(QWidget* parent)
    {
        view = new LmGraphicsView(parent);
        view->setObjectName("LmBoardView");
        for (LmCoreInterface* i : qAsConst(interfaces))
            view->addCoreInterface(i);
        if (view->sceneCount() == 0) {
            view->insertNewScene(-1);
            view->setModified(false); // the empty first page is no change
        }
        QObject::connect(view, &LmGraphicsView::sigSceneListChanged, q, [this] { refreshPages(); });
        QObject::connect(view, &LmGraphicsView::sigActiveSceneChanged, q, [this](LmGraphicsScene* scene) {
            if (scene)
                fitPage();
            if (mainWidget && view)
                mainWidget->setPageInfo(view->currentSceneIndex(), view->sceneCount());
            if (prepareWidget && view) {
                if (prepareWidget->pageCount() != view->sceneCount())
                    refreshPages();
                else
                    prepareWidget->setCurrentPage(view->currentSceneIndex());
            }
        });
        QObject::connect(view, &LmGraphicsView::sigUpdateInactiveSceneThumb, q,
                         [this](const int& index, const QPixmap& pix) {
                             if (prepareWidget)
                                 prepareWidget->setPageThumbnail(
                                     index, pix.scaled(LmPrepareMainUI::thumbnailSize(), Qt::KeepAspectRatio,
                                                       Qt::SmoothTransformation));
                         });
        QObject::connect(view, &LmGraphicsView::sigModifiedChanged, q, [this](bool m) {
            if (m != modified) {
                modified = m;
                emit q->sigModifiedChanged(m);
            }
        });
        QObject::connect(view, &LmGraphicsView::sigStylusChanged, q, [this](int stylus) {
            if (mainWidget && stylus == LmStylusSelect)
                mainWidget->getBoardTool()->selectButton()->setChecked(true);
        });
        QObject::connect(view, &LmGraphicsView::scaleChanged, q, [this] { userZoomed = true; });
        viewWatcher = new LmViewResizeWatcher([this] { fitPage(); }, view);
        view->viewport()->installEventFilter(viewWatcher);
        thumbTimer.setSingleShot(true);
        thumbTimer.setInterval(300);
        QObject::connect(&thumbTimer, &QTimer::timeout, q, [this] { refreshCurrentThumb(); });
        QObject::connect(view->undoStack(), &QUndoStack::indexChanged, q, [this] { thumbTimer.start(); });
    }

    void buildClassing()
    {
        mainWidget = new LmMainWidget;
        createView(mainWidget);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setFrameShape(QFrame::NoFrame);
        mainWidget->setBoardView(view);
        mainWidget->setUndoStack(view->undoStack());
        mainWidget->getBoardTool()->setIsBoardShowText(q->getSettingsValue("AppConfig", "showText", true).toBool());
        QObject::connect(mainWidget, &LmMainWidget::sigPrevPage, q, [this] {
            goToPage(view ? view->currentSceneIndex() - 1 : -1);
        });
        QObject::connect(mainWidget, &LmMainWidget::sigNextPage, q, [this] {
            goToPage(view ? view->currentSceneIndex() + 1 : -1);
        });
        QObject::connect(mainWidget, &LmMainWidget::sigAddPage, q, [this] { addPageAfterCurrent(); });
        QObject::connect(mainWidget, &LmMainWidget::sigRemovePage, q, [this] {
            removePage(view ? view->currentSceneIndex() : -1, true);
        });
        QObject::connect(mainWidget, &LmMainWidget::sigSelectTool, q, [this] {
            if (view)
                view->setStylus(LmStylusSelect);
        });
        QObject::connect(mainWidget, &LmMainWidget::sigSave, q, [this] { q->requestDocumentSave(); });
        QObject::connect(mainWidget, &LmMainWidget::sigSaveAs, q, [this] { q->requestDocumentSaveAs(); });
        QObject::connect(mainWidget, &LmMainWidget::sigPaste, q, [this] { q->requestPaste(); });
        QObject::connect(mainWidget, &LmMainWidget::sigExit, q, [this] { q->requestQuit(); });
        refreshPages();
    }

    void buildPrepare()
    {
        prepareWidget = new LmPrepareMainUI;
        createView(prepareWidget);
        prepareWidget->setThumbnailProvider([this](int index) {
            return view ? view->getThumbPixmap(index, LmPrepareMainUI::thumbnailSize()) : QPixmap();
        });
        QObject::connect(view->thumbnails(), &LmPageThumbnails::sigThumbnailChanged, q, [this](LmGraphicsScene* scene) {
            if (prepareWidget && view)
                prepareWidget->invalidatePageThumbnail(view->indexOfScene(scene));
        });
        view->setFrameShape(QFrame::NoFrame);
        prepareWidget->setBoardView(view);
        prepareWidget->setUndoStack(view->undoStack());
        prepareWidget->setDocumentTitle(docName);
        QObject::connect(prepareWidget, &LmPrepareMainUI::sigPageSelected, q, [this](int i) { goToPage(i); });
        QObject::connect(prepareWidget, &LmPrepareMainUI::sigAddPage, q, [this] { addPageAfterCurrent(); });
        QObject::connect(prepareWidget, &LmPrepareMainUI::sigRemovePage, q,
                         [this](int i) { removePage(i, true); });
        QObject::connect(prepareWidget, &LmPrepareMainUI::sigSave, q, [this] { q->requestDocumentSave(); });
        QObject::connect(prepareWidget, &LmPrepareMainUI::sigSaveAs, q, [this] { q->requestDocumentSaveAs(); });
        QObject::connect(prepareWidget, &LmPrepareMainUI::sigPaste, q, [this] { q->requestPaste(); });
        QObject::connect(prepareWidget, &LmPrepareMainUI::sigExit, q, [this] { q->requestQuit(); });
        QObject::connect(view, &LmGraphicsView::sigPropertyPageChanged, q, [this](int page) {
            if (!prepareWidget || !view)
                return;
            if (page >= 0 && view->propertyWidget(page) && !prepareWidget->propertyWidget(page))
                prepareWidget->addPropertyWidget(view->propertyWidgetTitle(page), page,
                                                 view->propertyWidget(page));
            prepareWidget->showPropertyWidget(page);
        });
        refreshPages();
    }
};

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
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                [this] { d->registerOpenDocument(d->localPath, QString()); });
}

LmMainController::~LmMainController()
{
    d->registerOpenDocument(d->localPath, QString());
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
    programPath() = QFileInfo(path).absoluteFilePath();
    if (QCoreApplication::applicationName().isEmpty() || !QCoreApplication::instance())
        QCoreApplication::setApplicationName(QFileInfo(path).completeBaseName());
    if (QCoreApplication::organizationName().isEmpty())
        QCoreApplication::setOrganizationName("vantrel");
}

QString LmMainController::programDir()
{
    if (!programPath().isEmpty())
        return QFileInfo(programPath()).absolutePath();
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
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
    QString prefix;
    switch (scenario) {
    case LmScenarioPrepare:
        prefix = "RuVorurEvizu_Prepare_";
        break;
    case LmScenarioClassing:
        prefix = "RuVorurEvizu_Classing_";
        break;
    default:
        prefix = "RuVorurEvizu_Tab_";
        break;
    }
    return prefix + QCoreApplication::applicationName();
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
        d->tabWidget = new LmTabStartWidget(this);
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
    QSettings s(settingsFilePath(), QSettings::IniFormat);
    s.beginGroup(kOpenedDocs);
    QStringList open;
    const QStringList keys = s.allKeys();
    for (const QString& k : keys) {
        if (k == "checkVersion")
            continue;
        bool ok = false;
        const qint64 pid = s.value(k).toLongLong(&ok);
        if (!ok || !processAlive(pid)) {
            s.remove(k);
            continue;
        }
        // Keys are absolute paths; the settings store drops their leading "/".
        open.append(QDir::isAbsolutePath(k) ? k : "/" + k);
    }
    s.endGroup();
    s.sync();
    return open;
}

void LmMainController::endAllPlugins()
{
    d->pluginsLoaded = true;
    emit sigAllPluginsLoaded();
}

bool LmMainController::isAllPluginsLoaded() const { return d->pluginsLoaded; }

void LmMainController::showMain()
{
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
    d->sendCommand(-1, CmdWake, o);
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
    d->sendCommand(LmScenarioTab, CmdSwitchAccount, o);
}

void LmMainController::autoLogin(const QString& user, const QString& password)
{
    emit sigAutoLogin(user, password);
}

void LmMainController::notifyOpenNewDoc()
{
    d->sendCommand(LmScenarioTab, CmdOpenNewDoc, QJsonObject());
}

void LmMainController::notifyCheckDocVersion(const QJsonObject& info)
{
    d->sendCommand(LmScenarioTab, CmdCheckDocVersion, info);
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
    if (!doc.setContent(xml))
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

// ---- windows --------------------------------------------------------------

LmMainWidget* LmMainController::mainWidget() const { return d->mainWidget; }
LmPrepareMainUI* LmMainController::prepareMainWidget() const { return d->prepareWidget; }
QWidget* LmMainController::tabMainWidget() const { return d->tabWidget; }
LmGraphicsView* LmMainController::mainView() const { return d->view; }

LmBoardTool* LmMainController::getBoardTool() const
{
    return d->mainWidget ? d->mainWidget->getBoardTool() : nullptr;
}

QWidget* LmMainController::scenarioWindow() const
{
    if (d->mainWidget)
        return d->mainWidget;
    if (d->prepareWidget)
        return d->prepareWidget;
    return d->tabWidget;
}

// ---- settings ---------------------------------------------------------------

QVariant LmMainController::getSettingsValue(const QString& group, const QString& key,
                                            const QVariant& defaultValue) const
{
    QSettings s(settingsFilePath(), QSettings::IniFormat);
    if (!group.isEmpty())
        s.beginGroup(group);
    return s.value(key, defaultValue);
}

void LmMainController::setSettings(const QString& group, const QString& key, const QVariant& value)
{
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
}

void LmMainController::removeSettings(const QString& group, const QString& key)
{
    QSettings s(settingsFilePath(), QSettings::IniFormat);
    if (!group.isEmpty())
        s.beginGroup(group);
    s.remove(key);
    if (!group.isEmpty())
        s.endGroup();
    s.sync();
}

// ---- document ---------------------------------------------------------------

void LmMainController::setDocumentId(const QString& id, const QString& folder)
{
    d->docId = id;
    const QString safe = safeFolderName(id);
    d->docDir = folder.isEmpty() ? getCacheDirPath() + "/" + safe : QDir(folder).absolutePath();
    d->tempDir = dataDir() + "/temp/" + safe;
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

void LmMainController::setLocalFilePath(const QString& path)
{
    const QString abs = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    if (abs == d->localPath)
        return;
    d->registerOpenDocument(d->localPath, abs);
    d->localPath = abs;
    emit sigDocumentChanged();
}

QString LmMainController::getLocalFilePath() const { return d->localPath; }
void LmMainController::setIsCloudDocument(bool cloud) { d->cloud = cloud; }
bool LmMainController::isCloudDocument() const { return d->cloud; }

void LmMainController::setModified(bool modified)
{
    if (d->view && d->view->isModified() != modified)
        d->view->setModified(modified);
    if (d->modified == modified)
        return;
    d->modified = modified;
    emit sigModifiedChanged(modified);
}

bool LmMainController::isModified() const
{
    return d->modified || (d->view && d->view->isModified());
}

void LmMainController::setOriginDocumentId(const QString& id) { d->originId = id; }
QString LmMainController::getOriginDocumentId() const { return d->originId; }
void LmMainController::setDocumentVersion(const QString& version) { d->docVersion = version; }
QString LmMainController::getDocumentVersion() const { return d->docVersion; }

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
    if (d->inserter) {
        d->inserter(file, std::move(done));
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
    const QString name = QString::fromLatin1(hash.result().toHex()) + "." + QFileInfo(file).suffix();
    const QString target = getResourceDirPath() + "/" + name;
    if (!QFileInfo::exists(target) && !QFile::copy(file, target)) {
        qWarning() << "LmMainController::insertResource: copy failed" << file << target;
        return;
    }
    done(file, name);
}

void LmMainController::setResourceInserter(ResourceInserter inserter) { d->inserter = std::move(inserter); }

// ---- translators ----------------------------------------------------------------

bool LmMainController::installTranslator(const QString& path)
{
    if (path.isEmpty())
        return false;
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

void LmMainController::switchLanguage(const QString& from, const QString& to)
{
    for (LmCoreInterface* i : qAsConst(d->interfaces))
        i->updateTranslator(from, to);
    setSettings("system", "language", to);
}

// ---- messages to the user ----------------------------------------------------------

void LmMainController::showToast(const QString& text, int msec)
{
    d->lastToast = text;
    qDebug() << "toast:" << text;
    if (!QApplication::instance() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    LmToast* toast = nullptr;
    if (d->mainWidget)
        toast = d->mainWidget->toast();
    else if (d->prepareWidget)
        toast = d->prepareWidget->toast();
    else if (d->tabWidget)
        toast = LmToast::toastFor(d->tabWidget);
    else {
        if (!d->fallbackToast)
            d->fallbackToast = new LmToast(nullptr);
        toast = d->fallbackToast;
    }
    toast->showToast(text, msec);
}

void LmMainController::showLmToast(const QString& text)
{
    showToast(text, 2000);
}

void LmMainController::showLoading(bool on, const QString& text)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    LmLoading* loading = nullptr;
    if (d->mainWidget)
        loading = d->mainWidget->loading();
    else if (d->prepareWidget)
        loading = d->prepareWidget->loading();
    else {
        if (!d->fallbackLoading)
            d->fallbackLoading = new LmLoading(d->tabWidget);
        loading = d->fallbackLoading;
    }
    if (on) {
        loading->setText(text);
        loading->showLoading();
    } else {
        loading->hideLoading();
    }
}

QString LmMainController::lastToastText() const { return d->lastToast; }

bool LmMainController::isLoadingShown() const
{
    for (LmLoading* l : {d->mainWidget ? d->mainWidget->loading() : nullptr,
                         d->prepareWidget ? d->prepareWidget->loading() : nullptr,
                         d->fallbackLoading.data()})
        if (l && !l->isHidden())
            return true;
    return false;
}

// ---- logs -------------------------------------------------------------------------

namespace {
void appendLog(const QString& type, int code, const QJsonObject& object, const QString& docId,
               int scenario, const QString& version)
{
    const QString path = LmMainController::usageLogPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QJsonObject line;
    line.insert("time", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    line.insert("type", type);
    line.insert("code", code);
    line.insert("scenario", scenario);
    line.insert("documentId", docId);
    line.insert("version", version);
    line.insert("pid", QCoreApplication::applicationPid());
    line.insert("data", object);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qWarning() << "LmMainController: cannot write the usage log" << path;
        return;
    }
    // One write per line: appends of several processes do not mix.
    f.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}
} // namespace

void LmMainController::uploadNormalLog(int code, const QJsonObject& object)
{
    appendLog("normal", code, object, d->docId, d->scenario, d->version);
}

void LmMainController::uploadErrorLog(int code, const QJsonObject& object)
{
    appendLog("error", code, object, d->docId, d->scenario, d->version);
}

// ---- selection and events -----------------------------------------------------------

void LmMainController::setSelected()
{
    if (d->view && d->view->getStylus() != LmStylusSelect)
        d->view->setStylus(LmStylusSelect);
    if (d->mainWidget)
        d->mainWidget->getBoardTool()->selectButton()->setChecked(true);
    emit sigSelected();
}

void LmMainController::setEventPoster(EventPoster poster) { d->poster = std::move(poster); }
bool LmMainController::hasEventPoster() const
{
    if (d->poster)
        return true;
#ifdef LM_CONTROLLER_WITH_CTK
    return d->context && d->context->getServiceReference(QStringLiteral(ctkEventAdmin_iid));
#else
    return false;
#endif
}

bool LmMainController::postControllerEvent(const QString& title, const QVariant& content)
{
    QVariantMap props;
    props.insert("title", title);
    props.insert("content", content);
    props.insert("author", QString::fromLatin1(kAuthor));
    const QString topic = QString::fromLatin1(kControllerTopic);
    if (d->poster)
        return d->poster(topic, props);
#ifdef LM_CONTROLLER_WITH_CTK
    // The event admin of the plug-in framework, looked up on every post.
    if (d->context) {
        const ctkServiceReference ref = d->context->getServiceReference(QStringLiteral(ctkEventAdmin_iid));
        if (auto* admin = ref ? d->context->getService<ctkEventAdmin>(ref) : nullptr) {
            ctkDictionary dict;
            for (auto it = props.cbegin(); it != props.cend(); ++it)
                dict.insert(it.key(), it.value());
            admin->postEvent(ctkEvent(topic, dict));
            return true;
        }
    }
#endif
    qWarning() << "LmMainController: no event admin; dropped" << title;
    return false;
}

bool LmMainController::requestDocumentSave() { return postControllerEvent("documentSave"); }
bool LmMainController::requestDocumentSaveAs() { return postControllerEvent("documentSaveAs"); }
bool LmMainController::requestLocalDocumentSave() { return postControllerEvent("localDocumentSave"); }

bool LmMainController::requestPaste()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    const QMimeData* mime = app ? QApplication::clipboard()->mimeData() : nullptr;
    if (!mime)
        return false;
    if (mime->hasUrls()) {
        QStringList files;
        for (const QUrl& u : mime->urls())
            if (u.isLocalFile())
                files.append(u.toLocalFile());
        if (!files.isEmpty())
            return postControllerEvent("pasteFiles", files);
    }
    if (mime->hasImage()) {
        const QImage img = qvariant_cast<QImage>(mime->imageData());
        if (!img.isNull()) {
            const QString file = getTempDirPath() + "/paste-" +
                                 QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss-zzz") + ".png";
            if (img.save(file, "PNG"))
                return postControllerEvent("pasteFiles", QStringList{file});
        }
    }
    if (mime->hasHtml())
        return postControllerEvent("pasteHtml", mime->html());
    if (mime->hasText() && !mime->text().isEmpty())
        return postControllerEvent("pasteText", mime->text());
    return false;
}

bool LmMainController::networkIsConnected() const
{
    const auto ifaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& i : ifaces) {
        const auto f = i.flags();
        if (f.testFlag(QNetworkInterface::IsUp) && f.testFlag(QNetworkInterface::IsRunning) &&
            !f.testFlag(QNetworkInterface::IsLoopBack) && !i.addressEntries().isEmpty())
            return true;
    }
    return false;
}

// ---- channel and quitting ----------------------------------------------------------

void LmMainController::setMessageChannel(LmQtROController* channel)
{
    if (d->channelConnection)
        disconnect(d->channelConnection);
    d->channel = channel;
    if (channel)
        d->channelConnection = connect(channel, &LmQtROController::sigRcvMsgContext, this,
                                       [this](const LmQtROController::MsgContext& c) { d->onMessage(c); });
}

LmQtROController* LmMainController::messageChannel() const { return d->channel; }

void LmMainController::setQuitGuard(std::function<bool()> guard) { d->quitGuard = std::move(guard); }

bool LmMainController::requestQuit()
{
    bool allowed = true;
    if (d->quitGuard) {
        allowed = d->quitGuard();
    } else if (isModified()) {
        AskDlg dlg(scenarioWindow());
        dlg.setTitle(tr("Exit"));
        dlg.initUI(tr("The lesson has changes that are not saved. Exit anyway?"), tr("cancel"), tr("ok"));
        dlg.setCloseBtnVisible(true);
        dlg.showDialog();
        allowed = dlg.exec() == AskDlg::Ok;
        dlg.closeDialog();
    }
    if (!allowed)
        return false;
    if (QWidget* w = scenarioWindow())
        w->close();
    QCoreApplication::quit();
    return true;
}
