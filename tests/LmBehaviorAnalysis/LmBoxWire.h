#pragma once

// Hand-made protobuf wire bytes of the box's messages, for the tests: each
// field is written the way the box writes it, so the tests see exactly the
// bytes the parser gets (unknown fields and broken text included).

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtGui/QColor>
#include <QtGui/QImage>

namespace LmBoxWire {

inline QByteArray varint(quint64 value)
{
    QByteArray out;
    do {
        char byte = char(value & 0x7f);
        value >>= 7;
        if (value)
            byte = char(byte | 0x80);
        out.append(byte);
    } while (value);
    return out;
}

// A length-delimited field (strings, bytes, messages).
inline QByteArray field(int number, const QByteArray& bytes)
{
    return varint(quint64(number) << 3 | 2) + varint(quint64(bytes.size())) + bytes;
}

inline QByteArray varintField(int number, quint64 value)
{
    return varint(quint64(number) << 3) + varint(value);
}

inline QByteArray png(const QColor& colour, int width = 8, int height = 6)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QByteArray image(const QByteArray& data)
{
    return field(1, data);
}

inline QByteArray person(const QByteArray& uuid, const QByteArray& keyname, const QByteArray& picture = QByteArray(),
                         bool withImage = true)
{
    QByteArray out;
    if (!uuid.isEmpty())
        out += field(1, uuid);
    if (!keyname.isEmpty())
        out += field(2, keyname);
    if (withImage)
        out += field(3, image(picture));
    return out;
}

inline QByteArray report(const QByteArray& type, const QList<QByteArray>& people)
{
    QByteArray out;
    if (!type.isEmpty())
        out += field(1, type);
    for (const QByteArray& p : people)
        out += field(2, p);
    return out;
}

} // namespace LmBoxWire
