#ifndef QFFMPEGPROCESS_H
#define QFFMPEGPROCESS_H

#include <QAtomicInt>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QStringList>
#include <QThread>

class QProcess;

// The worker thread that optimises videos: measures each queued source
// with ffprobe and encodes it with ffmpeg at a smaller size and bit rate
// into its target, trying the hardware H.264 encoders this machine has
// before the software one. A source seen before is copied from its earlier
// result. The programs are found beside the board's program, then on the
// PATH, and started with argument lists.
class QFFmpegProcess : public QThread
{
    Q_OBJECT
public:
    explicit QFFmpegProcess(QObject* parent = nullptr);
    // Stops the loop (a running ffmpeg is killed, its partial target
    // removed) and waits for the thread.
    ~QFFmpegProcess() override;

    void startWorker();
    // The hardware encoders this worker tries, in order, before the
    // software one (by default hardwareEncoders()); set before startWorker.
    void setHardwareEncoders(const QStringList& encoders);
    void appendTask(const QString& id, const QString& sourceFile, const QString& targetFile);
    void cancelTask(const QString& id);

    // MD5 of the file's content as lower-case hex; empty when it cannot be read.
    static QString fileMd5(const QString& path);
    // The target of a task: "<folder>/<id>.mp4" (the encoders write H.264 into MP4).
    static QString targetPath(const QString& folder, const QString& id);
    // Size text ("1280x720") and rate text ("4M", empty without a known bit
    // rate) for a video of width x height at bitRate bits per second; false
    // for a video without a size (the source is then used as it is).
    static bool planFor(int width, int height, qint64 bitRate, QString* size, QString* rate);
    // Percent done (0-100) for a chunk of ffmpeg's error output over a
    // duration in seconds; -1 when the chunk holds no time or the duration
    // is under a second.
    static int progressOf(const QByteArray& errorOutput, double duration);
    // Measures source with ffprobe: its plan (see planFor) and duration in
    // seconds; false without ffprobe or without a video stream with a size.
    static bool probePlan(const QString& source, QString* size, QString* rate, double* duration = nullptr);
    // probePlan in two steps, so other work runs while ffprobe does: start
    // it on probe (false without ffprobe), then wait for its plan.
    static bool startProbe(QProcess& probe, const QString& source);
    static bool finishProbe(QProcess& probe, const QString& source, QString* size, QString* rate,
                            double* duration = nullptr);
    // The hardware H.264 encoders worth a try here, in the order tried:
    // "h264_nvenc" with NVIDIA's driver loaded, "h264_qsv" with an Intel
    // graphics device. A try of an encoder without its device costs a whole
    // ffmpeg start and input probe before it fails.
    static QStringList hardwareEncoders();
    // The ffmpeg argument lists, in the order they are tried: one per
    // hardware encoder, then the software encoder.
    static QList<QStringList> encoderArguments(const QString& source, const QString& target, const QString& size,
                                               const QString& rate,
                                               const QStringList& hardware = {QStringLiteral("h264_nvenc"),
                                                                              QStringLiteral("h264_qsv")});

signals:
    void sigTransResult(const QString& id, bool result, const QString& sourceFile, const QString& targetFile);
    void sigTransProgress(const QString& id, int progress);

protected:
    void run() override;

private:
    struct Task
    {
        QString id;
        QString source;
        QString target;
        QString extra;
    };
    bool takeTask(Task* task);
    bool isCancelled(const QString& id);
    // Encodes one task; true when a non-empty target was written.
    // probe runs the source's ffprobe (started by startProbe).
    bool transcode(QProcess& ffmpeg, QProcess& probe, const Task& task, const QString& md5);

    QStringList m_hardware;
    QAtomicInt m_running{0};
    QMutex m_cacheMutex;
    QMap<QString, QString> m_cache;
    QMutex m_queueMutex;
    QList<Task> m_queue;
    QMutex m_cancelMutex;
    QMap<QString, bool> m_cancelled;
};

#endif // QFFMPEGPROCESS_H
