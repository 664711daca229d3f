#pragma once

#include <cstdint>

/// The name of the counter in which benchmarks report heap allocations per iteration.
inline constexpr const char* kHeapAllocationsCounter = "heap_allocations";

/// Number of heap allocations made so far by this program: every operator new, and Bullet's own
/// allocations once CountBulletAllocations was called.
std::uint64_t HeapAllocations();

/// Routes Bullet's allocations through the count.
void CountBulletAllocations();
