/*
 * Takes one still picture of a media file by running outside programs, and answers with its path,
 * frame size and duration. One route hands the job to a single program and reads back its JSON
 * result; the other asks ffprobe for the stream data, lets ffmpeg write the picture and remembers
 * the outcome in a process-wide table. Both wait in the same bounded loop, which polls the cancel
 * flag and kills a process that overstays. The answer callback runs on the capturing thread,
 * before the capture function returns.
 */
#include "lmframecapture.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QWaitCondition>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

#include <dlfcn.h>

const QSize LmFrameCapture::kFallbackSize(1136, 640);

namespace {

// Guards g_program and g_timeLimit, which the setters may change while capture threads read them.
QMutex g_settingsLock;
QString g_program;
int g_timeLimit = LmFrameCapture::kDefaultTimeLimitMs;

// How a bounded wait ended. Finished covers both a process that exited by itself, whatever its
// exit code, and one stopped because the early check was satisfied.
enum class WaitResult { Finished, FailedToStart, Crashed, TimedOut, Cancelled };

// The covers taken by ffmpeg, one per file as it is now (path, size, time)
// and per pair of tools: a lesson that shows one video three hundred times
// runs the tools once, and a request for a cover being taken waits for it.
struct Cover
{
    // False while the capture that inserted the entry is still running; the other fields mean
    // something only once it is true.
    bool done = false;
    QString picture;
    QSize size;
    qint64 durationMs = 0;
};
struct CoverCache
{
    // Guards covers. It is not held while the tools run, so captures of different files do not
    // block each other.
    QMutex lock;
    // Woken when a capture ends, well or badly, so that waiting requests look at the table again.
    QWaitCondition changed;
    QHash<QString, Cover> covers;
};
constexpr int kMaxCovers = 4096;

// The local static is built on first use, and C++ makes that safe when several capture threads
// arrive together.
CoverCache& coverCache()
{
    static CoverCache cache;
    return cache;
}

QString executableName(const QString& base)
{
#ifdef Q_OS_WIN
    return base + QStringLiteral(".exe");
#else
    return base;
#endif
}

QString libraryDir()
{
    Dl_info info;
    // Asks the loader which binary holds this very function; that is the library itself, even when
    // the application lives in another folder.
    if (dladdr(reinterpret_cast<void*>(&libraryDir), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QString();
}

void killAndReap(QProcess& p)
{
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        // Waiting after the kill lets QProcess collect the child before it is destroyed; 3 seconds
        // bound that wait too.
        p.waitForFinished(3000);
    }
}

// Waits for a started process in steps of 100 ms. `early` is asked after
// every step while the process runs; when it answers true the process is
// killed and the wait counts as finished.
WaitResult waitBounded(QProcess& p, int limitMs, const std::atomic_bool& cancel,
                       const std::function<bool()>& early = {})
{
    // The start has its own allowance, the time limit held between 1 and 10 seconds: a limit of
    // 30000 gives 10000, a limit of 500 gives 1000. The clock for the run itself starts only
    // afterwards.
    if (!p.waitForStarted(qMax(1000, qMin(limitMs, 10000)))) {
        killAndReap(p);
        return WaitResult::FailedToStart;
    }
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // waitForFinished also returns false when the process has already ended, so the state is
        // checked as well; otherwise the loop would run on until the time limit.
        if (p.waitForFinished(100) || p.state() == QProcess::NotRunning)
            return p.exitStatus() == QProcess::CrashExit ? WaitResult::Crashed : WaitResult::Finished;
        // Looked at once per step, so a cancelled capture notices within about 100 ms.
        if (cancel.load()) {
            killAndReap(p);
            return WaitResult::Cancelled;
        }
        if (early && early()) {
            killAndReap(p);
            return WaitResult::Finished;
        }
        if (clock.elapsed() >= limitMs) {
            killAndReap(p);
            return WaitResult::TimedOut;
        }
    }
}

void removeIfExists(const QString& path)
{
    if (QFile::exists(path))
        QFile::remove(path);
}

bool isReadablePicture(const QString& path)
{
    // Judges by what the reader finds at the start of the file, without decoding the whole image.
    // A missing or empty file fails here.
    QImageReader reader(path);
    const QSize s = reader.size();
    return reader.canRead() && s.width() > 0 && s.height() > 0;
}

// ffmpeg and ffprobe read their input through the "file" protocol only, so a
// media path never selects another protocol or demuxer option.
QString ffmpegInput(const QString& file)
{
    // The path is made absolute after the prefix, so clip.mp4 in /media becomes
    // file:/media/clip.mp4.
    return QStringLiteral("file:") + QFileInfo(file).absoluteFilePath();
}

int normalisedRotation(int r)
{
    // The remainder keeps the sign in C++, so negative angles need the extra turn: -90 stays -90
    // and becomes 270, while 450 becomes 90.
    r %= 360;
    if (r < 0)
        r += 360;
    return r;
}

} // namespace

QSize LmFrameCapture::ProbeInfo::frameSize() const
{
    // Gives the size as shown, not as stored: 1920 x 1080 with a rotation of 90 or -90 answers
    // 1080 x 1920, while 180 leaves it as it is.
    const int r = normalisedRotation(rotation);
    if (r == 90 || r == 270)
        return QSize(height, width);
    return QSize(width, height);
}

QString LmFrameCapture::captureProgram()
{
    {
        // The lock is held for this block only; the file checks below run without it. A path that
        // was set is returned unchecked.
        QMutexLocker lock(&g_settingsLock);
        if (!g_program.isEmpty())
            return g_program;
    }
    const QString name = executableName(QStringLiteral("LmPlayerCmd"));
    const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    if (QFileInfo(beside).isExecutable())
        return beside;
    const QString lib = libraryDir();
    if (!lib.isEmpty()) {
        const QString besideLib = lib + QLatin1Char('/') + name;
        if (QFileInfo(besideLib).isExecutable())
            return besideLib;
    }
    // Nothing executable was found: the first candidate is returned anyway, so the start fails and
    // the request takes the ordinary fallback path with a program name in the log.
    return beside;
}

void LmFrameCapture::setCaptureProgram(const QString& path)
{
    QMutexLocker lock(&g_settingsLock);
    g_program = path;
}

int LmFrameCapture::timeLimit()
{
    QMutexLocker lock(&g_settingsLock);
    return g_timeLimit;
}

void LmFrameCapture::setTimeLimit(int ms)
{
    QMutexLocker lock(&g_settingsLock);
    // Zero or a negative value brings the default back, so a wait never gets a limit that is
    // already over.
    g_timeLimit = ms > 0 ? ms : kDefaultTimeLimitMs;
}

QString LmFrameCapture::findTool(const QString& name)
{
    const QString exe = executableName(name);
    // With a list of folders findExecutable looks only there, so a tool shipped beside the
    // application wins over one on PATH.
    QString found = QStandardPaths::findExecutable(exe, {QCoreApplication::applicationDirPath()});
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(exe);
    return found;
}

QString LmFrameCapture::programCaptureFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation) + QStringLiteral("/lmboard");
}

QString LmFrameCapture::ffmpegCaptureFolder()
{
    // The host registers "lmTempPath:"; a process without it (tests, tools)
    // uses the same temporary folder as the capture program.
    const QStringList paths = QDir::searchPaths(QStringLiteral("lmTempPath"));
    // The first search path that exists wins. If none exists the first one listed is used, and the
    // capture creates it.
    for (const QString& p : paths) {
        if (QDir(p).exists())
            return QDir(p).absolutePath();
    }
    if (!paths.isEmpty())
        return QDir(paths.first()).absolutePath();
    return programCaptureFolder();
}

void LmFrameCapture::captureByProgram(const QString& file, const QSize& size, const Answer& answer,
                                      const std::atomic_bool& cancel)
{
    const QString program = captureProgram();
    const QString folder = programCaptureFolder();
    // A fresh name per request keeps captures running side by side from writing to each other's
    // files.
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString picture = folder + QLatin1Char('/') + uuid + QStringLiteral(".png");
    const QString result = folder + QLatin1Char('/') + uuid + QStringLiteral(".json");
    QDir().mkpath(folder);

    const QString media = file.isEmpty() ? file : QFileInfo(file).absoluteFilePath();
    // Paths travel as Base64 of their UTF-8 bytes, so spaces, quotes and non-Latin letters reach
    // the program as plain ASCII whatever the locale.
    const QStringList args = {
        QString::fromLatin1(media.toUtf8().toBase64()),
        QString::fromLatin1(picture.toUtf8().toBase64()),
        QString::fromLatin1(result.toUtf8().toBase64()),
        QString::number(size.width()),
        QString::number(size.height()),
    };
    qDebug() << "capture:" << program << args;

    QProcess process;
    // The program's error output goes to this process's own; its standard output is dropped, since
    // the answer comes through the result file.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, args);

    // Negative codes are set here for runs that gave no usable exit code; they only pick the
    // failure path and appear in the log. The caller sees the same fallback answer for each.
    int exitCode = 0;
    switch (waitBounded(process, timeLimit(), cancel)) {
    case WaitResult::Finished:
        exitCode = process.exitCode();
        break;
    case WaitResult::FailedToStart:
        exitCode = -2;
        break;
    case WaitResult::Crashed:
        exitCode = -1;
        break;
    case WaitResult::TimedOut:
        qWarning() << "capture timed out after" << timeLimit() << "ms:" << file;
        exitCode = -3;
        break;
    case WaitResult::Cancelled:
        exitCode = -4;
        break;
    }

    if (exitCode == 0) {
        QFile f(result);
        QJsonParseError perr{};
        QJsonDocument doc;
        if (f.open(QIODevice::ReadOnly))
            doc = QJsonDocument::fromJson(f.read(64 * 1024), &perr);
        f.close();
        // The result file has served its purpose once read, so it goes before the answer; the
        // picture stays for the receiver.
        removeIfExists(result);
        if (doc.isObject()) {
            const QJsonObject o = doc.object();
            const int w = o.value(QStringLiteral("w")).toInt(0);
            const int h = o.value(QStringLiteral("h")).toInt(0);
            const qint64 duration = qint64(o.value(QStringLiteral("duration")).toDouble(0));
            qDebug() << "capture:" << file << picture << w << h << duration;
            answer(file, picture, QSize(w, h), duration);
            return;
        }
        qWarning() << "capture: unreadable result file" << result << perr.errorString();
        exitCode = -5;
    }

    // A failed run leaves no picture behind, so a missing picture reliably
    // marks the fallback answer.
    removeIfExists(picture);
    removeIfExists(result);
    qWarning() << "capture failed:" << exitCode << file << size;
    answer(file, picture, kFallbackSize, 0);
}

LmFrameCapture::ProbeInfo LmFrameCapture::parseProbe(const QByteArray& json)
{
    ProbeInfo info;
    // Empty or broken JSON gives an empty document, so the loop has nothing to visit and the zero
    // defaults are returned.
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    const QJsonArray streams = doc.object().value(QStringLiteral("streams")).toArray();
    for (const QJsonValue& v : streams) {
        const QJsonObject s = v.toObject();
        if (s.value(QStringLiteral("codec_type")).toString() != QLatin1String("video"))
            continue;
        // The loop does not stop at a match: with several video streams the values of the last one
        // stay.
        info.width = s.value(QStringLiteral("width")).toInt();
        info.height = s.value(QStringLiteral("height")).toInt();
        info.codedWidth = s.value(QStringLiteral("coded_width")).toInt();
        info.codedHeight = s.value(QStringLiteral("coded_height")).toInt();
        // ffprobe writes bit rate and duration as JSON strings, hence the detour through toString;
        // a missing or unreadable value becomes 0.
        info.bitRate = s.value(QStringLiteral("bit_rate")).toString().toLongLong();
        info.duration = s.value(QStringLiteral("duration")).toString().toDouble();
        const QJsonObject tags = s.value(QStringLiteral("tags")).toObject();
        if (tags.contains(QStringLiteral("rotate"))) {
            info.rotation = tags.value(QStringLiteral("rotate")).toString().toInt();
        } else {
            // Newer ffprobe reports the rotation as a display matrix in the
            // side data, counter-clockwise.
            info.rotation = 0;
            const QJsonArray side = s.value(QStringLiteral("side_data_list")).toArray();
            for (const QJsonValue& sd : side) {
                const QJsonObject o = sd.toObject();
                if (o.contains(QStringLiteral("rotation")))
                    info.rotation = normalisedRotation(-o.value(QStringLiteral("rotation")).toInt());
            }
        }
    }
    return info;
}

void LmFrameCapture::captureByFFmpeg(const QString& file, const QSize& size, const Answer& answer,
                                     const std::atomic_bool& cancel)
{
    const QString ffprobe = findTool(QStringLiteral("ffprobe"));
    const QString ffmpeg = findTool(QStringLiteral("ffmpeg"));
    const QFileInfo media(file);
    // Size and modification time are part of the key, so a file changed in place gets a new cover.
    // Anything that is not a regular file gets an empty key and goes past the table: it is
    // captured on each request.
    const QString key = media.isFile()
        ? QStringList{media.canonicalFilePath(), QString::number(media.size()),
                      QString::number(media.lastModified().toMSecsSinceEpoch()), ffprobe, ffmpeg}
              .join(QLatin1Char('\n'))
        : QString();
    CoverCache& cache = coverCache();
    // True when this request inserted the pending entry. It must then settle that entry through
    // remember() on every way out, or later requests for the file would wait on it.
    bool owner = false;
    if (!key.isEmpty()) {
        QMutexLocker lock(&cache.lock);
        while (!cancel.load()) {
            // Looked up afresh in each round, because other threads may change the table while the
            // wait has released the lock.
            auto it = cache.covers.find(key);
            if (it == cache.covers.end()) {
                // A full table is emptied as a whole rather than entry by entry; covers dropped
                // this way are simply taken again when asked for.
                if (cache.covers.size() >= kMaxCovers)
                    cache.covers.clear();
                cache.covers.insert(key, Cover());
                owner = true;
                break;
            }
            if (it->done) {
                if (QFile::exists(it->picture)) {
                    // Copied before unlocking, since the entry may be changed or removed by
                    // another thread afterwards. The callback then runs without the lock.
                    const Cover cover = *it;
                    lock.unlock();
                    answer(file, cover.picture, cover.size, cover.durationMs);
                    return;
                }
                cache.covers.erase(it); // the picture went: take it again
                // The next round finds no entry and makes this request the owner.
                continue;
            }
            // Gives up the lock while waiting. The 100 ms limit is there for the cancel flag,
            // which wakes nobody when it is set.
            cache.changed.wait(&cache.lock, 100);
        }
        if (!owner) {
            // Cancelled while another capture of the file was running: no
            // cover, and nothing started for it.
            lock.unlock();
            answer(file, QString(), kFallbackSize, 0);
            return;
        }
    }
    const QString folder = ffmpegCaptureFolder();
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString picture = folder + QLatin1Char('/') + uuid + QStringLiteral(".png");
    QDir().mkpath(folder);
    const int limit = timeLimit();
    // Settles the pending entry and wakes the waiters. Success stores the cover for them to share;
    // failure removes the entry, so one of the waiters becomes owner and tries again instead of
    // inheriting the failure.
    auto remember = [&](bool ok, const QSize& frameSize, qint64 ms) {
        if (!owner)
            return;
        QMutexLocker lock(&cache.lock);
        if (ok)
            cache.covers.insert(key, Cover{true, picture, frameSize, ms});
        else
            cache.covers.remove(key);
        cache.changed.wakeAll();
    };

    QByteArray probeOut;
    {
        QProcess probe;
        probe.setProcessChannelMode(QProcess::SeparateChannels);
        probe.setStandardErrorFile(QProcess::nullDevice());
        probe.setStandardInputFile(QProcess::nullDevice());
        // A missing, failing or slow ffprobe does not end the capture: probeOut stays empty, the
        // stream data stays zero and ffmpeg still runs.
        if (ffprobe.isEmpty()) {
            qWarning() << "ffprobe not found";
        } else {
            probe.start(ffprobe, {QStringLiteral("-v"), QStringLiteral("quiet"),
                                  QStringLiteral("-print_format"), QStringLiteral("json"),
                                  QStringLiteral("-show_format"), QStringLiteral("-show_streams"),
                                  ffmpegInput(file)});
            const WaitResult r = waitBounded(probe, limit, cancel);
            if (r == WaitResult::TimedOut)
                qWarning() << "ffprobe timed out after" << limit << "ms:" << file;
            if (r == WaitResult::Finished)
                probeOut = probe.readAllStandardOutput();
        }
    }
    const ProbeInfo info = parseProbe(probeOut);
    qDebug() << "ffprobe:" << info.width << info.height << info.codedWidth << info.codedHeight
             << info.bitRate << info.duration << info.rotation;
    const QSize frameSize = info.frameSize();

    bool pictureOk = false;
    // A cancel during the probe skips ffmpeg and falls through to the failure path below, which
    // settles the entry and answers.
    if (!cancel.load()) {
        if (ffmpeg.isEmpty()) {
            qWarning() << "ffmpeg not found";
        } else {
            QProcess proc;
            proc.setProcessChannelMode(QProcess::SeparateChannels);
            proc.setStandardOutputFile(QProcess::nullDevice());
            proc.setStandardErrorFile(QProcess::nullDevice());
            proc.setStandardInputFile(QProcess::nullDevice());
            // Placed after the input, -ss drops decoded frames up to second 1, and -frames:v 1
            // ends the run after the next one.
            proc.start(ffmpeg, {QStringLiteral("-i"), ffmpegInput(file), QStringLiteral("-ss"),
                                QStringLiteral("1"), QStringLiteral("-frames:v"), QStringLiteral("1"),
                                picture});
            // ffmpeg ends by itself after one frame; give it a moment to
            // finish writing once the picture appears, then stop it.
            QElapsedTimer seen;
            auto pictureDone = [&]() {
                if (!QFile::exists(picture))
                    return false;
                // The timer starts when the picture is first seen. Later steps compare against
                // that moment, so ffmpeg is stopped a little over 2 seconds after the file
                // appeared.
                if (!seen.isValid())
                    seen.start();
                return seen.elapsed() > 2000;
            };
            const WaitResult r = waitBounded(proc, limit, cancel, pictureDone);
            if (r == WaitResult::TimedOut)
                qWarning() << "ffmpeg timed out after" << limit << "ms:" << file;
            // The picture decides, not the exit code: even after a crash a file that reads as an
            // image is accepted. A timeout or a cancel is refused whatever was written.
            pictureOk = (r == WaitResult::Finished || r == WaitResult::Crashed) && QFile::exists(picture)
                        && isReadablePicture(picture);
        }
    }

    if (pictureOk) {
        // From seconds to whole milliseconds, cut off rather than rounded: 2.5 becomes 2500.
        const qint64 ms = qint64(info.duration * 1000.0);
        qDebug() << "captureByFFmpeg:" << file << picture << frameSize << ms;
        // Stored before the callback runs, so waiting requests need not wait for the receiver.
        remember(true, frameSize, ms);
        answer(file, picture, frameSize, ms);
        return;
    }
    remember(false, QSize(), 0);
    removeIfExists(picture);
    qWarning() << "capture failed:" << file << size;
    // The path is passed on although the file was removed; its absence tells the receiver that
    // this is the fallback.
    answer(file, picture, kFallbackSize, 0);
}
