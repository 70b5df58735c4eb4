#ifndef LMACTIVITYSOUND_H
#define LMACTIVITYSOUND_H

#include <QString>

// The sounds of the activities: right and wrong for one answer, all right and
// all wrong for a whole judging. Everything plays through one player, which
// a board without audio (or a test) replaces.
namespace LmActivitySound {
constexpr char Ok[] = ":/resources/sound/1_ok.wav";
constexpr char Error[] = ":/resources/sound/2_error.wav";
constexpr char AllError[] = ":/resources/sound/3_all_error.wav";
constexpr char AllOk[] = ":/resources/sound/4_all_ok.wav";
} // namespace LmActivitySound

class LmActivitySoundPlayer
{
public:
    virtual ~LmActivitySoundPlayer() = default;
    // Plays the sound resource once.
    virtual void play(const QString& resource) = 0;

    // The player every activity uses; a default over QSoundEffect until one
    // is set. setCurrent does not take ownership; null brings the default back.
    static LmActivitySoundPlayer* current();
    static void setCurrent(LmActivitySoundPlayer* player);
};

#endif // LMACTIVITYSOUND_H
