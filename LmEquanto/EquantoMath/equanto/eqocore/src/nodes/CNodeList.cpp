#include "CNodeList.h"

#include "EqNodePool.h"

#include <algorithm>
#include <cstring>

namespace {

std::size_t blockBytes(int capacity)
{
    return sizeof(CNode *) * std::size_t(capacity + 1);
}

} // namespace

int CNodeList::indexOf(const CNode *node) const
{
    const int n = size();
    for (int i = 0; i < n; ++i)
        if (m_block->items()[i] == node)
            return i;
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

void CNodeList::reallocate(int capacity)
{
    auto *block = static_cast<Block *>(EqNodePool::allocate(blockBytes(capacity)));
    block->size = size();
    block->capacity = capacity;
    if (m_block) {
        std::memcpy(block->items(), m_block->items(), sizeof(CNode *) * std::size_t(m_block->size));
        EqNodePool::deallocate(m_block, blockBytes(m_block->capacity));
    }
    m_block = block;
}

void CNodeList::grow(int needed)
{
    // Capacities 1, 3, 7, 15 ...: blocks of 16, 32, 64, 128 bytes.
    const int old = m_block ? m_block->capacity : 0;
    if (needed > old)
        reallocate(std::max(needed, 2 * old + 1));
}

void CNodeList::release()
{
    if (!m_block)
        return;
    EqNodePool::deallocate(m_block, blockBytes(m_block->capacity));
    m_block = nullptr;
}

void CNodeList::reserve(int n)
{
    // Exactly n: the caller knows the count.
    if (n > (m_block ? m_block->capacity : 0))
        reallocate(n);
}

void CNodeList::append(CNode *node)
{
    const int n = size();
    grow(n + 1);
    m_block->items()[n] = node;
    m_block->size = n + 1;
}

void CNodeList::insert(int index, CNode *node)
{
    const int n = size();
    Q_ASSERT_X(index >= 0 && index <= n, "CNodeList::insert", "index out of range");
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
