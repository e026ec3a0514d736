// Bullet's allocator. Small blocks (broadphase nodes, the arrays of a new contact pair, proxies made again after a
// change of layer) come from free lists of a few sizes that are filled a batch at a time and never shrink, so that
// steady play, where bodies sleep, wake and change layers all the time, takes nothing from the heap. Every block
// taken from the heap, a batch or a large block, counts with the game's allocations (AllocationCounter).
#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#include "engine/core/AllocationCounter.h"

namespace engine::detail {
namespace {

constexpr std::size_t kGrain = 16;        // keeps every block 16-byte aligned after its header
constexpr std::size_t kClasses = 32;      // blocks of up to 512 bytes are pooled
constexpr std::size_t kBatch = 64;        // blocks taken from the heap at once
constexpr std::uint32_t kLarge = 0xFFFFFFFFu;

struct alignas(kGrain) Header {
    std::uint32_t sizeClass;
};
struct FreeBlock {
    FreeBlock* next;
};

std::mutex& PoolLock() {
    static std::mutex lock;
    return lock;
}
std::array<FreeBlock*, kClasses>& FreeLists() {
    static std::array<FreeBlock*, kClasses> lists{};
    return lists;
}

void Refill(std::size_t sizeClass) {
    const std::size_t blockSize = (sizeClass + 1) * kGrain;
    AllocationCounter::Note();
    auto* batch = static_cast<unsigned char*>(std::malloc(blockSize * kBatch));
    if (!batch) throw std::bad_alloc();
    FreeBlock*& list = FreeLists()[sizeClass];
    for (std::size_t i = 0; i < kBatch; ++i) {
        auto* block = reinterpret_cast<FreeBlock*>(batch + i * blockSize);
        block->next = list;
        list = block;
    }
}

void* PooledAlloc(std::size_t size) {
    const std::size_t total = size + sizeof(Header);
    if (total > kClasses * kGrain) {
        AllocationCounter::Note();
        auto* header = static_cast<Header*>(std::malloc(total));
        if (!header) return nullptr;
        header->sizeClass = kLarge;
        return header + 1;
    }
    const std::size_t sizeClass = (total + kGrain - 1) / kGrain - 1;
    std::lock_guard<std::mutex> guard(PoolLock());
    FreeBlock*& list = FreeLists()[sizeClass];
    if (!list) Refill(sizeClass);
    FreeBlock* block = list;
    list = block->next;
    auto* header = reinterpret_cast<Header*>(block);
    header->sizeClass = static_cast<std::uint32_t>(sizeClass);
    return header + 1;
}

void PooledFree(void* memory) {
    if (!memory) return;
    Header* header = static_cast<Header*>(memory) - 1;
    if (header->sizeClass == kLarge) {
        std::free(header);
        return;
    }
    std::lock_guard<std::mutex> guard(PoolLock());
    auto* block = reinterpret_cast<FreeBlock*>(header);
    FreeBlock*& list = FreeLists()[header->sizeClass];
    block->next = list;
    list = block;
}

// From start-up, before any physics world exists.
[[maybe_unused]] const bool installed = [] {
    btAlignedAllocSetCustom(&PooledAlloc, &PooledFree);
    return true;
}();

}  // namespace
}  // namespace engine::detail
