#pragma once
#include <cstdint>

namespace engine {

// Counts heap allocations for the run's figures. The app's replacement of operator new and the physics
// library's allocator call Note(); allocations inside an Excluded scope (the autoplay bot, which is no part of
// the game) on the same thread are not counted.
class AllocationCounter {
public:
    static void Note();
    static std::uint64_t count();
    // Whether this thread is inside an Excluded scope.
    static bool excluded();

    // Allocations on this thread while it lives are not counted.
    class Excluded {
    public:
        Excluded();
        ~Excluded();
        Excluded(const Excluded&) = delete;
        Excluded& operator=(const Excluded&) = delete;
    };
};

}  // namespace engine
