#ifndef EQSTREAMFIELDS_H
#define EQSTREAMFIELDS_H

// Helpers of the formula tree's stream form (undo snapshots): numbers written
// in one device call, and texts shared while a document loads.

#include "EquantoGlobal.h"

#include <QDataStream>
#include <QString>
#include <QtEndian>

#include <cstring>

// While one lives on a thread, the short texts that the formula stream's
// readers read there (element names, attribute keys and values) share one
// copy per text, so that loading a document of many like nodes does not make
// each text again. Reading is otherwise exactly QDataStream's for a QString.
class EQUANTO_EXPORT StreamTextSharing
{
public:
    StreamTextSharing();
    ~StreamTextSharing();
    StreamTextSharing(const StreamTextSharing &) = delete;
    StreamTextSharing &operator=(const StreamTextSharing &) = delete;

    struct Table;

private:
    Table *m_table;
    Table *m_previous;
};

// Numbers gathered and handed to a stream in one write: byte for byte what
// writing each with the stream's operator<< gives (its byte order and, for
// doubles, its precision), without a device call per number. Nothing is
// written to a stream whose status is not Ok, as with operator<<.
class StreamFieldWriter
{
public:
    explicit StreamFieldWriter(QDataStream &out)
        : m_out(out)
        , m_big(out.byteOrder() == QDataStream::BigEndian)
        , m_single(out.floatingPointPrecision() == QDataStream::SinglePrecision)
    {
    }
    ~StreamFieldWriter() { flush(); }
    StreamFieldWriter(const StreamFieldWriter &) = delete;
    StreamFieldWriter &operator=(const StreamFieldWriter &) = delete;

    StreamFieldWriter &operator<<(qint16 v) { return put(v); }
    StreamFieldWriter &operator<<(qint32 v) { return put(v); }
    StreamFieldWriter &operator<<(quint32 v) { return put(v); }
    StreamFieldWriter &operator<<(double v)
    {
        if (m_single)
            return put(float(v));
        return put(v);
    }
    void flush()
    {
        if (m_used > 0 && m_out.status() == QDataStream::Ok)
            m_out.writeRawData(m_buffer, m_used);
        m_used = 0;
    }

private:
    template <typename T>
    StreamFieldWriter &put(T v)
    {
        if (m_used + int(sizeof(T)) > int(sizeof(m_buffer)))
            flush();
        if (m_big)
            qToBigEndian(v, m_buffer + m_used);
        else
            qToLittleEndian(v, m_buffer + m_used);
        m_used += int(sizeof(T));
        return *this;
    }

    QDataStream &m_out;
    bool m_big;
    bool m_single;
    int m_used = 0;
    char m_buffer[128];
};

// The reading counterpart: a block of numbers (so many doubles, 32-bit and
// 16-bit integers) taken from the stream in one read and handed out in the
// order written. A block the stream cannot give whole reads as zeros with
// the stream's status ReadPastEnd, as reading each number would leave it.
class StreamFieldReader
{
public:
    StreamFieldReader(QDataStream &in, int doubles, int int32s, int int16s)
        : m_big(in.byteOrder() == QDataStream::BigEndian)
        , m_single(in.floatingPointPrecision() == QDataStream::SinglePrecision)
    {
        const int size = doubles * (m_single ? 4 : 8) + int32s * 4 + int16s * 2;
        Q_ASSERT(size <= int(sizeof(m_buffer)));
        if (in.readRawData(m_buffer, size) != size) {
            std::memset(m_buffer, 0, sizeof(m_buffer));
            if (in.status() == QDataStream::Ok)
                in.setStatus(QDataStream::ReadPastEnd);
        }
    }
    StreamFieldReader(const StreamFieldReader &) = delete;
    StreamFieldReader &operator=(const StreamFieldReader &) = delete;

    StreamFieldReader &operator>>(qint16 &v) { return take(v); }
    StreamFieldReader &operator>>(qint32 &v) { return take(v); }
    StreamFieldReader &operator>>(quint32 &v) { return take(v); }
    StreamFieldReader &operator>>(double &v)
    {
        if (m_single) {
            float f = 0;
            take(f);
            v = double(f);
            return *this;
        }
        return take(v);
    }

private:
    template <typename T>
    StreamFieldReader &take(T &v)
    {
        v = m_big ? qFromBigEndian<T>(m_buffer + m_used) : qFromLittleEndian<T>(m_buffer + m_used);
        m_used += int(sizeof(T));
        return *this;
    }

    bool m_big;
    bool m_single;
    int m_used = 0;
    char m_buffer[128];
};

// in >> text, sharing the text while a StreamTextSharing lives.
EQUANTO_EXPORT void readStreamText(QDataStream &in, QString &text);

#endif // EQSTREAMFIELDS_H
