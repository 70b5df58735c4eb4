#ifndef LMPICTUREREADER_H
#define LMPICTUREREADER_H

#include "LmGraphicsCoreGlobal.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

// Reads pictures from outside (lesson pictures of every item kind, page
// backgrounds, pictures in text, stamps) within bounds on what decoding them
// costs. Every picture a lesson names is read here, nowhere else.
//
// A raster picture with a side above maxSide is refused (the setting
// "Material/maxPictureSide", applied by the controller). It is decoded as it
// is up to maxPixels; a larger one is read
// scaled down to scaledPixels where its format decodes scaled without holding
// the whole picture (JPEG), and refused otherwise (a 20000 x 20000 PNG would
// take 1.6 GB). An SVG picture is drawn once into an image; before that its
// elements are counted, every <use> as the elements it repeats, and a picture
// above maxSvgElements is refused (nine levels of tenfold <use> would draw a
// thousand million elements).
class LMGRAPHICSCORE_EXPORT LmPictureReader
{
public:
    struct Limits
    {
        qint64 maxFileBytes = Q_INT64_C(64) * 1024 * 1024;
        qint64 maxPixels = Q_INT64_C(32) * 1024 * 1024;
        qint64 scaledPixels = Q_INT64_C(16) * 1024 * 1024;
        qint64 maxSvgElements = 100000;
        // Largest side of a picture in pixels; also the bound on a stored size.
        int maxSide = 16384;
        // Largest picture cache an item keeps (8 million pixels, 32 MB).
        qint64 maxCachePixels = Q_INT64_C(8) * 1024 * 1024;
    };
    // The setting that holds maxSide.
    static constexpr const char* SettingsGroup = "Material";
    static constexpr const char* MaxSideKey = "maxPictureSide";
    static constexpr int DefaultMaxSide = 16384;
    static Limits limits();
    static void setLimits(const Limits& limits);

    // The picture in path, or a null image with the reason in error. With a valid
    // fitSize a larger picture is read down to fit it (an SVG is drawn to fit it).
    static QImage read(const QString& path, QString* error = nullptr, const QSize& fitSize = QSize());
    static QImage read(const QByteArray& data, QString* error = nullptr, const QSize& fitSize = QSize());

    // Elements an SVG text draws, every <use> counted as the elements it repeats
    // (a <use> that refers to itself counts without end); -1 with the reason in
    // error when the text is no readable XML. Counting stops past limit.
    static qint64 svgElementCount(const QByteArray& data, qint64 limit, QString* error = nullptr);

    // Size of the picture in path, read without decoding it; an invalid size
    // with the reason in error when it cannot be read or a side is above maxSide.
    static QSize pictureSize(const QString& path, QString* error = nullptr);
    // Size of the picture in data as read() would take it, from its header
    // alone: an invalid size with the reason in error when read() would
    // refuse it (too many bytes, a side above maxSide, more than maxPixels
    // in a format that cannot decode scaled, an SVG above maxSvgElements).
    static QSize pictureSize(const QByteArray& data, QString* error = nullptr);
    // Whether a picture already decoded, of size, is one read() would take;
    // the reason in error when not.
    static bool takesSize(const QSize& size, QString* error = nullptr);
    // The text of the SVG file in path when it may be drawn (not compressed, not
    // larger than maxFileBytes, at most maxSvgElements); empty with the reason.
    static QByteArray svgData(const QString& path, QString* error = nullptr);

    // A length stored in a file (a picture's or an item's width or height) as
    // it may be used: not a number or below zero reads 0, above maxSide reads
    // maxSide. Every stored length passes here before it becomes an int.
    static qreal storedLength(qreal value);
    static QSizeF storedSize(const QSizeF& size);
    // The pixel size of a picture cache for an item of size wanted: the stored
    // size bounded, then scaled down to at most maxCachePixels (aspect kept).
    static QSize cacheSize(const QSizeF& wanted);
};

#endif // LMPICTUREREADER_H
