#ifndef LMPICTUREREADER_H
#define LMPICTUREREADER_H

#include "LmGraphicsCoreGlobal.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Reads pictures from outside (page backgrounds, pictures in text, stamps) within
// bounds on what decoding them costs.
//
// A raster picture is decoded as it is up to maxPixels; a larger one is read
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
    };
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
};

#endif // LMPICTUREREADER_H
