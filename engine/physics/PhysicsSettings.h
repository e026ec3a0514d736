#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Value;

// Project-wide physics settings, read from Settings/Physics.json; each world's physics starts from them.
struct PhysicsSettings {
    Vector3 gravity{0, -9.81f, 0};
    // Bit b of collisionMasks[a] is set when layers a and b collide.
    std::array<std::uint32_t, 32> collisionMasks;
    bool queriesHitTriggers = true;
    int solverIterations = 10;
    // A body below both speeds for `sleepTime` seconds falls asleep.
    float sleepLinearVelocity = 0.3f;
    float sleepAngularVelocity = 0.4f;
    float sleepTime = 1.0f;

    PhysicsSettings() { collisionMasks.fill(~0u); }
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // The settings new worlds start from.
    static PhysicsSettings& Defaults();
};

// Reads Settings/Physics.json under the asset root: layer names and tags go to engine::Layers, the rest to
// PhysicsSettings::Defaults() (and to the current world's physics, if it has one). Throws ContentError naming
// the file and the problem; a missing file keeps the built-in settings and logs a warning.
void LoadPhysicsSettings();
// The same from parsed content (tests, tools).
void LoadPhysicsSettings(const Value& json, const std::string& file);

}  // namespace engine
