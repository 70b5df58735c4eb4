#ifndef LMMPVPLAYER_H
#define LMMPVPLAYER_H

#include "taskpool.h"

#include <QImage>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <QWaitCondition>
#include <QVariant>
#include <QVector>

#include <atomic>

struct mpv_handle;
struct mpv_render_context;
struct mpv_event;

// The playback engine: one per process, shared by every MpvPlayer. It owns
// the single libmpv instance, its software renderer, the render worker and
// the last rendered frame. Playback operations carry the caller's id and are
// refused unless the caller started the current file.
//
// Frames: libmpv's update callback queues at most one render job; the job
// renders only when libmpv has a new frame, straight into a reused buffer
// in the format the raster painter blits without conversion (RGB32).
// currentFrame() hands that buffer out shared, without a copy; a buffer
// somebody still holds is never rendered into again. A new frame is not
// rendered before the last one has been taken (up to kTakeWaitMs, longer than libmpv waits for a render), so a
// late paint delays the next frame as libmpv's own timing allows instead
// of losing the one before it.
class LmMpvPlayer : public QObject
{
    Q_OBJECT
public:
    static LmMpvPlayer* instance();
    ~LmMpvPlayer() override;

    virtual void stop(const QString& id);
    virtual void pause(const QString& id);
    virtual void resume(const QString& id);
    virtual void seek(const QString& id, double ms);
    virtual void capture(const QString& id, const QString& file, const QSize& size);
    virtual int state(const QString& id);
    virtual void reserved1(qint32 value);
    virtual int reserved2();
    virtual void setVolume(const QString& id, int volume);
    virtual int volume(const QString& id);
    virtual qint64 duration(const QString& id);
    virtual qint64 position(const QString& id);
    virtual bool isPlaying();
    // The last rendered frame (Format_RGB32), shared: it never changes
    // while held. Null before the first frame and after the end.
    virtual QImage currentFrame();
    virtual void resize(const QString& id, int width, int height);
    virtual void captureByFFmpeg(const QString& id, const QString& file, const QSize& size);

    void play(const QString& file, const QString& id);
    void setIsHard(bool hard);
    void release();
    bool initMpv();
    void handle_mpv_event(mpv_event* event);

    // Extra libmpv options applied whenever an instance is created (for
    // example "ao" = "null" for a process that must stay silent). An empty
    // value removes the option.
    void setExtraOption(const QString& name, const QString& value);

    bool hasInstance() const { return m_mpv != nullptr; }
    QString owner() const { return m_owner; }
    QString lastError() const { return m_lastError; }
    // Reads a libmpv property of the current instance (invalid without one).
    QVariant mpvProperty(const QString& name);
    QSize targetSize();
    TaskPool* renderPool() { return &m_pool; }

    // Largest width or height accepted for rendering.
    static constexpr int kMaxRenderSide = 8192;
    // Longest wait of the render worker for the last frame to be taken.
    static constexpr int kTakeWaitMs = 250;

signals:
    void mpv_events();
    void frameSize(const QString& uuid, int width, int height);
    void frameChanged(const QString& uuid);
    void captureFrame(const QString& uuid, const QString& file, const QString& frame, const QSize& size, qint64 duration);
    void stateChanged(const QString& uuid, int state);
    void positionChanged(const QString& uuid, float pos);
    void timeChanged(const QString& uuid, int time);
    void lengthChanged(const QString& uuid, qint64 len);
    void durationChanged(const QString& uuid, qint64 duration);
    void started(const QString& uuid);
    void paused(const QString& uuid);
    void resumed(const QString& uuid);
    void stoped(const QString& uuid);
    void ended(const QString& uuid);
    void error(const QString& uuid, const QString& err);

public slots:
    void on_mpv_events();

private:
    LmMpvPlayer();
    Q_DISABLE_COPY(LmMpvPlayer)

    static void wakeup(void* ctx);
    static void renderUpdate(void* ctx);
    void renderFrame();
    // A buffer of the frame size that nobody else holds; m_frameLock held.
    QImage takeBuffer(int width, int height);
    void setState(int state);
    void startRequest(bool byFFmpeg, const QString& id, const QString& file, const QSize& size);

    TaskPool m_pool{1};
    QThreadPool m_capturePool;
    std::atomic_bool m_closing{false};

    mpv_handle* m_mpv = nullptr;
    mpv_render_context* m_render = nullptr;

    QMutex m_frameLock;
    QImage m_frame;
    // Rendered before and free again once their holders let them go.
    QVector<QImage> m_spare;
    // The newest frame has not been taken by currentFrame() yet; the worker
    // waits on m_frameTaken before it renders over its turn.
    bool m_frameUntaken = false;
    QWaitCondition m_frameTaken;
    // A render job is queued and has not yet started.
    std::atomic_bool m_renderQueued{false};
    // libmpv had a new frame while the frame size was not known yet.
    std::atomic_bool m_frameMissed{false};
    QMutex m_sizeLock;
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    QMutex m_mpvLock;

    std::atomic<qint64> m_rotation{0};
    std::atomic_bool m_fresh{false};
    // The file has ended: a render that finishes late keeps no picture.
    std::atomic_bool m_ended{false};
    int m_state = 0;
    QString m_file;
    std::atomic_int m_frameWidth{0};
    std::atomic_int m_frameHeight{0};
    // Owner id read by the render worker; guarded by m_ownerLock.
    QMutex m_ownerLock;
    QString m_owner;
    QMap<QString, int> m_states;
    bool m_hard = true;
    int m_pauseFlag = -1; // last seen "pause" property: -1 unknown, 0 off, 1 on
    QMap<QString, QString> m_extraOptions;
    QString m_lastError;
};

#endif // LMMPVPLAYER_H
