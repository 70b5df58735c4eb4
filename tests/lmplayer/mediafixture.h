#ifndef MEDIAFIXTURE_H
#define MEDIAFIXTURE_H

// Small real media files made with ffmpeg while the tests run, and helpers
// to compare pictures.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cstdlib>

namespace mediafixture {

// The real ffmpeg, looked up before any test changes PATH.
inline QString realTool(const QString& name)
{
    static const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    static const QString ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    return name == QLatin1String("ffprobe") ? ffprobe : ffmpeg;
}

inline bool run(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(realTool(QStringLiteral("ffmpeg")), QStringList{"-y", "-v", "error"} + args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A test-pattern video (colour bars and a frame counter).
inline QString testVideo(const QString& path, const QString& size = QStringLiteral("160x120"), int seconds = 2)
{
    const QString src = QStringLiteral("testsrc=duration=%1:size=%2:rate=10").arg(seconds).arg(size);
    return run({"-f", "lavfi", "-i", src, "-pix_fmt", "yuv420p", path}) ? path : QString();
}

// A video of one flat colour.
inline QString colourVideo(const QString& path, const QString& colour, int seconds = 2)
{
    const QString src = QStringLiteral("color=c=%1:size=160x120:rate=10:duration=%2").arg(colour).arg(seconds);
    return run({"-f", "lavfi", "-i", src, "-pix_fmt", "yuv420p", path}) ? path : QString();
}

// A grey video that brightens with time: luma 40 per second (from black,
// white after about 6 s), so a frame's brightness tells its time.
inline QString rampVideo(const QString& path, int seconds = 6)
{
    const QString src = QStringLiteral("color=c=black:size=160x120:rate=10:duration=%1,"
                                       "geq=lum='min(235,16+T*40)':cb=128:cr=128")
                            .arg(seconds);
    return run({"-f", "lavfi", "-i", src, "-pix_fmt", "yuv420p", path}) ? path : QString();
}

// Mean grey level (0-255) of a picture; -1 for none.
inline double brightness(const QImage& image)
{
    if (image.isNull())
        return -1;
    const QImage x = image.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const uchar* p = x.constScanLine(row);
        for (int col = 0; col < x.width(); ++col)
            sum += p[col];
    }
    return sum / (double(x.width()) * x.height());
}

// A sine tone; the container follows the suffix unless a format is given.
inline QString tone(const QString& path, int seconds = 1, const QString& format = QString())
{
    QStringList args{"-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds)};
    if (!format.isEmpty())
        args << "-f" << format;
    args << path;
    return run(args) ? path : QString();
}

// A text file under a media name.
inline QString textFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write("This is a plain text file, not a video.\n");
    return path;
}

// One frame of a video as ffmpeg decodes it.
inline QImage referenceFrame(const QString& video, const QString& outPng, double atSeconds = 0)
{
    if (!run({"-ss", QString::number(atSeconds), "-i", video, "-frames:v", "1", outPng}))
        return QImage();
    return QImage(outPng);
}

// Mean absolute difference per colour channel of two pictures of one size;
// -1 when the sizes differ.
inline double meanDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col]))
                   + std::abs(qBlue(p[col]) - qBlue(q[col]));
        }
    }
    return sum / (3.0 * x.width() * x.height());
}

// Writes an executable shell script.
inline bool writeScript(const QString& path, const QByteArray& body)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write("#!/bin/sh\n");
    f.write(body);
    f.close();
    return f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                            | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
}

// A folder under the build tree where tests leave pictures for a reviewer.
inline QString reviewFolder()
{
    const QString dir = LmTestPaths::testBuildDir() + QStringLiteral("/review");
    QDir().mkpath(dir);
    return dir;
}

} // namespace mediafixture

#endif // MEDIAFIXTURE_H
