/*
 * Shows a player bar on a board page by embedding an LmAudioPlayer widget, and passes play, stop
 * and file changes on to it. The base class holds the file's name; the player is handed the path
 * getFilePath makes from that name. Copying and XML import both fill a newly built item: fold
 * state, file and playback settings. A change of active page, or hiding the item, stops the sound,
 * and spreadPage() decides which of the two applies.
 */
#include "LmGraphicsAudioItem.h"

#include "LmAudioPlayer.h"

#include "LmGraphicsCoreGlobal.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmQtConvert.h"

#include <QDomElement>
#include <QUuid>

namespace {

// The remove button, and a frame that carries the item; the bar keeps its
// own size.
constexpr int kDelegateFlags = LmGraphicsFlagRemove | LmGraphicsFlagMenu;
constexpr int kPropertyPage = 0x8010;

} // namespace

LmGraphicsAudioItem::LmGraphicsAudioItem(QGraphicsItem* parent) : LmGraphicsMediaItem(kDelegateFlags, parent)
{
    setData(LmDataResizable, false);
    m_player = new LmAudioPlayer;
    setWidget(m_player);
    setSupportPropertyPageType(kPropertyPage);
}

LmGraphicsAudioItem::~LmGraphicsAudioItem()
{
    // Once the widget is released the pointer is cleared, so the null checks in the other methods
    // skip the player.
    releasePlayerWidget();
    m_player = nullptr;
}

LmAudioPlayer* LmGraphicsAudioItem::player() const
{
    return m_player;
}

void LmGraphicsAudioItem::playMedia()
{
    if (m_player)
        m_player->play(getFilePath(fileName()));
}

void LmGraphicsAudioItem::setMediaFile(const QString& file)
{
    // The player is loaded inside the callback, because its path is built from the name passed
    // there, not from file.
    insertMediaFile(file, [this](const QString& name) {
        if (m_player)
            m_player->setMedia(getFilePath(name));
    });
}

void LmGraphicsAudioItem::stopMedia()
{
    if (m_player)
        m_player->stop();
}

void LmGraphicsAudioItem::centerOnOrigin()
{
    centerWidgetOnOrigin();
}

QRectF LmGraphicsAudioItem::boundingRect() const
{
    // Read from the bar's current size at each call: a player of 676 by 76 gives (0, 0, 676, 76).
    return m_player ? QRectF(QPointF(0, 0), QSizeF(m_player->size())) : QRectF();
}

int LmGraphicsAudioItem::type() const
{
    return Type;
}

LmItem* LmGraphicsAudioItem::deepCopy() const
{
    auto* copy = new LmGraphicsAudioItem;
    copy->setUuid(QUuid::createUuid());
    copyItemParameters(copy);
    LmItem::copyItemParameters(copy);
    return copy;
}

void LmGraphicsAudioItem::copyItemParameters(LmItem* target) const
{
    // A target of another type gets only the LmItem parameters at the end.
    auto* t = dynamic_cast<LmGraphicsAudioItem*>(target);
    if (t) {
        t->setDeselectOnRelease(deselectOnRelease());
        t->setPos(pos());
        t->QGraphicsProxyWidget::resize(QGraphicsProxyWidget::size());
        t->setTransform(transform());
        t->setZValue(zValue());
        if (m_player && t->m_player) {
            t->m_player->setExpanded(m_player->isExpanded());
            // Handed over before setMediaFile below, since setMedia measures only a length that is
            // not known.
            t->m_player->setDuration(m_player->duration());
        }
        // The copy plays the way the source does.
        copyPlayback(t);
        if (!fileName().isEmpty())
            t->setMediaFile(getFilePath(fileName()));
        t->setMirror(mirror());
    }
    LmItem::copyItemParameters(target);
}

void LmGraphicsAudioItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    exportBaseXml(doc, element, resDir);
    LmQtConvert::insertDomString(doc, element, QStringLiteral("expand"),
                                 m_player && m_player->isExpanded() ? QStringLiteral("1") : QStringLiteral("0"));
    LmQtConvert::insertDomString(doc, element, QStringLiteral("audio"), fileName());
    exportPlayback(doc, element);
}

void LmGraphicsAudioItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    importBaseXml(doc, element);
    const bool expand = LmQtConvert::readDomString(element, QStringLiteral("expand")) == QLatin1String("1");
    // Set before the path is looked up, as getFilePath below works from fileName(). The player is
    // then loaded directly, without insertMediaFile.
    setFileName(storedName(LmQtConvert::readDomString(element, QStringLiteral("audio"))));
    if (m_player) {
        const QString path = getFilePath(fileName());
        if (!path.isEmpty())
            m_player->setMedia(path);
        m_player->setExpanded(expand);
    }
    importPlayback(element);
    LmItem::importItemXml(doc, element, resDir);
}

QString LmGraphicsAudioItem::exportName() const
{
    return QStringLiteral("audioItem");
}

void LmGraphicsAudioItem::sceneVisibleChanged(bool visible)
{
    // An item with a spread plays on while hidden; slotActiveSceneChanged ends it.
    if (!visible && m_player && spreadPage() == 0)
        m_player->stop();
}

QString LmGraphicsAudioItem::animationTypeName() const
{
    return tr("Audio");
}

void LmGraphicsAudioItem::animationStateChange(bool first, bool second)
{
    // Effects never start or stop the sound.
    Q_UNUSED(first)
    Q_UNUSED(second)
}

void LmGraphicsAudioItem::slotActiveSceneChanged(const int& iActiveIndex)
{
    if (!qobject_cast<LmGraphicsScene*>(QGraphicsItem::scene()) || !m_player)
        return;
    // spreadPage() is one past the last index of the spread: with own 2 and spreadPage() 5, pages
    // 2 to 4 keep the sound, while 1 or 5 stops it.
    const int own = pageIndex();
    // Without a spread only another page stops the sound: entering the own
    // page again keeps what its autoplay started.
    const bool outside = spreadPage() == 0 ? iActiveIndex != own
                                           : iActiveIndex < own || iActiveIndex > spreadPage() - 1;
    if (outside)
        m_player->stop();
}
