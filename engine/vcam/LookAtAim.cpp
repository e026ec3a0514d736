/*
 * Turns a camera towards a point, easing from the rotation it returned last time rather than from
 * the one passed in.
 */
#include "engine/vcam/LookAtAim.h"

#include "engine/core/Reflection.h"
#include "engine/vcam/Damping.h"

namespace engine {

REFLECT_COMPONENT(LookAtAim, "LookAtAim") {
    type.Field("trackedObjectOffset", &LookAtAim::trackedObjectOffset).Field("damping", &LookAtAim::damping);
}

Quaternion LookAtAim::Rotation(Vector3 cameraPosition, Vector3 targetPoint, Quaternion current, float deltaTime,
                               Vector3 worldUp) {
    State& s = *state_;
    const Vector3 direction = targetPoint + trackedObjectOffset - cameraPosition;
    // A target practically at the camera gives no direction to face, so the current rotation
    // stands in.
    Quaternion desired = direction.sqrMagnitude() > 1e-8f ? Quaternion::LookRotation(direction, worldUp) : current;
    if (s.valid && deltaTime >= 0) desired = Quaternion::Slerp(s.previous, desired, DampingShare(deltaTime, damping));
    s.previous = desired;
    s.valid = true;
    return desired;
}

}  // namespace engine
