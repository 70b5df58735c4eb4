#ifndef LMHOSTILEINPUT_H
#define LMHOSTILEINPUT_H

// Small generators of hostile input shared by the tests: deep nesting, entity
// bombs, pictures that claim a huge size and SVG that repeats itself. Large
// inputs are made by the test that needs them, never kept as files.

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <zlib.h>

namespace LmHostileInput {

// open repeated depth times, inner, then close repeated depth times.
inline QByteArray nested(const QByteArray& open, const QByteArray& close, int depth,
                         const QByteArray& inner = QByteArray())
{
    return open.repeated(depth) + inner + close.repeated(depth);
}

// A document type declaration of one internal entity "e" of valueSize characters.
inline QByteArray entityDeclaration(int valueSize, const QByteArray& root = "root")
{
    return "<!DOCTYPE " + root + " [<!ENTITY e \"" + QByteArray(valueSize, 'x') + "\">]>";
}

inline quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xffffffffu;
    for (const char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s << quint32(data.size());
    s.writeRawData(type.constData(), type.size());
    s.writeRawData(data.constData(), data.size());
    s << crc32(type + data);
    return out;
}

// A PNG that claims width x height; only its header is real, which is all a
// reader needs to learn the size it would have to decode.
inline QByteArray pngHeader(quint32 width, quint32 height)
{
    QByteArray ihdr;
    QDataStream s(&ihdr, QIODevice::WriteOnly);
    s << width << height << quint8(8) << quint8(2) << quint8(0) << quint8(0) << quint8(0);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr)
        + pngChunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + pngChunk("IEND", QByteArray());
}

// A real PNG of width x height black pixels (8-bit RGB) that decodes in full:
// a few megabytes that a reader without bounds turns into width * height * 4 bytes.
inline QByteArray blackPng(quint32 width, quint32 height)
{
    QByteArray ihdr;
    QDataStream s(&ihdr, QIODevice::WriteOnly);
    s << width << height << quint8(8) << quint8(2) << quint8(0) << quint8(0) << quint8(0);
    const QByteArray row(int(1 + 3 * width), '\0'); // filter byte, then the pixels
    QByteArray idat(1 << 20, Qt::Uninitialized);
    z_stream z{};
    deflateInit(&z, Z_BEST_SPEED);
    auto pump = [&](int flush) {
        do {
            if (z.total_out + 65536 > uLong(idat.size()))
                idat.resize(idat.size() * 2);
            z.next_out = reinterpret_cast<Bytef*>(idat.data()) + z.total_out;
            z.avail_out = uInt(idat.size() - int(z.total_out));
            deflate(&z, flush);
        } while (z.avail_out == 0 || (flush == Z_FINISH && z.avail_in > 0));
    };
    for (quint32 y = 0; y < height; ++y) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.constData()));
        z.avail_in = uInt(row.size());
        pump(Z_NO_FLUSH);
    }
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (z.total_out + 65536 > uLong(idat.size()))
            idat.resize(idat.size() * 2);
        z.next_out = reinterpret_cast<Bytef*>(idat.data()) + z.total_out;
        z.avail_out = uInt(idat.size() - int(z.total_out));
        rc = deflate(&z, Z_FINISH);
    }
    idat.resize(int(z.total_out));
    deflateEnd(&z);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", idat)
        + pngChunk("IEND", QByteArray());
}

inline QByteArray svg(const QByteArray& body, const QByteArray& size = "width=\"100\" height=\"50\"")
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" " + size + ">"
        + body + "</svg>";
}

// levels of groups, each drawing the one below ten times.
inline QByteArray svgUseBomb(int levels)
{
    QByteArray body = "<defs><rect id=\"l0\" width=\"1\" height=\"1\"/>";
    for (int level = 1; level <= levels; ++level) {
        body += "<g id=\"l" + QByteArray::number(level) + "\">";
        for (int i = 0; i < 10; ++i)
            body += "<use xlink:href=\"#l" + QByteArray::number(level - 1) + "\"/>";
        body += "</g>";
    }
    return svg(body + "</defs><use xlink:href=\"#l" + QByteArray::number(levels) + "\"/>");
}

} // namespace LmHostileInput

#endif // LMHOSTILEINPUT_H
