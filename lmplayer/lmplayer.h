#ifndef LMPLAYER_H
#define LMPLAYER_H

#include "lmplayer_global.h"
#include "player.h"

#include <QObject>

class LmPlayerPrivate;

// Signalling side of a player: callers drive it through the Player
// operations and listen to these signals. Create one with PlayerCreator.
class LMPLAYERLIB_EXPORT LmPlayer : public QObject, public Player
{
    Q_OBJECT
public:
    explicit LmPlayer(QObject* parent = nullptr);
    ~LmPlayer() override;

    // Hardware decoding for the next libmpv instance this player starts
    // ("auto-safe" when on, "no" when off). On unless told otherwise.
    void setIsHard(bool hard);
    bool isHard() const;

    // The media file given to the last play().
    QString mediaFile() const;

signals:
    void frameSize(int width, int height);
    void frameChanged();
    void captureFrame(const QString& file, const QString& frame, const QSize& size, qint64 interval);
    void stateChanged(int state);
    void positionChanged(float pos);
    void timeChanged(int time);
    void lengthChanged(qint64 len);
    void durationChanged(qint64 duration);
    void started();
    void paused();
    void resumed();
    void stoped();
    void ended();
    void error(const QString& err);

protected:
    void setMediaFile(const QString& file);

private:
    Q_DISABLE_COPY(LmPlayer)
    LmPlayerPrivate* d_ptr;
};

// Factory of players: type 1 is the libmpv player; any other type gives null.
// The caller owns the player.
class LMPLAYERLIB_EXPORT PlayerCreator
{
public:
    static LmPlayer* create(int type);
};

#endif // LMPLAYER_H
