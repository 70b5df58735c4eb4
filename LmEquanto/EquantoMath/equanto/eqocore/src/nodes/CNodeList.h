#ifndef CNODELIST_H
#define CNODELIST_H

#include "EquantoGlobal.h"

#include <QVector>

#include <utility>

class CNode;

// The child list of a parent node. Most parents of a tree hold one child: it
// is kept in the list itself; from the second on the pointers go to a block
// of the node pool (an array taken from malloc for each parent cost about as
// much as making the node). The list owns no node and holds no null.
class EQUANTO_EXPORT CNodeList
{
public:
    typedef CNode *const *const_iterator;

    CNodeList() = default;
    CNodeList(const CNodeList &) = delete;
    CNodeList &operator=(const CNodeList &) = delete;
    ~CNodeList() { release(); }

    int size() const { return m_block ? m_block->size : (m_single ? 1 : 0); }
    int count() const { return size(); }
    bool isEmpty() const { return size() == 0; }
    CNode *at(int index) const
    {
        Q_ASSERT_X(index >= 0 && index < size(), "CNodeList::at", "index out of range");
        return m_block ? m_block->items()[index] : m_single;
    }
    CNode *operator[](int index) const { return at(index); }
    CNode *&operator[](int index)
    {
        Q_ASSERT_X(index >= 0 && index < size(), "CNodeList::operator[]", "index out of range");
        return m_block ? m_block->items()[index] : m_single;
    }
    CNode *first() const { return at(0); }
    CNode *last() const { return at(size() - 1); }
    const_iterator begin() const { return m_block ? m_block->items() : &m_single; }
    const_iterator end() const { return begin() + size(); }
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
    void swap(CNodeList &other) noexcept
    {
        std::swap(m_single, other.m_single);
        std::swap(m_block, other.m_block);
    }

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

    int capacity() const { return m_block ? m_block->capacity : 1; }
    void reallocate(int capacity);
    void grow(int needed);
    void release();

    // The only child while there is no block; null with a block.
    CNode *m_single = nullptr;
    Block *m_block = nullptr;
};

#endif // CNODELIST_H
