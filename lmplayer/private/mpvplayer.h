/*
 * Gives each caller a player of its own while a single engine does the work. Calls go down with
 * the player's id added; results come up through the slots, which see the signals of all players
 * and pick their own by uuid. The fields hold what the caller last asked for and what the engine
 * last reported, so both are at hand while another player owns the engine.
 */
#ifndef MPVPLAYER_H
#define MPVPLAYER_H

#include "lmplayer.h"

#include <QSize>
#include <QString>

class LmMpvPlayer;

// The player handed out by PlayerCreator::create(1): one per caller, all
// sharing the process's LmMpvPlayer engine. It relays the engine signals
// that carry its own id.
class MpvPlayer : public LmPlayer
{
    Q_OBJECT
public:
    explicit MpvPlayer(QObject* parent = nullptr);
    ~MpvPlayer() override;

    void play(const QString& file) override;
    void stop() override;
    void pause() override;
    void resume() override;
    void seek(double ms) override;
    void capture(const QString& file, const QSize& size) override;
    int state() override;
    void reserved1(qint32 value) override;
    int reserved2() override;
    void setVolume(int volume) override;
    int volume() override;
    qint64 duration() override;
    qint64 position() override;
    bool isPlaying() override;
    QImage currentFrame() override;
    void resize(int width, int height) override;
    void release() override;
    void captureByFFmpeg(const QString& file, const QSize& size) override;

    QString id() const { return m_id; }
    // True from a play() that had to stop a running file until that stop is reported.
    bool restartPending() const { return m_restartPending; }

public slots:
    void onFrameSize(const QString& uuid, int width, int height);
    void onFrameChanged(const QString& uuid);
    void onCaptureFrame(const QString& uuid, const QString& file, const QString& frame, const QSize& size,
                        qint64 duration);
    // The one slot that also acts on other players' signals, to start a waiting file.
    void onStateChanged(const QString& uuid, int state);
    void onPositionChanged(const QString& uuid, float pos);
    void onTimeChanged(const QString& uuid, int time);
    void onLengthChanged(const QString& uuid, qint64 len);
    void onDurationChanged(const QString& uuid, qint64 duration);
    void onStarted(const QString& uuid);
    void onPaused(const QString& uuid);
    void onResumed(const QString& uuid);
    void onStoped(const QString& uuid);
    void onError(const QString& uuid, const QString& err);

private:
    void startOwnFile();

    // Shared by all players, not owned.
    LmMpvPlayer* m_engine;
    QString m_id;
    // -1 until setVolume() is called; then nothing is sent at the start.
    int m_volume = -1;
    // -1 until the engine reports a length.
    qint64 m_duration = -1;
    qint64 m_position = 0;
    double m_seekTarget = 0;
    // Spelled out because a default QSize is (-1, -1), which startOwnFile() would take for a
    // requested size.
    QSize m_renderSize{0, 0};
    bool m_restartPending = false;
};

#endif // MPVPLAYER_H
