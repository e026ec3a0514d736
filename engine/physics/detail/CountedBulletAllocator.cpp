// Bullet's allocations count with the game's (AllocationCounter): its allocator is routed through a counting
// malloc from start-up, before any physics world exists.
#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>

#include "engine/core/AllocationCounter.h"

namespace engine::detail {
namespace {

void* CountedAlloc(std::size_t size) {
    AllocationCounter::Note();
    return std::malloc(size);
}

void CountedFree(void* memory) { std::free(memory); }

[[maybe_unused]] const bool installed = [] {
    btAlignedAllocSetCustom(&CountedAlloc, &CountedFree);
    return true;
}();

}  // namespace
}  // namespace engine::detail
