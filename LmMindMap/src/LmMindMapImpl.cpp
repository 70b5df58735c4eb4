/*
 * Ties the diagrams to the application: it keeps a map from page to core, adds a toolbar button
 * for the running scenario and opens the kind picker from it. A click shows the picker, the
 * picker's signal leads to insertKind, and that looks up the core of the main view's page and lets
 * it create the diagram. A page therefore has to go through addScene before anything can be
 * inserted on it.
 */
#include "LmMindMapImpl.h"

#include "LmMindMapCore.h"
#include "LmMindMapGlobal.h"
#include "LmMindSelectWidget.h"

#include "LmBoardTool.h"
#include "LmCoreGraphicsScene.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmPrepareMainUI.h"
#include "LmScreenPlace.h"
#include "LmToolButtonKit.h"
#include "LmToolTypes.h"

#include <QJsonObject>

namespace {

constexpr char kTranslations[] = ":/trans/LmMindMap_";
constexpr int kToolbarSlot = LmToolType::MindMap;
constexpr int kCodeShown = 110001;

} // namespace

LmMindMapImpl::LmMindMapImpl(QObject* parent) : QObject(parent)
{
}

LmMindMapImpl::~LmMindMapImpl()
{
    // The picker is a child of the main window, not of this object, so it is deleted by hand; the
    // QPointer is null if the window has already taken it along. The cores are QObject children of
    // this object and go with it, so the map is just emptied.
    delete m_selectWidget.data();
    m_cores.clear();
}

void LmMindMapImpl::addScene(LmCoreGraphicsScene* scene)
{
    auto* core = new LmMindMapCore(this);
    core->currentSceneChanged(scene);
    // Adding a page again replaces its core; for a new page value() gives null and the delete does
    // nothing.
    delete m_cores.value(scene);
    m_cores.insert(scene, core);
}

void LmMindMapImpl::removeScene(LmCoreGraphicsScene* scene)
{
    LmMindMapCore* core = m_cores.take(scene);
    // m_currentCore is a plain pointer and would dangle after the delete below.
    if (core == m_currentCore)
        m_currentCore = nullptr;
    delete core;
}

void LmMindMapImpl::setCurrentScene(LmCoreGraphicsScene* scene)
{
    m_currentScene = scene;
    m_currentCore = m_cores.value(scene, nullptr);
}

LmMindMapCore* LmMindMapImpl::core(LmCoreGraphicsScene* scene) const
{
    return m_cores.value(scene, nullptr);
}

LmMindMapCore* LmMindMapImpl::currentCore() const
{
    return m_currentCore;
}

LmMindSelectWidget* LmMindMapImpl::selectWidget() const
{
    return m_selectWidget.data();
}

bool LmMindMapImpl::initInterface()
{
    LmMainController* c = LmMainController::getInstance();
    // A second call must not add a second button or connect the picker again, which would insert
    // two diagrams per pick.
    if (m_selectWidget)
        return true;
    if (c->getScenarioType() == LmScenarioClassing && c->mainWidget()) {
        LmMainWidget* main = c->mainWidget();
        m_selectWidget = new LmMindSelectWidget(main);
        const LmToolButtonSpec spec(QStringLiteral("mindMapButton"), [] { return tr("MindMap"); },
                                    QStringLiteral(":/images/icon_mind"), kToolbarSlot);
        LmToolAction* action = lmAddToolButton(LmToolPlace::popupPanel(main->getBoardTool()), spec);
        lmConnectToolClick(action, this, [this, action] {
            LmMainController::getInstance()->uploadNormalLog(kCodeShown, QJsonObject());
            const QWidget* bar = action->parentWidget() ? action->parentWidget() : action;
            const QPoint topLeft = bar->mapToGlobal(QPoint(0, 0));
            // Centres the picker over the bar, 20 pixels above it: a bar at x 100, 400 wide, with
            // a picker 200 wide gives x = 100 + (400 - 200) / 2 = 200.
            showPicker(QPoint(int(topLeft.x() + (bar->width() - m_selectWidget->width()) * 0.5),
                              topLeft.y() - m_selectWidget->height() - 20));
        });
    } else if (c->getScenarioType() == LmScenarioPrepare && c->prepareMainWidget()) {
        LmPrepareMainUI* main = c->prepareMainWidget();
        m_selectWidget = new LmMindSelectWidget(main);
        LmPrepareToolButton* button = lmAddToolButton(
            LmToolPlace::prepareToolbar(main, kToolbarSlot),
            LmPrepareToolButtonSpec{QStringLiteral("mindMapButton"), [] { return tr("MindMap"); },
                                    QStringLiteral(":/images/btn_Pre.svg"), QSize(21, 21), QSize(128, 32)});
        lmConnectToolClick(button, this, [this, button] {
            LmMainController::getInstance()->uploadNormalLog(kCodeShown, QJsonObject());
            const QPoint bottom = button->mapToGlobal(QPoint(button->width() / 2, button->height()));
            QRect r(QPoint(0, 0), m_selectWidget->size());
            // moveCenter sets the horizontal place; moveTop then overrides the vertical one, so
            // the picker hangs 10 pixels below the button. In the other order it would cover the
            // button.
            r.moveCenter(bottom);
            r.moveTop(bottom.y() + 10);
            showPicker(r.topLeft());
        });
    }
    if (m_selectWidget) {
        connect(m_selectWidget, &LmMindSelectWidget::mindSelected, this, [this] { insertKind(LmMind::KindMindMap, 110002); });
        connect(m_selectWidget, &LmMindSelectWidget::origenSelected, this,
                [this] { insertKind(LmMind::KindOrganization, 110003); });
        connect(m_selectWidget, &LmMindSelectWidget::fishSelected, this, [this] { insertKind(LmMind::KindFishbone, 110004); });
    }
    return true;
}

void LmMindMapImpl::showPicker(QPoint at)
{
    // Above a tall tools panel there may be no room: the picker then keeps
    // its top on the screen.
    m_selectWidget->move(lmKeepOnScreen(m_selectWidget->screen(), at, m_selectWidget->size()));
    m_selectWidget->show();
}

// The page comes from the main view, not from setCurrentScene. Without a view, or on a page that
// has no core, nothing is inserted, yet the use is still logged.
void LmMindMapImpl::insertKind(int kind, int code)
{
    LmMainController* c = LmMainController::getInstance();
    LmGraphicsView* view = c->mainView();
    if (view)
        view->setStylus(3);
    c->setSelected();
    LmCoreGraphicsScene* page = view ? view->lmScene() : nullptr;
    if (LmMindMapCore* core = m_cores.value(page, nullptr))
        core->createMindMap(kind);
    c->uploadNormalLog(code, QJsonObject());
}

void LmMindMapImpl::installTranslator(const QString& language)
{
    // The language completes the resource name: "en" gives ":/trans/LmMindMap_en".
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslations) + language);
}

void LmMindMapImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(QLatin1String(kTranslations) + first,
                                                      QLatin1String(kTranslations) + second);
}
