/*
 * Puts a curtain button into the window of the running scenario and turns a click on it into a
 * curtain on the main view's page. The click opens a choice pop-up; its full and half signals lead
 * to pickCurtain, which builds the item, registers it with the page and pushes an undo command.
 * Independently of that, addScene and removeScene maintain the map from a page to its core. The
 * page is looked up again at each step, so no current page is stored.
 */
#include "LmStageCurtainImpl.h"

#include "LmStageCurtainItem.h"
#include "LmStageCurtainLog.h"
#include "LmStageCurtainSelect.h"
#include "LmStageCurtaintCore.h"

#include "LmBoardTool.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmPopupTap.h"
#include "LmPrepareMainUI.h"
#include "LmToolButtonKit.h"

#include <QGuiApplication>
#include <QScreen>

Q_LOGGING_CATEGORY(lmStageCurtainLog, "lm.stagecurtain")

namespace {

constexpr char kTranslations[] = ":/trans/LmStageCurtain_";
constexpr char kToolIcon[] = ":/LmStageCurtain/res/imgs/stagecurtain_icon_tool_icon";

} // namespace

LmStageCurtainImpl::LmStageCurtainImpl(ctkPluginContext* context, QObject* parent)
    : QObject(parent), m_context(context)
{
}

// The button belongs to its window; the pop-up deletes itself on close.
LmStageCurtainImpl::~LmStageCurtainImpl()
{
    // The QPointer is null once the pop-up has closed and deleted itself, so this deletes only one
    // that still exists.
    delete m_popup.data();
}

void LmStageCurtainImpl::addScene(LmCoreGraphicsScene* scene)
{
    if (!scene)
        return;
    // The core lives and dies with its page.
    auto* core = new LmStageCurtaintCore(scene);
    core->currentSceneChanged(scene);
    m_cores.insert(scene, core);
}

void LmStageCurtainImpl::removeScene(LmCoreGraphicsScene* scene)
{
    // Only the map entry goes here; the core itself is left to its page.
    m_cores.remove(scene);
}

void LmStageCurtainImpl::setCurrentScene(LmCoreGraphicsScene* scene)
{
    // Every action takes the page from the main view.
    Q_UNUSED(scene)
}

LmStageCurtaintCore* LmStageCurtainImpl::core(LmCoreGraphicsScene* scene) const
{
    return m_cores.value(scene, nullptr);
}

LmToolAction* LmStageCurtainImpl::toolButton() const
{
    return m_button.data();
}

LmStageCurtainSelect* LmStageCurtainImpl::popup() const
{
    return m_popup.data();
}

bool LmStageCurtainImpl::initInterface()
{
    LmMainController* c = LmMainController::getInstance();
    const int scenario = c->getScenarioType();
    if (scenario != LmScenarioPrepare && scenario != LmScenarioClassing)
        return true; // nothing to place
    // A repeated call keeps the living button. Once its window has destroyed it, the QPointer
    // reads null and a new button is made.
    if (m_button)
        return true;
    LmPrepareMainUI* prepare = scenario == LmScenarioPrepare ? c->prepareMainWidget() : nullptr;
    LmMainWidget* main = scenario == LmScenarioClassing ? c->mainWidget() : nullptr;
    // False reports that the expected window does not exist yet, whereas a scenario that has no
    // place for the button counts as success above.
    if (!prepare && !main) {
        qCWarning(lmStageCurtainLog) << "no window to put the curtain button on yet";
        return false;
    }
    m_button = lmToolButton(LmToolButtonSpec(
                                QStringLiteral("stageCurtainButton"), [] { return tr("ToolButtonLmStageCurtain"); },
                                QLatin1String(kToolIcon), kToolType),
                            this, &LmStageCurtainImpl::slotShowPopup);
    LmToolPlace::toolsPanel(prepare, kToolsPopupGroup, kToolsPopupOrder, main).put(m_button);
    return true;
}

void LmStageCurtainImpl::installTranslator(const QString& language)
{
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslations) + language);
}

void LmStageCurtainImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(QLatin1String(kTranslations) + first,
                                                      QLatin1String(kTranslations) + second);
}

void LmStageCurtainImpl::slotShowPopup()
{
    LmMainController* c = LmMainController::getInstance();
    LmGraphicsView* view = c->mainView();
    // Held as a QPointer because the page can be destroyed while the pop-up is open; the lambdas
    // below copy it and do nothing once it is null.
    QPointer<LmGraphicsScene> page = view ? view->lmScene() : nullptr;
    if (page && page->hasStageCurtainItem())
        return; // one curtain a page
    QWidget* parent = nullptr;
    if (c->getScenarioType() == LmScenarioPrepare)
        parent = c->prepareMainWidget();
    else if (c->getScenarioType() == LmScenarioClassing)
        parent = c->mainWidget();

    // A pop-up left from an earlier click is replaced, so m_popup tracks a single one.
    delete m_popup.data();
    m_popup = new LmStageCurtainSelect(parent);
    LmStageCurtainSelect* popup = m_popup;
    // The flags are changed before show(), since Qt hides a widget when its window flags are set.
    popup->setWindowFlags(popup->windowFlags() | Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    LmPopupTap::consumeBoardTaps(popup);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        // Centred by halves: on a screen 1920 wide, a pop-up 400 wide gets x = 960 - 200 = 760.
        popup->move(s.width() / 2 - popup->width() / 2, s.height() / 2 - popup->height() / 2);
    }
    popup->show();

    connect(popup, &LmStageCurtainSelect::signalClose, this, [page] {
        if (page)
            page->addStageCurtainItem(nullptr);
    });
    // The captured page only serves as a check that it still exists; pickCurtain takes its target
    // from the main view.
    connect(popup, &LmStageCurtainSelect::signalFullScreen, this, [this, page] {
        if (page)
            pickCurtain(false);
    });
    connect(popup, &LmStageCurtainSelect::signalHalfScreen, this, [this, page] {
        if (page)
            pickCurtain(true);
    });
}

void LmStageCurtainImpl::pickCurtain(bool half)
{
    LmMainController* c = LmMainController::getInstance();
    LmGraphicsView* view = c->mainView();
    if (!view || !view->lmScene())
        return;
    LmStageCurtainItem* curtain = createCurtain();
    c->setSelected();
    // Halving works from the rectangle that createCurtain has set, so it has to come after it.
    if (half)
        curtain->setHalfScreen();
    LmGraphicsScene* page = view->lmScene();
    // Nothing is removed and the curtain is added: undo clears the page's curtain record and redo
    // sets it again.
    auto* command = new LmUnCommandStageCurtain(page, nullptr, curtain);
    command->setLmScene(page);
    view->pushUndoCommand(command, true);
}

// Needs a main view with a page, which pickCurtain checks first, as both pointers are used here
// untested.
LmStageCurtainItem* LmStageCurtainImpl::createCurtain()
{
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    LmGraphicsScene* page = view->lmScene();
    auto* curtain = new LmStageCurtainItem(nullptr);
    // The new item has no parent and still sits at position zero, so the page's rectangle can
    // serve directly as the curtain's own coordinates.
    curtain->setCurtainRect(page->sceneRect());
    page->addStageCurtainItem(curtain);
    LmStageCurtain::connectClose(curtain, page);
    return curtain;
}
