/*
 * Parses a zip archive's central directory into records, works out from them which bytes each
 * entry takes, and writes a directory behind entries already placed in a file. read() has to
 * succeed first, since it fills the members the const methods work on; those go back to the same
 * file for the local headers. dataOffset() feeds entrySpan(), which unusedBytes() and
 * checkNoOverlap() run over the records. write() is static and takes raw records, so it depends on
 * nothing that was read.
 */
#include "LmZipDirectory.h"

#include <QCoreApplication>
#include <QFileDevice>

#include <algorithm>

namespace {

const quint32 kEndSignature = 0x06054b50;
const quint32 kZip64EndSignature = 0x06064b50;
const quint32 kZip64LocatorSignature = 0x07064b50;
const quint32 kRecordSignature = 0x02014b50;
const quint32 kLocalSignature = 0x04034b50;
const quint32 kDescriptorSignature = 0x08074b50;
const int kEndSize = 22;
const int kZip64EndSize = 56;
const int kZip64LocatorSize = 20;
const int kRecordSize = 46;
const int kLocalSize = 30;
// Bounds what read() loads into memory in one go, and keeps the int positions of its walk over the
// directory from overflowing.
const quint64 kMaxDirectorySize = Q_UINT64_C(1) << 30;

// Zip numbers are little-endian. Putting them together byte by byte works at odd addresses and on
// hosts of either byte order: the bytes 50 4b give 0x4b50.
quint16 u16(const char* p)
{
    // Plain char may be signed; without the cast a byte of 0x80 or more would spread its sign into
    // the higher bits.
    const auto* b = reinterpret_cast<const uchar*>(p);
    return quint16(b[0] | (b[1] << 8));
}

quint32 u32(const char* p)
{
    const auto* b = reinterpret_cast<const uchar*>(p);
    return quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24);
}

quint64 u64(const char* p)
{
    return quint64(u32(p)) | (quint64(u32(p + 4)) << 32);
}

void put16(QByteArray& out, quint16 v)
{
    out.append(char(v & 0xff)).append(char(v >> 8));
}

void put32(QByteArray& out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xff));
}

void put64(QByteArray& out, quint64 v)
{
    put32(out, quint32(v & 0xffffffffu));
    put32(out, quint32(v >> 32));
}

QString tr(const char* text)
{
    return QCoreApplication::translate("LmZipDirectory", text);
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// A read cut short by the end of the file counts as a failure, so after true the caller may index
// all of size bytes.
bool readAt(QFileDevice* file, quint64 pos, qint64 size, QByteArray* out)
{
    if (!file->seek(qint64(pos)))
        return false;
    *out = file->read(size);
    return out->size() == size;
}

// Whether an extra field block holds a zip64 field.
bool hasZip64Field(const char* extra, int length)
{
    int at = 0;
    // Each field is a 2-byte id and a 2-byte length, then that many bytes of data. Fewer than four
    // bytes left cannot hold another field head.
    while (at + 4 <= length) {
        const quint16 id = u16(extra + at);
        const quint16 size = u16(extra + at + 2);
        if (id == 0x0001)
            return true;
        at += 4 + size;
    }
    return false;
}

} // namespace

// Gives -1 for an unknown name. When several entries share a name this finds the first, while
// records() holds them all.
int LmZipDirectory::indexOf(const QString& name) const
{
    return m_index.value(name, -1);
}

// The old state is dropped before anything is checked, so a failed read never leaves the previous
// archive's records behind. Only a true result makes the members usable.
bool LmZipDirectory::read(QFileDevice* file, QString* error)
{
    m_records.clear();
    m_index.clear();
    m_directoryOffset = 0;
    m_directorySize = 0;
    const QString damaged = tr("The file is damaged or is no zip archive.");
    const qint64 size = file ? file->size() : -1;
    if (size < kEndSize)
        return fail(error, damaged);

    // The end record: the last signature whose comment reaches the end of the file.
    const qint64 tailSize = qMin<qint64>(size, 0xffff + kEndSize);
    // The comment length is a 16-bit number, so the end record starts at most 65535 + 22 bytes
    // before the end of the file and this tail is enough to find it.
    QByteArray tail;
    if (!readAt(file, quint64(size - tailSize), tailSize, &tail))
        return fail(error, damaged);
    int end = -1;
    for (int at = int(tailSize) - kEndSize; at >= 0; --at) {
        // The signature bytes may also occur by chance, so the comment length at +20 must lead
        // exactly to the end. In a tail of 1000 bytes without a comment, at = 978 passes: 978 + 22
        // + 0 = 1000.
        if (u32(tail.constData() + at) == kEndSignature && at + kEndSize + u16(tail.constData() + at + 20) == tailSize) {
            end = at;
            break;
        }
    }
    if (end < 0)
        return fail(error, damaged);
    const char* e = tail.constData() + end;
    const quint64 endPos = quint64(size - tailSize + end);
    quint64 count = u16(e + 10);
    quint64 directorySize = u32(e + 12);
    quint64 directoryOffset = u32(e + 16);
    // The directory must end at or before this position: the end record, or the zip64 end record
    // once one is found.
    quint64 directoryLimit = endPos;
    if (u16(e + 4) != 0 && u16(e + 4) != 0xffff)
        return fail(error, tr("Archives on several disks are not supported."));
    // A field filled with ones means that the real value stands in the zip64 end record. That is
    // reached through the locator, which lies directly before the end record.
    if (count == 0xffff || directorySize == 0xffffffffu || directoryOffset == 0xffffffffu) {
        QByteArray locator;
        if (endPos < quint64(kZip64LocatorSize)
            || !readAt(file, endPos - kZip64LocatorSize, kZip64LocatorSize, &locator)
            || u32(locator.constData()) != kZip64LocatorSignature)
            return fail(error, damaged);
        const quint64 at = u64(locator.constData() + 8);
        QByteArray record;
        if (at + kZip64EndSize > endPos - kZip64LocatorSize || !readAt(file, at, kZip64EndSize, &record)
            || u32(record.constData()) != kZip64EndSignature)
            return fail(error, damaged);
        if (u32(record.constData() + 16) != 0 || u32(record.constData() + 20) != 0)
            return fail(error, tr("Archives on several disks are not supported."));
        count = u64(record.constData() + 32);
        directorySize = u64(record.constData() + 40);
        directoryOffset = u64(record.constData() + 48);
        directoryLimit = at;
    }
    // The offset is checked first, so the subtraction cannot wrap where a sum of two huge values
    // could. A record takes at least 46 bytes, which bounds count before memory is reserved: a
    // directory of 460 bytes can hold at most 10 entries.
    if (directoryOffset > directoryLimit || directorySize > directoryLimit - directoryOffset
        || directorySize > kMaxDirectorySize || count > directorySize / kRecordSize)
        return fail(error, damaged);

    QByteArray dir;
    if (!readAt(file, directoryOffset, qint64(directorySize), &dir))
        return fail(error, damaged);
    int at = 0;
    m_records.reserve(int(count));
    for (quint64 i = 0; i < count; ++i) {
        if (at + kRecordSize > dir.size() || u32(dir.constData() + at) != kRecordSignature)
            return fail(error, damaged);
        const char* r = dir.constData() + at;
        const int nameLength = u16(r + 28);
        const int extraLength = u16(r + 30);
        const int commentLength = u16(r + 32);
        const int total = kRecordSize + nameLength + extraLength + commentLength;
        if (at + total > dir.size())
            return fail(error, damaged);
        Record rec;
        rec.raw = dir.mid(at, total);
        // Decoded as UTF-8 whatever the flags say; raw keeps the stored bytes for writing the
        // record again.
        rec.name = QString::fromUtf8(r + kRecordSize, nameLength);
        rec.flags = u16(r + 8);
        rec.method = u16(r + 10);
        rec.crc = u32(r + 16);
        rec.compressedSize = u32(r + 20);
        rec.uncompressedSize = u32(r + 24);
        rec.localOffset = u32(r + 42);
        const quint16 disk = u16(r + 34);
        // Sizes and offset that do not fit stand in the zip64 extra field, in this order.
        const char* extra = r + kRecordSize + nameLength;
        for (int x = 0; x + 4 <= extraLength;) {
            const quint16 id = u16(extra + x);
            const int fieldSize = u16(extra + x + 2);
            if (x + 4 + fieldSize > extraLength)
                return fail(error, damaged);
            if (id == 0x0001) {
                const char* f = extra + x + 4;
                int left = fieldSize;
                // Takes the next 8 bytes of the zip64 field. The field holds only those values
                // that are saturated in the record, so nothing may be consumed for the others: if
                // just the offset is 0xffffffff, it is the first value in the field.
                auto take = [&f, &left](quint64* value) {
                    if (left < 8)
                        return false;
                    *value = u64(f);
                    f += 8;
                    left -= 8;
                    return true;
                };
                if ((rec.uncompressedSize == 0xffffffffu && !take(&rec.uncompressedSize))
                    || (rec.compressedSize == 0xffffffffu && !take(&rec.compressedSize))
                    || (rec.localOffset == 0xffffffffu && !take(&rec.localOffset)))
                    return fail(error, damaged);
            }
            x += 4 + fieldSize;
        }
        // 0xffff marks a disk number that is held in the zip64 field; it is let through without
        // reading that number.
        if (disk != 0 && disk != 0xffff)
            return fail(error, tr("Archives on several disks are not supported."));
        // A local header has to start before the directory. Where the entry ends is checked in
        // entrySpan(), which needs the local header for it.
        if (rec.localOffset >= directoryOffset)
            return fail(error, damaged);
        // The first of several equal names keeps the index.
        if (!m_index.contains(rec.name))
            m_index.insert(rec.name, m_records.size());
        m_records.append(rec);
        at += total;
    }
    m_directoryOffset = directoryOffset;
    m_directorySize = directorySize;
    return true;
}

// The local header has its own name and extra lengths, which may differ from the directory's, so
// the data's start must be read from the file. A header at 100 with a name of 8 bytes and no extra
// field gives 100 + 30 + 8 = 138.
bool LmZipDirectory::dataOffset(QFileDevice* file, const Record& record, quint64* offset, QString* error) const
{
    QByteArray local;
    if (!readAt(file, record.localOffset, kLocalSize, &local) || u32(local.constData()) != kLocalSignature)
        return fail(error, tr("The file is damaged or is no zip archive."));
    *offset = record.localOffset + kLocalSize + quint64(u16(local.constData() + 26)) + quint64(u16(local.constData() + 28));
    return true;
}

bool LmZipDirectory::entrySpan(QFileDevice* file, const Record& record, quint64* begin, quint64* end,
                               QString* error) const
{
    const QString damaged = tr("The file is damaged or is no zip archive.");
    quint64 data = 0;
    if (!dataOffset(file, record, &data, error))
        return false;
    quint64 last = data + record.compressedSize;
    if (record.flags & 0x0008) {
        // A data descriptor follows the data: optional signature, CRC and the
        // two sizes (8 bytes each for zip64 entries).
        QByteArray local, extra;
        if (!readAt(file, record.localOffset, kLocalSize, &local)
            || !readAt(file, record.localOffset + kLocalSize + u16(local.constData() + 26), u16(local.constData() + 28),
                       &extra))
            return fail(error, damaged);
        // The local header's extra field decides the width of the sizes in the descriptor.
        const bool zip64 = hasZip64Field(extra.constData(), extra.size());
        QByteArray sig;
        // The signature is optional; if these four bytes cannot be read, it counts as absent.
        const bool signed4 = readAt(file, last, 4, &sig) && u32(sig.constData()) == kDescriptorSignature;
        // The descriptor takes 12 bytes, or 20 for zip64, and 4 more with the signature.
        last += (signed4 ? 4 : 0) + 4 + (zip64 ? 16 : 8);
    }
    if (last > m_directoryOffset)
        return fail(error, damaged);
    *begin = record.localOffset;
    *end = last;
    return true;
}

// Adds up the spans and takes them from the directory's offset: spans of 400 and 500 bytes before
// a directory at 1000 leave 100. Shared bytes count twice, so the figure is exact only where
// checkNoOverlap() holds; a sum beyond the offset gives 0 instead of wrapping.
bool LmZipDirectory::unusedBytes(QFileDevice* file, quint64* unused, QString* error) const
{
    quint64 used = 0;
    for (const Record& r : m_records) {
        quint64 b = 0, e = 0;
        if (!entrySpan(file, r, &b, &e, error))
            return false;
        used += e - b;
    }
    *unused = used > m_directoryOffset ? 0 : m_directoryOffset - used;
    return true;
}

bool LmZipDirectory::checkNoOverlap(QFileDevice* file, QString* error) const
{
    struct Span
    {
        quint64 begin;
        quint64 end;
        // Sorting loses the directory's order, and the message needs the record's name.
        int index;
    };
    QVector<Span> spans;
    spans.reserve(m_records.size());
    for (int i = 0; i < m_records.size(); ++i) {
        Span s{0, 0, i};
        if (!entrySpan(file, m_records.at(i), &s.begin, &s.end, error))
            return false;
        spans.append(s);
    }
    // Once sorted by start, comparing neighbours is enough: if no span starts before the previous
    // one ends, no two spans further apart can meet.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
    for (int i = 1; i < spans.size(); ++i) {
        // Touching spans are fine: 0 to 100 and 100 to 150 pass, while a start at 99 fails.
        if (spans.at(i).begin < spans.at(i - 1).end)
            return fail(error, tr("The entries %1 and %2 share their data.")
                                   .arg(m_records.at(spans.at(i - 1).index).name.left(200),
                                        m_records.at(spans.at(i).index).name.left(200)));
    }
    return true;
}

// The current position is recorded as the directory's offset, so file must stand right behind the
// last entry.
bool LmZipDirectory::write(QFileDevice* file, const QVector<QByteArray>& records)
{
    const quint64 offset = quint64(file->pos());
    QByteArray out;
    for (const QByteArray& r : records)
        out.append(r);
    const quint64 size = quint64(out.size());
    const quint64 count = quint64(records.size());
    // The highest values are themselves the marks that read() looks for, so a count of exactly
    // 65535 already needs the zip64 records.
    if (count >= 0xffff || offset >= 0xffffffffu || size >= 0xffffffffu) {
        const quint64 zip64End = offset + size;
        put32(out, kZip64EndSignature);
        // This size leaves out the signature and the size field itself: 56 - 12 = 44.
        put64(out, kZip64EndSize - 12);
        put16(out, 45);
        put16(out, 45);
        put32(out, 0);
        put32(out, 0);
        put64(out, count);
        put64(out, count);
        put64(out, size);
        put64(out, offset);
        put32(out, kZip64LocatorSignature);
        put32(out, 0);
        put64(out, zip64End);
        put32(out, 1);
    }
    put32(out, kEndSignature);
    put16(out, 0);
    put16(out, 0);
    // Values that do not fit are written as the mark: 70000 records give 65535 here and 70000 in
    // the zip64 record.
    put16(out, quint16(qMin<quint64>(count, 0xffff)));
    put16(out, quint16(qMin<quint64>(count, 0xffff)));
    put32(out, quint32(qMin<quint64>(size, 0xffffffffu)));
    put32(out, quint32(qMin<quint64>(offset, 0xffffffffu)));
    put16(out, 0);
    return file->write(out) == out.size();
}
