#ifndef LMMAGNIFIERTESTSUPPORT_H
#define LMMAGNIFIERTESTSUPPORT_H

// A screen picture whose every pixel tells where it lies, so a test can see
// which part of the screen a lens shows.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPixmap>

// Red: x modulo 256, green: y modulo 256, blue: x / 256 and y / 256 in its
// two halves.
inline QColor lmPlaceColour(int x, int y)
{
    return QColor(x & 0xff, y & 0xff, ((x >> 8) & 0x0f) | (((y >> 8) & 0x0f) << 4));
}

inline QPixmap lmPlacePicture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = lmPlaceColour(x, y).rgb();
    }
    return QPixmap::fromImage(img);
}

inline QString lmMagnifierPngPath(const QString& name)
{
    const QString dir = LmTestPaths::testBuildDir("/png");
    QDir().mkpath(dir);
    return dir + '/' + name;
}

#endif // LMMAGNIFIERTESTSUPPORT_H
