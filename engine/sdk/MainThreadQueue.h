#pragma once
#include <functional>

namespace engine::sdk {

// Work that the services' worker threads hand back to the game's thread: it runs at the start of the next
// frame, in the order it was posted. This is how a service's answer reaches game code without a lock.
class MainThreadQueue {
public:
    static void Post(std::function<void()> work);
    // Runs what was posted before this call; what that work posts waits for the next frame.
    static void RunPending();
    // Forgets what is waiting (the run is over and its objects are going).
    static void Clear();
};

}  // namespace engine::sdk
