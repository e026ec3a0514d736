#pragma once
#include <string>

namespace engine::sdk {

// A random (version 4) UUID in its usual text form. Drawn from the system's entropy, never from the game's
// seeded generator, so analytics leaves a seeded run's random numbers alone.
std::string NewUuid();

}  // namespace engine::sdk
