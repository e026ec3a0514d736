/*
 * Keeps the vehicle inside a ground rectangle by correcting its horizontal velocity on each
 * physics step, not by moving it. The step finds the vehicle's body, passes its centre of mass and
 * velocity through the same rule for x and for z, and writes back the result if it differs. The
 * rectangle's two-dimensional `y` stands for world `z` throughout.
 */
#include "demolition/PlayArea.h"

#include <algorithm>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "frame/Events/EventManager.h"

namespace Crushwell {

using engine::Vector3;

bool PlayArea::IsValid() const {
    const float width = _max.x - _min.x;
    const float depth = _max.y - _min.y;
    // The margins of opposite edges must not meet, so that a position is in one of them at most
    // and AxisVelocity can treat the sides as alternatives. An 80 m width with a 6 m margin
    // passes, as 12 is below 80.
    return width > 0 && depth > 0 && _softMargin >= 0 && 2 * _softMargin < std::min(width, depth) &&
           _pushAcceleration >= 0;
}

void PlayArea::Awake() {
    if (IsValid()) return;
    // A level whose edge cannot hold the vehicle is not one to play: the run stops naming the level.
    if (engine::World* world = gameObject().world()) {
        world->SetFatalError("PlayArea of " + gameObject().name +
                             ": _min must be below _max on both axes, with room for twice _softMargin "
                             "(and _softMargin, _pushAcceleration not negative)");
    }
    SetEnabled(false);
}

bool PlayArea::Contains(Vector3 position) const {
    return position.x >= _min.x && position.x <= _max.x && position.z >= _min.y && position.z <= _max.y;
}

Vector3 PlayArea::ClampInside(Vector3 position) const {
    // `std::clamp` needs its low bound not above its high one, which a valid rectangle ensures.
    // Height is left as it was.
    position.x = std::clamp(position.x, _min.x, _max.x);
    position.z = std::clamp(position.z, _min.y, _max.y);
    return position;
}

// Along one axis: past the edge nothing may point further out; inside the margin the push grows linearly
// from nothing to `_pushAcceleration` at the edge (and stays at that beyond it, to bring the vehicle back).
float PlayArea::AxisVelocity(float position, float velocity, float low, float high, float step) const {
    // The floor avoids dividing by zero when the margin is zero.
    const float margin = std::max(_softMargin, 0.001f);
    const float intoLow = (low + _softMargin) - position;
    const float intoHigh = position - (high - _softMargin);
    // With an edge at -40, a 6 m margin and a push of 30, a vehicle at -37 is 3 m in: half the
    // push, or 0.3 m/s over a 0.02 s step.
    if (intoLow > 0) {
        velocity += _pushAcceleration * std::min(intoLow / margin, 1.0f) * step;
        // Done after the push, so any outward speed still left is removed while inward speed is
        // kept.
        if (position <= low) velocity = std::max(velocity, 0.0f);
    } else if (intoHigh > 0) {
        velocity -= _pushAcceleration * std::min(intoHigh / margin, 1.0f) * step;
        if (position >= high) velocity = std::min(velocity, 0.0f);
    }
    return velocity;
}

Vector3 PlayArea::ConstrainedVelocity(Vector3 position, Vector3 velocity, float step) const {
    velocity.x = AxisVelocity(position.x, velocity.x, _min.x, _max.x, step);
    velocity.z = AxisVelocity(position.z, velocity.z, _min.y, _max.y, step);
    return velocity;
}

engine::Rigidbody* PlayArea::Vehicle() {
    // The event is fired only while no body is held, not on every step.
    if (_vehicle) return _vehicle.get();
    const VehicleInfo info = Keel::Events::EventManager::DoFireGetVehicleInfoEvent();
    if (!info.VehicleTransform) return nullptr;
    _vehicle = info.VehicleTransform->gameObject().GetComponent<engine::Rigidbody>();
    return _vehicle.get();
}

void PlayArea::FixedUpdate() {
    engine::Rigidbody* body = Vehicle();
    if (!body) return;
    const Vector3 position = body->worldCenterOfMass();
    const Vector3 velocity = body->velocity();
    const Vector3 kept = ConstrainedVelocity(position, velocity, engine::Time::fixedDeltaTime());
    // The vertical speed goes back unchanged, so falling and jumping are not affected.
    if (kept.x != velocity.x || kept.z != velocity.z) body->SetVelocity({kept.x, velocity.y, kept.z});
}

}  // namespace Crushwell

REFLECT_COMPONENT(Crushwell::PlayArea, "PlayArea") {
    type.Field("_min", &Crushwell::PlayArea::_min)
        .Field("_max", &Crushwell::PlayArea::_max)
        .Field("_softMargin", &Crushwell::PlayArea::_softMargin)
        .Field("_pushAcceleration", &Crushwell::PlayArea::_pushAcceleration);
}
