#ifndef CNODELIST_H
#define CNODELIST_H

#include "EquantoGlobal.h"

#include <QVector>

#include <utility>

class CNode;

// The child list of a parent node: an array of node pointers whose storage
// comes from the node pool. Most parents of a tree hold one child or a few,
// and an array taken from malloc for each of them cost about as much as
// making the node. An empty list holds no storage; the list owns no node.
class EQUANTO_EXPORT CNodeList
{
public:
    typedef CNode *const *const_iterator;

    CNodeList() = default;
    CNodeList(const CNodeList &) = delete;
    CNodeList &operator=(const CNodeList &) = delete;
    ~CNodeList() { release(); }

    int size() const { return m_block ? m_block->size : 0; }
    int count() const { return size(); }
    bool isEmpty() const { return size() == 0; }
    CNode *at(int index) const
    {
        Q_ASSERT_X(index >= 0 && index < size(), "CNodeList::at", "index out of range");
        return m_block->items()[index];
    }
    CNode *operator[](int index) const { return at(index); }
    CNode *&operator[](int index)
    {
        Q_ASSERT_X(index >= 0 && index < size(), "CNodeList::operator[]", "index out of range");
        return m_block->items()[index];
    }
    CNode *first() const { return at(0); }
    CNode *last() const { return at(size() - 1); }
    const_iterator begin() const { return m_block ? m_block->items() : nullptr; }
    const_iterator end() const { return m_block ? m_block->items() + m_block->size : nullptr; }
    // -1 when node is not listed.
    int indexOf(const CNode *node) const;
    bool contains(const CNode *node) const { return indexOf(node) >= 0; }
    QVector<CNode *> toVector() const;

    // Room for n pointers in all (never shrinks).
    void reserve(int n);
    void append(CNode *node);
    // index from 0 to size().
    void insert(int index, CNode *node);
    // n pointers from index on; the nodes stay as they are.
    void remove(int index, int n = 1);
    CNode *takeAt(int index);
    // Gives the storage back.
    void clear() { release(); }
    void swap(CNodeList &other) noexcept { std::swap(m_block, other.m_block); }

private:
    // The block: the counts, then capacity pointers.
    struct Block
    {
        qint32 size;
        qint32 capacity;
        CNode **items() { return reinterpret_cast<CNode **>(this + 1); }
        CNode *const *items() const { return reinterpret_cast<CNode *const *>(this + 1); }
    };
    static_assert(sizeof(Block) == sizeof(CNode *), "the pointers follow the counts without a gap");

    void reallocate(int capacity);
    void grow(int needed);
    void release();

    Block *m_block = nullptr;
};

#endif // CNODELIST_H
