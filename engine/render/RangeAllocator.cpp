/*
 * Keeps the free parts of a buffer as a map from start to size, with touching blocks merged.
 * Allocate cuts from the front of the lowest block that fits. Allocations are not recorded, so
 * callers must remember both start and size for Free. Grow passes the new room through Free, which
 * joins it to a free tail.
 */
#include "engine/render/RangeAllocator.h"

#include <stdexcept>

namespace engine {

RangeAllocator::RangeAllocator(std::int64_t capacity) { Grow(capacity); }

std::int64_t RangeAllocator::Allocate(std::int64_t size) {
    if (size <= 0) return -1;
    for (auto it = free_.begin(); it != free_.end(); ++it) {
        if (it->second < size) continue;
        const std::int64_t start = it->first, left = it->second - size;
        free_.erase(it);
        if (left > 0) free_.emplace(start + size, left);
        used_ += size;
        return start;
    }
    return -1;
}

void RangeAllocator::Free(std::int64_t start, std::int64_t size) {
    if (size <= 0) return;
    if (start < 0 || start + size > capacity_) throw std::logic_error("freeing a range outside the buffer");
    used_ -= size;
    auto next = free_.lower_bound(start);
    if (next != free_.end() && next->first < start + size) throw std::logic_error("freeing a range twice");
    if (next != free_.begin()) {
        auto prev = std::prev(next);
        if (prev->first + prev->second > start) throw std::logic_error("freeing a range twice");
        // Freeing 10 to 20 between free blocks 0 to 10 and 20 to 25 leaves one block of size 25.
        // Erasing prev keeps `next` valid, as map iterators survive other erasures.
        if (prev->first + prev->second == start) {
            start = prev->first;
            size += prev->second;
            free_.erase(prev);
        }
    }
    if (next != free_.end() && next->first == start + size) {
        size += next->second;
        free_.erase(next);
    }
    free_.emplace(start, size);
}

void RangeAllocator::Grow(std::int64_t newCapacity) {
    if (newCapacity <= capacity_) return;
    const std::int64_t oldCapacity = capacity_;
    capacity_ = newCapacity;
    used_ += newCapacity - oldCapacity;  // Free subtracts it again
    Free(oldCapacity, newCapacity - oldCapacity);
}

}  // namespace engine
