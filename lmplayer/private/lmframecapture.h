#ifndef LMFRAMECAPTURE_H
#define LMFRAMECAPTURE_H

#include <QByteArray>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>

// Single-frame capture of a media file, run on a worker thread.
// Every request answers exactly once through the answer callback and is
// bounded in time: an external program that runs past the time limit is
// killed and the request answers with the fallback (size 1136 x 640,
// duration 0, no picture file).
class LmFrameCapture
{
public:
    using Answer = std::function<void(const QString& file, const QString& picture,
                                      const QSize& size, qint64 durationMs)>;

    // What ffprobe tells about the video streams of a file.
    struct ProbeInfo
    {
        int width = 0;
        int height = 0;
        int codedWidth = 0;
        int codedHeight = 0;
        qint64 bitRate = 0;
        double duration = 0.0; // seconds
        int rotation = 0;      // degrees
        QSize frameSize() const;
    };

    static const QSize kFallbackSize;

    // Through the capture program LmPlayerCmd.
    static void captureByProgram(const QString& file, const QSize& size, const Answer& answer,
                                 const std::atomic_bool& cancel);
    // Through ffprobe and ffmpeg.
    static void captureByFFmpeg(const QString& file, const QSize& size, const Answer& answer,
                                const std::atomic_bool& cancel);

    static ProbeInfo parseProbe(const QByteArray& json);

    // The capture program: an explicit path when one was set, else
    // LmPlayerCmd beside the application, else beside this library.
    static QString captureProgram();
    static void setCaptureProgram(const QString& path);

    // Time limit of each external program run, in milliseconds.
    static int timeLimit();
    static void setTimeLimit(int ms);

    // An external tool found beside the application, then on PATH; empty
    // when neither has it.
    static QString findTool(const QString& name);

    // Folders the pictures go to.
    static QString programCaptureFolder();
    static QString ffmpegCaptureFolder();

    static constexpr int kDefaultTimeLimitMs = 30000;
};

#endif // LMFRAMECAPTURE_H
