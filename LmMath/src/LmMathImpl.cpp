/*
 * Connects the formula tool to the board: the tool button, a bus event and a formula's edit
 * request all end in a freshly made formula dialog. Each page added gets a formula core of its
 * own, kept in a map keyed by the scene. When the dialog reports a formula, the core is looked up
 * at that moment through the main view, so the result goes to the page shown then, which may
 * differ from the page shown when the dialog opened. The button needs the window of the running
 * scenario to exist first.
 */
#include "LmMathImpl.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmInkColor.h"
#include "LmMainController.h"
#include "LmMathCore.h"
#include "LmMathLog.h"
#include "LmMathMainWidget.h"
#include "LmBoardTool.h"
#include "LmBus.h"
#include "LmMainWidget.h"
#include "LmPrepareMainUI.h"
#include "LmToolButtonKit.h"

#include <QJsonObject>
#include <QTimer>


namespace {
constexpr char kTranslations[] = ":/trans/LmMath_";
constexpr char kToolIcon[] = ":/math/res/imgs/ID_Tool_Math";
} // namespace

LmMathImpl::LmMathImpl(ctkPluginContext* context, QObject* parent) : QObject(parent)
{
    Q_UNUSED(context)
}

QStringList LmMathImpl::pluginEventTopics()
{
    return {QLatin1String(LmBus::Topic::MathDialog)};
}

// The cores are children of this object, so QObject deletes them with it; the map holds plain
// pointers and frees nothing.
LmMathImpl::~LmMathImpl() = default;

void LmMathImpl::addScene(LmCoreGraphicsScene* scene)
{
    // A page already known keeps its core: inserting a second one would overwrite the map entry
    // and leave the first core alive but out of reach.
    if (!scene || m_cores.contains(scene))
        return;
    auto* core = new LmMathCore(this);
    // The scene is set before the core enters the map, so a core found there already has its page
    // and picture folder.
    core->currentSceneChanged(scene);
    connect(core, &LmMathCore::editMathMl, this, &LmMathImpl::sigEditMathMl);
    connect(core, &LmMathCore::editMathMl, this, &LmMathImpl::showEditDialog);
    m_cores.insert(scene, core);
    m_currentScene = scene;
    // Covers a page destroyed without removeScene. If removeScene came first, take() returns null
    // and the delete does nothing. The scene pointer serves just as a key here, since the object
    // behind it is already being torn down.
    connect(scene, &QObject::destroyed, this, [this, scene] {
        delete m_cores.take(scene);
        if (m_currentScene == scene)
            m_currentScene = nullptr;
    });
}

void LmMathImpl::removeScene(LmCoreGraphicsScene* scene)
{
    delete m_cores.take(scene);
    if (m_currentScene == scene)
        m_currentScene = nullptr;
}

void LmMathImpl::setCurrentScene(LmCoreGraphicsScene* scene)
{
    m_currentScene = scene;
}

bool LmMathImpl::initInterface()
{
    LmMainController* c = LmMainController::getInstance();
    const int scenario = c->getScenarioType();
    // The QPointer turns null when the button is destroyed, so a later call can build a new one,
    // while a repeated call adds no second button.
    if (m_button)
        return true;
    LmPrepareMainUI* prepare = scenario == LmScenarioPrepare ? c->prepareMainWidget() : nullptr;
    LmMainWidget* main = scenario == LmScenarioClassing ? c->mainWidget() : nullptr;
    if (!prepare && !main)
        return true; // no window of this scenario carries the tool
    m_button = lmAddToolButton(LmToolPlace::toolsPanel(prepare, kToolsPopupGroup, kToolsPopupOrder, main),
                               LmToolButtonSpec(QStringLiteral("mathFormulaButton"), [] { return tr("MathFormula"); },
                                                QLatin1String(kToolIcon), kToolType),
                               this, &LmMathImpl::showMathDialog);
    return true;
}

LmToolAction* LmMathImpl::toolButton() const
{
    return m_button;
}

LmMathMainWidget* LmMathImpl::dialog() const
{
    return m_dialog;
}

void LmMathImpl::handleEvent(const ctkEvent& event)
{
    // Called on the bus's delivery thread: only compare, then hop over.
    if (event.getTopic() != QLatin1String(LmBus::Topic::MathDialog)
        || event.getProperty(QLatin1String(LmBus::Key::Title)).toString() != QLatin1String(LmBus::Title::OpenMathDialog))
        return;
    // The call is bound to this object: it runs in this object's thread and is dropped if the
    // object is destroyed first.
    QTimer::singleShot(0, this, &LmMathImpl::showMathDialog);
}

LmMathMainWidget* LmMathImpl::createDialog()
{
    LmMainController* c = LmMainController::getInstance();
    QWidget* parent = c->getScenarioType() == LmScenarioPrepare ? static_cast<QWidget*>(c->prepareMainWidget())
                                                                : static_cast<QWidget*>(c->mainWidget());
    auto* dialog = new LmMathMainWidget(parent);
    // Centred over the board, so that the history pop-up at its left stays
    // on the screen.
    if (parent) {
        const QPoint centre = parent->mapToGlobal(parent->rect().center());
        // Half the dialog's size comes off the centre: a 600 by 400 dialog on centre (960, 540)
        // gets its top left corner at (660, 340).
        dialog->move(centre - QPoint(dialog->width() / 2, dialog->height() / 2));
    }
    m_dialog = dialog;
    // The renderer is made on first request; asking now has it ready before a formula is inserted.
    if (LmMathCore* core = currentCore())
        core->renderer();
    return dialog;
}

void LmMathImpl::showMathDialog()
{
    LmMathMainWidget* dialog = createDialog();
    // The dialog is new on each call, so connections do not pile up and one click inserts one
    // formula.
    connect(dialog, &LmMathMainWidget::sigInsertMathBtnClicked, this, &LmMathImpl::insertFormula);
    dialog->showMathWidget();
    LmMainController::getInstance()->uploadNormalLog(kUsageOpen, QJsonObject());
}

void LmMathImpl::showEditDialog(const QUuid& uuid, const QString& mathMl, const QColor& mathColor)
{
    LmMathMainWidget* dialog = createDialog();
    dialog->setMathMl(mathMl);
    dialog->setMathColor(mathColor);
    // The lambda keeps the uuid of the item being edited, whatever is selected later. A page that
    // does not hold that item when the button is clicked is left as it is.
    connect(dialog, &LmMathMainWidget::sigInsertMathBtnClicked, this,
            [this, uuid](const QString& mathMl, const QString& planText, const QColor& color) {
                replaceFormula(uuid, mathMl, planText, color);
            });
    dialog->showMathWidget();
}

void LmMathImpl::insertFormula(const QString& mathMl, const QString& planText, const QColor& color)
{
    if (mathMl.isEmpty())
        return;
    if (LmMathCore* core = currentCore())
        core->insertMathSvg(mathMl, planText, lmInkColor(core->scene(), color));
    LmMainController::getInstance()->setSelected();
}

void LmMathImpl::replaceFormula(const QUuid& uuid, const QString& mathMl, const QString& planText, const QColor& color)
{
    if (mathMl.isEmpty())
        return;
    if (LmMathCore* core = currentCore())
        core->replaceMathSvg(uuid, mathMl, planText, lmInkColor(core->scene(), color));
    LmMainController::getInstance()->setSelected();
}

void LmMathImpl::installTranslator(const QString& language)
{
    // The language is the tail of the resource name: "en" gives ":/trans/LmMath_en".
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslations) + language);
}

void LmMathImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(QLatin1String(kTranslations) + first,
                                                      QLatin1String(kTranslations) + second);
}

LmMathCore* LmMathImpl::core(LmCoreGraphicsScene* scene) const
{
    return m_cores.value(scene);
}

LmMathCore* LmMathImpl::currentCore() const
{
    // Null without a main view, and also for a page that was never added, because value() yields a
    // null pointer for an unknown key. Callers must check.
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    return view ? m_cores.value(view->lmScene()) : nullptr;
}
