// A size-class pool for the many small objects of page trees (elements and
// tree nodes). A page of a few megabytes holds hundreds of thousands of
// them; taking them from per-size free lists and 2 MB slabs (huge pages
// where the system has them) avoids the general allocator's per-block
// header and its slow paths. Freed blocks go back to the free list of their
// size and are reused by later objects; slabs are kept for the life of the
// process.
//
// Each thread has its own lists, so no lock is taken. A block freed on
// another thread than the one that made it simply joins that thread's list.
#pragma once

#include <cstddef>

namespace ObjectPool {

// A block of at least bytes, aligned for any object up to 8-byte alignment.
void* Allocate(std::size_t bytes);
// Gives back a block from Allocate; bytes must be the size it was asked for.
void Free(void* block, std::size_t bytes) noexcept;

// Figures of the calling thread's pool, for measurements: the bytes of the
// blocks now handed out, and the part of them the pool took from the
// general allocator (blocks too large for a size class; slabs are mapped
// from the system apart from it).
std::size_t BytesInUse();
std::size_t BytesFromAllocator();

} // namespace ObjectPool

// Class-level allocation through the pool; put it in the public part of a
// class. Sized delete gets the size of the object's own class even when it
// is deleted through a base pointer with a virtual destructor.
#define VIVADOV_POOLED_ALLOCATION                                                                      \
    static void* operator new(std::size_t bytes) { return ObjectPool::Allocate(bytes); }              \
    static void operator delete(void* block, std::size_t bytes) noexcept { ObjectPool::Free(block, bytes); }
