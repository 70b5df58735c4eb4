#include "EqNodePool.h"

#include <algorithm>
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

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kChunkBytes = 256 * 1024;

struct FreeBlock
{
    FreeBlock *next;
};

struct ThreadPool
{
    FreeBlock *freeLists[kClasses] = {};
    char *bump = nullptr;
    char *bumpEnd = nullptr;
};

// Every chunk and every thread's pool, kept for the life of the process: a
// node may outlive the thread that made it, and static trees are deleted
// during exit.
std::mutex &chunkMutex()
{
    static std::mutex m;
    return m;
}

std::vector<void *> &chunks()
{
    static auto *list = new std::vector<void *>;
    return *list;
}

void *newChunk()
{
    void *chunk = std::malloc(kChunkBytes);
    if (!chunk)
        throw std::bad_alloc();
    std::lock_guard<std::mutex> lock(chunkMutex());
    chunks().push_back(chunk);
    return chunk;
}

ThreadPool &threadPool()
{
    thread_local ThreadPool *pool = nullptr;
    if (!pool) {
        pool = new ThreadPool;
        std::lock_guard<std::mutex> lock(chunkMutex());
        chunks().push_back(pool);
    }
    return *pool;
}

std::size_t classOf(std::size_t size)
{
    return (size + kGrain - 1) / kGrain - 1;
}

} // namespace

void *allocate(std::size_t size)
{
    if (size == 0 || size > kLargest)
        return ::operator new(size);
    ThreadPool &pool = threadPool();
    const std::size_t c = classOf(size);
    if (FreeBlock *block = pool.freeLists[c]) {
        pool.freeLists[c] = block->next;
        return block;
    }
    const std::size_t bytes = (c + 1) * kGrain;
    if (std::size_t(pool.bumpEnd - pool.bump) < bytes) {
        // The rest of the old chunk goes to the free lists of the sizes it holds.
        while (std::size_t(pool.bumpEnd - pool.bump) >= kGrain) {
            const std::size_t rest = std::min(std::size_t(pool.bumpEnd - pool.bump), kLargest);
            const std::size_t restClass = rest / kGrain - 1;
            auto *block = reinterpret_cast<FreeBlock *>(pool.bump);
            block->next = pool.freeLists[restClass];
            pool.freeLists[restClass] = block;
            pool.bump += (restClass + 1) * kGrain;
        }
        pool.bump = static_cast<char *>(newChunk());
        pool.bumpEnd = pool.bump + kChunkBytes;
    }
    void *block = pool.bump;
    pool.bump += bytes;
    return block;
}

void deallocate(void *block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    ThreadPool &pool = threadPool();
    const std::size_t c = classOf(size);
    auto *free = static_cast<FreeBlock *>(block);
    free->next = pool.freeLists[c];
    pool.freeLists[c] = free;
}

#endif

} // namespace EqNodePool
