// Replaces the global operator new and delete of the benchmark program to count allocations.

#include "bench/HeapCount.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Every allocation path here adds to this one counter before asking the C library for memory, so
// failed attempts count too. Releases leave it alone, so it only grows, and a caller measures a
// stretch of code by subtracting two readings. Relaxed order is enough because the counter guards
// no other data.
std::atomic<std::uint64_t> g_allocations{0};

void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure, so an empty request takes one
    // byte.
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size) {
    void* memory = Allocate(size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void* BulletAllocate(std::size_t size, int alignment) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    void* memory = nullptr;
    // posix_memalign rejects alignments below a pointer's size: with 8-byte pointers, 4 becomes 8
    // and 16 stays.
    const auto align = static_cast<std::size_t>(alignment) < sizeof(void*) ? sizeof(void*)
                                                                            : static_cast<std::size_t>(alignment);
    return posix_memalign(&memory, align, size == 0 ? 1 : size) == 0 ? memory : nullptr;
}

void BulletFree(void* memory) { std::free(memory); }

} // namespace

std::uint64_t HeapAllocations() { return g_allocations.load(std::memory_order_relaxed); }

// Call before Bullet allocates anything, since afterwards it releases its blocks through
// BulletFree.
void CountBulletAllocations() { btAlignedAllocSetCustomAligned(BulletAllocate, BulletFree); }

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
