#ifndef LMZIPDIRECTORY_H
#define LMZIPDIRECTORY_H

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

class QFileDevice;

// The central directory of a zip archive as the PKZIP format lays it out:
// one record per entry, the end record and, for large archives, the zip64
// end record and its locator. Read to check where an archive's entries lie
// (entries that overlap are refused) and to write an archive anew from the
// bytes of an earlier one plus appended entries.
class LmZipDirectory
{
public:
    struct Record
    {
        QByteArray raw; // the record exactly as stored
        QString name;
        quint16 flags = 0;
        quint16 method = 0;
        quint32 crc = 0;
        quint64 compressedSize = 0;
        quint64 uncompressedSize = 0;
        quint64 localOffset = 0;
    };

    // Reads the directory of the archive open in file; false with a reason
    // when the file is no single-disk zip archive.
    bool read(QFileDevice* file, QString* error = nullptr);
    const QVector<Record>& records() const { return m_records; }
    // Where the entries end and the directory begins.
    quint64 directoryOffset() const { return m_directoryOffset; }
    int indexOf(const QString& name) const;

    // Where the entry's data begin (after its local header). False when the
    // local header is not where the record says.
    bool dataOffset(QFileDevice* file, const Record& record, quint64* offset, QString* error = nullptr) const;
    // The bytes the entry takes in the file: local header, data and data
    // descriptor. False when the local header is not where the record says.
    bool entrySpan(QFileDevice* file, const Record& record, quint64* begin, quint64* end, QString* error = nullptr) const;
    // Bytes before the directory that no record uses.
    bool unusedBytes(QFileDevice* file, quint64* unused, QString* error = nullptr) const;
    // False (with the name of an entry) when two entries share bytes.
    bool checkNoOverlap(QFileDevice* file, QString* error) const;

    // Writes records (raw) as the directory at the current end of file,
    // followed by the end records; the records' offsets must already be
    // those of the file.
    static bool write(QFileDevice* file, const QVector<QByteArray>& records);

private:
    QVector<Record> m_records;
    QHash<QString, int> m_index;
    quint64 m_directoryOffset = 0;
    quint64 m_directorySize = 0;
};

#endif // LMZIPDIRECTORY_H
