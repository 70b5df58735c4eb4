#include "LmGraphicsVideoItem.h"

#include "LmMediaDelegate.h"
#include "LmVideoPlayer.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsCoreGlobal.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmQtConvert.h"

#include <QApplication>
#include <QDomElement>

namespace {

// Corner handles that keep the picture's proportions, the remove button,
// and a frame that carries the item.
constexpr int kDelegateFlags = LmGraphicsFlagCorners | LmGraphicsFlagKeepRatio | LmGraphicsFlagRemove
    | LmGraphicsFlagMenu;
// The audio and video page of the preparation window's property panel.
constexpr int kPropertyPage = 0x8010;

} // namespace

LmGraphicsVideoItem::LmGraphicsVideoItem(QGraphicsItem* parent) : LmGraphicsMediaItem(kDelegateFlags, parent)
{
    const qreal ratio = qApp->devicePixelRatio();
    if (LmGraphicsItemDelegate* dg = delegate()) {
        dg->setMinSize(160 * ratio, 90 * ratio);
        dg->setOperationMode(1);
    }
    m_player = new LmVideoPlayer;
    setWidget(m_player);
    connect(m_player, &LmVideoPlayer::loaded, this, &LmGraphicsVideoItem::loaded);
    connect(this, &LmGraphicsMediaItem::sizeChanged, m_player, &LmVideoPlayer::fitPlayerSize);
    setSupportPropertyPageType(kPropertyPage);
}

LmGraphicsVideoItem::~LmGraphicsVideoItem()
{
    releasePlayerWidget();
    m_player = nullptr;
}

LmVideoPlayer* LmGraphicsVideoItem::player() const
{
    return m_player;
}

void LmGraphicsVideoItem::playMedia()
{
    if (m_player)
        m_player->togglePlay();
}

void LmGraphicsVideoItem::setMediaFile(const QString& file)
{
    insertMediaFile(file, [this](const QString& name) {
        if (m_player)
            m_player->setMedia(getFilePath(name), false);
    });
}

void LmGraphicsVideoItem::stopMedia()
{
    if (m_player)
        m_player->stop();
}

void LmGraphicsVideoItem::centerOnOrigin()
{
    centerWidgetOnOrigin();
}

bool LmGraphicsVideoItem::prepareForPaint()
{
    const QString path = getFilePath(fileName());
    if (!m_player || m_player->isMediaSet() || path.isEmpty())
        return false;
    m_player->setMedia(path, false);
    return true;
}

void LmGraphicsVideoItem::finishPaint()
{
    if (m_player)
        m_player->reset();
}

int LmGraphicsVideoItem::type() const
{
    return Type;
}

LmItem* LmGraphicsVideoItem::deepCopy() const
{
    auto* copy = new LmGraphicsVideoItem;
    copyItemParameters(copy);
    LmItem::copyItemParameters(copy);
    return copy;
}

void LmGraphicsVideoItem::copyItemParameters(LmItem* target) const
{
    auto* t = dynamic_cast<LmGraphicsVideoItem*>(target);
    if (t) {
        t->setDeselectOnRelease(deselectOnRelease());
        if (m_player && t->m_player) {
            t->m_player->setCoverImage(m_player->coverImage());
            t->m_player->setDuration(m_player->duration());
        }
        t->setPos(pos());
        t->resize(size().width(), size().height());
        t->setTransform(transform());
        t->setZValue(zValue());
        // The copy plays the way the source does.
        copyPlayback(t);
        if (!fileName().isEmpty())
            t->setMediaFile(getFilePath(fileName()));
    }
    LmItem::copyItemParameters(target);
}

void LmGraphicsVideoItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    exportBaseXml(doc, element, resDir);
    LmQtConvert::insertDomString(doc, element, QStringLiteral("width"), QString::number(m_player ? m_player->width() : 0));
    LmQtConvert::insertDomString(doc, element, QStringLiteral("height"),
                                 QString::number(m_player ? m_player->height() : 0));
    LmQtConvert::insertDomString(doc, element, QStringLiteral("video"), fileName());
    exportPlayback(doc, element);
}

void LmGraphicsVideoItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    importBaseXml(doc, element);
    setFileName(storedName(LmQtConvert::readDomString(element, QStringLiteral("video"))));
    const double w = LmQtConvert::readDomString(element, QStringLiteral("width")).toDouble();
    const double h = LmQtConvert::readDomString(element, QStringLiteral("height")).toDouble();
    if (m_player) {
        m_player->resize(int(w), int(h));
        const QString path = getFilePath(fileName());
        if (!path.isEmpty())
            m_player->setMedia(path, true);
    }
    importPlayback(element);
    LmItem::importItemXml(doc, element, resDir);
}

QString LmGraphicsVideoItem::exportName() const
{
    return QStringLiteral("videoItem");
}

void LmGraphicsVideoItem::sceneVisibleChanged(bool visible)
{
    if (!m_player)
        return;
    if (visible) {
        const QString path = getFilePath(fileName());
        if (!path.isEmpty())
            m_player->setMedia(path, false);
    } else if (spreadPage() == 0) {
        m_player->reset();
    }
}

QString LmGraphicsVideoItem::animationTypeName() const
{
    return tr("Video");
}

void LmGraphicsVideoItem::animationStateChange(bool first, bool second)
{
    Q_UNUSED(second)
    if (!m_player)
        return;
    if (first)
        m_player->stop();
    else if (autoPlay())
        m_player->play(getFilePath(fileName()));
}

void LmGraphicsVideoItem::resize(double w, double h)
{
    prepareGeometryChange();
    QGraphicsProxyWidget::resize(w, h);
    LmResizableGraphicsItem::resize(w, h);
}

QSizeF LmGraphicsVideoItem::size() const
{
    return boundingRect().size();
}

void LmGraphicsVideoItem::slotActiveSceneChanged(const int& iActiveIndex)
{
    if (!qobject_cast<LmGraphicsScene*>(QGraphicsItem::scene()) || !m_player || spreadPage() == 0)
        return;
    // Past either end of the spread: stop and show black.
    if (iActiveIndex < pageIndex() || iActiveIndex > spreadPage() - 1)
        m_player->reset();
}

QVariant LmGraphicsVideoItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (m_player) {
        if (change == ItemVisibleHasChanged) {
            m_player->showToolBar(value.toBool());
        } else if (change == ItemSceneHasChanged) {
            if (value.value<QGraphicsScene*>()) {
                const QString path = getFilePath(fileName());
                if (!path.isEmpty())
                    m_player->setMedia(path, false);
                // Pages take their items visible: the tool bar shows at once.
                m_player->showToolBar(isVisible());
            } else {
                m_player->reset();
            }
        }
    }
    return LmGraphicsMediaItem::itemChange(change, value);
}
