/*
 * Ties the web sketchpad to the application: it places the tool button, opens the dialog, and puts
 * chosen or pasted sketchpads on the page. Each added scene gets its own core in m_cores, and
 * m_current names the scene that an insertion goes to. A click on the button or the result of a
 * sign-in leads to slotShowWebUI, which checks network, address and token before it opens the
 * dialog. The dialog's SigInsertSketchpad then comes back to slotInsertSketchpad.
 */
#include "LmWebSketchpadImpl.h"

#include "LmBoardTool.h"
#include "LmCoreGraphicsScene.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsView.h"
#include "LmGraphicsWebSketchpadItem.h"
#include "LmInsertPlacement.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmPrepareMainUI.h"
#include "LmQtConvert.h"
#include "LmToolButtonKit.h"
#include "LmWebSketchpad.h"
#include "LmWebSketchpadCore.h"
#include "LmWebSketchpadLog.h"
#include "LmBus.h"

#include <QApplication>

Q_LOGGING_CATEGORY(lmSketchpadLog, "lm.websketchpad")

namespace {
// A resource prefix: the translator methods append the language name to it.
constexpr char kTranslations[] = ":/trans/LmWebSketchpad_";
constexpr char kIcon[] = ":/LmWebSketchpad/res/icon/lmwebsketchpad";
} // namespace

LmWebSketchpadImpl::LmWebSketchpadImpl(ctkPluginContext* context, QObject* parent)
    : QObject(parent), m_context(context)
{
}

LmWebSketchpadImpl::~LmWebSketchpadImpl()
{
    delete m_button;
}

QStringList LmWebSketchpadImpl::pluginEventTopics()
{
    return {QLatin1String(LmBus::Topic::Login)};
}

// The new scene becomes the current one at once. The scene is the core's QObject parent and
// deletes it, so m_cores holds pointers it does not own.
void LmWebSketchpadImpl::addScene(LmCoreGraphicsScene* scene)
{
    if (!scene)
        return;
    auto* core = new LmWebSketchpadCore(scene);
    core->currentSceneChanged(scene);
    m_cores.insert(scene, core);
    m_current = scene;
    connect(core, &LmWebSketchpadCore::sigPasteItem, this, &LmWebSketchpadImpl::slotPasteItem);
    // Drops the entries before they dangle. The scene is already being destroyed here, so its
    // pointer serves just as a key and for comparison.
    connect(scene, &QObject::destroyed, this, [this, scene] {
        m_cores.remove(scene);
        if (m_current == scene)
            m_current = nullptr;
    });
}

// Forgets the scene without deleting its core, which lives on as the scene's child.
void LmWebSketchpadImpl::removeScene(LmCoreGraphicsScene* scene)
{
    m_cores.remove(scene);
    if (m_current == scene)
        m_current = nullptr;
}

void LmWebSketchpadImpl::setCurrentScene(LmCoreGraphicsScene* scene)
{
    m_current = scene;
}

LmWebSketchpadCore* LmWebSketchpadImpl::core(LmCoreGraphicsScene* scene) const
{
    return m_cores.value(scene);
}

LmCoreGraphicsScene* LmWebSketchpadImpl::currentScene() const
{
    return m_current;
}

LmToolAction* LmWebSketchpadImpl::toolButton() const
{
    return m_button;
}

LmWebSketchpad* LmWebSketchpadImpl::lastDialog() const
{
    return m_dialog;
}

// Answers false when the scenario is neither classing nor prepare, or when its main window does
// not exist yet. Nothing has been made at that point, so a later call can still succeed.
bool LmWebSketchpadImpl::initInterface()
{
    LmMainController* c = LmMainController::getInstance();
    const int scenario = c->getScenarioType();
    if (scenario != LmScenarioClassing && scenario != LmScenarioPrepare)
        return false;
    if (scenario == LmScenarioClassing && !c->mainWidget())
        return false;
    if (scenario == LmScenarioPrepare && !c->prepareMainWidget())
        return false;
    // A repeated call succeeds without placing a second button.
    if (m_button || m_dialogMade)
        return true;
    LmToolButtonSpec spec(
        QStringLiteral("webSketchpadButton"), [] { return tr("Web Sketchpad"); }, QLatin1String(kIcon), kToolType);
    m_button = lmToolButton(spec.textAsToolTip(), this, &LmWebSketchpadImpl::slotShowWebUI);
    if (scenario == LmScenarioClassing)
        LmToolPlace::popupPanel(c->mainWidget()->getBoardTool()).put(m_button);
    else
        LmToolPlace::prepareTools(c->prepareMainWidget(), 0, 25).put(m_button);
    return true;
}

void LmWebSketchpadImpl::installTranslator(const QString& language)
{
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslations) + language);
}

void LmWebSketchpadImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(QLatin1String(kTranslations) + first,
                                                      QLatin1String(kTranslations) + second);
}

// Lets through just the sign-in result that names this plug-in as sender; results asked for by
// others are ignored. The outcome in the event is not read, because slotShowWebUI looks at the
// token itself.
void LmWebSketchpadImpl::handleEvent(const ctkEvent& event)
{
    if (event.getTopic() != QLatin1String(LmBus::Topic::Login))
        return;
    if (event.getProperty(QLatin1String(LmBus::Key::Title)).toString() != QLatin1String(LmBus::Title::Result))
        return;
    if (event.getProperty(QLatin1String(LmBus::Key::Sender)).toString() != QLatin1String(LmBus::Sender::WebSketchpad))
        return;
    // AutoConnection runs the slot at once on this object's thread and queues it from another,
    // which keeps widget work on the right thread. The slot is found by its name at run time, so
    // renaming it means changing this string too.
    QMetaObject::invokeMethod(this, "slotShowWebUI", Qt::AutoConnection);
}

// With a token present the first round opens the dialog. Without one, the first round asks for a
// sign-in and the second repeats the network, address and token checks, since these may have
// changed meanwhile. If the token is still empty, the loop ends and the toast below explains why.
void LmWebSketchpadImpl::slotShowWebUI()
{
    LmMainController* c = LmMainController::getInstance();
    // At most one more check after a sign-in that gave no token.
    for (int round = 0; round < 2; ++round) {
        const bool online = c->networkIsConnected();
        if (!online) {
            c->showToast(tr("The network is abnormal. Check the network connection"), 2000);
            return;
        }
        const QString domain = LmWebSketchpad::cloudDomain();
        if (domain.isEmpty()) {
            c->showToast(LmWebSketchpad::tr("No cloud service address is set up"), 2000);
            return;
        }
        const QString token = qApp->property(LmBus::AppProperty::Token).toString();
        if (!token.isEmpty()) {
            const int scenario = c->getScenarioType();
            // The two main windows have different types, so both are cast to QWidget* to give the
            // conditional one common type.
            QWidget* parent = scenario == LmScenarioPrepare ? static_cast<QWidget*>(c->prepareMainWidget())
                                                            : static_cast<QWidget*>(c->mainWidget());
            auto* dialog = new LmWebSketchpad(parent);
            m_dialog = dialog;
            m_dialogMade = true;
            const QString address = QStringLiteral("%1/whiteboard/#/netboard/list").arg(domain);
            qCInfo(lmSketchpadLog) << "sketchpad list" << address;
            dialog->setUrl(address);
            connect(dialog, &LmWebSketchpad::SigInsertSketchpad, this, &LmWebSketchpadImpl::slotInsertSketchpad);
            dialog->showDialog();
            dialog->show();
            return;
        }
        if (round == 1)
            break;
        // Any result but 0 ends the attempt without a message.
        if (c->showLoginDialog() != 0)
            return;
    }
    qCInfo(lmSketchpadLog) << "signed in, but without access to the cloud account";
    c->showToast(tr("Sign in with a cloud account to use web sketchpads"), 2000);
}

// The dialog has checked that at least 4 arguments are present. Usage is logged before the page
// check, so a choice made with no current page is counted as well.
void LmWebSketchpadImpl::slotInsertSketchpad(const QVariantList& arguments)
{
    LmMainController* c = LmMainController::getInstance();
    c->uploadNormalLog(kUsageCode, QJsonObject());
    if (!m_current) {
        qCInfo(lmSketchpadLog) << "no page to put the sketchpad on";
        return;
    }
    auto* item = new LmGraphicsWebSketchpadItem(nullptr);
    item->setArguments(arguments);
    // Placed before it is handed to the scene or the undo command, so the item appears at its
    // final position.
    LmInsertPlacement::placeCentred(m_current, item);
    LmGraphicsView* view = m_current->getView();
    // Without a view there is no undo stack to push to, so the item goes straight into the scene
    // and the insertion cannot be undone from here.
    if (!view) {
        m_current->addItem(item);
    } else {
        view->pushUndoCommand(new LmGraphicsBaseItemUndoCommand(m_current, nullptr, item), true);
    }
    c->setSelected();
    // Selecting comes after the item has been handed over, and the frame is updated last so that
    // it follows the new selection.
    item->setSelected(true);
    m_current->updateSelectionFrame();
}

// Answers a core's sigPasteItem, in the prepare scenario alone. The item is appended to the
// caller's list and not added to a scene here, so the receiver of the list has to take it over.
void LmWebSketchpadImpl::slotPasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items)
{
    if (LmMainController::getInstance()->getScenarioType() != LmScenarioPrepare)
        return;
    bool ok = false;
    // The type may be an attribute or, failing that, a value read by readDomString. If both are
    // empty, toInt sets ok to false and the element is left alone, as is one that holds another
    // item type.
    QString typeText = element.attribute(QStringLiteral("itemType"));
    if (typeText.isEmpty())
        typeText = LmQtConvert::readDomString(element, QStringLiteral("itemType"));
    const int type = typeText.toInt(&ok);
    if (!ok || type != LmItemKind::WebSketchpad)
        return;
    auto* item = new LmGraphicsWebSketchpadItem(nullptr);
    item->importPasteInfo(doc, element);
    items.append(item);
}
