#include "LmGraphicsMediaItem.h"

#include "LmMaterialResource.h"
#include "LmMediaDelegate.h"
#include "LmMediaPlayerBase.h"
#include "LmMediaUndoCommands.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmItemKinds.h"
#include "LmLessonNames.h"
#include "LmMainController.h"
#include "LmQtConvert.h"

#include <QDomElement>
#include <QGraphicsSceneMouseEvent>
#include <QPointer>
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
    // The view tells the page; the items go by its index in the page list.
    if (LmGraphicsView* view = LmMainController::getInstance()->mainView()) {
        connect(view, &LmGraphicsView::sigActiveSceneChanged, this, [this, view](LmGraphicsScene* page) {
            slotActiveSceneChanged(view->indexOfScene(page));
        });
    }
}

void LmGraphicsMediaItem::slotActiveSceneChanged(const int& iActiveIndex)
{
    Q_UNUSED(iActiveIndex)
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
    // A drag on a slider of the player moves the slider, not the item.
    LmMediaPlayerBase* player = playerWidget();
    if (player && !player->canMoveItem()) {
        QGraphicsProxyWidget::mouseMoveEvent(event);
        return;
    }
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

QMap<int, QVariant> LmGraphicsMediaItem::getLmPropertys() const
{
    QMap<int, QVariant> map;
    for (int id : {PropertyPlayType, PropertySpreadPage, PropertyAutoPlay})
        map.insert(id, getLmProperty(id));
    return map;
}

QVariant LmGraphicsMediaItem::getLmProperty(const int& id) const
{
    switch (id) {
    case PropertyPlayType: return m_playType;
    case PropertySpreadPage: return m_spreadPage;
    case PropertyAutoPlay: return m_autoPlay;
    default: return QVariant();
    }
}

void LmGraphicsMediaItem::setLmProperty(const int& id, const QVariant& value)
{
    LmMediaPlayerBase* player = playerWidget();
    switch (id) {
    case PropertyPlayType:
        m_playType = value.toInt();
        if (player)
            player->setPlayType(m_playType);
        break;
    case PropertySpreadPage: m_spreadPage = value.toInt(); break;
    case PropertyAutoPlay:
        m_autoPlay = value.toBool();
        if (player)
            player->setAutoPlay(m_autoPlay);
        break;
    default: break;
    }
}

QStringList LmGraphicsMediaItem::getResourceList() const
{
    return QStringList(m_fileName);
}

int LmGraphicsMediaItem::playType() const
{
    return m_playType;
}

int LmGraphicsMediaItem::spreadPage() const
{
    return m_spreadPage;
}

bool LmGraphicsMediaItem::autoPlay() const
{
    return m_autoPlay;
}

LmMediaPlayerBase* LmGraphicsMediaItem::playerWidget() const
{
    return qobject_cast<LmMediaPlayerBase*>(widget());
}

void LmGraphicsMediaItem::releasePlayerWidget()
{
    QWidget* player = widget();
    if (!player)
        return;
    stopMedia();
    setWidget(nullptr);
    player->deleteLater();
}

void LmGraphicsMediaItem::insertMediaFile(const QString& file, std::function<void(const QString& name)> loaded)
{
    QPointer<LmGraphicsMediaItem> self(this);
    LmMainController::getInstance()->insertResource(file, [self, loaded](const QString&, const QString& name) {
        if (!self)
            return;
        // A failed copy answers with the source path: no file for the item.
        if (!lmIsPlainName(name)) {
            qCWarning(lmMaterialLog) << "media file not taken into the lesson:" << name;
            return;
        }
        self->setFileName(name);
        loaded(name);
    });
}

void LmGraphicsMediaItem::centerWidgetOnOrigin()
{
    if (QWidget* w = widget())
        setPos(-(w->width() / 2), -(w->height() / 2));
}

int LmGraphicsMediaItem::pageIndex() const
{
    auto* page = qobject_cast<LmGraphicsScene*>(QGraphicsItem::scene());
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    if (!page || !view)
        return -1;
    return view->indexOfScene(page);
}

void LmGraphicsMediaItem::exportPlayback(QDomDocument* doc, QDomElement* element) const
{
    LmQtConvert::insertDomString(doc, element, QStringLiteral("PlayType"), QString::number(m_playType));
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("autoPlay"), m_autoPlay);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("SpreadPage"), m_spreadPage);
}

void LmGraphicsMediaItem::importPlayback(QDomElement* element)
{
    setLmProperty(PropertyPlayType, LmQtConvert::readDomString(element, QStringLiteral("PlayType")).toInt(nullptr, 10));
    setLmProperty(PropertyAutoPlay,
                  LmQtConvert::stringToBool(LmQtConvert::readDomString(element, QStringLiteral("autoPlay"))));
    setLmProperty(PropertySpreadPage,
                  LmQtConvert::readDomString(element, QStringLiteral("SpreadPage")).toInt(nullptr, 10));
}

QString LmGraphicsMediaItem::storedName(const QString& name)
{
    return LmMaterialResource::filePath(name).isEmpty() ? QString() : name;
}

void LmGraphicsMediaItem::copyPlayback(LmGraphicsMediaItem* target) const
{
    for (int id : {PropertyPlayType, PropertySpreadPage, PropertyAutoPlay})
        target->setLmProperty(id, getLmProperty(id));
}
