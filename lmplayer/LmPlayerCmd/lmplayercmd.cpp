#include "lmplayercmd.h"

#include "lmplayer.h"
#include "private/lmmpvplayer.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

LmPlayerCmd::LmPlayerCmd(QObject* parent)
    : QObject(parent)
{
    // The capture must stay silent: no sound device, volume 0.
    LmMpvPlayer::instance()->setExtraOption(QStringLiteral("ao"), QStringLiteral("null"));
    // One frame is wanted: decoding on several threads only delays it (each
    // thread takes a frame of its own before the first one comes out).
    LmMpvPlayer::instance()->setExtraOption(QStringLiteral("vd-lavc-threads"), QStringLiteral("1"));
    // Started paused: the first frame is shown and kept, never one that
    // playback reached meanwhile.
    LmMpvPlayer::instance()->setExtraOption(QStringLiteral("pause"), QStringLiteral("yes"));
    // No on-screen statistics, console or profile scripts: a capture shows
    // nothing, and each of them starts a script interpreter of its own.
    for (const char* script : {"load-stats-overlay", "load-osd-console", "load-auto-profiles"})
        LmMpvPlayer::instance()->setExtraOption(QString::fromLatin1(script), QStringLiteral("no"));
    restrictToLocalFile();
    m_player = PlayerCreator::create(1);
    m_player->setIsHard(false);
    m_player->setVolume(0);
    connect(m_player, &LmPlayer::frameSize, this, &LmPlayerCmd::onFrameSize, Qt::QueuedConnection);
    connect(m_player, &LmPlayer::frameChanged, this, &LmPlayerCmd::onFrameChanged, Qt::QueuedConnection);
    connect(m_player, &LmPlayer::lengthChanged, this, [this](qint64 len) {
        m_duration = len;
        checkComplete();
    });
    connect(m_player, &LmPlayer::stateChanged, this, &LmPlayerCmd::onStateChanged);
    m_timeLimit.setSingleShot(true);
    connect(&m_timeLimit, &QTimer::timeout, this, [this] {
        qWarning() << "capture time limit reached:" << m_media;
        // libmpv may be stuck in I/O on this file: leave without tearing it down.
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(ExitTimeLimit);
    });
}

LmPlayerCmd::~LmPlayerCmd()
{
    delete m_player;
}

void LmPlayerCmd::restrictToLocalFile()
{
    // A capture reads the one local file it was given and nothing that file
    // names: a "video" that is really a playlist, an edit list or a
    // streaming index must not make the player fetch anything.
    //  - only libavformat's demuxers: the player's own playlist, edit-list,
    //    cue-sheet and archive readers are never tried;
    //  - libavformat opens nothing but local files, neither for the media
    //    nor for what a demuxer (a streaming index, a concatenation) names;
    //  - no references to other files, no web-video helper, no scripts.
    LmMpvPlayer* engine = LmMpvPlayer::instance();
    engine->setExtraOption(QStringLiteral("demuxer"), QStringLiteral("lavf"));
    engine->setExtraOption(QStringLiteral("demuxer-lavf-o"), QStringLiteral("protocol_whitelist=file"));
    engine->setExtraOption(QStringLiteral("stream-lavf-o"), QStringLiteral("protocol_whitelist=file"));
    engine->setExtraOption(QStringLiteral("load-unsafe-playlists"), QStringLiteral("no"));
    engine->setExtraOption(QStringLiteral("access-references"), QStringLiteral("no"));
    engine->setExtraOption(QStringLiteral("ytdl"), QStringLiteral("no"));
    engine->setExtraOption(QStringLiteral("load-scripts"), QStringLiteral("no"));
}

bool LmPlayerCmd::isSameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    if (QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath()))
        return true;
    // Another spelling of one existing file (a link, a hard link).
    if (!fa.exists() || !fb.exists())
        return false;
    struct stat sa, sb;
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
        && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

LmPlayerCmd::MediaKind LmPlayerCmd::mediaKind(const QString& path)
{
    static const QStringList video = {"avi", "mpg", "mpeg", "wmv", "rmvb", "flv", "mov", "mp4", "3gp", "mkv", "rm"};
    static const QStringList audio = {"mp3", "wav", "wma", "ogg", "aac"};
    const QString suffix = QFileInfo(path).suffix();
    if (video.contains(suffix, Qt::CaseInsensitive))
        return Video;
    if (audio.contains(suffix, Qt::CaseInsensitive))
        return Audio;
    return Other;
}

void LmPlayerCmd::start(const QString& media, const QString& picture, const QString& result, const QSize& size,
                        int timeLimitMs)
{
    qDebug() << media << picture << result;
    m_media = media;
    m_picture = picture;
    m_result = result;
    m_requested = size;
    m_kind = mediaKind(media);
    qDebug() << "requested size" << size;
    if (isSameFile(media, picture) || isSameFile(media, result)) {
        // Writing there would overwrite the very file being captured.
        qWarning() << "the picture or result path is the media file itself:" << media;
        QMetaObject::invokeMethod(this, [this] { finish(ExitUsage); }, Qt::QueuedConnection);
        return;
    }
    if (m_kind == Other) {
        qWarning() << "neither audio nor video:" << media;
        QMetaObject::invokeMethod(this, [this] { finish(ExitNotMedia); }, Qt::QueuedConnection);
        return;
    }
    if (size != QSize(0, 0))
        m_player->resize(size.width(), size.height());
    m_timeLimit.start(timeLimitMs);
    m_player->play(media);
    qDebug() << "paly " << media;
}

void LmPlayerCmd::onFrameSize(int width, int height)
{
    qDebug() << "---------------" << width << height;
    m_frameSize = QSize(width, height);
    if (m_requested == QSize(0, 0))
        m_player->resize(width, height);
    checkComplete();
}

void LmPlayerCmd::onFrameChanged()
{
    if (m_finished || m_frameSaved)
        return;
    qDebug() << "frame";
    const QImage frame = m_player->currentFrame();
    if (frame.isNull())
        return; // the file ended in the meantime; no frame to keep
    m_player->stop();
    // A middle compression level: the picture is a local working file, and
    // the strongest levels cost several times the time for a few per cent.
    QImageWriter writer(m_picture, "png");
    writer.setQuality(kPngQuality);
    if (!writer.write(frame)) {
        qWarning() << "could not save the frame to" << m_picture;
        finish(ExitUsage);
        return;
    }
    m_frameSaved = true;
    checkComplete();
}

void LmPlayerCmd::onStateChanged(int state)
{
    if (m_finished || (state != 5 && state != 6))
        return;
    // Queued frame and size signals may still be on their way; give them a
    // moment before calling the run a failure.
    QTimer::singleShot(500, this, [this] {
        if (!m_finished) {
            qWarning() << "playback ended before a result:" << m_media;
            finish(ExitPlaybackEnded);
        }
    });
}

void LmPlayerCmd::checkComplete()
{
    if (m_finished)
        return;
    bool complete = false;
    if (m_kind == Video)
        complete = m_duration != -1 && m_frameSize.isValid() && !m_frameSize.isEmpty() && m_frameSaved;
    else if (m_kind == Audio)
        complete = m_duration != -1;
    if (!complete)
        return;

    const QSize size = m_kind == Video ? m_frameSize : QSize(-1, -1);
    QJsonObject o;
    o.insert(QStringLiteral("w"), size.width());
    o.insert(QStringLiteral("h"), size.height());
    o.insert(QStringLiteral("duration"), double(m_duration));
    QSaveFile out(m_result);
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(o).toJson(QJsonDocument::Compact)) < 0
        || !out.commit()) {
        qWarning() << "could not write the result file" << m_result;
        finish(ExitResultWrite);
        return;
    }
    m_player->release();
    qDebug() << "finished get captrue";
    finish(ExitOk);
}

void LmPlayerCmd::finish(int code)
{
    if (m_finished)
        return;
    m_finished = true;
    m_timeLimit.stop();
    QCoreApplication::exit(code);
}
