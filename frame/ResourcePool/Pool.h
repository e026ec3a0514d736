#pragma once

namespace Keel::ResourcePool {

// Keys of the pools the game keeps.
enum class Pool : int { None = 0, Brick = 1 };

}  // namespace Keel::ResourcePool
