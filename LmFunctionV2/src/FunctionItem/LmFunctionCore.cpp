/*
 * Connects function graphs to their page: saving, loading and pasting them, the frame around a
 * graph, and the undo steps for moving, resizing, removing and editing. LmFunctionCore finds
 * graphs by their item type and passes frame requests to the graph's own delegate. The delegate
 * turns a handle gesture or a removal into a command and pushes it on the page's view. The move,
 * resize and edit commands store absolute before and after values, so running redo() on a graph
 * that already has the new state leaves it in that state.
 */
#include "LmFunctionCore.h"

#include "LmCoreGraphicsScene.h"
#include "LmDelegateButton.h"
#include "LmGraphicsDelegateFrame.h"
#include "LmGraphicsFuctionItem.h"
#include "LmFunctionItemKinds.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmPageCoreXml.h"
#include "LmQtConvert.h"
#include "LmScenario.h"
#include "MathPlotLog.h"

#include <QDomElement>

// ---- LmFunctionCore

LmFunctionCore::LmFunctionCore(QObject* parent) : QObject(parent)
{
    setItemTypeList({LmItemKind::FunctionGraph});
}

LmFunctionCore::~LmFunctionCore() = default;

// The pointer callbacks, here and below, keep no state and return true; a graph is dragged by its
// own mouse events in LmGraphicsFuctionItem instead.
bool LmFunctionCore::inputDevicePress(int, const QPointF&, const double&)
{
    return true;
}

bool LmFunctionCore::inputDevicePress(const QPointF&, const double&)
{
    qCDebug(lcMathPlot) << "inputDevicePress functionItem=============";
    return true;
}

bool LmFunctionCore::inputDeviceMove(int, const QPointF&, const double&)
{
    return true;
}

bool LmFunctionCore::inputDeviceMove(const QPointF&, const double&)
{
    return true;
}

bool LmFunctionCore::inputDeviceRelease(int)
{
    return true;
}

bool LmFunctionCore::inputDeviceRelease()
{
    return true;
}

void LmFunctionCore::showFrame(QGraphicsItem* item)
{
    if (!item || item->type() != LmItemKind::FunctionGraph)
        return;
    auto* graph = static_cast<LmGraphicsFuctionItem*>(item);
    if (LmGraphicsItemDelegate* dg = graph->delegate()) {
        dg->createControls();
        item->setVisible(true);
        dg->showControls();
    }
}

void LmFunctionCore::showFrameItems(const QList<QGraphicsItem*>&) {}

LmGraphicsItemDelegate* LmFunctionCore::getItemDelegate(QGraphicsItem* item)
{
    if (!item || item->type() != LmItemKind::FunctionGraph)
        return nullptr;
    return static_cast<LmGraphicsFuctionItem*>(item)->delegate();
}

// Graphs are saved through the XML pair below; the variant-map form leaves them out, so both of
// its methods are empty.
void LmFunctionCore::exportScene(QList<QVariantMap>&) {}

void LmFunctionCore::importScene(const QList<QVariantMap>&) {}

QString LmFunctionCore::exportName() const
{
    return QLatin1String(LmItemKind::FunctionSection);
}

void LmFunctionCore::exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    LmPageCoreXml::exportItems(scene(), doc, section, resDir,
                               LmPageCoreXml::itemsOfType(scene(), LmItemKind::FunctionGraph, Qt::DescendingOrder));
}

void LmFunctionCore::importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    const int bound = int(LmMainController::getInstance()->limitSetting(
        QStringLiteral("document"), QLatin1String(LmFunctionList::MaxGraphsKey), LmFunctionList::DefaultMaxGraphs));
    LmPageCoreXml::importItems<LmGraphicsFuctionItem>(scene(), doc, section, resDir,
                                                      QLatin1String(LmItemKind::FunctionElement), bound);
}

// A null element adds nothing. Otherwise the new graph has no parent and is handed back through
// items; this method does not put it on the page itself.
void LmFunctionCore::pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items)
{
    if (element.isNull())
        return;
    auto* item = new LmGraphicsFuctionItem(nullptr);
    item->importPasteInfo(doc, element);
    items.append(item);
}

// ---- LmGraphicsFunctionItemDelegate

LmGraphicsFunctionItemDelegate::LmGraphicsFunctionItemDelegate(QGraphicsItem* item, QObject* parent, int flags)
    : LmGraphicsItemDelegate(item, parent, flags),
      m_classing(LmMainController::getInstance()->getScenarioType() == LmScenarioClassing)
{
}

LmGraphicsFunctionItemDelegate::~LmGraphicsFunctionItemDelegate() = default;

void LmGraphicsFunctionItemDelegate::createControls()
{
    // The base builds the buttons (through buildButtons) once per frame.
    LmGraphicsItemDelegate::createControls();
}

void LmGraphicsFunctionItemDelegate::freeControls()
{
    LmGraphicsItemDelegate::freeControls();
    // buildButtons() returns early while m_editButton is set, so it is cleared here to let a frame
    // built later get its edit button.
    m_editButton = nullptr;
}

void LmGraphicsFunctionItemDelegate::buildButtons()
{
    // Built once: a second round would add the frame's buttons again.
    if (m_editButton)
        return;
    // The base runs first because the edit button needs frame() as its parent. With no frame there
    // is no button, and a later call may try again.
    LmGraphicsItemDelegate::buildButtons();
    if (!frame())
        return;
    const QString icon = m_classing ? QStringLiteral(":/function/res/imgs/ID_FunctionItem_Edit")
                                    : QStringLiteral(":/function/res/imgs/ID_Edit");
    m_editButton = new LmDelegateButton(icon + QStringLiteral(".svg"), delegated(), frame(), Qt::BottomRightSection);
    m_editButton->setObjectName(QStringLiteral("functionEditButton"));
    m_editButton->setButtonSize(38, 38);
    connect(m_editButton, &LmDelegateButton::clicked, this, &LmGraphicsFunctionItemDelegate::sigItemEditBtnClicked);
    // In class the button joins the frame's own buttons; in the other scenarios it stays out of
    // them and positionHandles() places it.
    if (m_classing)
        addButton(m_editButton);
}

void LmGraphicsFunctionItemDelegate::positionHandles()
{
    LmGraphicsItemDelegate::positionHandles();
    QGraphicsItem* f = frame();
    if (m_classing || !f || !m_editButton)
        return;
    const QRectF r = f->boundingRect();
    m_editButton->setParentItem(f);
    m_editButton->setVisible(true);
    // Right-aligned, 4 units in from the frame's right edge and 4 below its bottom. With right
    // 300, bottom 200, a button 38 wide and scale 1, it lands at (300 - 38 - 4, 200 + 4) = (258,
    // 204).
    m_editButton->setPos(r.right() - m_editButton->boundingRect().width() * m_editButton->scale() - 4,
                         r.bottom() + 4);
}

void LmGraphicsFunctionItemDelegate::beginGesture()
{
    LmGraphicsItemDelegate::beginGesture();
    QGraphicsItem* item = delegated();
    // m_stepOpen marks m_oldMatrix as belonging to the current gesture. endGesture() pushes only
    // while it is set, so an end without a begin cannot record a stale matrix.
    m_stepOpen = item && item->type() == LmItemKind::FunctionGraph;
    if (m_stepOpen)
        m_oldMatrix = item->transform();
}

void LmGraphicsFunctionItemDelegate::endGesture()
{
    LmGraphicsItemDelegate::endGesture();
    QGraphicsItem* item = delegated();
    if (item && item->type() == LmItemKind::FunctionGraph) {
        m_newMatrix = item->transform();
        auto* page = qobject_cast<LmCoreGraphicsScene*>(item->scene());
        if (m_stepOpen && page && page->getView())
            page->getView()->pushUndoCommand(new LmFunctionItemSizeUndoCommand(item, m_oldMatrix, m_newMatrix), true);
    }
    m_stepOpen = false;
}

void LmGraphicsFunctionItemDelegate::remove(bool withUndo, bool isClear)
{
    QGraphicsItem* item = delegated();
    // The page is read before removeItem(), since an item taken off its scene no longer names one.
    // The command keeps the item for undo, and its redo() skips an item that is already off the
    // page. Without a view to push to, the call goes to the base with undo switched off.
    auto* page = item ? qobject_cast<LmCoreGraphicsScene*>(item->scene()) : nullptr;
    if (withUndo && page && page->getView()) {
        removeItem();
        page->getView()->pushUndoCommand(new LmFunctionItemUndoCommand(page, item, nullptr), true);
        return;
    }
    LmGraphicsItemDelegate::remove(false, isClear);
}

// ---- LmFunctionItemMoveUndoCommand

LmFunctionItemMoveUndoCommand::LmFunctionItemMoveUndoCommand(QGraphicsItem* item, const QPointF& oldPos,
                                                             const QPointF& newPos)
    : m_item(item), m_oldPos(oldPos), m_newPos(newPos)
{
    setText(QObject::tr("Function"));
}

LmFunctionItemMoveUndoCommand::~LmFunctionItemMoveUndoCommand() = default;

void LmFunctionItemMoveUndoCommand::redo()
{
    LmUndoCommand::redo();
    if (m_item)
        m_item->setPos(m_newPos);
}

void LmFunctionItemMoveUndoCommand::undo()
{
    LmUndoCommand::undo();
    if (m_item)
        m_item->setPos(m_oldPos);
}

// ---- LmFunctionItemSizeUndoCommand

LmFunctionItemSizeUndoCommand::LmFunctionItemSizeUndoCommand(QGraphicsItem* item, const QTransform& oldMatrix,
                                                             const QTransform& newMatrix)
    : m_item(item), m_oldMatrix(oldMatrix), m_newMatrix(newMatrix)
{
    setText(QObject::tr("Function"));
}

LmFunctionItemSizeUndoCommand::~LmFunctionItemSizeUndoCommand() = default;

void LmFunctionItemSizeUndoCommand::apply(const QTransform& matrix)
{
    if (!m_item || m_item->type() != LmItemKind::FunctionGraph)
        return;
    // The false replaces the transform instead of multiplying it. Going back from scale 2 to scale
    // 1 has to give 1; combining would give 2 * 1 = 2.
    m_item->setTransform(matrix, false);
    if (LmGraphicsItemDelegate* dg = static_cast<LmGraphicsFuctionItem*>(m_item)->delegate())
        dg->update();
}

void LmFunctionItemSizeUndoCommand::redo()
{
    LmUndoCommand::redo();
    apply(m_newMatrix);
}

void LmFunctionItemSizeUndoCommand::undo()
{
    LmUndoCommand::undo();
    apply(m_oldMatrix);
}

// ---- LmFunctionItemUndoCommand

LmFunctionItemUndoCommand::LmFunctionItemUndoCommand(LmCoreGraphicsScene* scene, QGraphicsItem* removedItem,
                                                     QGraphicsItem* addedItem)
    : m_scene(scene), m_removed(dynamic_cast<LmGraphicsFuctionItem*>(removedItem)),
      m_added(dynamic_cast<LmGraphicsFuctionItem*>(addedItem))
{
    setLmScene(scene);
    setText(QObject::tr("Function"));
}

// The qualified scene() asks for whatever scene holds the item. The graph's own scene() answers
// null for a scene that is no LmCoreGraphicsScene, which would make an item still in use look free
// to delete.
LmFunctionItemUndoCommand::~LmFunctionItemUndoCommand()
{
    // Items held off the page belong to the command.
    if (m_removed && !m_removed->QGraphicsProxyWidget::scene())
        delete m_removed;
    if (m_added && !m_added->QGraphicsProxyWidget::scene())
        delete m_added;
}

// The position is stored in the item before it leaves, for put() to restore. An item that left its
// page another way may have none stored, and put() then keeps the position it has.
void LmFunctionItemUndoCommand::take(QGraphicsItem* item)
{
    item->setSelected(false);
    item->setData(LmDataStoredPos, item->pos());
    m_scene->removeItem(item, false);
}

void LmFunctionItemUndoCommand::put(QGraphicsItem* item)
{
    m_scene->addItem(item);
    const QVariant stored = item->data(LmDataStoredPos);
    if (stored.isValid())
        item->setPos(stored.toPointF());
}

void LmFunctionItemUndoCommand::refresh()
{
    m_scene->update(m_scene->sceneRect());
    m_scene->updateSelectionFrame();
}

// Each half runs only if the item is not yet where it should be, so a redo() on a graph already
// off the page just refreshes. For a removal m_added is null: undo() puts m_removed back and the
// next redo() takes it off again. Once the page is gone, both methods leave the items alone.
void LmFunctionItemUndoCommand::redo()
{
    LmUndoCommand::redo();
    if (!m_scene)
        return;
    if (m_added && m_added->QGraphicsProxyWidget::scene() != m_scene)
        put(m_added);
    if (m_removed && m_removed->QGraphicsProxyWidget::scene() == m_scene)
        take(m_removed);
    refresh();
}

void LmFunctionItemUndoCommand::undo()
{
    LmUndoCommand::undo();
    if (!m_scene)
        return;
    if (m_added && m_added->QGraphicsProxyWidget::scene() == m_scene)
        take(m_added);
    if (m_removed && m_removed->QGraphicsProxyWidget::scene() != m_scene)
        put(m_removed);
    refresh();
}

// ---- LmFunctionItemEditUndoCommand

LmFunctionItemEditUndoCommand::LmFunctionItemEditUndoCommand(LmGraphicsFuctionItem* item,
                                                             const LmFunctionItemState& before,
                                                             const LmFunctionItemState& after)
    : m_item(item), m_before(before), m_after(after)
{
    if (item)
        setLmScene(item->scene());
    setText(QObject::tr("Function"));
}

LmFunctionItemEditUndoCommand::~LmFunctionItemEditUndoCommand() = default;

// Works through setFunctionData(), so range and list change together, and the functions the graph
// holds but does not show stay as they are. If the graph has been deleted, m_item is null and no
// graph is touched.
void LmFunctionItemEditUndoCommand::apply(const LmFunctionItemState& state)
{
    if (m_item)
        m_item->setFunctionData(state.minX, state.minY, state.maxX, state.maxY, state.functions);
}

void LmFunctionItemEditUndoCommand::redo()
{
    LmUndoCommand::redo();
    apply(m_after);
}

void LmFunctionItemEditUndoCommand::undo()
{
    LmUndoCommand::undo();
    apply(m_before);
}
