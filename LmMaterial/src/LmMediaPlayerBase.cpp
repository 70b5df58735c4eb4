/*
 * Supplies the shared parts of the media players: a replaceable player factory, a widget that
 * paints video frames, and a base class that ties an LmPlayer to a progress and a volume slider.
 * Player signals move the progress slider through showProgress, while dragging it pauses the
 * player, previews the time and seeks on release. Slider values count steps of m_step, not raw
 * positions. Mouse events on watched sliders also decide whether canMoveItem lets the surrounding
 * item move.
 */
#include "LmMediaPlayerBase.h"

#include "lmplayer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QTime>

namespace LmMediaPlayers {

namespace {
PlayerFactory& factory()
{
    static PlayerFactory f;
    return f;
}
} // namespace

void setPlayerFactory(PlayerFactory f)
{
    factory() = std::move(f);
}

LmPlayer* createPlayer()
{
    // Without a factory set, the built-in creator is used. The base class calls this once in its
    // constructor, so a factory must be set before the widget is built.
    return factory() ? factory()() : PlayerCreator::create(1);
}

QString clockText(qint64 ms)
{
    // The remainder of a day keeps the value within int for addMSecs; 65000 gives "01:05".
    return QTime(0, 0).addMSecs(int(ms % (24LL * 3600 * 1000))).toString(QStringLiteral("mm:ss"));
}

QString sliderStyle(bool imageHandle)
{
    QString style = QStringLiteral(
        "QSlider{height:3px;}"
        "QSlider::groove:horizontal{height:4px;background:transparent;}"
        "QSlider::add-page:horizontal{background:#CCCCCC;border-radius:2px;}"
        "QSlider::sub-page:horizontal{background:#DE6F6F;border-radius:2px;}"
        "QSlider::handle:horizontal{width:8px;height:8px;border-radius:4px;margin:-2px 0px;"
        "background:qradialgradient(spread:pad,cx:0.5,cy:0.5,radius:0.5,fx:0.5,fy:0.5,"
        "stop:0.6 #FFFFFF,stop:0.778409 rgba(230,230,230,255));}");
    // These rules are appended because, for equal selectors, the later rule in a style sheet wins.
    if (imageHandle)
        style += QStringLiteral(
            "QSlider::groove:horizontal{height:4px;background:transparent;padding-left:-4px;padding-right:-4px;}"
            "QSlider::handle:horizontal{width:22px;height:22px;margin:-9px 0px;border-radius:11px;"
            "background:transparent;image:url(:/LmMaterial/res/imgs/btn_slider.svg);}");
    return style;
}

} // namespace LmMediaPlayers

// ---------------------------------------------------------------- WidgetRender

WidgetRender::WidgetRender(QWidget* parent) : QWidget(parent)
{
    // Every paint covers the whole widget: nothing behind it is painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void WidgetRender::setImage(const QImage& image, const QRect& dirty)
{
    // Drops a pending frame, so that the next paint shows this image instead of replacing it from
    // the source.
    m_frameWaiting = false;
    m_image = image;
    if (dirty.isNull())
        update();
    else
        update(dirty);
}

QImage WidgetRender::image() const
{
    return m_image;
}

void WidgetRender::setFrameSource(std::function<QImage()> source)
{
    m_source = std::move(source);
}

void WidgetRender::frameReady(const QRect& dirty)
{
    if (!m_source)
        return;
    // Hidden, or the frame before was never painted (no view shows the
    // widget): take this one now, so the picture still follows playback.
    if (!isVisible() || m_frameWaiting) {
        m_frameWaiting = false;
        m_image = m_source();
        return;
    }
    // The frame is fetched only in paintEvent, which saves copying it twice as long as painting
    // keeps up. If a second frame arrives before that paint, it is fetched at once and the flag
    // cleared; a third is deferred again.
    m_frameWaiting = true;
    update(dirty);
}

void WidgetRender::paintEvent(QPaintEvent*)
{
    if (m_frameWaiting) {
        m_frameWaiting = false;
        m_image = m_source();
    }
    QPainter p(this);
    // A frame of the widget's own size is copied as it is; a cover of
    // another size is scaled smoothly.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The widget is opaque to Qt, so nothing clears it beforehand; without this fill a missing or
    // translucent image would leave old pixels showing.
    if (m_image.isNull() || m_image.hasAlphaChannel())
        p.fillRect(rect(), Qt::black);
    if (!m_image.isNull())
        p.drawImage(rect(), m_image);
}

// ---------------------------------------------------------------- WStyle

int WStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                      QStyleHintReturn* returnData) const
{
    // Makes a click on the groove jump to that spot with any of these buttons, instead of moving
    // by a page step.
    if (hint == QStyle::SH_Slider_AbsoluteSetButtons)
        return int(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

// ---------------------------------------------------------------- LmMediaPlayerBase

LmMediaPlayerBase::LmMediaPlayerBase(QWidget* parent) : QWidget(parent), m_player(LmMediaPlayers::createPlayer()) {}

LmMediaPlayerBase::~LmMediaPlayerBase()
{
    if (m_player)
        m_player->deleteLater();
}

LmPlayer* LmMediaPlayerBase::player() const
{
    return m_player;
}

bool LmMediaPlayerBase::canMoveItem() const
{
    return m_itemMayMove;
}

void LmMediaPlayerBase::setPlayType(int type)
{
    m_playType = type;
}

int LmMediaPlayerBase::playType() const
{
    return m_playType;
}

void LmMediaPlayerBase::setAutoPlay(bool on)
{
    m_autoPlay = on;
}

bool LmMediaPlayerBase::autoPlay() const
{
    return m_autoPlay;
}

qint64 LmMediaPlayerBase::duration() const
{
    return m_duration;
}

QString LmMediaPlayerBase::media() const
{
    return m_media;
}

int LmMediaPlayerBase::step() const
{
    return m_step;
}

void LmMediaPlayerBase::watchSlider(QSlider* slider)
{
    // QWidget::setStyle does not take ownership, so the slider is made the parent and frees the
    // style with itself.
    auto* style = new WStyle;
    style->setParent(slider);
    slider->setStyle(style);
    slider->installEventFilter(this);
}

void LmMediaPlayerBase::attachSliders(QSlider* progress, QSlider* volume)
{
    m_progress = progress;
    connect(volume, &QSlider::valueChanged, this, [this](int value) {
        if (m_player && m_player->isPlaying())
            m_player->setVolume(value);
    });
    if (m_player) {
        // Queued, so the sliders are updated later from this object's event loop and not inside
        // the player's own emit. The position is therefore read when the slot runs.
        connect(
            m_player, &LmPlayer::lengthChanged, this,
            [this](qint64 length) {
                m_duration = length;
                showProgress(m_player->position(), length);
            },
            Qt::QueuedConnection);
        connect(
            m_player, &LmPlayer::timeChanged, this,
            [this](int time) {
                // While the teacher holds the handle, playback must not pull it away.
                if (!m_progress->isSliderDown())
                    showProgress(time, m_player->duration());
            },
            Qt::QueuedConnection);
    }
    connect(progress, &QSlider::sliderPressed, this, [this] {
        // Remembers that the drag caused the pause, so that release resumes only a player that was
        // running; one already paused stays paused.
        if (m_player && m_player->isPlaying()) {
            m_player->pause();
            m_resumeAfterDrag = true;
        }
        progressPressed();
    });
    connect(progress, &QSlider::sliderReleased, this, [this] {
        if (!m_player)
            return;
        // With a step of 500, slider value 12 seeks to 6000. The widening to qint64 comes before
        // the multiplication, so a long file does not overflow int.
        m_player->seek(double(qint64(m_progress->value()) * m_step));
        if (m_resumeAfterDrag) {
            m_player->resume();
            m_resumeAfterDrag = false;
        }
    });
    // Dragging changes only the times shown; the seek waits for the release.
    connect(progress, &QSlider::sliderMoved, this, [this](int value) {
        showTimes(qint64(value) * m_step, m_player ? m_player->duration() : 0);
    });
}

void LmMediaPlayerBase::showProgress(qint64 position, qint64 duration)
{
    showTimes(position, duration);
    if (!m_progress)
        return;
    // The range goes first, because a slider clamps its value to the current range. With a step of
    // 500, a duration of 10250 gives a maximum of 20 and position 6200 gives value 12. Negative
    // input counts as 0, and m_step must not be 0.
    m_progress->setRange(0, int(qMax<qint64>(0, duration) / m_step));
    m_progress->setValue(int(qMax<qint64>(0, position) / m_step));
}

bool LmMediaPlayerBase::endedAtTheEnd() const
{
    // Without a known length (a file that cannot be played) there is no end
    // to loop from: playing it again would never stop.
    return m_shownDuration > 0 && m_shownDuration - m_shownPosition <= 500;
}

bool LmMediaPlayerBase::eventFilter(QObject* watched, QEvent* event)
{
    // A press on a watched slider blocks moving the item until the button is released, so dragging
    // the handle does not drag the item too. The events are only observed here and still go on to
    // the slider.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove: m_itemMayMove = false; break;
    case QEvent::MouseButtonRelease: m_itemMayMove = true; break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void LmMediaPlayerBase::mousePressEvent(QMouseEvent* event)
{
    // An accepted press is not passed on to the parent widget.
    event->accept();
}
