#ifndef LMAUDIOPLAYER_H
#define LMAUDIOPLAYER_H

#include "LmMediaPlayerBase.h"

class QLabel;
class QPushButton;
class QSlider;

// The control bar of an audio item: a round play button, progress, the
// time as position/duration, volume, and an arrow that folds the bar down
// to the play button.
class LmAudioPlayer : public LmMediaPlayerBase
{
    Q_OBJECT
public:
    explicit LmAudioPlayer(QWidget* parent = nullptr);
    ~LmAudioPlayer() override;

    // Keeps file; has its length measured (without playing) unless known.
    void setMedia(const QString& file);
    void play(const QString& file);
    void stop();
    void setDuration(qint64 ms);
    void setExpanded(bool expanded);
    bool isExpanded() const;

    QPushButton* playButton() const;
    QPushButton* controlButton() const;
    QLabel* timeLabel() const;
    QSlider* progressSlider() const;
    QSlider* volumeSlider() const;

    static constexpr int ExpandedWidth = 676;
    static constexpr int FoldedWidth = 150;
    static constexpr int BarHeight = 76;

protected:
    void showTimes(qint64 position, qint64 duration) override;
    void progressPressed() override;

private:
    void buildForm();
    void initConnects();
    void applyExpanded(bool expanded);
    void onStateChanged(int state);

    QWidget* m_bg = nullptr;
    QPushButton* m_btnPlay = nullptr;
    QPushButton* m_btnVolume = nullptr;
    QPushButton* m_btnControl = nullptr;
    QLabel* m_labelTime = nullptr;
    QSlider* m_volume = nullptr;
    bool m_expanded = true;
};

#endif // LMAUDIOPLAYER_H
