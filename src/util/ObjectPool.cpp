#include "util/ObjectPool.h"

#include <cstdlib>
#include <new>

namespace ObjectPool {

namespace {

constexpr std::size_t kGrain = 8;
constexpr std::size_t kLargest = 1024;            // bigger blocks go to the general allocator
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kSlabBytes = 64 * 1024;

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
    std::size_t reserved;
};

thread_local Pool t_pool;

std::size_t ClassOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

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
        char* slab = static_cast<char*>(std::malloc(kSlabBytes));
        if (!slab)
            throw std::bad_alloc();
        pool.reserved += kSlabBytes;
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
        pool.reserved += bytes;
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
        pool.reserved -= bytes;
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
std::size_t BytesReserved() { return t_pool.reserved; }

} // namespace ObjectPool
