/*
 * Passes a player's calls to the shared engine under the player's id and lets back only the
 * signals with that id. Starting a file can be a handover: while the current owner is busy, play()
 * stops it and leaves m_restartPending set, and onStateChanged() starts the new file once the stop
 * is reported. Volume, seek target and render size are remembered here and sent again after each
 * start, because they may be set before this player owns the engine.
 */
#include "mpvplayer.h"

#include "lmmpvplayer.h"

#include <QUuid>

MpvPlayer::MpvPlayer(QObject* parent)
    : LmPlayer(parent)
    , m_engine(LmMpvPlayer::instance())
    , m_id(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // Each player receives the signals of all players; the slots compare the uuid with m_id.
    connect(m_engine, &LmMpvPlayer::frameChanged, this, &MpvPlayer::onFrameChanged);
    connect(m_engine, &LmMpvPlayer::frameSize, this, &MpvPlayer::onFrameSize);
    connect(m_engine, &LmMpvPlayer::captureFrame, this, &MpvPlayer::onCaptureFrame);
    connect(m_engine, &LmMpvPlayer::stateChanged, this, &MpvPlayer::onStateChanged);
    connect(m_engine, &LmMpvPlayer::positionChanged, this, &MpvPlayer::onPositionChanged);
    connect(m_engine, &LmMpvPlayer::timeChanged, this, &MpvPlayer::onTimeChanged);
    connect(m_engine, &LmMpvPlayer::lengthChanged, this, &MpvPlayer::onLengthChanged);
    connect(m_engine, &LmMpvPlayer::durationChanged, this, &MpvPlayer::onDurationChanged);
    connect(m_engine, &LmMpvPlayer::started, this, &MpvPlayer::onStarted);
}

MpvPlayer::~MpvPlayer() = default;

void MpvPlayer::play(const QString& file)
{
    // Stored first, because a delayed start reads mediaFile() later. A second play() while one is
    // pending just replaces the file, so the last one wins.
    setMediaFile(file);
    const QString owner = m_engine->owner();
    const int ownerState = m_engine->state(owner);
    // States 0, 5 and 6 count as idle. If another player is in state 3, its file is stopped first,
    // and this one starts when 5 or 6 is reported.
    if (ownerState == 0 || ownerState == 5 || ownerState == 6 || !m_engine->hasInstance()) {
        m_restartPending = false;
        startOwnFile();
        return;
    }
    // Set before stop(), since the engine may emit the state change from within that call.
    m_restartPending = true;
    m_engine->stop(owner);
}

// play() has to come first: it makes m_id the owner, and the calls after it are refused for anyone
// else.
void MpvPlayer::startOwnFile()
{
    m_engine->setIsHard(isHard());
    m_engine->play(mediaFile(), m_id);
    if (m_volume != -1)
        setVolume(m_volume);
    // The target is kept after use: after seek(5000) each later start sends 5000 again until
    // seek() is called with another value.
    seek(m_seekTarget);
    if (m_renderSize != QSize(0, 0))
        resize(m_renderSize.width(), m_renderSize.height());
}

void MpvPlayer::stop()
{
    m_engine->stop(m_id);
}

void MpvPlayer::pause()
{
    m_engine->pause(m_id);
}

void MpvPlayer::resume()
{
    m_engine->resume(m_id);
}

void MpvPlayer::seek(double ms)
{
    m_seekTarget = ms;
    m_engine->seek(m_id, ms);
}

void MpvPlayer::capture(const QString& file, const QSize& size)
{
    m_engine->capture(m_id, file, size);
}

int MpvPlayer::state()
{
    return m_engine->state(m_id);
}

void MpvPlayer::reserved1(qint32 value)
{
    Q_UNUSED(value)
}

int MpvPlayer::reserved2()
{
    return 0;
}

void MpvPlayer::setVolume(int volume)
{
    m_volume = volume;
    m_engine->setVolume(m_id, volume);
}

int MpvPlayer::volume()
{
    const int v = m_engine->volume(m_id);
    // The engine's -1 means it has no value for this id; the last requested volume stands in,
    // itself -1 if none was set.
    return v == -1 ? m_volume : v;
}

qint64 MpvPlayer::duration()
{
    const qint64 v = m_engine->duration(m_id);
    return v == -1 ? m_duration : v;
}

qint64 MpvPlayer::position()
{
    const qint64 v = m_engine->position(m_id);
    // Falls back to the last position signalled for this player, 0 before the first one.
    return v == -1 ? m_position : v;
}

bool MpvPlayer::isPlaying()
{
    return state() == 3;
}

QImage MpvPlayer::currentFrame()
{
    // No id is passed: the frame is the engine's latest, whichever player owns the file.
    return m_engine->currentFrame();
}

void MpvPlayer::resize(int width, int height)
{
    m_renderSize = QSize(width, height);
    m_engine->resize(m_id, width, height);
}

void MpvPlayer::release()
{
    m_engine->release();
}

void MpvPlayer::captureByFFmpeg(const QString& file, const QSize& size)
{
    m_engine->captureByFFmpeg(m_id, file, size);
}

void MpvPlayer::onFrameSize(const QString& uuid, int width, int height)
{
    if (uuid == m_id)
        emit frameSize(width, height);
}

void MpvPlayer::onFrameChanged(const QString& uuid)
{
    if (uuid == m_id)
        emit frameChanged();
}

void MpvPlayer::onCaptureFrame(const QString& uuid, const QString& file, const QString& frame, const QSize& size,
                               qint64 duration)
{
    if (uuid == m_id)
        emit captureFrame(file, frame, size, duration);
}

void MpvPlayer::onStateChanged(const QString& uuid, int state)
{
    if (uuid == m_id)
        emit stateChanged(state);
    // The uuid is not checked here on purpose: the file being stopped usually belongs to another
    // player.
    if ((state == 6 || state == 5) && m_restartPending) {
        // Cleared before the start, so that a state change emitted during it cannot start the file
        // twice.
        m_restartPending = false;
        startOwnFile();
    }
}

void MpvPlayer::onPositionChanged(const QString& uuid, float pos)
{
    if (uuid != m_id)
        return;
    // Seconds to milliseconds: 12.5 is stored as 12500. onTimeChanged() writes the same field,
    // with its value unconverted.
    m_position = qint64(pos * 1000);
    emit positionChanged(pos);
}

void MpvPlayer::onTimeChanged(const QString& uuid, int time)
{
    if (uuid != m_id)
        return;
    m_position = time;
    emit timeChanged(time);
}

void MpvPlayer::onLengthChanged(const QString& uuid, qint64 len)
{
    if (uuid != m_id)
        return;
    m_duration = len;
    emit lengthChanged(len);
}

void MpvPlayer::onDurationChanged(const QString& uuid, qint64 duration)
{
    if (uuid != m_id)
        return;
    m_duration = duration;
    emit durationChanged(duration);
}

void MpvPlayer::onStarted(const QString& uuid)
{
    if (uuid == m_id)
        emit started();
}

void MpvPlayer::onPaused(const QString& uuid)
{
    Q_UNUSED(uuid)
}

void MpvPlayer::onResumed(const QString& uuid)
{
    Q_UNUSED(uuid)
}

void MpvPlayer::onStoped(const QString& uuid)
{
    Q_UNUSED(uuid)
}

void MpvPlayer::onError(const QString& uuid, const QString& err)
{
    Q_UNUSED(uuid)
    Q_UNUSED(err)
}
