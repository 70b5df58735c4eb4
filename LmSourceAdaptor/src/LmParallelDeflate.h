#ifndef LMPARALLELDEFLATE_H
#define LMPARALLELDEFLATE_H

#include <QString>
#include <QVector>

#include <QByteArray>

#include <functional>
#include <memory>

class QuaZipFile;

// Writes files as deflated zip entries, compressing them side by side on a
// pool of threads while the calling thread writes the results in order.
//
// A file is cut into pieces of 4 MiB. Each piece is deflated on its own
// (raw deflate, zlib's default level, window bits -15, memory level 8,
// default strategy), primed with the 32 KiB before it, and every piece but
// the last ends with a sync flush, so the pieces of a file put together are
// one deflate stream; a file of one piece gives exactly the bytes a single
// deflate of it gives. A piece that deflating would not shrink (samples of
// it tell: pictures and media are compressed already) goes in as stored
// deflate blocks, as deflate itself does with such data, without the work.
// The pieces go into the archive through QuaZIP as a raw entry, with the CRC
// and size computed beside them. Every 8 MiB written, the archive's bytes
// so far start going to the disk (the sync before its rename waits less).
namespace LmParallelDeflate {

// An entry's data as an archive holds it (compressed or stored), with the
// CRC and size of what it unpacks to.
struct Packed
{
    QByteArray data;
    quint32 crc = 0;
    quint64 size = 0;
    int method = 8; // 8: deflated, 0: stored
};

struct Item
{
    QString source;    // file to add
    QString entryName; // name in the archive
    QString display;   // name in warnings
    bool skip = false; // nothing to write (the entry is there already)
    // When set, the entry is written from these bytes as they are, and the
    // source file is not read.
    std::shared_ptr<const Packed> packed;
};

// Called on the writing thread right before item index is written (also for
// skipped items); false stops the writing (a cancel).
using BeforeItem = std::function<bool(int index)>;

// Adds every item that is not skipped to the archive of zipFile, in order.
// False after the first item that cannot be read or written (with the
// warnings of the pack step) or when before answers false.
bool writeItems(const QVector<Item>& items, QuaZipFile* zipFile, const BeforeItem& before);

// Threads that compress (default: the machine's cores, at most 8).
void setThreadCount(int count);
int threadCount();

// Size of a piece in bytes.
qint64 pieceSize();

// data as the entry of a file holding it: the bytes writeItems gives such a
// file (one piece: deflated, or stored blocks where deflating gains
// nothing). Null for data of more than one piece.
std::shared_ptr<const Packed> packBytes(const QByteArray& data);

// Runs task(0) .. task(count - 1) side by side on the same threads and waits
// for all of them; once one answers false no further one starts, and the
// answer is false.
bool runAll(int count, const std::function<bool(int index)>& task);

} // namespace LmParallelDeflate

#endif // LMPARALLELDEFLATE_H
