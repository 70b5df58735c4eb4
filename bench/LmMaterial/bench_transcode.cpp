// Transcoding benchmark: a generated 30 s 1080p clip (H.264 at 8 Mbit/s
// with AAC sound) optimised through the board's worker, side by side in one
// run with the bare ffmpeg command the worker ends up running (software
// H.264 at the worker's size and rate). Wall time of each, best of the
// rounds, sides alternating.
//
//   bench_lmmaterial_transcode [rounds] [seconds]

#include "QFFmpegProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

bool ffmpeg(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")), QStringList{"-y", "-v", "error"} + args);
    return p.waitForFinished(1800000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

double viaWorker(const QString& source, const QString& target, int round)
{
    QFFmpegProcess worker;
    worker.startWorker();
    QEventLoop loop;
    bool ok = false;
    QObject::connect(&worker, &QFFmpegProcess::sigTransResult, &loop,
                     [&](const QString&, bool result, const QString&, const QString&) {
                         ok = result;
                         loop.quit();
                     });
    QElapsedTimer t;
    t.start();
    worker.appendTask(QStringLiteral("round%1").arg(round), source, target);
    loop.exec();
    const double ms = t.nsecsElapsed() / 1e6;
    return ok ? ms : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 2;
    const int seconds = argc > 2 ? qMax(2, QString::fromLocal8Bit(argv[2]).toInt()) : 30;
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("clip.mp4"));
    QElapsedTimer made;
    made.start();
    if (!ffmpeg({"-f", "lavfi", "-i", QStringLiteral("testsrc2=size=1920x1080:rate=25:duration=%1").arg(seconds),
                 "-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), "-c:v", "libx264",
                 "-preset", "veryfast", "-b:v", "8M", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", clip}))
        return 1;
    std::printf("clip: %d s 1920x1080 H.264 8 Mbit/s with AAC, made in %.1f s\n", seconds, made.elapsed() / 1000.0);
    // What the worker runs for this clip, the software encoder's try.
    QString size;
    QString rate;
    QFFmpegProcess::planFor(1920, 1080, 8000000, &size, &rate);
    QVector<double> board;
    QVector<double> bare;
    for (int r = 0; r < rounds; ++r) {
        // Each round a new worker: its cache never answers.
        const double b = viaWorker(clip, dir.filePath(QStringLiteral("w%1.mp4").arg(r)), r);
        QElapsedTimer t;
        t.start();
        const bool ok = ffmpeg({"-i", clip, "-s", size, "-b:v", rate, "-vcodec", "h264", "-c:a", "aac",
                                dir.filePath(QStringLiteral("f%1.mp4").arg(r))});
        const double f = t.nsecsElapsed() / 1e6;
        if (b < 0 || !ok) {
            std::printf("round %d failed\n", r);
            return 1;
        }
        board << b;
        bare << f;
        std::printf("round %d: worker %.0f ms, bare ffmpeg %.0f ms\n", r, b, f);
    }
    const double bestBoard = *std::min_element(board.begin(), board.end());
    const double bestBare = *std::min_element(bare.begin(), bare.end());
    std::printf("best: worker %.0f ms, bare ffmpeg -s %s -b:v %s %.0f ms, ratio %.2fx (goal <= 1.1x: %s)\n", bestBoard,
                qPrintable(size), qPrintable(rate), bestBare, bestBoard / bestBare,
                bestBoard <= 1.1 * bestBare ? "met" : "missed");
    return 0;
}
