#include "LmTonePlayer.h"

#include <QCoreApplication>
#include <QMediaPlayer>
#include <QMediaPlaylist>

namespace {

class LmMediaToneBackend : public LmToneBackend
{
public:
    explicit LmMediaToneBackend(QObject* parent) : LmToneBackend(parent)
    {
        m_playlist.setPlaybackMode(QMediaPlaylist::Sequential);
        connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia)
                emit endOfMedia();
        });
    }

    void playList(const QList<QUrl>& media) override
    {
        if (!m_playlist.isEmpty())
            m_playlist.clear();
        for (const QUrl& url : media)
            m_playlist.addMedia(QMediaContent(url));
        m_playlist.setCurrentIndex(0);
        m_player.setPlaylist(&m_playlist);
        m_player.play();
    }

    void playFile(const QUrl& media) override
    {
        m_player.setMedia(QMediaContent(media));
        m_player.play();
    }

private:
    QMediaPlayer m_player;
    QMediaPlaylist m_playlist;
};

} // namespace

class LmTonePlayerPrivate
{
public:
    LmToneBackend* backend = nullptr;
};

LmTonePlayer::LmTonePlayer(QObject* parent, LmToneBackend* backend) : QObject(parent), d(new LmTonePlayerPrivate)
{
    d->backend = backend ? backend : new LmMediaToneBackend(this);
    d->backend->setParent(this);
    connect(d->backend, &LmToneBackend::endOfMedia, this, &LmTonePlayer::sigEndOfMedia);
}

LmTonePlayer::~LmTonePlayer() = default;

LmTonePlayer* LmTonePlayer::instance()
{
    static LmTonePlayer* player = new LmTonePlayer(QCoreApplication::instance());
    return player;
}

QString LmTonePlayer::toneFile(const QString& reading)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/pinyintone/") + reading
           + QStringLiteral(".mp3");
}

void LmTonePlayer::playList(const QStringList& files)
{
    QList<QUrl> media;
    for (const QString& f : files)
        media << QUrl::fromLocalFile(f);
    d->backend->playList(media);
}

void LmTonePlayer::playFile(const QString& file)
{
    d->backend->playFile(QUrl::fromLocalFile(file));
}
