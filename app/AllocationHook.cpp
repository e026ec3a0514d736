// The game's heap allocations counted for the report (allocs_per_frame): the executable replaces the global
// operator new so that every allocation, the game's and the engine's, passes the counter.
#include <cstdlib>
#include <new>

#include "engine/core/AllocationCounter.h"

namespace {
void* Allocate(std::size_t size) {
    // Counted before the memory is asked for, so a request that fails is counted too.
    engine::AllocationCounter::Note();
    // malloc(0) may return null, which the next line would take for exhausted memory, while
    // operator new owes its caller a real pointer even for zero bytes.
    if (size == 0) size = 1;
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    engine::AllocationCounter::Note();
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 20
    // bytes at alignment 16 give 35 / 16 * 16 = 32. A size of 0 stays 0 and is replaced by one
    // whole alignment unit below.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return memory;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Shares the throwing path, so these requests are counted as well; the exception must be
    // turned into null here because leaving a noexcept function with it would end the program.
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }

// Memory from malloc and from aligned_alloc is both released by free, so every form of delete can
// ignore the size and alignment it is given. An allocator above that needs another release call
// would have to change these too.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
