/*
 * Plays each sound through a cached effect and hands callers the player given to setCurrent or,
 * while none is set, a built-in one made on first use.
 */
#include "LmActivitySound.h"

#include "LmActivitiesGlobal.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

// One effect per sound, kept by the application object so that they go
// before the audio back end does.
class LmSoundEffectPlayer : public LmActivitySoundPlayer
{
public:
    void play(const QString& resource) override
    {
        QSoundEffect* effect = m_effects.value(resource);
        if (!effect) {
            // The effects are children of m_owner and are deleted with it. A null m_owner
            // therefore means that the cached pointers are dead too, so a new owner is made and
            // the map starts empty.
            if (!m_owner) {
                m_owner = new QObject(QCoreApplication::instance());
                m_effects.clear();
            }
            effect = new QSoundEffect(m_owner);
            effect->setSource(QUrl(QStringLiteral("qrc") + resource));
            m_effects.insert(resource, effect);
        }
        effect->setLoopCount(1);
        effect->play();
    }

private:
    QPointer<QObject> m_owner;
    QHash<QString, QPointer<QSoundEffect>> m_effects;
};

LmActivitySoundPlayer*& chosen()
{
    static LmActivitySoundPlayer* player = nullptr;
    return player;
}

} // namespace

LmActivitySoundPlayer* LmActivitySoundPlayer::current()
{
    if (LmActivitySoundPlayer* player = chosen())
        return player;
    static LmSoundEffectPlayer effects;
    return &effects;
}

void LmActivitySoundPlayer::setCurrent(LmActivitySoundPlayer* player)
{
    chosen() = player;
}
