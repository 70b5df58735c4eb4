/*
 * Keeps one core per scene and routes formula work to the core of the page in the main view.
 * Opening the chemistry dialog inserts a new equation through that core; a core's editMathMl
 * signal leads to editFormula, which runs the dialog for the item's kind and replaces the item if
 * something changed. Both paths look the core up again once the dialog has closed, because the
 * page may have changed or gone while it was open. initInterface starts the picture copy and adds
 * the tool button, and the destructor waits for that copy.
 */
#include "LmEquantoMathImpl.h"

#include "LmBoardTool.h"
#include "LmChemicaDialog.h"
#include "LmChemicaFolder.h"
#include "LmCoreGraphicsScene.h"
#include "LmEquantoCore.h"
#include "LmEquantoLog.h"
#include "LmEquantoMainDialog.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmInkColor.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmPrepareMainUI.h"
#include "LmScenario.h"
#include "LmToolAction.h"
#include "LmToolButtonKit.h"

#include <QJsonObject>

Q_LOGGING_CATEGORY(lmEquantoLog, "lm.equanto")

namespace {
constexpr char kTranslations[] = ":/trans/LmEquantoMath_";
// The formula library's own windows and dialogs.
constexpr char kEquantoTranslations[] = ":/trans/LmEquanto_";
constexpr char kToolIcon[] = ":/images/btn_chemica";
} // namespace

LmEquantoMathImpl::LmEquantoMathImpl(ctkPluginContext* context, QObject* parent) : QObject(parent)
{
    // Registered under its qualified name so that the kind can be found by name, as queued signal
    // connections need for their arguments.
    qRegisterMetaType<LmEquanto::LmEquantoType>("LmEquanto::LmEquantoType");
    if (context)
        context->registerService<LmChemicaService>(this);
}

LmEquantoMathImpl::~LmEquantoMathImpl()
{
    // The start copy may still run; it must not outlive the plug-in's code.
    LmChemicaFolder::wait();
}

void LmEquantoMathImpl::addScene(LmCoreGraphicsScene* scene)
{
    if (!scene)
        return;
    // take() removes the entry and yields null for an unknown scene, so a first add deletes
    // nothing and a second add of the same scene replaces its core.
    delete m_cores.take(scene);
    auto* core = new LmEquantoCore(this);
    core->currentSceneChanged(scene);
    m_cores.insert(scene, core);
    connect(core, &LmEquantoCore::editMathMl, this, &LmEquantoMathImpl::editFormula);
    // With the core as context the connection ends when the core is deleted, so a removed or
    // replaced core leaves no handler behind. The scene is already half destroyed when this runs;
    // its pointer serves only as the map key and is not dereferenced.
    connect(scene, &QObject::destroyed, core, [this, scene] { delete m_cores.take(scene); });
}

void LmEquantoMathImpl::removeScene(LmCoreGraphicsScene* scene)
{
    delete m_cores.take(scene);
}

void LmEquantoMathImpl::setCurrentScene(LmCoreGraphicsScene*) {}

bool LmEquantoMathImpl::initInterface()
{
    LmMainController* c = LmMainController::getInstance();
    const int scenario = c->getScenarioType();
    // Stands ahead of the early returns, so the copy is requested in any scenario and also when
    // the button already exists.
    LmChemicaFolder::start(shippedChemicaFolder(), chemicaFolder());
    // The QPointer turns null when the button is destroyed, so a later call can add a new one.
    if (m_button)
        return true;
    LmPrepareMainUI* prepare = scenario == LmScenarioPrepare ? c->prepareMainWidget() : nullptr;
    LmMainWidget* main = scenario == LmScenarioClassing ? c->mainWidget() : nullptr;
    if (!prepare && !main)
        return true; // no window of this scenario carries the tool
    m_button = lmAddToolButton(LmToolPlace::toolsPanel(prepare, kToolsPopupGroup, kToolsPopupOrder, main),
                               LmToolButtonSpec(QStringLiteral("chemicaButton"), [] { return tr("Chemica"); },
                                                QLatin1String(kToolIcon), kToolType),
                               this, [this] {
                                   LmMainController::getInstance()->uploadNormalLog(kUsageTool, QJsonObject());
                                   static_cast<LmChemicaService*>(this)->openChemicaDialog();
                               });
    return true;
}

void LmEquantoMathImpl::installTranslator(const QString& language)
{
    // The language is appended as it stands: "en" gives ":/trans/LmEquantoMath_en".
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslations) + language);
    // The formula library's own windows and dialogs, in the same language.
    LmMainController::getInstance()->installTranslator(QLatin1String(kEquantoTranslations) + language);
}

void LmEquantoMathImpl::updateTranslator(const QString& first, const QString& second)
{
    for (const char* prefix : {kTranslations, kEquantoTranslations})
        LmMainController::getInstance()->updateTranslator(QLatin1String(prefix) + first, QLatin1String(prefix) + second);
}

QString LmEquantoMathImpl::shippedChemicaFolder()
{
    return LmMainController::programDir() + QStringLiteral("/data/chemica");
}

QString LmEquantoMathImpl::chemicaFolder()
{
    return LmMainController::dataDir() + QStringLiteral("/data/chemica");
}

void LmEquantoMathImpl::openChemicaDialog()
{
    LmMainController* c = LmMainController::getInstance();
    if (LmEquantoCore* core = currentCore())
        core->renderer();
    QWidget* parent = nullptr;
    switch (c->getScenarioType()) {
    case LmScenarioPrepare:
        parent = c->prepareMainWidget();
        break;
    case LmScenarioClassing:
        parent = c->mainWidget();
        break;
    default:
        return;
    }
    LmChemicaDialog dialog(parent);
    dialog.showDialog();
    // Accepting with an empty formula counts as cancelling: nothing is inserted or logged.
    if (dialog.exec() != QDialog::Accepted || dialog.mathMl().isEmpty())
        return;
    // Unless the teacher picked a colour, the equation takes the page's ink
    // colour, like the pen: it shows on a dark board as on a light one.
    LmEquantoCore* core = currentCore();
    // An invalid QColor stands for "no colour picked" and leaves the choice to lmInkColor. Without
    // a core there is no page to ask, so the dialog's own colour is taken, and it then reaches
    // only the log.
    const QColor color = core ? lmInkColor(core->scene(), dialog.colorChosen() ? dialog.color() : QColor())
                              : dialog.color();
    if (core)
        core->insertMathSvg(dialog.mathMl(), color, LmEquanto::Chemical);
    c->setSelected();
    QJsonObject log;
    log.insert(QStringLiteral("plan"), dialog.planText());
    log.insert(QStringLiteral("ml"), dialog.mathMl());
    // name() has the form "#rrggbb", so pure red is logged as "#ff0000" and an alpha value is left
    // out.
    log.insert(QStringLiteral("color"), color.name());
    c->uploadNormalLog(kUsageInsert, log);
}

void LmEquantoMathImpl::editFormula(const QUuid& uuid, const QString& mathMl, const QColor& color,
                                    LmEquanto::LmEquantoType type)
{
    LmMainController* c = LmMainController::getInstance();
    if (LmEquantoCore* core = currentCore())
        core->renderer();
    QString newMathMl;
    QColor newColor;
    QString newPlan;
    // The kind picks the dialog, which is preset with the item's formula and colour. Cancelling,
    // an emptied formula or an unknown kind returns before the item or the selection is touched.
    if (type == LmEquanto::Formula) {
        LmEquantoMainDialog dialog(c->mainWidget());
        dialog.setMathMl(mathMl);
        dialog.setColor(color);
        if (dialog.exec() != QDialog::Accepted || dialog.mathMl().isEmpty())
            return;
        newMathMl = dialog.mathMl();
        newColor = dialog.color();
    } else if (type == LmEquanto::Chemical) {
        LmChemicaDialog dialog(c->mainWidget());
        dialog.setMathMl(mathMl);
        dialog.setColor(color);
        if (dialog.exec() != QDialog::Accepted || dialog.mathMl().isEmpty())
            return;
        newMathMl = dialog.mathMl();
        newColor = dialog.color();
        newPlan = dialog.planText();
    } else {
        return;
    }
    LmEquantoCore* core = currentCore();
    // False without a core, which guards the call below. QColor's comparison covers the colour
    // model and alpha as well as the shade, so a change in one of these alone also replaces the
    // item.
    const bool changed = core && (newMathMl != mathMl || newColor != color);
    if (changed) {
        core->replaceMathSvg(uuid, newMathMl, newColor);
        if (type == LmEquanto::Chemical) {
            QJsonObject log;
            // The edit request carries no plan text, so the old one is derived from the old
            // MathML, while the new one was read from the dialog.
            log.insert(QStringLiteral("oldPlan"), LmChemicaDialog::toPlanText(mathMl));
            log.insert(QStringLiteral("oldMl"), mathMl);
            log.insert(QStringLiteral("newPlan"), newPlan);
            log.insert(QStringLiteral("newMl"), newMathMl);
            log.insert(QStringLiteral("color"), newColor.name());
            c->uploadNormalLog(kUsageEdit, log);
        }
    }
    c->setSelected();
}

LmEquantoCore* LmEquantoMathImpl::core(LmCoreGraphicsScene* scene) const
{
    // value() gives null for a scene without a core and adds no entry to the map.
    return m_cores.value(scene);
}

LmEquantoCore* LmEquantoMathImpl::currentCore() const
{
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    // Null both without a main view and when its scene has no core, so callers have to test the
    // result.
    return view ? m_cores.value(view->lmScene()) : nullptr;
}

LmToolAction* LmEquantoMathImpl::toolButton() const
{
    return m_button;
}
