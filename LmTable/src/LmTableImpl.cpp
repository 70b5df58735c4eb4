/*
 * Runs the table plug-in's side of the program: one core per page, the insert action with its size
 * picker, the property panel and the creation of tables. The framework announces pages through
 * addScene() and setCurrentScene(), and initInterface() sets up the entries for the preparation
 * window. From there the action opens the picker, the picker's signal reaches slotCreateTable(),
 * and the new table goes to the current page. Pasted elements arrive from the cores through
 * slotPasteItem().
 */
#include "LmTableImpl.h"

#include "LmTableCore.h"
#include "LmTableGlobal.h"
#include "LmTableItem.h"
#include "LmTablePropertyUI.h"
#include "LmTableSettingWidget.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsView.h"
#include "LmInsertPlacement.h"
#include "LmItemKinds.h"
#include "LmMainController.h"
#include "LmPrepareMainUI.h"
#include "LmQtConvert.h"
#include "LmScenario.h"
#include "LmScreenPlace.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {

// The language is appended to this, so "en" gives ":/trans/LmTable_en".
constexpr char kTranslations[] = ":/trans/LmTable_";
constexpr int kInsertMenuOrder = 7;

} // namespace

LmTableImpl::LmTableImpl(ctkPluginContext* context, QObject* parent) : QObject(parent), m_context(context)
{
}

LmTableImpl::~LmTableImpl() = default;

void LmTableImpl::addScene(LmCoreGraphicsScene* scene)
{
    if (!scene)
        return;
    // A page announced again keeps its one core (a second would write the
    // page's tables twice).
    auto* core = scene->findChild<LmTableCore*>(QString(), Qt::FindDirectChildrenOnly);
    if (!core)
        core = new LmTableCore(scene);
    core->currentSceneChanged(scene);
    m_cores.insert(scene, core);
    m_currentScene = scene;
    // The direct connection lets the slot fill the caller's list before the signal returns. The
    // unique one keeps a page announced twice from pasting each table twice.
    connect(core, &LmTableCore::sigPasteItem, this, &LmTableImpl::slotPasteItem,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
}

void LmTableImpl::removeScene(LmCoreGraphicsScene* scene)
{
    // Just the entry is dropped. The core is a child of its scene and goes with it.
    m_cores.remove(scene);
    // A removed page never receives a new table.
    if (m_currentScene == scene)
        m_currentScene = nullptr;
}

void LmTableImpl::setCurrentScene(LmCoreGraphicsScene* scene)
{
    // Takes a page that has no core too; slotCreateTable() checks for one before it inserts.
    m_currentScene = scene;
}

LmTableCore* LmTableImpl::core(LmCoreGraphicsScene* scene) const
{
    // Null for a page that was not added or has been removed.
    return m_cores.value(scene, nullptr);
}

LmCoreGraphicsScene* LmTableImpl::currentScene() const
{
    return m_currentScene.data();
}

LmTableSettingWidget* LmTableImpl::settingWidget() const
{
    return m_picker.data();
}

LmTablePropertyUI* LmTableImpl::propertyPanel() const
{
    return m_panel;
}

QAction* LmTableImpl::insertAction() const
{
    return m_action.data();
}

LmTableItem* LmTableImpl::lastCreated() const
{
    return m_lastCreated.data();
}

bool LmTableImpl::initInterface()
{
    LmMainController* c = LmMainController::getInstance();
    switch (c->getScenarioType()) {
    case LmScenarioClassing:
        // The class scenario gets no insert action or property panel here; the result tells
        // whether its main widget exists.
        return c->mainWidget() != nullptr;
    case LmScenarioPrepare: {
        LmPrepareMainUI* main = c->prepareMainWidget();
        LmGraphicsView* view = c->mainView();
        if (!main || !view) {
            qCWarning(lmTableLog) << "no preparation window: no table entry";
            return false;
        }
        // This test and the one for the panel let the method run again without adding a second
        // menu entry or property page.
        if (!m_action) {
            m_action = new QAction(this);
            // The text comes from a function, so tr() is asked again on each call and can answer
            // in the language then in use.
            lmOnLanguageChange(m_action, [action = m_action] { action->setText(tr("Table")); });
            m_action->setObjectName(QStringLiteral("tableInsertAction"));
            main->addInsertMenuAction(kInsertMenuOrder, m_action);
            connect(m_action, &QAction::triggered, this, &LmTableImpl::slotShowSettingWidget);
        }
        if (!m_panel) {
            m_panel = new LmTablePropertyUI;
            lmAddPropertyPage(view, [] { return tr("Table"); }, LmTable::PropertyPage, m_panel);
        }
        return true;
    }
    default:
        return false;
    }
}

void LmTableImpl::installTranslator(const QString& language)
{
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslations) + language);
}

void LmTableImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(QLatin1String(kTranslations) + first,
                                                      QLatin1String(kTranslations) + second);
}

void LmTableImpl::handleEvent(const ctkEvent&)
{
}

void LmTableImpl::slotShowSettingWidget()
{
    // Made on first use and kept, so the signal is connected once.
    if (!m_picker) {
        m_picker = new LmTableSettingWidget(LmMainController::getInstance()->prepareMainWidget());
        connect(m_picker, &LmTableSettingWidget::SigCreateTable, this, &LmTableImpl::slotCreateTable);
    }
    // Centred on the page shown, clear of the menu bar that opened it, whole
    // on its screen.
    QWidget* around = LmMainController::getInstance()->mainView();
    // A missing or hidden view cannot serve as the centre, so the picker's parent takes its place.
    if (!around || !around->isVisible())
        around = m_picker->parentWidget();
    QRect r(QPoint(0, 0), m_picker->size());
    if (around) {
        // In global coordinates, as the screen lookup and the placing need them. If no screen
        // holds the centre, an empty rectangle is passed as the limit.
        const QRect shown(around->mapToGlobal(QPoint(0, 0)), around->size());
        QScreen* screen = QGuiApplication::screenAt(shown.center());
        r.moveTopLeft(lmPlaceCentred(shown, r.size(), screen ? screen->availableGeometry() : QRect()));
    } else {
        // With neither a view nor a parent, the picker opens around the mouse pointer.
        r.moveCenter(QCursor::pos());
        r.moveTopLeft(lmKeepOnScreen(QGuiApplication::screenAt(QCursor::pos()), r.topLeft(), r.size()));
    }
    m_picker->show();
    m_picker->setGeometry(r);
}

void LmTableImpl::slotCreateTable(int row, int col)
{
    // Cleared first, so lastCreated() gives null, not an earlier table, when no table can be made.
    m_lastCreated = nullptr;
    LmCoreGraphicsScene* page = m_currentScene.data();
    // The page must still exist and have a core, since the core is what writes its tables to the
    // page's XML.
    if (!page || !m_cores.contains(page))
        return;
    auto* item = new LmTableItem;
    // The rows and columns are built before the table is placed, so that it is centred with its
    // grid in it.
    item->createTable(row, col);
    LmInsertPlacement::placeCentred(page, item);
    auto* command = new LmGraphicsBaseItemUndoCommand(page, nullptr, item);
    // With a view, the command joins the view's undo steps. Without one it is run once by hand and
    // deleted, so the table is inserted but cannot be undone.
    if (LmGraphicsView* view = page->getView()) {
        view->pushUndoCommand(command, true);
    } else {
        command->redo();
        delete command;
    }
    LmMainController::getInstance()->setSelected();
    item->setSelected(true);
    page->updateSelectionFrame();
    m_lastCreated = item;
}

void LmTableImpl::slotPasteItem(QDomDocument& doc, QDomElement& ele, QList<QGraphicsItem*>& items)
{
    if (LmMainController::getInstance()->getScenarioType() != LmScenarioPrepare)
        return;
    // The type may be stored in the form the helper reads or as a plain attribute. Missing or
    // non-numeric text converts to 0, which is not the table type, so the element is ignored.
    QString text = LmQtConvert::readDomString(ele, QStringLiteral("itemType"));
    if (text.isEmpty())
        text = ele.attribute(QStringLiteral("itemType"));
    if (text.toInt() != LmTable::ItemType)
        return;
    auto* item = new LmTableItem;
    item->importPasteInfo(doc, ele);
    // The table is handed back through the list and not added to a page here.
    items.append(item);
}
