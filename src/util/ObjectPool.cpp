#include "util/ObjectPool.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace ObjectPool {

namespace {

constexpr std::size_t kGrain = 8;
constexpr std::size_t kLargest = 1024;            // bigger blocks go to the general allocator
constexpr std::size_t kClasses = kLargest / kGrain;
// Slabs are the size of a huge page, aligned to it and advised as huge: a
// large tree then costs one page fault per two megabytes instead of one per
// four kilobytes (first touches of fresh memory were a fifth of the time of
// reading a large page). Where huge pages are off, the advice does nothing.
constexpr std::size_t kSlabBytes = 2 * 1024 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Plain data only, so the thread-local needs no constructor or destructor
// (slabs outlive the thread; blocks handed out stay valid).
struct Pool {
    FreeBlock* free[kClasses];
    char* bump;
    char* bumpEnd;
    std::size_t inUse;
    std::size_t fromAllocator; // large blocks, taken from the general allocator
};

thread_local Pool t_pool;

std::size_t ClassOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

// A new slab, mapped from the system: twice its size is mapped and the
// parts before and after an aligned slab are given back.
char* MapSlab()
{
    void* mapped = mmap(nullptr, 2 * kSlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t slab = (start + kSlabBytes - 1) & ~(kSlabBytes - 1);
    if (slab > start)
        munmap(mapped, slab - start);
    if (const std::uintptr_t tail = start + 2 * kSlabBytes - (slab + kSlabBytes))
        munmap(reinterpret_cast<void*>(slab + kSlabBytes), tail);
    madvise(reinterpret_cast<void*>(slab), kSlabBytes, MADV_HUGEPAGE);
    return reinterpret_cast<char*>(slab);
}

void* Carve(Pool& pool, std::size_t rounded)
{
    if (static_cast<std::size_t>(pool.bumpEnd - pool.bump) < rounded) {
        // The rest of the old slab is too small for this size: hand it to
        // the free list of the size it can still hold, so nothing is lost.
        const std::size_t rest = static_cast<std::size_t>(pool.bumpEnd - pool.bump);
        if (rest >= kGrain) {
            auto* block = reinterpret_cast<FreeBlock*>(pool.bump);
            const std::size_t c = rest / kGrain - 1;
            block->next = pool.free[c];
            pool.free[c] = block;
        }
        char* slab = MapSlab();
        pool.bump = slab;
        pool.bumpEnd = slab + kSlabBytes;
    }
    void* block = pool.bump;
    pool.bump += rounded;
    return block;
}

} // namespace

// Under AddressSanitizer every object goes to the general allocator, so
// that use-after-free and overflows of pooled objects are still caught.
#if defined(__SANITIZE_ADDRESS__)
#define VIVADOV_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VIVADOV_POOL_OFF 1
#endif
#endif

#ifdef VIVADOV_POOL_OFF
void* Allocate(std::size_t bytes) { return ::operator new(bytes); }
void Free(void* block, std::size_t) noexcept { ::operator delete(block); }
#else
void* Allocate(std::size_t bytes)
{
    Pool& pool = t_pool;
    if (bytes == 0)
        bytes = 1;
    if (bytes > kLargest) {
        void* block = std::malloc(bytes);
        if (!block)
            throw std::bad_alloc();
        pool.inUse += bytes;
        pool.fromAllocator += bytes;
        return block;
    }
    const std::size_t c = ClassOf(bytes);
    const std::size_t rounded = (c + 1) * kGrain;
    pool.inUse += rounded;
    if (FreeBlock* block = pool.free[c]) {
        pool.free[c] = block->next;
        return block;
    }
    return Carve(pool, rounded);
}

void Free(void* block, std::size_t bytes) noexcept
{
    if (!block)
        return;
    Pool& pool = t_pool;
    if (bytes == 0)
        bytes = 1;
    if (bytes > kLargest) {
        std::free(block);
        pool.inUse -= bytes;
        pool.fromAllocator -= bytes;
        return;
    }
    const std::size_t c = ClassOf(bytes);
    pool.inUse -= (c + 1) * kGrain;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = pool.free[c];
    pool.free[c] = freed;
}

#endif

std::size_t BytesInUse() { return t_pool.inUse; }
std::size_t BytesFromAllocator() { return t_pool.fromAllocator; }

} // namespace ObjectPool
