#ifndef LMPNGWRITER_P_H
#define LMPNGWRITER_P_H

#include <QByteArray>
#include <QImage>

// A picture as PNG bytes, written through libpng with one fixed row filter
// ("up": each row as its difference from the row above) and the given zlib
// level, instead of QImage::save's search over libpng's five filters for
// every row (most of a flat page picture's encoding time). Pixels and
// resolution come out as QImage::save writes them: 8 bits a channel, RGBA
// (straight alpha) for a picture with an alpha channel, RGB otherwise, the
// dots per metre as pHYs. Empty for a null picture or when libpng fails.
QByteArray lmWritePng(const QImage& picture, int zlibLevel);

#endif // LMPNGWRITER_P_H
