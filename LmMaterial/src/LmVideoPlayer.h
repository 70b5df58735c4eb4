#ifndef LMVIDEOPLAYER_H
#define LMVIDEOPLAYER_H

#include "LmMediaPlayerBase.h"

#include <QImage>

class QLabel;
class QPushButton;
class QSlider;

// The widget of a video item: the cover picture before playback, the
// frames while playing, a big play button in its centre and a tool bar
// (play button, times, progress and volume) along its bottom edge.
class LmVideoPlayer : public LmMediaPlayerBase
{
    Q_OBJECT
public:
    explicit LmVideoPlayer(QWidget* parent = nullptr);
    ~LmVideoPlayer() override;

    // Asks for the cover and size of file once; keepSize keeps the widget's
    // size when the answer comes. Ignored while an answer is pending.
    void setMedia(const QString& file, bool keepSize);
    void setCoverImage(const QString& path);
    QString coverImage() const;
    void play(const QString& file);
    void stop();
    // Forgets the media (the next setMedia loads it again), stops a
    // playback and shows black.
    void reset();
    // Pauses when playing, resumes when paused, otherwise plays the file.
    void togglePlay();
    void setDuration(qint64 ms);
    void showToolBar(bool show);
    // Tells the player the widget's size in device pixels.
    void fitPlayerSize();
    bool isMediaSet() const;

    // The parts, for the item and for tests.
    WidgetRender* render() const;
    QWidget* toolBar() const;
    QPushButton* bigPlayButton() const;
    QPushButton* playButton() const;
    QLabel* positionLabel() const;
    QLabel* durationLabel() const;
    QSlider* progressSlider() const;
    QSlider* volumeSlider() const;

    // The widget size for a video frame of size (the item's sizing rule).
    static QSize sizeForFrame(const QSize& frame);

    // The decoded covers kept for videos that share one: at most this many
    // KiB in all, and the KiB their pictures hold now.
    static constexpr int CoverCacheKiB = 128 * 1024;
    static int coverCacheKiBInUse();

signals:
    // The capture answer has been applied (size, cover and duration known).
    void loaded();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showTimes(qint64 position, qint64 duration) override;

private:
    void buildForm();
    void initConnects();
    void showCover();
    static QImage coverPicture(const QString& path);
    void onCaptureFrame(const QString& file, const QString& frame, const QSize& size, qint64 interval);
    void onStateChanged(int state);
    void showStopped();

    WidgetRender* m_render = nullptr;
    QWidget* m_tool = nullptr;
    QPushButton* m_bigPlay = nullptr;
    QPushButton* m_btnPlay = nullptr;
    QLabel* m_labelTime = nullptr;
    QLabel* m_labelTime2 = nullptr;
    QSlider* m_volume = nullptr;
    QString m_cover;
    bool m_mediaSet = false;
    bool m_keepSize = false;
};

#endif // LMVIDEOPLAYER_H
