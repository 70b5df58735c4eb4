/*
 * Works through a queue of videos on its own thread, running ffprobe and ffmpeg as child
 * processes. run takes a task, starts the probe, hashes the source meanwhile, and either copies an
 * earlier result with the same hash or passes the probe to transcode. Callers on other threads
 * reach the worker through the queue, the cancel list and the running flag; each of the two
 * containers has its own mutex. Each task that is taken ends in one sigTransResult, while tasks
 * still queued when the worker stops get none.
 */
#include "QFFmpegProcess.h"

#include "LmMaterialResource.h"
#include "private/lmframecapture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QProcess>
#include <QRegularExpression>
#include <QTime>

namespace {

// After this time ffprobe is killed, and whatever it has written is parsed.
constexpr int kProbeLimitMs = 30000;
// Pause between looks at an empty queue, and so about the longest an idle worker takes to notice a
// stop.
constexpr int kIdleMs = 10;
// Length of one wait on ffmpeg between looks at the cancel list.
constexpr int kWaitStepMs = 100;

// ffmpeg and ffprobe read and write through the "file" protocol only: a
// path never selects another protocol, a device or an option.
QString fileUrl(const QString& path)
{
    return QStringLiteral("file:") + QFileInfo(path).absoluteFilePath();
}

void removeIfThere(const QString& path)
{
    if (QFileInfo::exists(path))
        QFile::remove(path);
}

} // namespace

QFFmpegProcess::QFFmpegProcess(QObject* parent) : QThread(parent), m_hardware(hardwareEncoders()) {}

QFFmpegProcess::~QFFmpegProcess()
{
    // The flag must fall before the wait, or the loop would not end. isCancelled reads it too, so
    // a running encode is also given up. A QThread must not be destroyed while it still runs,
    // hence the wait.
    m_running.storeRelaxed(0);
    wait();
}

void QFFmpegProcess::startWorker()
{
    // Set before the thread starts, because run leaves its loop at once when it finds 0.
    m_running.storeRelaxed(1);
    start(QThread::InheritPriority);
}

void QFFmpegProcess::setHardwareEncoders(const QStringList& encoders)
{
    // transcode reads this list on the worker thread without a lock, so it must not change once
    // the worker runs.
    m_hardware = encoders;
}

void QFFmpegProcess::appendTask(const QString& id, const QString& sourceFile, const QString& targetFile)
{
    QMutexLocker lock(&m_queueMutex);
    m_queue.append({id, sourceFile, targetFile, QString()});
}

void QFFmpegProcess::cancelTask(const QString& id)
{
    QMutexLocker lock(&m_cancelMutex);
    // Only the presence of the id counts, not the value. A task still in the queue can be
    // cancelled too: run checks the list when it takes the task.
    m_cancelled.insert(id, false);
}

QString QFFmpegProcess::fileMd5(const QString& path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    // Reads the file piece by piece, so a large video is not held in memory whole.
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

QString QFFmpegProcess::targetPath(const QString& folder, const QString& id)
{
    return QStringLiteral("%1/%2.mp4").arg(folder, id);
}

// Halves both sides, or fits the width to 1280 when it is 1920 or more, and lowers the bit rate by
// the whole-number ratio of the pixel counts. 1920x1080 at 8000000 gives 1280x720; the ratio
// 2073600 / 921600 is cut to 2, so the rate is "4M". 1280x720 gives 640x360 and a quarter of the
// rate.
bool QFFmpegProcess::planFor(int width, int height, qint64 bitRate, QString* size, QString* rate)
{
    if (width <= 1 || height <= 1)
        return false;
    int w = width / 2;
    int h = height / 2;
    if (width >= 1920) {
        w = 1280;
        h = int(height * 1280.0 / width);
    }
    // H.264 takes even sides only.
    w = qMax(2, w & ~1);
    // Clearing the lowest bit makes an odd side even: 683 becomes 682. A side of 2 or 3 halves to
    // 1 and would become 0, so 2 is the least.
    h = qMax(2, h & ~1);
    const qint64 ratio = qMax<qint64>(1, (qint64(width) * height) / (qint64(w) * h));
    if (size)
        *size = QStringLiteral("%1x%2").arg(w).arg(h);
    if (rate)
        *rate = bitRate > 0 ? QStringLiteral("%1M").arg(double(bitRate / ratio) / 1000000.0) : QString();
    return true;
}

int QFFmpegProcess::progressOf(const QByteArray& errorOutput, double duration)
{
    static const QRegularExpression timeRe(QStringLiteral("time=(\\S+)"));
    const qint64 whole = qint64(duration);
    if (whole < 1)
        return -1;
    const QRegularExpressionMatch m = timeRe.match(QString::fromUtf8(errorOutput));
    if (!m.hasMatch())
        return -1;
    // Text that is no clock time, such as "N/A", gives an invalid QTime, and the chunk then counts
    // as having no progress.
    const QTime t = QTime::fromString(m.captured(1), QStringLiteral("hh:mm:ss.z"));
    if (!t.isValid())
        return -1;
    const qint64 seconds = t.hour() * 3600 + t.minute() * 60 + t.second();
    return int(qBound<qint64>(0, seconds * 100 / whole, 100));
}

QStringList QFFmpegProcess::hardwareEncoders()
{
#ifdef Q_OS_LINUX
    QStringList encoders;
    if (QFileInfo::exists(QStringLiteral("/proc/driver/nvidia/version")))
        encoders << QStringLiteral("h264_nvenc");
    const QDir drm(QStringLiteral("/sys/class/drm"));
    for (const QString& node : drm.entryList({QStringLiteral("renderD*")}, QDir::Dirs | QDir::System)) {
        QFile vendor(drm.filePath(node + QStringLiteral("/device/vendor")));
        if (vendor.open(QIODevice::ReadOnly) && vendor.readAll().trimmed() == "0x8086") {
            encoders << QStringLiteral("h264_qsv");
            // One match is enough; a second such device must not add the encoder twice.
            break;
        }
    }
    return encoders;
#else
    // No cheap look at the devices: try both.
    return {QStringLiteral("h264_nvenc"), QStringLiteral("h264_qsv")};
#endif
}

bool QFFmpegProcess::probePlan(const QString& source, QString* size, QString* rate, double* duration)
{
    QProcess probe;
    return startProbe(probe, source) && finishProbe(probe, source, size, rate, duration);
}

bool QFFmpegProcess::startProbe(QProcess& probe, const QString& source)
{
    const QString ffprobePath = LmFrameCapture::findTool(QStringLiteral("ffprobe"));
    if (ffprobePath.isEmpty()) {
        qCWarning(lmMaterialLog) << "video not optimised: ffprobe not found";
        return false;
    }
    probe.start(ffprobePath, {QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-print_format"),
                              QStringLiteral("json"), QStringLiteral("-show_format"), QStringLiteral("-show_streams"),
                              fileUrl(source)});
    return true;
}

bool QFFmpegProcess::finishProbe(QProcess& probe, const QString& source, QString* size, QString* rate,
                                 double* duration)
{
    // run does not look at startProbe's result, so a probe that was not started is caught here.
    if (probe.program().isEmpty())
        return false; // never started: no ffprobe
    if (!probe.waitForFinished(kProbeLimitMs))
        probe.kill();
    const QByteArray json = probe.readAllStandardOutput();
    const LmFrameCapture::ProbeInfo info = LmFrameCapture::parseProbe(json);
    // ffprobe writes the duration as a JSON string, hence the step through text. A missing or
    // unreadable value becomes 0, and the duration found by parseProbe is used instead.
    double seconds = QJsonDocument::fromJson(json)
                         .object()
                         .value(QStringLiteral("format"))
                         .toObject()
                         .value(QStringLiteral("duration"))
                         .toString()
                         .toDouble();
    if (seconds <= 0)
        seconds = info.duration;
    if (duration)
        *duration = seconds;
    qCDebug(lmMaterialLog) << "video to optimise:" << info.width << info.height << info.bitRate << seconds;
    if (!planFor(info.width, info.height, info.bitRate, size, rate)) {
        qCWarning(lmMaterialLog) << "no video stream with a size in" << source;
        return false;
    }
    return true;
}

QList<QStringList> QFFmpegProcess::encoderArguments(const QString& source, const QString& target,
                                                    const QString& size, const QString& rate,
                                                    const QStringList& hardware)
{
    // ffmpeg applies options to the file named after them, so size and rate must follow the input
    // to affect the target.
    QStringList scale{QStringLiteral("-i"), fileUrl(source), QStringLiteral("-s"), size};
    if (!rate.isEmpty())
        scale << QStringLiteral("-b:v") << rate;
    const QStringList tail{QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-f"), QStringLiteral("mp4"),
                           fileUrl(target)};
    const QStringList nv12{QStringLiteral("-pix_fmt"), QStringLiteral("nv12")};
    QList<QStringList> tries;
    // With h264_nvenc alone in hardware, two lists result: one with "-pix_fmt nv12 -c:v
    // h264_nvenc", then one with "-vcodec h264" and no pixel format. The software try stays last,
    // as the fallback when the others fail.
    for (const QString& encoder : hardware)
        tries << scale + nv12 + QStringList{QStringLiteral("-c:v"), encoder} + tail;
    tries << scale + QStringList{QStringLiteral("-vcodec"), QStringLiteral("h264")} + tail;
    return tries;
}

bool QFFmpegProcess::takeTask(Task* task)
{
    QMutexLocker lock(&m_queueMutex);
    if (m_queue.isEmpty())
        return false;
    *task = m_queue.takeFirst();
    return true;
}

bool QFFmpegProcess::isCancelled(const QString& id)
{
    QMutexLocker lock(&m_cancelMutex);
    // A stopping worker counts as a cancel of every task, so the destructor need not know which
    // one is running.
    return m_cancelled.contains(id) || !m_running.loadRelaxed();
}

void QFFmpegProcess::run()
{
    // Created inside run so that it belongs to the worker thread. One object serves all tasks; its
    // "id" and "duration" properties tell the handler below which task the output belongs to. The
    // handler runs while transcode waits for ffmpeg.
    QProcess ffmpeg;
    connect(&ffmpeg, &QProcess::readyReadStandardError, &ffmpeg, [this, &ffmpeg] {
        const int progress = progressOf(ffmpeg.readAllStandardError(), ffmpeg.property("duration").toDouble());
        if (progress >= 0)
            emit sigTransProgress(ffmpeg.property("id").toString(), progress);
    });
    while (m_running.loadRelaxed()) {
        Task task;
        if (!takeTask(&task)) {
            msleep(kIdleMs);
            continue;
        }
        // A target that is the source itself would be removed before encoding.
        if (!QFileInfo::exists(task.source) || isCancelled(task.id)
            || QFileInfo(task.target).absoluteFilePath() == QFileInfo(task.source).absoluteFilePath()) {
            emit sigTransResult(task.id, false, task.source, task.target);
            continue;
        }
        // ffprobe starts first and the source is hashed while it runs: both
        // come before the encode, whose size and rate the probe decides.
        QProcess probe;
        startProbe(probe, task.source);
        const QString md5 = fileMd5(task.source);
        QString cached;
        {
            QMutexLocker lock(&m_cacheMutex);
            cached = m_cache.value(md5);
        }
        // The cache holds paths, not contents, so the earlier file may have gone since; a missing
        // file has size 0 and leads to a new encode.
        if (!cached.isEmpty() && QFileInfo(cached).size() > 0) {
            // QFile::copy does not overwrite, so an old target must go first. If the copy still
            // fails, the task goes on to a normal encode.
            removeIfThere(task.target);
            if (QFile::copy(cached, task.target)) {
                // The plan is no longer needed; the wait makes sure the process has ended before
                // probe is destroyed.
                probe.kill();
                probe.waitForFinished(-1);
                emit sigTransResult(task.id, true, task.source, task.target);
                continue;
            }
        }
        const bool done = transcode(ffmpeg, probe, task, md5);
        emit sigTransResult(task.id, done, task.source, task.target);
    }
}

bool QFFmpegProcess::transcode(QProcess& ffmpeg, QProcess& probe, const Task& task, const QString& md5)
{
    const QString ffmpegPath = LmFrameCapture::findTool(QStringLiteral("ffmpeg"));
    if (ffmpegPath.isEmpty()) {
        qCWarning(lmMaterialLog) << "video not optimised: ffmpeg not found";
        return false;
    }
    QString size;
    QString rate;
    double duration = 0;
    if (!finishProbe(probe, task.source, &size, &rate, &duration)) {
        qCWarning(lmMaterialLog) << "video not optimised: no plan for" << task.source;
        return false;
    }
    // Clears any old target, so that a file found after a try was written by that try.
    removeIfThere(task.target);
    ffmpeg.setProperty("id", task.id);
    ffmpeg.setProperty("duration", duration);
    for (const QStringList& args : encoderArguments(task.source, task.target, size, rate, m_hardware)) {
        qCDebug(lmMaterialLog) << "ffmpeg" << args;
        // The two added options keep ffmpeg from asking about an existing file and from reading
        // standard input, which nobody would answer here.
        ffmpeg.start(ffmpegPath, QStringList{QStringLiteral("-y"), QStringLiteral("-nostdin")} + args);
        bool cancelled = false;
        // The wait also returns false when ffmpeg could not start; the state check ends the loop
        // then instead of polling forever.
        while (!ffmpeg.waitForFinished(kWaitStepMs) && ffmpeg.state() != QProcess::NotRunning) {
            if (isCancelled(task.id)) {
                // isCancelled has released this mutex again, so taking it here does not deadlock.
                // Holding it makes a cancelTask call wait until ffmpeg has ended and the partial
                // file is removed.
                QMutexLocker lock(&m_cancelMutex);
                ffmpeg.kill();
                ffmpeg.waitForFinished(-1);
                removeIfThere(task.target);
                cancelled = true;
                break;
            }
        }
        // Catches a cancel that came after the last check in the loop; a finished target is
        // dropped as well.
        if (cancelled || isCancelled(task.id)) {
            removeIfThere(task.target);
            return false;
        }
        const QFileInfo out(task.target);
        if (out.exists() && out.size() > 0 && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0) {
            QMutexLocker lock(&m_cacheMutex);
            // Only a complete encode gets here, so a failed or cancelled target is not offered to
            // later tasks with the same content.
            m_cache.insert(md5, task.target);
            return true;
        }
        // A failed encoder (no such hardware) may leave an empty or partial file.
        removeIfThere(task.target);
    }
    return false;
}
