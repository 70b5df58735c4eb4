#include "EqNodePool.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define EQ_NODE_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EQ_NODE_POOL_BYPASS 1
#endif
#endif

namespace EqNodePool {

#ifdef EQ_NODE_POOL_BYPASS

void *allocate(std::size_t size)
{
    return ::operator new(size);
}

void deallocate(void *block, std::size_t) noexcept
{
    ::operator delete(block);
}

#else

// Blocks of one size live together on a page of kPageBytes, aligned to its
// size, whose header says which size, how many blocks are out, and which
// thread's pool owns it. A page whose blocks have all come back is empty and
// serves the next size asked for from its start, so a tree read after
// another was freed is laid out in the order it is made, as the first one
// was (a tree made from blocks scattered over the old one's free lists is
// slow to build and to walk).
namespace {

constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kPageBytes = 64 * 1024;
constexpr std::size_t kPagesPerSegment = 32;
constexpr std::size_t kHeaderBytes = 64;

struct FreeBlock
{
    FreeBlock *next;
};

struct ThreadPool;

enum PageList : std::uint8_t { NotListed, InPartial, InEmpty };

struct Page
{
    ThreadPool *owner;
    FreeBlock *freeList;
    char *bump;
    Page *previous;
    Page *next;
    std::uint32_t live;
    std::uint16_t sizeClass;
    PageList list;

    char *start() { return reinterpret_cast<char *>(this) + kHeaderBytes; }
    char *end() { return reinterpret_cast<char *>(this) + kPageBytes; }
};
static_assert(sizeof(Page) <= kHeaderBytes, "the page header fits before the first block");
static_assert(kHeaderBytes % alignof(std::max_align_t) == 0, "blocks keep the largest alignment");

// The pages of one thread, and the blocks other threads gave back to them.
// Only the thread using the pool touches its pages; other threads hand their
// frees over through the remote list. A pool of an ended thread waits on the
// orphan list for the next thread to take it over, pages and all.
struct ThreadPool
{
    Page *current[kClasses] = {};
    Page *partial[kClasses] = {};
    Page *empty = nullptr;
    char *uncut = nullptr;
    char *uncutEnd = nullptr;

    std::mutex remoteMutex;
    FreeBlock *remote = nullptr;
    std::atomic<bool> hasRemote{false};
};

std::mutex &globalMutex()
{
    static std::mutex m;
    return m;
}

// Kept for the life of the process: pages outlive the threads that cut
// them, and static trees are deleted during exit.
std::vector<ThreadPool *> &orphans()
{
    static auto *list = new std::vector<ThreadPool *>;
    return *list;
}

// The pool of the threads whose own pool has gone (a node deleted or made
// while a thread's storage is torn down); used under globalMutex.
ThreadPool &latePool()
{
    static auto *pool = new ThreadPool;
    return *pool;
}

thread_local ThreadPool *t_pool = nullptr;
thread_local bool t_ended = false;

struct PoolRelease
{
    ~PoolRelease()
    {
        if (!t_pool)
            return;
        std::lock_guard<std::mutex> lock(globalMutex());
        orphans().push_back(t_pool);
        t_pool = nullptr;
        t_ended = true;
    }
};

// This thread's pool; null once the thread's storage is being torn down.
ThreadPool *threadPool()
{
    if (t_pool)
        return t_pool;
    if (t_ended)
        return nullptr;
    {
        std::lock_guard<std::mutex> lock(globalMutex());
        if (!orphans().empty()) {
            t_pool = orphans().back();
            orphans().pop_back();
        }
    }
    if (!t_pool)
        t_pool = new ThreadPool;
    // Hands the pool on when the thread ends.
    static thread_local PoolRelease release;
    (void)release;
    return t_pool;
}

std::size_t classOf(std::size_t size)
{
    return (size + kGrain - 1) / kGrain - 1;
}

Page *pageOf(void *block)
{
    return reinterpret_cast<Page *>(reinterpret_cast<std::uintptr_t>(block) & ~std::uintptr_t(kPageBytes - 1));
}

void unlinkPartial(ThreadPool &pool, Page *page)
{
    if (page->previous)
        page->previous->next = page->next;
    else
        pool.partial[page->sizeClass] = page->next;
    if (page->next)
        page->next->previous = page->previous;
    page->previous = page->next = nullptr;
    page->list = NotListed;
}

void freeLocal(ThreadPool &pool, Page *page, FreeBlock *block)
{
    block->next = page->freeList;
    page->freeList = block;
    --page->live;
    if (pool.current[page->sizeClass] == page) {
        if (page->live == 0) {
            page->freeList = nullptr;
            page->bump = page->start();
        }
        return;
    }
    if (page->live == 0) {
        if (page->list == InPartial)
            unlinkPartial(pool, page);
        page->next = pool.empty;
        pool.empty = page;
        page->list = InEmpty;
        return;
    }
    if (page->list == NotListed) {
        page->previous = nullptr;
        page->next = pool.partial[page->sizeClass];
        if (page->next)
            page->next->previous = page;
        pool.partial[page->sizeClass] = page;
        page->list = InPartial;
    }
}

void takeRemoteFrees(ThreadPool &pool)
{
    FreeBlock *list = nullptr;
    {
        std::lock_guard<std::mutex> lock(pool.remoteMutex);
        list = pool.remote;
        pool.remote = nullptr;
        pool.hasRemote.store(false, std::memory_order_relaxed);
    }
    while (list) {
        FreeBlock *next = list->next;
        freeLocal(pool, pageOf(list), list);
        list = next;
    }
}

void freeRemote(ThreadPool &owner, FreeBlock *block)
{
    std::lock_guard<std::mutex> lock(owner.remoteMutex);
    block->next = owner.remote;
    owner.remote = block;
    owner.hasRemote.store(true, std::memory_order_release);
}

// A page for size class c: one with free blocks, an empty one, or a new one.
Page *nextPage(ThreadPool &pool, std::size_t c)
{
    if (Page *page = pool.partial[c]) {
        unlinkPartial(pool, page);
        return page;
    }
    Page *page = pool.empty;
    if (page) {
        pool.empty = page->next;
    } else {
        if (pool.uncut == pool.uncutEnd) {
            void *segment = std::aligned_alloc(kPageBytes, kPageBytes * kPagesPerSegment);
            if (!segment)
                throw std::bad_alloc();
            pool.uncut = static_cast<char *>(segment);
            pool.uncutEnd = pool.uncut + kPageBytes * kPagesPerSegment;
        }
        page = reinterpret_cast<Page *>(pool.uncut);
        pool.uncut += kPageBytes;
        page->owner = &pool;
    }
    page->freeList = nullptr;
    page->bump = page->start();
    page->previous = page->next = nullptr;
    page->live = 0;
    page->sizeClass = std::uint16_t(c);
    page->list = NotListed;
    return page;
}

void *allocateFrom(ThreadPool &pool, std::size_t size)
{
    if (pool.hasRemote.load(std::memory_order_acquire))
        takeRemoteFrees(pool);
    const std::size_t c = classOf(size);
    const std::size_t bytes = (c + 1) * kGrain;
    Page *page = pool.current[c];
    for (;;) {
        if (page) {
            if (FreeBlock *block = page->freeList) {
                page->freeList = block->next;
                ++page->live;
                return block;
            }
            if (std::size_t(page->end() - page->bump) >= bytes) {
                void *block = page->bump;
                page->bump += bytes;
                ++page->live;
                return block;
            }
        }
        // The current page is full: it comes back to a list when a block of it does.
        page = nextPage(pool, c);
        pool.current[c] = page;
    }
}

} // namespace

void *allocate(std::size_t size)
{
    if (size == 0 || size > kLargest)
        return ::operator new(size);
    if (ThreadPool *pool = threadPool())
        return allocateFrom(*pool, size);
    std::lock_guard<std::mutex> lock(globalMutex());
    return allocateFrom(latePool(), size);
}

void deallocate(void *block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    Page *page = pageOf(block);
    auto *free = static_cast<FreeBlock *>(block);
    ThreadPool *pool = threadPool();
    if (pool && page->owner == pool) {
        freeLocal(*pool, page, free);
        return;
    }
    if (!pool) {
        std::lock_guard<std::mutex> lock(globalMutex());
        if (page->owner == &latePool()) {
            freeLocal(latePool(), page, free);
            return;
        }
    }
    freeRemote(*page->owner, free);
}

#endif

} // namespace EqNodePool
