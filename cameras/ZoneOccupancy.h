#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Collider;
}

// Who of the counted tags is inside a camera zone. The vehicle is several colliders (hull, cab, blade,
// tracks), each entering and leaving on its own: the vehicle is in from the first one's entry to the last
// one's exit. Colliders destroyed inside send no exit; they stop counting when they are gone.
class ZoneOccupancy {
public:
    // Whether the collider's tag counts.
    static bool Counts(const engine::Collider& other, const std::vector<std::string>& tags);
    // A counted collider came in; true when it is the first one in.
    bool Enter(engine::Collider& other);
    // A counted collider went out; true when it was the last one in.
    bool Exit(const engine::Collider& other);
    bool occupied() const;

private:
    void ForgetGone();
    std::vector<engine::Ref<engine::Collider>> inside_;
};
