#pragma once
#include <cstdint>
#include <map>

namespace engine {

// Hands out ranges of a large buffer (first fit) and takes them back, merging neighbours; the renderer's
// shared vertex and index buffers are carved up with it.
class RangeAllocator {
public:
    explicit RangeAllocator(std::int64_t capacity = 0);
    // The start of a free range of `size` units, or -1 when none is large enough.
    std::int64_t Allocate(std::int64_t size);
    void Free(std::int64_t start, std::int64_t size);
    // Adds room at the end (the buffer behind it has grown).
    void Grow(std::int64_t newCapacity);
    std::int64_t capacity() const { return capacity_; }
    std::int64_t used() const { return used_; }
    std::size_t freeBlocks() const { return free_.size(); }

private:
    std::map<std::int64_t, std::int64_t> free_;  // start -> size
    std::int64_t capacity_ = 0;
    std::int64_t used_ = 0;
};

}  // namespace engine
