#ifndef EQNODEPOOL_H
#define EQNODEPOOL_H

#include "EquantoGlobal.h"

#include <cstddef>
#include <new>

// Storage for the library's many small tree nodes (XML nodes and their
// lists, formula nodes). Reading a document makes millions of them; taken
// one by one from malloc they cost most of the reading time and fragment the
// heap for the next reading. The pool hands out blocks of a few sizes
// (multiples of 16 bytes up to kLargest), each size on pages of its own; a
// page whose blocks have all come back serves any size again from its start,
// so a tree made after another was freed lies in the order it is made.
//
// Ownership does not change: a node is still created with new and deleted
// with delete by its one owner; only where its bytes come from changes. Pages
// belong to one thread's pool; a block freed by another thread goes back to
// its page's pool, and the pool of an ended thread is taken over by the next
// thread that starts. Pages are never given back, so a block stays valid
// however threads come and go; the memory of the largest tree read stays
// reserved for later trees.
//
// In a sanitizer build every request goes to the global operator new, so the
// address sanitizer sees each node's lifetime (use after delete, double
// delete, leaks) exactly as without the pool.
namespace EqNodePool {

// Requests above this size go to the global operator new.
constexpr std::size_t kLargest = 1024;
// Block sizes are multiples of this.
constexpr std::size_t kGrain = 16;
// The bytes of the block a request of size takes (up to kLargest): blocks of
// one size follow each other at this step on their pages.
constexpr std::size_t blockSize(std::size_t size)
{
    return (size + kGrain - 1) / kGrain * kGrain;
}

EQUANTO_EXPORT void *allocate(std::size_t size);
EQUANTO_EXPORT void deallocate(void *block, std::size_t size) noexcept;

// A standard allocator over the pool, for the small arrays of the nodes.
template <typename T>
struct Allocator
{
    using value_type = T;
    Allocator() noexcept = default;
    template <typename U>
    Allocator(const Allocator<U> &) noexcept
    {
    }
    T *allocate(std::size_t n) { return static_cast<T *>(EqNodePool::allocate(n * sizeof(T))); }
    void deallocate(T *p, std::size_t n) noexcept { EqNodePool::deallocate(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const Allocator<U> &) const noexcept
    {
        return true;
    }
    template <typename U>
    bool operator!=(const Allocator<U> &) const noexcept
    {
        return false;
    }
};

} // namespace EqNodePool

// Gives a class hierarchy pooled storage: derive the root class's operators
// from these (the sized delete receives the size of the deleted object's own
// class through the virtual destructor).
#define EQ_POOLED_NODE_STORAGE                                                                                      \
    static void *operator new(std::size_t size) { return EqNodePool::allocate(size); }                              \
    static void operator delete(void *block, std::size_t size) noexcept { EqNodePool::deallocate(block, size); }

#endif // EQNODEPOOL_H
