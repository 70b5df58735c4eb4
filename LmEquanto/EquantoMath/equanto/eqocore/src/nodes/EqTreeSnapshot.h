#ifndef EQTREESNAPSHOT_H
#define EQTREESNAPSHOT_H

// The undo snapshot form of a formula document: the tree in a compact
// in-memory encoding, for this process only (never written to a file or
// handed to another program; the private clipboard keeps the node-by-node
// document stream that other processes read).
//
// Layout, after an eight-byte mark that no document stream can start with:
// three sections (texts and attribute maps, the nodes, the rare records),
// each a uint32 size in the stream's byte order and its bytes, then a
// uint32 check sum over the three. Inside the sections numbers are in this
// machine's order. A node writes what differs from a new node of its kind
// (a presence mask, then only those fields); texts and attribute maps are
// indices into tables written once per snapshot; the rare records
// (graphic primitives, slot records, extension contents, own text styles)
// go in the node-by-node form into the third section, read in node order;
// primitive and slot records are written once each and named by index by
// the nodes that hold the same.

#include "EquantoGlobal.h"

class CFrameNode;
class QDataStream;
struct CNodeCaret;
class CNodeMarkerList;

namespace EqTreeSnapshot {

// The check sum of the sections: seed 1 for the first, each result the seed
// of the next.
EQUANTO_EXPORT quint32 checkSum(const char *data, int size, quint32 seed);

// True when the stream, at its current place, holds a snapshot (it peeks;
// nothing is read).
EQUANTO_EXPORT bool isSnapshot(QDataStream &in);

// Writes the document's line spacing, mark side and tree with the caret and
// the markers.
EQUANTO_EXPORT void store(QDataStream &out, double lineSpacing, qint32 markSide, const CFrameNode &tree,
                          const CNodeCaret &caret, const CNodeMarkerList &markers);

// Reads a snapshot into into, a new frame (its lines replaced), and the
// caret and markers of the tree read. False on anything cut short, damaged
// or inconsistent, with the stream's status set; into, caret and markers
// may then hold part of what was read and are to be thrown away.
EQUANTO_EXPORT bool load(QDataStream &in, double &lineSpacing, qint32 &markSide, CFrameNode &into,
                         CNodeCaret &caret, CNodeMarkerList &markers);

} // namespace EqTreeSnapshot

#endif // EQTREESNAPSHOT_H
