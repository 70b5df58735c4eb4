#include "LmGraphicsMediaItem.h"

#include "LmMaterialResource.h"
#include "LmMediaDelegate.h"
#include "LmMediaUndoCommands.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmItemKinds.h"

#include <QGraphicsSceneMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QWidget>

LmGraphicsMediaItem::LmGraphicsMediaItem(int delegateFlags, QGraphicsItem* parent) : QGraphicsProxyWidget(parent)
{
    // Made here, once this item exists: the delegate keeps a pointer to it.
    auto* delegate = new LmMediaDelegate(this, nullptr, delegateFlags);
    // Moves and resizes are recorded by the item and its delegate.
    delegate->setIsCanTransformUndo(false);
    setDelegate(delegate);
    setAcceptHoverEvents(true);
    setData(LmDataKind, int(LmKindBoardItem));
    setFlag(ItemSendsGeometryChanges, true);
    setData(LmDataMovable, false);
    setData(LmDataHasFrame, true);
    setData(LmDataResizable, true);
    setFlag(ItemIsSelectable, true);
    setData(LmDataCanLock, false);
    setData(LmDataCanDelete, false);
    setData(LmDataCanCopy, false);
    setData(LmDataCanAnimate, false);
    setUuid(QUuid::createUuid());
}

LmGraphicsMediaItem::~LmGraphicsMediaItem() = default;

bool LmGraphicsMediaItem::prepareForPaint()
{
    return false;
}

void LmGraphicsMediaItem::finishPaint() {}

QString LmGraphicsMediaItem::fileName() const
{
    return m_fileName;
}

void LmGraphicsMediaItem::setFileName(const QString& name)
{
    m_fileName = name;
}

QString LmGraphicsMediaItem::getFilePath(const QString& name) const
{
    return LmMaterialResource::filePath(name);
}

void LmGraphicsMediaItem::setDeselectOnRelease(bool on)
{
    m_deselectOnRelease = on;
}

bool LmGraphicsMediaItem::deselectOnRelease() const
{
    return m_deselectOnRelease;
}

void LmGraphicsMediaItem::setSelectOnRelease(QGraphicsItem* item)
{
    m_selectOnRelease = item;
}

void LmGraphicsMediaItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const bool prepared = prepareForPaint();
    QPaintEngine* engine = painter->paintEngine();
    if (engine && engine->type() == QPaintEngine::Pdf && this->widget()) {
        // A page export: the widget's current look, as a picture.
        const QPixmap look = this->widget()->grab(QRect(QPoint(0, 0), QSize(-1, -1)));
        painter->drawPixmap(QRectF(option->rect), look, QRectF(look.rect()));
    } else {
        QGraphicsProxyWidget::paint(painter, option, widget);
    }
    if (prepared)
        finishPaint();
}

void LmGraphicsMediaItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    m_pressScenePos = event->scenePos();
    m_pressItemPos = pos();
    QGraphicsProxyWidget::mousePressEvent(event);
}

void LmGraphicsMediaItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!LmGraphicsItem::getItemData(this, LmDataNoHandles).toBool())
        setPos(event->scenePos() - m_pressScenePos + m_pressItemPos);
    QGraphicsProxyWidget::mouseMoveEvent(event);
}

void LmGraphicsMediaItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_deselectOnRelease)
        setSelected(false);
    m_deselectOnRelease = false;
    if (m_selectOnRelease) {
        m_selectOnRelease->setSelected(true);
        if (LmGraphicsItemDelegate* dg = delegate()) {
            if (LmGraphicsScene* page = dg->castLmGraphicsScene())
                page->updateSelectionFrame();
        }
    }
    if (pos() != m_pressItemPos) {
        LmCoreGraphicsScene* page = LmItem::scene();
        if (LmGraphicsView* view = page ? page->getView() : nullptr)
            view->pushUndoCommand(new LmMediaItemMoveUndoCommand(this, m_pressItemPos, pos()), true);
    }
    m_selectOnRelease = nullptr;
    QGraphicsProxyWidget::mouseReleaseEvent(event);
}

QVariant LmGraphicsMediaItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemSceneChange && !value.value<QGraphicsScene*>())
        stopMedia();
    QVariant v = value;
    if (LmGraphicsItemDelegate* dg = delegate())
        v = dg->itemChange(change, v);
    return QGraphicsProxyWidget::itemChange(change, v);
}

LmCoreGraphicsScene* LmGraphicsMediaItem::scene() const
{
    return LmItem::scene();
}
