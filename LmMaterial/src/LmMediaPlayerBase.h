#ifndef LMMEDIAPLAYERBASE_H
#define LMMEDIAPLAYERBASE_H

#include <QImage>
#include <QProxyStyle>
#include <QWidget>

#include <functional>

class LmPlayer;
class QSlider;

namespace LmMediaPlayers {

// Where the player widgets get their players: PlayerCreator::create(1)
// unless a factory was set (tests set one that records the calls).
using PlayerFactory = std::function<LmPlayer*()>;
void setPlayerFactory(PlayerFactory factory);
LmPlayer* createPlayer();

// A time in milliseconds as "mm:ss" of a clock starting at 00:00 (the
// minutes wrap after 59).
QString clockText(qint64 ms);

// Style sheet of the players' sliders: a red part before the handle, grey
// after it; imageHandle gives the big round handle picture.
QString sliderStyle(bool imageHandle);

} // namespace LmMediaPlayers

// The picture of a video: a frame or the cover, scaled into the whole
// widget; black while there is none.
class WidgetRender : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetRender(QWidget* parent = nullptr);
    // Shows image; only the dirty part is painted again (all when null).
    void setImage(const QImage& image, const QRect& dirty = QRect());
    QImage image() const;
    // Where playback frames come from. frameReady() says a new one waits
    // there; the next paint takes it, so a frame is taken only to be painted
    // and every frame taken is painted (a hidden widget takes it at once).
    void setFrameSource(std::function<QImage()> source);
    void frameReady(const QRect& dirty);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    std::function<QImage()> m_source;
    bool m_frameWaiting = false;
};

// A click anywhere on a slider moves its handle there at once.
class WStyle : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

// What the audio and the video player widgets share: the player, the
// progress slider's drag (paused while held, a seek at the release), the
// sliders' hold on the item's moves and the loop decision at the end.
class LmMediaPlayerBase : public QWidget
{
    Q_OBJECT
public:
    explicit LmMediaPlayerBase(QWidget* parent = nullptr);
    ~LmMediaPlayerBase() override;

    LmPlayer* player() const;
    // False while a mouse button is down on one of the sliders: the item
    // leaves the drag to the slider.
    bool canMoveItem() const;
    void setPlayType(int type);
    int playType() const;
    void setAutoPlay(bool on);
    bool autoPlay() const;
    qint64 duration() const;
    QString media() const;
    // Milliseconds per progress slider step.
    int step() const;

protected:
    // Gives the slider its WStyle and watches its mouse presses.
    void watchSlider(QSlider* slider);
    // The progress slider's press, move and release (see the class comment),
    // the player's length and time reports shown on it, and the volume
    // slider's changes handed to a playing player.
    void attachSliders(QSlider* progress, QSlider* volume);
    // Writes the time labels for position and duration (ms).
    virtual void showTimes(qint64 position, qint64 duration) = 0;
    // The labels and the progress slider (range 0..duration / step).
    void showProgress(qint64 position, qint64 duration);
    // Called at a slider press, before the drag begins.
    virtual void progressPressed() {}
    // The player ended near the end of a known length: play it again.
    bool endedAtTheEnd() const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    LmPlayer* m_player = nullptr;
    QSlider* m_progress = nullptr;
    QString m_media;
    qint64 m_duration = 0;
    qint64 m_shownPosition = 0;
    qint64 m_shownDuration = 0;
    int m_playType = 0;
    bool m_autoPlay = false;

private:
    bool m_itemMayMove = true;
    bool m_resumeAfterDrag = false;
    int m_step = 1000;
};

#endif // LMMEDIAPLAYERBASE_H
