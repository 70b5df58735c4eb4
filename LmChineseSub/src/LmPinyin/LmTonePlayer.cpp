/*
 * Plays recorded readings through an exchangeable backend. LmTonePlayer turns file paths into
 * local URLs and hands them on, and the backend's end signal comes back as sigEndOfMedia(). The
 * static functions build the path of a recording and check readings; they do not test whether the
 * file exists.
 */
#include "LmTonePlayer.h"

#include <QRegularExpression>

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
            // Other states, such as loading or buffering, are not passed on.
            if (status == QMediaPlayer::EndOfMedia)
                emit endOfMedia();
        });
    }

    void playList(const QList<QUrl>& media) override
    {
        // The list is emptied first, so that files of an earlier word are not played again.
        if (!m_playlist.isEmpty())
            m_playlist.clear();
        for (const QUrl& url : media)
            m_playlist.addMedia(QMediaContent(url));
        m_playlist.setCurrentIndex(0);
        // Needed on each call, since playFile() gives the player a single medium in place of the
        // playlist.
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
    // The player becomes the parent of a backend passed in as well, so the caller must not delete
    // it.
    d->backend->setParent(this);
    connect(d->backend, &LmToneBackend::endOfMedia, this, &LmTonePlayer::sigEndOfMedia);
}

// Defined here because unique_ptr needs the complete private class to delete it.
LmTonePlayer::~LmTonePlayer() = default;

namespace {
LmTonePlayer* g_player = nullptr;
} // namespace

LmTonePlayer* LmTonePlayer::instance()
{
    // The application object becomes the parent, so it should exist before the first call.
    if (!g_player)
        g_player = new LmTonePlayer(QCoreApplication::instance());
    return g_player;
}

LmTonePlayer* LmTonePlayer::replaceInstance(LmTonePlayer* player)
{
    // Only the pointer is exchanged; both players keep their parents.
    LmTonePlayer* old = g_player;
    g_player = player;
    return old;
}

namespace {
QString g_toneFolder;
} // namespace

QString LmTonePlayer::toneFolder()
{
    return g_toneFolder.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/data/pinyintone")
                                  : g_toneFolder;
}

void LmTonePlayer::setToneFolder(const QString& folder)
{
    g_toneFolder = folder;
}

// Joins the parts unchecked: "ma3" gives "<folder>/ma3.mp3". Use readingFile() for text that may
// not be pinyin.
QString LmTonePlayer::toneFile(const QString& reading)
{
    return toneFolder() + QLatin1Char('/') + reading + QStringLiteral(".mp3");
}

bool LmTonePlayer::isPinyinReading(const QString& reading)
{
    // "ma3" and "hǎo" match; an empty text, "3", "ma6" and "ma33" do not. "\z" accepts only the
    // very end, whereas "$" would also allow a line break after the reading.
    static const QRegularExpression pinyin(QStringLiteral(
        "^[A-Za-z\\x{00FC}\\x{00DC}\\x{0101}\\x{00E1}\\x{01CE}\\x{00E0}\\x{0113}\\x{00E9}\\x{011B}\\x{00E8}"
        "\\x{012B}\\x{00ED}\\x{01D0}\\x{00EC}\\x{014D}\\x{00F3}\\x{01D2}\\x{00F2}\\x{016B}\\x{00FA}"
        "\\x{01D4}\\x{00F9}\\x{01D6}\\x{01D8}\\x{01DA}\\x{01DC}]+[1-5]?\\z"));
    return pinyin.match(reading).hasMatch();
}

QString LmTonePlayer::readingFile(const QString& reading)
{
    // Callers have to check for the empty result before playing it.
    return isPinyinReading(reading) ? toneFile(reading) : QString();
}

void LmTonePlayer::playList(const QStringList& files)
{
    QList<QUrl> media;
    // The order of the files is the order of playing.
    for (const QString& f : files)
        media << QUrl::fromLocalFile(f);
    d->backend->playList(media);
}

void LmTonePlayer::playFile(const QString& file)
{
    d->backend->playFile(QUrl::fromLocalFile(file));
}
