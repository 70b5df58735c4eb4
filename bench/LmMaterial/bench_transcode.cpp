// Transcoding benchmark: a generated 30 s 1080p clip (H.264 at 8 Mbit/s
// with AAC sound) optimised through the board's worker, paired in each
// round with the bare ffmpeg run of the very argument list the worker ends
// up running on this machine (its software H.264 try, at the size and rate
// the worker's probe plans). The two sides alternate which goes first.
// Reported: each pair, best and median of the times and of the pairs'
// ratios, the load average, and the worker's own fixed costs (the probe
// and the hash of the source).
//
//   bench_lmmaterial_transcode [rounds] [seconds] [tries]
//
// tries "all" makes the worker try both hardware encoders first whatever
// this machine has (what it did before it looked for the devices).

#include "QFFmpegProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

double loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

bool ffmpeg(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")), QStringList{"-y", "-v", "error"} + args);
    return p.waitForFinished(1800000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

double viaWorker(const QString& source, const QString& target, int round, const QStringList& hardware)
{
    QFFmpegProcess worker;
    worker.setHardwareEncoders(hardware);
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

// The worker's software try as a bare ffmpeg run, its error output read
// the way the worker reads it.
double bare(const QStringList& args)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")), QStringList{"-y", "-nostdin"} + args);
    QObject::connect(&p, &QProcess::readyReadStandardError, &p, [&p] { p.readAllStandardError(); });
    const bool ok = p.waitForFinished(1800000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return ok ? t.nsecsElapsed() / 1e6 : -1;
}

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    const int n = v.size();
    return n % 2 ? v.at(n / 2) : (v.at(n / 2 - 1) + v.at(n / 2)) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    const int seconds = argc > 2 ? qMax(2, QString::fromLocal8Bit(argv[2]).toInt()) : 30;
    const bool allTries = argc > 3 && QString::fromLocal8Bit(argv[3]) == QLatin1String("all");
    const QStringList hardware = allTries ? QStringList{QStringLiteral("h264_nvenc"), QStringLiteral("h264_qsv")}
                                          : QFFmpegProcess::hardwareEncoders();
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("clip.mp4"));
    QElapsedTimer made;
    made.start();
    if (!ffmpeg({"-f", "lavfi", "-i", QStringLiteral("testsrc2=size=1920x1080:rate=25:duration=%1").arg(seconds),
                 "-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), "-c:v", "libx264",
                 "-preset", "veryfast", "-b:v", "8M", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", clip}))
        return 1;
    std::printf("clip: %d s 1920x1080 H.264 8 Mbit/s with AAC, made in %.1f s\n", seconds, made.elapsed() / 1000.0);

    // The worker's plan for the clip, and what its fixed steps cost.
    QString size;
    QString rate;
    QElapsedTimer t;
    t.start();
    if (!QFFmpegProcess::probePlan(clip, &size, &rate)) {
        std::printf("the clip cannot be planned\n");
        return 1;
    }
    const double probeMs = t.nsecsElapsed() / 1e6;
    t.restart();
    QFFmpegProcess::fileMd5(clip);
    const double md5Ms = t.nsecsElapsed() / 1e6;
    const QStringList plan = QFFmpegProcess::encoderArguments(clip, dir.filePath(QStringLiteral("bare.mp4")), size,
                                                              rate, QStringList())
                                 .last();
    std::printf("worker's hardware tries: %s\n",
                hardware.isEmpty() ? "none (no such device here)" : qPrintable(hardware.join(QLatin1String(", "))));
    std::printf("plan: ffmpeg -y -nostdin %s\n", qPrintable(plan.join(QLatin1Char(' '))));
    std::printf("worker's fixed steps: probe %.0f ms, hash %.0f ms\n", probeMs, md5Ms);

    QVector<double> board;
    QVector<double> reference;
    QVector<double> ratios;
    const double loadBefore = loadAverage();
    for (int r = 0; r < rounds; ++r) {
        // Each round a new worker: its cache never answers.
        const QString target = dir.filePath(QStringLiteral("w%1.mp4").arg(r));
        double b = 0;
        double f = 0;
        if (r % 2 == 0) {
            b = viaWorker(clip, target, r, hardware);
            f = bare(plan);
        } else {
            f = bare(plan);
            b = viaWorker(clip, target, r, hardware);
        }
        if (b < 0 || f < 0) {
            std::printf("round %d failed\n", r);
            return 1;
        }
        board << b;
        reference << f;
        ratios << b / f;
        std::printf("round %d (%s first): worker %.0f ms, bare ffmpeg %.0f ms, ratio %.3f, load %.1f\n", r,
                    r % 2 == 0 ? "worker" : "bare", b, f, b / f, loadAverage());
    }
    const double bestRatio = *std::min_element(ratios.begin(), ratios.end());
    const double medianRatio = median(ratios);
    std::printf("worker best / median %.0f / %.0f ms; bare ffmpeg %.0f / %.0f ms; pair ratio best / median "
                "%.3f / %.3f (goal <= 1.1: %s); load %.1f to %.1f\n",
                *std::min_element(board.begin(), board.end()), median(board),
                *std::min_element(reference.begin(), reference.end()), median(reference), bestRatio, medianRatio,
                medianRatio <= 1.1 ? "met" : "missed", loadBefore, loadAverage());
    return 0;
}
