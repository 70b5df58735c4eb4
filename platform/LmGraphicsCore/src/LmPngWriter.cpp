/*
 * Turns a picture into PNG bytes: lmWritePng converts the rows and owns the output array,
 * writeRows drives libpng, and appendBytes collects what it emits.
 */
#include "LmPngWriter_p.h"

#include <png.h>

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), int(length));
}

// Needed although it does nothing: given no flush function, libpng would use its own, which takes
// the io pointer for a FILE.
void flushNothing(png_structp)
{
}

// The libpng calls alone: libpng reports errors by a long jump back here, so
// nothing with a destructor lives in this frame.
bool writeRows(const QImage& rows, bool alpha, int zlibLevel, QByteArray* out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // An error in a later libpng call resumes here with a nonzero value. Bytes already appended
    // stay in out, and lmWritePng drops them.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, &appendBytes, &flushNothing);
    png_set_IHDR(png, info, png_uint_32(rows.width()), png_uint_32(rows.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (rows.dotsPerMeterX() > 0 || rows.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, png_uint_32(rows.dotsPerMeterX()), png_uint_32(rows.dotsPerMeterY()),
                     PNG_RESOLUTION_METER);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, zlibLevel);
    png_write_info(png, info);
    // QImage may pad its rows; libpng reads just width times channels bytes of each.
    for (int y = 0; y < rows.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(rows.constScanLine(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

QByteArray lmWritePng(const QImage& picture, int zlibLevel)
{
    if (picture.isNull())
        return QByteArray();
    const bool alpha = picture.hasAlphaChannel();
    // Byte order R, G, B(, A) whatever the machine's, alpha not premultiplied.
    const QImage rows = picture.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (rows.isNull())
        return QByteArray();
    QByteArray png;
    // A first guess that append can outgrow: 300 x 200 reserves 16024 bytes.
    png.reserve(rows.width() * rows.height() / 4 + 1024);
    // A negative level becomes 0, no compression, rather than zlib's default.
    if (!writeRows(rows, alpha, qBound(0, zlibLevel, 9), &png))
        return QByteArray();
    return png;
}
