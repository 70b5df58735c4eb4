// The capture program taking the first frame of a 60 s 1080p clip at the
// clip's own size, side by side with ffmpeg writing the same frame to the
// same format (PNG), in one run.
//
//   bench_capture [repeats] [seconds]
//
// The clip is made with ffmpeg in a temporary folder first (not timed) and
// removed at the end. Each side runs as a fresh process, as the board runs
// the capture program once per request; the best and the median of the
// runs are reported after one warm-up run of each.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

namespace {

QString b64(const QString& s)
{
    return QString::fromLatin1(s.toUtf8().toBase64());
}

// Runs a program to its end; the wall time in ms, or -1 when it failed.
double timed(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QTextStream(stderr) << program << " failed:\n" << p.readAll().right(2000) << "\n";
        return -1;
    }
    return t.nsecsElapsed() / 1e6;
}

double best(const QVector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int repeats = argc > 1 ? qMax(1, atoi(argv[1])) : 5;
    const int seconds = argc > 2 ? qMax(1, atoi(argv[2])) : 60;
    QTextStream out(stdout);

    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    const QString capture = QCoreApplication::applicationDirPath() + QStringLiteral("/../LmPlayerCmd");
    if (ffmpeg.isEmpty() || !QFileInfo(capture).isExecutable()) {
        out << "needs ffmpeg on the PATH and " << capture << "\n";
        return 1;
    }
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("clip.mp4"));
    out << "making a " << seconds << " s 1920x1080 clip (H.264, 25 fps) ...\n";
    out.flush();
    const double made = timed(ffmpeg, {"-y", "-v", "error", "-f", "lavfi", "-i",
                                       QStringLiteral("testsrc2=size=1920x1080:rate=25:duration=%1").arg(seconds),
                                       "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", clip});
    if (made < 0)
        return 1;

    const QString ours = dir.filePath(QStringLiteral("ours.png"));
    const QString result = dir.filePath(QStringLiteral("ours.json"));
    const QString theirs = dir.filePath(QStringLiteral("ffmpeg.png"));
    auto runOurs = [&] { return timed(capture, {b64(clip), b64(ours), b64(result), "0", "0"}); };
    auto runFfmpeg = [&] { return timed(ffmpeg, {"-y", "-v", "error", "-i", clip, "-frames:v", "1", theirs}); };

    // Warm-up: the files and libraries in the page cache for both sides.
    if (runOurs() < 0 || runFfmpeg() < 0)
        return 1;
    QVector<double> a, b;
    for (int r = 0; r < repeats; ++r) {
        const double x = runOurs();
        const double y = runFfmpeg();
        if (x < 0 || y < 0)
            return 1;
        a << x;
        b << y;
    }

    // Both sides wrote the same picture size.
    const QImage pa(ours), pb(theirs);
    QFile rf(result);
    rf.open(QIODevice::ReadOnly);
    const QJsonObject res = QJsonDocument::fromJson(rf.readAll()).object();
    out << QString("first frame of the clip: capture program %1x%2 (result %3x%4, %5 ms long), ffmpeg %6x%7\n")
               .arg(pa.width()).arg(pa.height()).arg(res.value("w").toInt()).arg(res.value("h").toInt())
               .arg(res.value("duration").toDouble()).arg(pb.width()).arg(pb.height());
    out << repeats << " runs each (the machine may be shared: the best run is the steadiest figure)\n";
    out << QString("LmPlayerCmd           best %1 ms   median %2 ms\n").arg(best(a), 8, 'f', 1).arg(median(a), 8, 'f', 1);
    out << QString("ffmpeg -frames:v 1    best %1 ms   median %2 ms\n").arg(best(b), 8, 'f', 1).arg(median(b), 8, 'f', 1);
    out << QString("ratio                 best %1   median %2   (goal <= 1.2)\n")
               .arg(best(a) / best(b), 0, 'f', 2).arg(median(a) / median(b), 0, 'f', 2);
    out << "The capture program takes no time position (it always keeps the first frame),\n"
           "so there is no comparison with ffmpeg -ss.\n";
    return 0;
}
