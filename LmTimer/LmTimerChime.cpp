/*
 * Plays a sound through one QSoundEffect that is made on first use and kept for later calls; a
 * failure ends up as a log warning, and the caller is not told.
 */
#include "LmTimerChime.h"

#include "LmTimerLog.h"

#include <QSoundEffect>
#include <QUrl>

LmTimerSoundChime::LmTimerSoundChime() = default;

LmTimerSoundChime::~LmTimerSoundChime() = default;

void LmTimerSoundChime::play(const QString& file)
{
    // QSoundEffect takes a URL, so a resource path ":/a.wav" becomes "qrc:/a.wav".
    const QUrl url = file.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + file) : QUrl::fromLocalFile(file);
    if (!m_effect) {
        m_effect = std::make_unique<QSoundEffect>();
        QObject::connect(m_effect.get(), &QSoundEffect::statusChanged, m_effect.get(), [effect = m_effect.get()] {
            if (effect->status() == QSoundEffect::Error)
                qCWarning(lmTimerLog) << "the end sound cannot be played:" << effect->source();
        });
    }
    // Setting the source only when it differs avoids loading the same sound again.
    if (m_effect->source() != url)
        m_effect->setSource(url);
    m_effect->play();
}
