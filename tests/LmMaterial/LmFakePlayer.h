/*
 * Stands in for the player behind the audio and video widgets: commands become strings in a list,
 * and nothing is played. A test drives the other direction with setState, report and
 * answerCapture, which emit the player's signals and then run the event loop, so queued receivers
 * have acted by the time they return. LmFakePlayers installs the factory that hands out these
 * players, so it has to exist before the widget that is to get one.
 */
#ifndef LMFAKEPLAYER_H
#define LMFAKEPLAYER_H

// A player that records what the widgets ask of it and answers only when a
// test makes it: state changes, times, lengths and capture answers.

#include "LmMediaPlayerBase.h"
#include "lmplayer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>

class LmFakePlayer : public LmPlayer
{
    Q_OBJECT
public:
    void play(const QString& file) override { record(QStringLiteral("play ") + file); }
    void stop() override { record(QStringLiteral("stop")); }
    void pause() override { record(QStringLiteral("pause")); }
    void resume() override { record(QStringLiteral("resume")); }
    // Written with six significant digits: 1500 gives "seek 1500", 1234567 gives "seek
    // 1.23457e+06".
    void seek(double ms) override { record(QStringLiteral("seek %1").arg(ms)); }
    void capture(const QString& file, const QSize& size) override
    {
        record(QStringLiteral("capture %1 %2x%3").arg(file).arg(size.width()).arg(size.height()));
    }
    int state() override { return m_state; }
    void reserved1(qint32) override {}
    int reserved2() override { return 0; }
    void setVolume(int volume) override { record(QStringLiteral("volume %1").arg(volume)); }
    int volume() override { return 0; }
    qint64 duration() override { return m_duration; }
    qint64 position() override { return m_position; }
    bool isPlaying() override { return m_state == 3; }
    QImage currentFrame() override { return m_frame; }
    void resize(int width, int height) override { record(QStringLiteral("resize %1x%2").arg(width).arg(height)); }
    void release() override {}
    void captureByFFmpeg(const QString& file, const QSize& size) override
    {
        record(QStringLiteral("captureByFFmpeg %1 %2x%3").arg(file).arg(size.width()).arg(size.height()));
    }

    // The player's answers, delivered as the real one does (queued).
    void setState(int state)
    {
        // Stored before the signal goes out, so a receiver that asks state() gets the new value.
        m_state = state;
        emit stateChanged(state);
        QCoreApplication::processEvents();
    }
    void report(qint64 position)
    {
        m_position = position;
        emit timeChanged(int(position));
        QCoreApplication::processEvents();
    }
    void answerCapture(const QString& frame, const QSize& size, qint64 interval)
    {
        emit captureFrame(QString(), frame, size, interval);
        QCoreApplication::processEvents();
    }
    // Matches by prefix: "capture" counts both kinds of capture, "capture " with the space leaves
    // out captureByFFmpeg.
    int count(const QString& prefix) const
    {
        int n = 0;
        for (const QString& c : calls)
            n += c.startsWith(prefix);
        return n;
    }

    QStringList calls;
    int m_state = 0;
    qint64 m_duration = 0;
    qint64 m_position = 0;
    QImage m_frame;

private:
    void record(const QString& call) { calls << call; }
};

// Makes the player widgets built while it lives take fake players; the
// last one made is at hand.
class LmFakePlayers
{
public:
    LmFakePlayers()
    {
        LmMediaPlayers::setPlayerFactory([this] {
            auto* p = new LmFakePlayer;
            last = p;
            return p;
        });
    }
    // The factory holds this object's address, so it must not stay installed after it.
    ~LmFakePlayers() { LmMediaPlayers::setPlayerFactory(nullptr); }
    QPointer<LmFakePlayer> last;
};

#endif // LMFAKEPLAYER_H
