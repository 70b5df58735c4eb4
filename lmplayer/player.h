#ifndef PLAYER_H
#define PLAYER_H

#include "lmplayer_global.h"

#include <QImage>
#include <QSize>
#include <QString>

// Playback operations offered by every media player of the board.
// The order of the virtual operations is part of the exported interface.
//
// Playback states returned by state():
//   0 nothing loaded, 1 loading, 2 loaded, 3 playing, 4 paused,
//   5 shut down, 6 ended or stopped.
class LMPLAYERLIB_EXPORT Player
{
public:
    virtual ~Player();

    virtual void play(const QString& file) = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void seek(double ms) = 0;
    virtual void capture(const QString& file, const QSize& size) = 0;
    virtual int state() = 0;
    virtual void reserved1(qint32 value) = 0;
    virtual int reserved2() = 0;
    virtual void setVolume(int volume) = 0;
    virtual int volume() = 0;
    virtual qint64 duration() = 0;
    virtual qint64 position() = 0;
    virtual bool isPlaying() = 0;
    virtual QImage currentFrame() = 0;
    virtual void resize(int width, int height) = 0;
    virtual void release() = 0;
    virtual void captureByFFmpeg(const QString& file, const QSize& size) = 0;
};

#endif // PLAYER_H
