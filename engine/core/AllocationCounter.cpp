/*
 * Keeps one atomic total for the whole process and a nesting depth for each thread; an allocation
 * is added only while the calling thread's depth is zero.
 */
#include "engine/core/AllocationCounter.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> allocations{0};
thread_local int excludedDepth = 0;
}  // namespace

void AllocationCounter::Note() {
    if (excludedDepth == 0) allocations.fetch_add(1, std::memory_order_relaxed);
}

bool AllocationCounter::excluded() { return excludedDepth > 0; }

std::uint64_t AllocationCounter::count() { return allocations.load(std::memory_order_relaxed); }

// A depth rather than a flag, so leaving an inner scope keeps the outer one in force.
AllocationCounter::Excluded::Excluded() { ++excludedDepth; }
AllocationCounter::Excluded::~Excluded() { --excludedDepth; }

}  // namespace engine
