/*
 * Shows a web sketchpad card as a board item and supplies the undo commands for its insertion,
 * removal, moves and transforms. The item holds the texts; arguments, a copy or saved XML fill
 * them, and applyTexts hands them to the card widget. Drags are tracked by the item's mouse
 * handlers, which push a position step on release, while frame gestures go through the delegate,
 * which pushes a transform step. A command that adds or removes an item owns it for as long as it
 * is on no scene.
 */
#include "LmGraphicsWebSketchpadItem.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmQtConvert.h"
#include "LmScenario.h"
#include "LmWebSketchpadItemWidget.h"
#include "LmWebSketchpadLog.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

LmGraphicsWebSketchpadItem::LmGraphicsWebSketchpadItem(QGraphicsItem* parent) : QGraphicsProxyWidget(parent)
{
    setAcceptHoverEvents(true);
    auto* delegate = new LmGraphicsWebSketchpadItemDelegate(this, nullptr, kDelegateFlags);
    setDelegate(delegate);
    setFlag(ItemSendsGeometryChanges, true);
    setData(LmDataMovable, true);
    setData(LmDataHasFrame, true);
    setData(LmDataResizable, true);
    setFlag(ItemIsSelectable, true);
    setData(LmDataKind, int(LmKindBoardItem));
    setData(LmDataCanCopy, true);
    setAcceptTouchEvents(true);
    delegate->setIsCanTransformUndo(false);
    // Made before setUuid, which passes the file key on only when the card widget exists.
    m_widget = new LmWebSketchpadItemWidget(nullptr);
    setUuid(QUuid::createUuid());
    setWidget(m_widget);
    setSupportPropertyPageType(0x8000);
}

LmGraphicsWebSketchpadItem::~LmGraphicsWebSketchpadItem()
{
    // The proxy owns the widget and deletes it with itself.
}

// Keeps three places in agreement: the base item, the LmDataUuid entry and the card's file key.
void LmGraphicsWebSketchpadItem::setUuid(const QUuid& uuid)
{
    LmItem::setUuid(uuid);
    setData(LmDataUuid, uuid);
    if (m_widget)
        m_widget->setFileKey(uuid.toString());
}

// Code that assigns the text fields must call this afterwards, because the assignments alone do
// not reach the widget.
void LmGraphicsWebSketchpadItem::applyTexts()
{
    m_widget->setFileKey(uuid().toString());
    m_widget->SetInsertArguments(m_id, m_title, m_permissions, m_url);
}

// Reads by position. A missing entry becomes an empty string, so a list of two values sets id and
// title and clears permissions and address.
void LmGraphicsWebSketchpadItem::setArguments(const QVariantList& arguments)
{
    m_id = arguments.value(0).toString();
    m_title = arguments.value(1).toString();
    m_permissions = arguments.value(2).toString();
    m_url = arguments.value(3).toString();
    applyTexts();
}

// The copy has the source's uuid and neither parent nor scene. The uuid is set first because
// copyItemParameters ends in applyTexts, which takes the file key from it.
LmItem* LmGraphicsWebSketchpadItem::deepCopy() const
{
    auto* copy = new LmGraphicsWebSketchpadItem(nullptr);
    copy->setUuid(uuid());
    copyItemParameters(copy);
    // Named with its class, since the virtual call above runs only this class's override.
    LmItem::copyItemParameters(copy);
    return copy;
}

void LmGraphicsWebSketchpadItem::copyItemParameters(LmItem* target) const
{
    auto* other = dynamic_cast<LmGraphicsWebSketchpadItem*>(target);
    if (!other)
        return;
    other->m_copyDrag = m_copyDrag;
    other->setPos(pos());
    other->resize(size());
    other->setTransform(transform());
    other->setZValue(zValue());
    other->m_id = m_id;
    other->m_title = m_title;
    other->m_permissions = m_permissions;
    other->m_url = m_url;
    other->applyTexts();
}

void LmGraphicsWebSketchpadItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    exportBaseXml(doc, element, resDir);
    LmQtConvert::insertDomString(doc, element, QStringLiteral("id"), m_id);
    LmQtConvert::insertDomString(doc, element, QStringLiteral("title"), m_title);
    LmQtConvert::insertDomString(doc, element, QStringLiteral("permissions"), m_permissions);
    LmQtConvert::insertDomString(doc, element, QStringLiteral("url"), m_url);
    LmItem::exportItemXml(doc, element, resDir);
    qCDebug(lmSketchpadLog) << "sketchpad written" << m_id << m_title << m_permissions << m_url;
}

void LmGraphicsWebSketchpadItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element)
        return;
    importBaseXml(doc, element);
    m_id = LmQtConvert::readDomString(element, QStringLiteral("id"));
    m_title = LmQtConvert::readDomString(element, QStringLiteral("title"));
    m_permissions = LmQtConvert::readDomString(element, QStringLiteral("permissions"));
    m_url = LmQtConvert::readDomString(element, QStringLiteral("url"));
    LmItem::importItemXml(doc, element, resDir);
    // Comes last, so that the card gets the texts just read and the uuid as both base imports left
    // it.
    applyTexts();
}

QString LmGraphicsWebSketchpadItem::exportName() const
{
    return QLatin1String(LmItemKind::WebSketchpadElement);
}

// Null when the item is on no scene or on one of another class, so the result needs a check.
LmCoreGraphicsScene* LmGraphicsWebSketchpadItem::scene() const
{
    return qobject_cast<LmCoreGraphicsScene*>(QGraphicsProxyWidget::scene());
}

int LmGraphicsWebSketchpadItem::type() const
{
    return Type;
}

// The delegate sees the change first and may replace the value, such as a proposed position; the
// other two handlers get its answer. Only the proxy's result goes back to Qt.
QVariant LmGraphicsWebSketchpadItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    QVariant v = value;
    if (delegate())
        v = delegate()->itemChange(change, value);
    LmGraphicsItem::itemChange(change, v);
    return QGraphicsProxyWidget::itemChange(change, v);
}

// While preparing, a masked card is not drawn. In class it is left out only if the clip path is
// empty; with a clip it is drawn inside that area even when masked. In any other scenario the
// proxy paints nothing.
void LmGraphicsWebSketchpadItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    beginDrawMask(painter, option, widget);
    const bool masked = LmGraphicsItem::getItemData(this, LmDataMaskShown).toBool();
    const int scenario = LmMainController::getInstance()->getScenarioType();
    if (scenario == LmScenarioPrepare) {
        if (!masked)
            QGraphicsProxyWidget::paint(painter, option, widget);
    } else if (scenario == LmScenarioClassing) {
        // Read after beginDrawMask, so a clip set there counts too. A painter without clipping
        // also gives an empty path.
        if (painter->clipPath().isEmpty()) {
            if (!masked)
                QGraphicsProxyWidget::paint(painter, option, widget);
        } else {
            QGraphicsProxyWidget::paint(painter, option, widget);
        }
    }
    endDrawMask(painter, option, widget);
}

void LmGraphicsWebSketchpadItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Taken before the base handler passes the press to the card widget; move and release both
    // measure from these values.
    m_pressScenePos = event->scenePos();
    m_pressPos = pos();
    m_pressTransform = transform();
    QGraphicsProxyWidget::mousePressEvent(event);
    // A left press the card's buttons did not take is the card's own: it
    // moves with the drag, and the press does not fall through to the items
    // under it.
    if (!event->isAccepted() && event->button() == Qt::LeftButton)
        event->accept();
}

void LmGraphicsWebSketchpadItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // Computed from the press and not from the previous move, so rounding cannot add up. With a
    // press at (100, 100), the card at (40, 60) and the pointer now at (130, 90), the card goes to
    // (70, 50).
    setPos(m_pressPos + (event->scenePos() - m_pressScenePos));
    QGraphicsProxyWidget::mouseMoveEvent(event);
}

void LmGraphicsWebSketchpadItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // A move of the card is one undo step (a copying drag has the copy's).
    auto* page = qobject_cast<LmCoreGraphicsScene*>(scene());
    // A plain click leaves pos() equal to m_pressPos and adds no undo step. The card already
    // stands at its new place, so running the command's redo now changes nothing.
    if (!m_copyDrag && event->button() == Qt::LeftButton && pos() != m_pressPos && page && page->getView())
        page->getView()->pushUndoCommand(new LmWebSketchpadItemSizeUndoCommand(this, m_pressPos, pos()), true);
    if (m_copyDrag)
        setSelected(false);
    m_copyDrag = false;
    QGraphicsProxyWidget::mouseReleaseEvent(event);
}

// ---- delegate

LmGraphicsWebSketchpadItemDelegate::LmGraphicsWebSketchpadItemDelegate(QGraphicsItem* item, QObject* parent, int flags)
    : LmGraphicsItemDelegate(item, parent, flags)
{
}

// m_open tells endGesture that m_before belongs to the current gesture; an end without a start
// pushes no command.
void LmGraphicsWebSketchpadItemDelegate::beginGesture()
{
    LmGraphicsItemDelegate::beginGesture();
    QGraphicsItem* item = delegated();
    if (item && item->type() == LmGraphicsWebSketchpadItem::Type) {
        m_before = item->transform();
        m_open = true;
    } else {
        m_open = false;
    }
}

void LmGraphicsWebSketchpadItemDelegate::endGesture()
{
    LmGraphicsItemDelegate::endGesture();
    QGraphicsItem* item = delegated();
    if (item && item->type() == LmGraphicsWebSketchpadItem::Type) {
        // Read after the base class has ended the gesture, so that a last change made there is
        // part of the step.
        m_after = item->transform();
        auto* page = qobject_cast<LmCoreGraphicsScene*>(item->scene());
        if (m_open && page && page->getView())
            page->getView()->pushUndoCommand(new LmWebSketchpadItemSizeUndoCommand(item, m_before, m_after), true);
    }
    m_open = false;
}

void LmGraphicsWebSketchpadItemDelegate::remove(bool undo, bool isClear)
{
    QGraphicsItem* item = delegated();
    // Looked up before removeItem, because an item off the page no longer reports a scene.
    auto* page = item ? qobject_cast<LmCoreGraphicsScene*>(item->scene()) : nullptr;
    if (undo && page && page->getView()) {
        removeItem();
        page->getView()->pushUndoCommand(new LmWebSketchpadItemUndoCommand(page, item, nullptr), true);
        return;
    }
    LmGraphicsItemDelegate::remove(false, isClear);
}

// ---- insert and remove

LmWebSketchpadItemUndoCommand::LmWebSketchpadItemUndoCommand(LmCoreGraphicsScene* scene, QGraphicsItem* removed,
                                                             QGraphicsItem* added)
    : m_scene(scene), m_removed(removed), m_added(added)
{
    setLmScene(scene);
    setText(QObject::tr("Web sketchpad"));
}

// After a removal the item has no scene and is deleted here; after an undone removal it is back on
// the page and is left alone.
LmWebSketchpadItemUndoCommand::~LmWebSketchpadItemUndoCommand()
{
    // Items held off the page belong to the command.
    if (m_removed && !m_removed->scene())
        delete m_removed;
    if (m_added && !m_added->scene())
        delete m_added;
}

// The position is stored in the item's own data before it leaves: a card at (200, 150) gets that
// point back in put.
void LmWebSketchpadItemUndoCommand::take(QGraphicsItem* item)
{
    item->setSelected(false);
    item->setData(LmDataStoredPos, item->pos());
    m_scene->removeItem(item, false);
}

void LmWebSketchpadItemUndoCommand::put(QGraphicsItem* item)
{
    m_scene->addItem(item);
    // An item that take never handled has no stored position and stays where it is.
    const QVariant stored = item->data(LmDataStoredPos);
    if (stored.isValid())
        item->setPos(stored.toPointF());
}

void LmWebSketchpadItemUndoCommand::refresh()
{
    m_scene->update(m_scene->sceneRect());
    m_scene->updateSelectionFrame();
}

// Each half acts only if its item is not yet in the wanted state, so a redo after the caller has
// already placed or removed the item does not repeat that. With both items given, redo exchanges
// the removed one for the added one and undo exchanges them back.
void LmWebSketchpadItemUndoCommand::redo()
{
    if (!m_scene)
        return;
    if (m_added && m_added->scene() != m_scene)
        put(m_added);
    if (m_removed && m_removed->scene() == m_scene)
        take(m_removed);
    refresh();
    LmUndoCommand::redo();
}

void LmWebSketchpadItemUndoCommand::undo()
{
    if (!m_scene)
        return;
    if (m_added && m_added->scene() == m_scene)
        take(m_added);
    if (m_removed && m_removed->scene() != m_scene)
        put(m_removed);
    refresh();
    LmUndoCommand::undo();
}

// For a frame gesture: the position is read once, at creation, and serves both directions.
// m_posAfter copies m_posBefore, so the class must go on declaring m_posBefore first.
LmWebSketchpadItemSizeUndoCommand::LmWebSketchpadItemSizeUndoCommand(QGraphicsItem* item, const QTransform& before,
                                                                     const QTransform& after)
    : m_item(item), m_before(before), m_after(after), m_posBefore(item ? item->pos() : QPointF()),
      m_posAfter(m_posBefore)
{
    setText(QObject::tr("Web sketchpad"));
}

// For a drag: the present transform serves both directions. A rotated card dragged from (0, 0) to
// (50, 20) returns to (0, 0) on undo and stays rotated.
LmWebSketchpadItemSizeUndoCommand::LmWebSketchpadItemSizeUndoCommand(QGraphicsItem* item, const QPointF& posBefore,
                                                                     const QPointF& posAfter)
    : m_item(item), m_before(item ? item->transform() : QTransform()), m_after(m_before), m_posBefore(posBefore),
      m_posAfter(posAfter)
{
    setText(QObject::tr("Web sketchpad"));
}

// Sets complete states and not differences, so applying the same state twice is harmless.
void LmWebSketchpadItemSizeUndoCommand::apply(const QTransform& transform, const QPointF& pos)
{
    if (!m_item || m_item->type() != LmGraphicsWebSketchpadItem::Type)
        return;
    // False replaces the transform; true would combine it with the present one, and repeated undo
    // and redo would pile up.
    m_item->setTransform(transform, false);
    m_item->setPos(pos);
    if (auto* item = dynamic_cast<LmGraphicsWebSketchpadItem*>(m_item)) {
        if (item->delegate())
            item->delegate()->update();
    }
}

void LmWebSketchpadItemSizeUndoCommand::redo()
{
    apply(m_after, m_posAfter);
    LmUndoCommand::redo();
}

void LmWebSketchpadItemSizeUndoCommand::undo()
{
    apply(m_before, m_posBefore);
    LmUndoCommand::undo();
}
