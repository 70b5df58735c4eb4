/*
 * Connects the board's pages to the function dialog and puts finished graphs onto a page. The
 * scene methods keep the map from page to core and remember the current page, which
 * insertFunction() reads later, when the user confirms the dialog. A click on the tool button or a
 * matching bus event leads to showFunctionDialog(). The dialog reports back through sigInsertFunc
 * with four range texts and the function list, and insertFunction() turns them into one undoable
 * item.
 */
#include "LmFunctionImpl.h"

#include "LmBoardTool.h"
#include "LmBus.h"
#include "LmCoreGraphicsScene.h"
#include "LmFunctionCore.h"
#include "LmFunctionMainWidget.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsFuctionItem.h"
#include "LmGraphicsView.h"
#include "LmInsertPlacement.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmPrepareMainUI.h"
#include "LmToolButtonKit.h"
#include "MathPlotLog.h"

#include <QJsonObject>
#include <QTimer>

namespace {
constexpr char kTranslations[] = ":/trans/LmFunction_";
constexpr char kToolIcon[] = ":/function/res/imgs/ID_Tool_Function";
} // namespace

LmFunctionImpl::LmFunctionImpl(ctkPluginContext* context, QObject* parent) : QObject(parent)
{
    Q_UNUSED(context)
}

QStringList LmFunctionImpl::pluginEventTopics()
{
    return {QLatin1String(LmBus::Topic::FunctionDialog)};
}

LmFunctionImpl::~LmFunctionImpl() = default;

void LmFunctionImpl::addScene(LmCoreGraphicsScene* scene)
{
    if (!scene)
        return;
    // A page announced again keeps its one core: a second core would write
    // every graph of the page twice.
    auto* core = dynamic_cast<LmFunctionCore*>(scene->objectCore(QLatin1String(LmItemKind::FunctionSection)));
    if (!core) {
        core = new LmFunctionCore(scene);
        core->currentSceneChanged(scene);
    }
    // A repeated announcement overwrites the same key, so the map holds one entry per page. The
    // page announced last also becomes the current one.
    m_cores.insert(scene, core);
    m_currentScene = scene;
}

void LmFunctionImpl::removeScene(LmCoreGraphicsScene* scene)
{
    m_cores.remove(scene);
    // Nothing may go into a page that is gone.
    if (m_currentScene == scene)
        m_currentScene = nullptr;
}

void LmFunctionImpl::setCurrentScene(LmCoreGraphicsScene* scene)
{
    m_currentScene = scene;
}

bool LmFunctionImpl::initInterface()
{
    // m_button is a guarded pointer: a second call adds no second button, but a call after the
    // button was destroyed builds it again.
    if (m_button)
        return true;
    LmMainController* c = LmMainController::getInstance();
    const int scenario = c->getScenarioType();
    // At most one of the two windows is non-null, chosen by the scenario; in any other scenario
    // both stay null.
    LmPrepareMainUI* prepare = scenario == LmScenarioPrepare ? c->prepareMainWidget() : nullptr;
    LmMainWidget* main = scenario == LmScenarioClassing ? c->mainWidget() : nullptr;
    m_button = lmAddToolButton(LmToolPlace::toolsPanel(prepare, kToolsPopupGroup, kToolsPopupOrder, main),
                               LmToolButtonSpec(QStringLiteral("functionButton"), [] { return tr("Function"); },
                                                QLatin1String(kToolIcon), kToolType),
                               this, &LmFunctionImpl::showFunctionDialog);
    return true;
}

void LmFunctionImpl::handleEvent(const ctkEvent& event)
{
    // Called on the bus's delivery thread: only compare, then hop over.
    if (event.getTopic() != QLatin1String(LmBus::Topic::FunctionDialog)
        || event.getProperty(QLatin1String(LmBus::Key::Title)).toString()
               != QLatin1String(LmBus::Title::OpenFunctionDialog))
        return;
    // Passing this as the context runs the slot in this object's own thread, where widgets may be
    // created.
    QTimer::singleShot(0, this, &LmFunctionImpl::showFunctionDialog);
}

void LmFunctionImpl::showFunctionDialog()
{
    LmMainController* c = LmMainController::getInstance();
    QWidget* parent = c->getScenarioType() == LmScenarioPrepare ? static_cast<QWidget*>(c->prepareMainWidget())
                                                                : static_cast<QWidget*>(c->mainWidget());
    // Each call makes a new dialog. It deletes itself on close, and the guarded m_dialog then
    // turns null. initUi() must come before showWidget(), because the constructor creates no child
    // widgets.
    auto* dialog = new LmFunctionMainWidget(parent);
    dialog->initUi();
    connect(dialog, &LmFunctionMainWidget::sigInsertFunc, this, &LmFunctionImpl::insertFunction);
    m_dialog = dialog;
    dialog->showWidget();
    c->uploadNormalLog(kUsageOpen, QJsonObject());
    emit sigDialogOpened(dialog);
}

LmGraphicsFuctionItem* LmFunctionImpl::insertFunction(const QString& minX, const QString& minY, const QString& maxX,
                                                      const QString& maxY, const QJsonArray& arr)
{
    LmCoreGraphicsScene* page = m_currentScene;
    // The dialog sends an empty list for a single blank row, so such an insert ends here without
    // an undo step.
    if (!page || arr.isEmpty())
        return nullptr;
    LmGraphicsView* view = page->getView();
    if (!view)
        return nullptr;
    auto* item = new LmGraphicsFuctionItem(nullptr);
    item->setFunctionData(minX, minY, maxX, maxY, arr);
    LmInsertPlacement::placeCentred(page, item);
    view->pushUndoCommand(new LmGraphicsBaseItemUndoCommand(page, nullptr, item), true);
    LmMainController::getInstance()->setSelected();
    item->setSelected(true);
    page->updateSelectionFrame();
    return item;
}

void LmFunctionImpl::installTranslator(const QString& language)
{
    // The language is appended to the prefix: "en" gives ":/trans/LmFunction_en".
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslations) + language);
}

void LmFunctionImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(QLatin1String(kTranslations) + first,
                                                      QLatin1String(kTranslations) + second);
}

// Answers null for a page that was never added or was removed; the lookup adds no entry.
LmFunctionCore* LmFunctionImpl::core(LmCoreGraphicsScene* scene) const
{
    return m_cores.value(scene);
}
