/*
 * Adds the question bank and resource library buttons to the classroom or the preparation window
 * and opens the cloud windows behind them. Both buttons, and a sign-in result addressed to the
 * question bank, end in openCloudWindow(), which needs a network, a service address and a token
 * before it creates a window. Pictures chosen in the question window come back by signal to
 * insertQuestionItem(), which places them on the current page as an undoable step. Separately,
 * each scene gets a core object whose paste signal is answered here with a rebuilt question item.
 */
#include "LmQuestionBankImpl.h"

#include "LmBoardTool.h"
#include "LmCoreGraphicsScene.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmInsertPlacement.h"
#include "LmLoginModelService.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmPrepareMainUI.h"
#include "LmQuestionBankCore.h"
#include "LmQuestionBankItem.h"
#include "LmQuestionBankLog.h"
#include "LmQuestionBankWidget.h"
#include "LmResourceWidget.h"
#include "LmToolButtonKit.h"
#include "LmBus.h"

#include <QApplication>
#include <QTimer>

namespace {
const char kTranslations[] = ":/trans/LmQuestionBank_";
} // namespace

LmQuestionBankImpl::LmQuestionBankImpl(ctkPluginContext* context, QObject* parent) : QObject(parent), m_context(context)
{
}

// The buttons belong to the toolbars that hold them; one no toolbar took is
// deleted here, while there is still an application to delete widgets in:
// plug-ins may be unloaded after it is gone.
LmQuestionBankImpl::~LmQuestionBankImpl()
{
    if (!QCoreApplication::instance())
        return;
    for (QWidget* button : {m_questionButton.data(), m_resourceButton.data()}) {
        if (button && !button->parent())
            delete button;
    }
}

QStringList LmQuestionBankImpl::pluginEventTopics()
{
    // handleEvent() acts on this topic alone; a further topic has to be added in both places.
    return {QLatin1String(LmBus::Topic::Login)};
}

bool LmQuestionBankImpl::initInterface()
{
    LmMainController* c = LmMainController::getInstance();
    // A repeated call must not add the buttons twice. Testing one is enough, because both are
    // created in the same branch.
    if (m_questionButton)
        return true;
    switch (c->getScenarioType()) {
    case LmScenarioClassing: {
        // False means that the window does not exist yet and that nothing has been added, so the
        // call can be made again later.
        if (!c->mainWidget())
            return false;
        const LmToolPlace panel = LmToolPlace::popupPanel(c->mainWidget()->getBoardTool());
        // The label is passed as a function, so its translation is looked up when the function is
        // called and not fixed here. tr() uses this class as its context, while the preparation
        // branch uses QObject, so translation files need these texts under both.
        LmToolButtonSpec question(QStringLiteral("questionBankButton"), [] { return tr("Question Bank"); },
                                  QStringLiteral(":/LmQuestionBank/res/icon/questionbank"), kQuestionToolType);
        m_questionButton =
            lmAddToolButton(panel, question.textAsToolTip(), this, &LmQuestionBankImpl::slotShowQuestionUI);
        LmToolButtonSpec resource(QStringLiteral("resourceButton"), [] { return tr("Resource"); },
                                  QStringLiteral(":/LmQuestionBank/res/icon/resource"), kResourceToolType);
        m_resourceButton = lmAddToolButton(panel, resource.textAsToolTip(), this, &LmQuestionBankImpl::slotShowResUI);
        return true;
    }
    case LmScenarioPrepare: {
        if (!c->prepareMainWidget())
            return false;
        LmPrepareMainUI* prepare = c->prepareMainWidget();
        const LmPrepareToolButtonSpec question{QString(), [] { return QObject::tr("Question Bank"); },
                                               QStringLiteral(":/LmQuestionBank/res/img/icon_questionToolBtn.svg"),
                                               QSize(21, 21), QSize(86, 32)};
        m_questionButton = lmAddToolButton(LmToolPlace::prepareToolbar(prepare, 22), question, this,
                                           &LmQuestionBankImpl::slotShowQuestionUI);
        const LmPrepareToolButtonSpec resource{QString(), [] { return QObject::tr("Resource"); },
                                               QStringLiteral(":/LmQuestionBank/res/img/icon_resourceToolBtn.svg"),
                                               QSize(21, 21), QSize(103, 32)};
        m_resourceButton = lmAddToolButton(LmToolPlace::prepareToolbar(prepare, 21), resource, this,
                                           &LmQuestionBankImpl::slotShowResUI);
        return true;
    }
    // Other scenarios have no place for the buttons, and this counts as success.
    default:
        return true;
    }
}

void LmQuestionBankImpl::installTranslator(const QString& language)
{
    // The language is appended to the common prefix: "en" gives ":/trans/LmQuestionBank_en".
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslations) + language);
}

void LmQuestionBankImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(QLatin1String(kTranslations) + first,
                                                      QLatin1String(kTranslations) + second);
}

void LmQuestionBankImpl::handleEvent(const ctkEvent& event)
{
    if (event.getTopic() != QLatin1String(LmBus::Topic::Login))
        return;
    // Sign-in results reach this topic for other senders too, so the title and the sender both
    // have to match before a window is opened.
    if (event.getProperty(QLatin1String(LmBus::Key::Title)).toString() != QLatin1String(LmBus::Title::Result))
        return;
    if (event.getProperty(QLatin1String(LmBus::Key::Sender)).toString() != QLatin1String(LmBus::Sender::QuestionBank))
        return;
    // The slot runs directly when the event arrives on this object's thread and is queued to that
    // thread otherwise, since widgets may only be created on the GUI thread. It is found by name
    // at run time, so renaming it would break this call without a compile error.
    QMetaObject::invokeMethod(this, "slotShowQuestionUI", Qt::AutoConnection);
}

void LmQuestionBankImpl::slotShowQuestionUI()
{
    openCloudWindow(true);
}

void LmQuestionBankImpl::slotShowResUI()
{
    openCloudWindow(false);
}

void LmQuestionBankImpl::openCloudWindow(bool question)
{
    LmMainController* c = LmMainController::getInstance();
    // At most one more check after a sign-in that gave no token.
    for (int round = 0; round < 2; ++round) {
        // The network and the address are checked in each round, so a connection lost during the
        // sign-in is noticed as well.
        if (!c->networkIsConnected()) {
            c->showToast(QObject::tr("The network is abnormal. Check the network connection"), 2000);
            return;
        }
        if (qApp->property(LmBus::AppProperty::Domain).toString().trimmed().isEmpty()) {
            c->showToast(tr("No cloud service address is set up"), 2000);
            return;
        }
        // A new question window starts its row of insertions from the centre again.
        if (question)
            m_offset = 0;
        const QString token = qApp->property(LmBus::AppProperty::Token).toString();
        if (!token.isEmpty()) {
            // The two windows have unrelated pointer types, so both are cast to QWidget* to give
            // the conditional expression one type.
            QWidget* parent = c->getScenarioType() == LmScenarioPrepare ? static_cast<QWidget*>(c->prepareMainWidget())
                                                                        : static_cast<QWidget*>(c->mainWidget());
            QWidget* window = nullptr;
            if (question) {
                auto* dialog = new LmQuestionBankWidget(parent);
                m_dialog = dialog;
                connect(dialog, &LmQuestionBankWidget::sigCreateQuestion, this,
                        &LmQuestionBankImpl::insertQuestionItem);
                window = dialog;
            } else {
                auto* dialog = new LmResourceWidget(parent);
                m_resourceDialog = dialog;
                window = dialog;
            }
            window->show();
            QPointer<QWidget> guard(window);
            // showDialog() waits until control is back in the event loop. The window may be gone
            // by then; the guard is null in that case, and the cast of a null pointer gives null,
            // so nothing is called. The cast goes sideways from QWidget to the helper base, which
            // takes a dynamic_cast.
            QTimer::singleShot(0, this, [guard] {
                if (auto* helper = dynamic_cast<LmDialogHelper*>(guard.data()))
                    helper->showDialog();
            });
            return;
        }
        // The second round still found no token, so the user is not asked to sign in again and
        // gets the message below.
        if (round == 1)
            break;
        // The cloud account's sign-in, which the login service answers for the
        // controller (its checkLogin() is the start window's local profile).
        if (c->showLoginDialog() != 0)
            return;
    }
    qCInfo(lmQuestionBankLog) << "signed in, but without access to the cloud account";
    c->showToast(question ? tr("Sign in with a cloud account to use the question bank")
                          : tr("Sign in with a cloud account to use the resource library"),
                 2000);
}

void LmQuestionBankImpl::insertQuestionItem(QVector<QImage> pictures)
{
    LmMainController* c = LmMainController::getInstance();
    c->setSelected();
    auto* item = new LmQuestionBankItem;
    // An item that cannot take the pictures is dropped before it reaches a page, and the offset
    // stays as it was.
    if (!item->setQuestionImages(pictures)) {
        delete item;
        return;
    }
    const QPointF centre = item->boundingRect().center();
    // An offset of zero marks the first question, whose centre goes to the scene's origin. With a
    // centre of (200, 100) its position is (-200, -100). Later ones step from that same position
    // whatever their own size: at an offset of 20 the next would be at (-180, -80). kOffsetStep
    // therefore must not be zero.
    if (m_offset == 0) {
        item->setPos(-centre);
        m_firstCentre = centre;
    } else {
        item->setPos(QPointF(m_offset, m_offset) - m_firstCentre);
    }
    LmGraphicsView* view = c->mainView();
    LmCoreGraphicsScene* page = view ? view->lmScene() : nullptr;
    // Nothing owns the item yet, so it is deleted here. Past this point the view is known to exist
    // too, since a page can only come from it.
    if (!page) {
        qCWarning(lmQuestionBankLog) << "LmQuestionBankImpl: no page for the question";
        delete item;
        return;
    }
    LmInsertPlacement::place(page, item, item->pos());
    view->pushUndoCommand(new LmGraphicsBaseItemUndoCommand(page, nullptr, item), true);
    // The offset moves on only after an insertion that worked, so a failed one leaves no gap.
    m_offset += kOffsetStep;
}

void LmQuestionBankImpl::addScene(LmCoreGraphicsScene* scene)
{
    if (!scene)
        return;
    auto* core = new LmQuestionBankCore(scene);
    core->currentSceneChanged(scene);
    m_cores.insert(scene, core);
    // The signal passes its arguments by reference and the slot appends to the sender's list, so
    // it has to run before the emit returns; a direct connection ensures that.
    connect(core, &LmQuestionBankCore::sigPasteItem, this, &LmQuestionBankImpl::slotPasteItem, Qt::DirectConnection);
    // The scene is already being destroyed when this runs, so its pointer serves only as a key and
    // must not be used to call it. After removeScene() the entry is gone and the removal does
    // nothing.
    connect(scene, &QObject::destroyed, this, [this, scene] { m_cores.remove(scene); });
}

void LmQuestionBankImpl::removeScene(LmCoreGraphicsScene* scene)
{
    // Only the entry is dropped; the core object is not deleted here.
    m_cores.remove(scene);
}

void LmQuestionBankImpl::slotPasteItem(QDomDocument& doc, QDomElement& ele, QList<QGraphicsItem*>& items)
{
    auto* item = new LmQuestionBankItem;
    item->importPasteInfo(doc, ele);
    // The new item is handed over through the list and is not added to a scene here.
    items.append(item);
}
