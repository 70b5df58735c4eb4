#ifndef CNODEMARKERS_H
#define CNODEMARKERS_H

#include "EquantoGlobal.h"

#include <QVector>

class CNode;

// One bracket marker of a document: the node it stands in and the position
// inside that node (a line's child gap or a token's character gap). An entry
// without node is empty.
struct EQUANTO_EXPORT CNodeMarkerEntry
{
    CNode *node = nullptr;
    qint32 position = 0;

    bool operator==(const CNodeMarkerEntry &o) const { return node == o.node && position == o.position; }
};

// The marker list of a document. The root holds one; nodes store and load
// their own entries by index into it.
class EQUANTO_EXPORT CNodeMarkerList
{
public:
    // The largest index a stream may name; a larger one is damage, refused
    // before the list grows.
    enum { MaxIndex = 65535 };

    int count() const { return entries.size(); }
    bool isEmpty() const { return entries.isEmpty(); }
    void clear() { entries.clear(); }

    QVector<CNodeMarkerEntry> entries;
};

// Where the caret stands while a tree is stored or loaded: the line or token
// that holds it and the position inside.
struct EQUANTO_EXPORT CNodeCaret
{
    CNode *node = nullptr;
    qint32 position = 0;
};

#endif // CNODEMARKERS_H
