/*
 * Stores child pointers in one of two forms: a lone pointer inside the list, or a pool block once
 * more room is needed. Additions pass through grow, which moves the pointers to a larger block
 * when the present storage is full. Removal closes the gap but keeps the block, and release
 * returns it to the pool. Any change of storage makes earlier iterators and item pointers invalid.
 */
#include "CNodeList.h"

#include "EqNodePool.h"

#include <algorithm>
#include <cstring>

namespace {

std::size_t blockBytes(int capacity)
{
    // The extra one pays for the header, which is as big as a pointer: capacity 3 takes 32 bytes
    // with 8-byte pointers. Allocation and deallocation must use the same formula.
    return sizeof(CNode *) * std::size_t(capacity + 1);
}

} // namespace

int CNodeList::indexOf(const CNode *node) const
{
    // A node is listed once, so the list is searched from both ends at once:
    // the node just appended to a long line or frame is found at once.
    const_iterator items = begin();
    for (int i = 0, j = size() - 1; i <= j; ++i, --j) {
        if (items[i] == node)
            return i;
        if (items[j] == node)
            return j;
    }
    return -1;
}

QVector<CNode *> CNodeList::toVector() const
{
    QVector<CNode *> out;
    out.reserve(size());
    for (CNode *node : *this)
        out.append(node);
    return out;
}

void CNodeList::reallocate(int newCapacity)
{
    const int n = size();
    auto *block = static_cast<Block *>(EqNodePool::allocate(blockBytes(newCapacity)));
    block->size = n;
    block->capacity = newCapacity;
    // begin() still refers to the old storage here, be it block or m_single, so the copy has to
    // precede the replacement of m_block.
    if (n > 0)
        std::memcpy(block->items(), begin(), sizeof(CNode *) * std::size_t(n));
    if (m_block)
        EqNodePool::deallocate(m_block, blockBytes(m_block->capacity));
    m_block = block;
    m_single = nullptr;
}

void CNodeList::grow(int needed)
{
    // Capacities 1 (in the list), 3, 7, 15 ...: blocks of 32, 64, 128 bytes.
    const int old = capacity();
    if (needed > old)
        reallocate(std::max(needed, 2 * old + 1));
}

void CNodeList::release()
{
    m_single = nullptr;
    if (!m_block)
        return;
    EqNodePool::deallocate(m_block, blockBytes(m_block->capacity));
    m_block = nullptr;
}

void CNodeList::reserve(int n)
{
    // Exactly n: the caller knows the count.
    if (n > capacity())
        reallocate(n);
}

void CNodeList::append(CNode *node)
{
    Q_ASSERT_X(node, "CNodeList::append", "null node");
    // After a reserve the block exists even while empty, and the first node then goes into it.
    if (!m_block && !m_single) {
        m_single = node;
        return;
    }
    const int n = size();
    grow(n + 1);
    m_block->items()[n] = node;
    m_block->size = n + 1;
}

void CNodeList::insert(int index, CNode *node)
{
    const int n = size();
    Q_ASSERT_X(index >= 0 && index <= n, "CNodeList::insert", "index out of range");
    Q_ASSERT_X(node, "CNodeList::insert", "null node");
    if (index == n) {
        append(node);
        return;
    }
    // Here n is at least 1, so room for two or more is requested and m_block is set afterwards.
    grow(n + 1);
    CNode **items = m_block->items();
    std::memmove(items + index + 1, items + index, sizeof(CNode *) * std::size_t(n - index));
    items[index] = node;
    m_block->size = n + 1;
}

void CNodeList::remove(int index, int n)
{
    const int count = size();
    Q_ASSERT_X(index >= 0 && n >= 0 && index + n <= count, "CNodeList::remove", "index out of range");
    if (n <= 0)
        return;
    // Without a block there is at most one pointer, so a positive n can mean only that one.
    if (!m_block) {
        m_single = nullptr;
        return;
    }
    CNode **items = m_block->items();
    std::memmove(items + index, items + index + n, sizeof(CNode *) * std::size_t(count - index - n));
    m_block->size = count - n;
}

CNode *CNodeList::takeAt(int index)
{
    CNode *node = at(index);
    remove(index);
    return node;
}
