#ifndef LMTIMERCHIME_H
#define LMTIMERCHIME_H

#include <QString>

#include <memory>

class QSoundEffect;

// Plays the countdown's end sound. The countdown never waits for it and
// never learns whether it was heard: a machine without a sound device ends
// the countdown all the same.
class LmTimerChime
{
public:
    virtual ~LmTimerChime() = default;
    // file: a resource path (":/...") or a local file.
    virtual void play(const QString& file) = 0;
};

// The system's sound effect player (Qt Multimedia), made on the first play.
class LmTimerSoundChime : public LmTimerChime
{
public:
    LmTimerSoundChime();
    ~LmTimerSoundChime() override;
    void play(const QString& file) override;

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

#endif // LMTIMERCHIME_H
