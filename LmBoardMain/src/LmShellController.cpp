#include "LmShellController.h"

#include "LmBoardApplication.h"
#include "LmBoardShell.h"
#include "LmLessonPreview.h"
#include "LmPluginPreloader.h"

#include <LmGraphicsScene.h>
#include <LmGraphicsView.h>
#include <LmImportService.h>
#include <LmLoginModelService.h>
#include <LmBoardProcesses.h>
#include <LmMainController.h>
#include <LmBoardTool.h>
#include <LmMainWidget.h>
#include <LmPluginKit.h>
#include <LmQtROController.h>

#include <ctkPlugin.h>
#include <ctkPluginContext.h>
#include <ctkPluginException.h>
#include <ctkServiceReference.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

LmMainController* controller()
{
    return LmMainController::getInstance();
}

// Longest wait for a window that is never exposed (hidden, or a platform
// that exposes nothing): the start-up goes on without it.
const int kExposeWaitMs = 2000;

// Runs a step on the turn after a window is first exposed: the window has
// then been painted and sent to the screen.
class LmAfterExpose : public QObject
{
public:
    LmAfterExpose(QWindow* window, std::function<void()> next) : m_window(window), m_next(std::move(next))
    {
        if (!window || window->isExposed()) {
            QTimer::singleShot(0, this, [this] { run(); });
            return;
        }
        window->installEventFilter(this);
        QTimer::singleShot(kExposeWaitMs, this, [this] { run(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Expose) {
            QTimer::singleShot(0, this, [this] {
                if (m_window && m_window->isExposed())
                    run();
            });
        }
        return false;
    }

private:
    void run()
    {
        if (!m_next)
            return;
        if (m_window)
            m_window->removeEventFilter(this);
        std::exchange(m_next, nullptr)();
    }

    QPointer<QWindow> m_window;
    std::function<void()> m_next;
};

} // namespace

LmShellController::~LmShellController() = default;

LmShellSystemController::LmShellSystemController(ctkPluginContext* context) : m_context(context)
{
}

LmShellSystemController::~LmShellSystemController() = default;

void LmShellSystemController::preloadPlugins(const QStringList& paths)
{
    m_preloader = std::make_unique<LmPluginPreloader>(paths);
}

bool LmShellSystemController::isBigScreen()
{
    return qApp && qApp->property(LmBus::AppProperty::BigScreen).toBool();
}

// The controller also sees the identity this process itself holds.
bool LmShellSystemController::otherRuns(int scenario)
{
    if (!controller()->checkScenario(scenario))
        return false;
    auto* app = qobject_cast<LmBoardApplication*>(QCoreApplication::instance());
    const bool holdsIt = app && app->hasPeer()
        && app->id() == LmMainController::scenarioAppId(scenario) && !app->isRunning();
    return !holdsIt;
}

void LmShellSystemController::setWhiteBoardAppId(int scenario)
{
    LmBoardShell::setWhiteBoardAppId(scenario);
}

bool LmShellSystemController::isAnotherInstanceRunning()
{
    return LmBoardShell::isAnotherInstanceRunning();
}

bool LmShellSystemController::startProgram(const QStringList& arguments)
{
    return LmBoardShell::startProgram(arguments);
}

void LmShellSystemController::setScenarioType(int scenario) { controller()->setScenarioType(scenario); }
int LmShellSystemController::getScenarioType() { return controller()->getScenarioType(); }
void LmShellSystemController::wakeWhiteBoard(bool raise) { controller()->wakeWhiteBoard(raise); }
void LmShellSystemController::wakeLessonHolder(const QString& path) { controller()->wakeLessonHolder(path); }
bool LmShellSystemController::lessonOpenElsewhere(const QString& path)
{
    return controller()->isLessonOpenElsewhere(path);
}
void LmShellSystemController::handOverLesson(const QString& path, int page, const QString& name, const QString& file)
{
    LmBoardProcesses::handOverLesson(path, page, name, file);
}
void LmShellSystemController::setDocumentId(const QString& id, const QString& folder)
{
    controller()->setDocumentId(id, folder);
}
QString LmShellSystemController::getDocumentId() { return controller()->getDocumentId(); }
void LmShellSystemController::setDocumentName(const QString& name) { controller()->setDocumentName(name); }
QString LmShellSystemController::getDocumentName() { return controller()->getDocumentName(); }
void LmShellSystemController::setIsCloudDocument(bool cloud) { controller()->setIsCloudDocument(cloud); }
void LmShellSystemController::setLocalFilePath(const QString& path) { controller()->setLocalFilePath(path); }
void LmShellSystemController::setModified(bool modified) { controller()->setModified(modified); }
QString LmShellSystemController::getSettingsValue(const QString& group, const QString& key)
{
    return controller()->getSettingsValue(group, key, QString()).toString();
}
bool LmShellSystemController::installOwnTranslators()
{
    return controller()->installOwnTranslators(LmBoardProcesses::language());
}

void LmShellSystemController::notifyOpenNewDoc() { controller()->notifyOpenNewDoc(); }
void LmShellSystemController::notifyCheckDocVersion(const QJsonObject& info)
{
    controller()->notifyCheckDocVersion(info);
}
bool LmShellSystemController::checkDocVersion(const QString& path) { return controller()->checkDocVersion(path, true); }
void LmShellSystemController::switchAccount(const QString& user, const QString& password, bool local)
{
    controller()->switchAccount(user, password, local);
}
void LmShellSystemController::autoLogin(const QString& user, const QString& password)
{
    controller()->autoLogin(user, password);
}
void LmShellSystemController::initUI() { controller()->initUI(); }
void LmShellSystemController::readMultDocumentInfo() { controller()->readMultDocumentInfo(); }
void LmShellSystemController::endAllPlugins() { controller()->endAllPlugins(); }
void LmShellSystemController::showMain() { controller()->showMain(); }
void LmShellSystemController::startPrepare() { emit controller()->sigStartPrepare(); }

void LmShellSystemController::whenShown(std::function<void()> next)
{
    QWidget* window = controller()->scenarioWindow();
    m_waitForWindow = std::make_unique<LmAfterExpose>(window ? window->windowHandle() : nullptr, std::move(next));
}

void LmShellSystemController::setLoading(bool loading)
{
    if (loading == m_loading || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    m_loading = loading;
    if (LmMainWidget* main = controller()->mainWidget())
        main->getBoardTool()->setToolsArriving(loading);
    if (loading)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Returns as soon as the message has left this process (at most a second):
// the process ends right after, and the running board acts on its own.
void LmShellSystemController::waitForHandOver()
{
    if (!LmQtROController::getInstance()->flushSent(1000))
        qWarning() << "the message to the running board may not have left";
}

void LmShellSystemController::loadPlugin(const QString& path)
{
    if (!m_context)
        return;
    const QString fileName = QFileInfo(path).fileName();
    QElapsedTimer timer;
    timer.start();
    qDebug() << fileName << "load begin";
    if (m_preloader)
        m_preloader->waitFor(path);
    try {
        QSharedPointer<ctkPlugin> plugin = m_context->installPlugin(QUrl::fromLocalFile(path));
        plugin->start(ctkPlugin::START_TRANSIENT);

        // The interface this plug-in itself registered, never another's.
        LmCoreInterface* iface = nullptr;
        const QList<ctkServiceReference> refs = plugin->getRegisteredServices();
        for (int i = refs.size() - 1; i >= 0 && !iface; --i) {
            const QStringList classes = refs.at(i).getProperty(QStringLiteral("objectclass")).toStringList();
            if (!classes.contains(QLatin1String(LmCoreInterface_iid)))
                continue;
            if (QObject* object = m_context->getService(refs.at(i)))
                iface = qobject_cast<LmCoreInterface*>(object);
        }
        if (iface) {
            // The board's texts and every plug-in's in the one language.
            iface->installTranslator(LmBoardProcesses::language());
            if (iface->initInterface() && controller()->getScenarioType() != LmScenarioTab)
                controller()->addCoreInterface(iface);
        }
    } catch (const ctkPluginException& e) {
        qWarning() << "Plugin error" << e.what() << path;
    }
    qDebug() << fileName << "load end, cost time:" << timer.elapsed();
}

int LmShellSystemController::checkLogin()
{
    auto* login = lmService<LmLoginModelService>(m_context);
    return login ? login->checkLogin() : -1;
}

bool LmShellSystemController::hasImportService()
{
    return lmService<LmImportService>(m_context) != nullptr;
}

// The lesson of the command line opens while the teacher may already write
// on the page shown before it (the board's own, or the lesson's page read
// ahead): the open replaces that page and ends on the select tool, so what
// was drawn and the tool in hand are taken first and given back by
// restoreAfterOpen.
bool LmShellSystemController::importFile(const QString& path)
{
    auto* import = lmService<LmImportService>(m_context);
    if (!import)
        return false;
    holdBeforeOpen();
    return import->importFile(path, QString(), false);
}

bool LmShellSystemController::importDir(const QString& folder, int page)
{
    auto* import = lmService<LmImportService>(m_context);
    if (!import)
        return false;
    holdBeforeOpen();
    return import->importDir(folder, page);
}

void LmShellSystemController::holdBeforeOpen()
{
    if (m_drawingTaken)
        return;
    m_drawingTaken = true;
    LmGraphicsView* view = controller()->mainView();
    LmGraphicsScene* scene = view ? view->lmScene() : nullptr;
    const QList<QGraphicsItem*> items = scene ? scene->getFastAccessItems() : QList<QGraphicsItem*>();
    m_drawing = items.isEmpty() ? QString() : scene->copyItemsXml(items);
    // The tool in the teacher's hand (the open ends on the select tool).
    m_toolInHand = nullptr;
    if (LmMainWidget* main = controller()->mainWidget()) {
        for (QWidget* tool : main->getBoardTool()->toolWidgets()) {
            auto* button = qobject_cast<QAbstractButton*>(tool);
            if (button && button->isCheckable() && button->isChecked())
                m_toolInHand = button;
        }
    }
}

void LmShellSystemController::restoreAfterOpen()
{
    const QString drawing = std::exchange(m_drawing, QString());
    m_drawingTaken = false;
    // A tool's first click takes it up without opening its pop-up.
    if (QAbstractButton* tool = std::exchange(m_toolInHand, nullptr)) {
        if (!tool->isChecked())
            tool->click();
    }
    LmGraphicsView* view = controller()->mainView();
    LmGraphicsScene* scene = view ? view->lmScene() : nullptr;
    if (drawing.isEmpty() || !scene)
        return;
    // Drawn by the teacher: one undo step on the page now shown, and the
    // lesson counts as changed.
    const int drawn = scene->pasteItemsXml(drawing, QPointF(), true).size();
    view->setModified(true);
    qDebug() << "drawn before the lesson opened, kept on its page:" << drawn << "items";
}

bool LmShellSystemController::showLessonPreview(const QString& folder, int page)
{
    QElapsedTimer timer;
    timer.start();
    LmGraphicsView* view = controller()->mainView();
    // Only the board's own first page, before anything was put on it.
    if (m_preview || !view || view->sceneCount() != 1 || view->isModified())
        return false;
    const LmLessonPreview preview = LmLessonPreview::read(folder, page);
    if (!preview.ok)
        return false;
    LmGraphicsScene* scene = view->sceneAt(0);
    const QSize before = view->getDocumentSize();
    if (preview.documentSize.isValid())
        view->setDocumentSize(preview.documentSize, true, false);
    QString error;
    if (!scene || !scene->importPageXml(preview.pageFrame, preview.resourceFolder, &error)) {
        qWarning() << "the lesson's page is not shown before it opens:" << error;
        view->setDocumentSize(before, true, false);
        return false;
    }
    view->setModified(false);
    if (auto* window = qobject_cast<LmMainWidget*>(controller()->scenarioWindow()))
        window->setPageInfo(preview.pageIndex, preview.pageCount);
    // The page takes input at once: what is drawn on it is carried onto the
    // lesson's page when the lesson opens (holdBeforeOpen, restoreAfterOpen).
    m_preview = true;
    m_sizeBeforePreview = before;
    qDebug() << "lesson page shown before its open:" << preview.pageIndex << "of" << preview.pageCount
             << "cost time:" << timer.elapsed();
    return true;
}

void LmShellSystemController::endLessonPreview(bool opened)
{
    if (!m_preview)
        return;
    m_preview = false;
    LmGraphicsView* view = controller()->mainView();
    if (!view || opened)
        return;
    // Not the lesson: the board's own empty page, as if nothing was shown,
    // with what was drawn on the page shown (restoreAfterOpen).
    holdBeforeOpen();
    view->setDocumentSize(m_sizeBeforePreview, true, false);
    view->clearScenes(true, true);
    view->setModified(false);
}
