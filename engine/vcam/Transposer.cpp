/*
 * Places a camera at an offset from its follow target. Position turns the offset by the binding
 * frame and the orbit heading, adds it to the target's point (a group's point if it carries one)
 * and moves there from the place it returned last time. The heading builds up over calls and
 * outlives Reset, which clears only the damping history.
 */
#include "engine/vcam/Transposer.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/vcam/CameraInput.h"
#include "engine/vcam/CameraTargetGroup.h"
#include "engine/vcam/Damping.h"

namespace engine {

REFLECT_ENUM(TransposerBinding, "TransposerBinding") {
    type.Enumerator("WorldSpace", TransposerBinding::WorldSpace)
        .Enumerator("LockToTarget", TransposerBinding::LockToTarget)
        .Enumerator("LockToTargetWithWorldUp", TransposerBinding::LockToTargetWithWorldUp);
}

REFLECT_COMPONENT(Transposer, "Transposer") {
    type.Field("bindingMode", &Transposer::bindingMode)
        .Field("followOffset", &Transposer::followOffset)
        .Field("xDamping", &Transposer::xDamping)
        .Field("yDamping", &Transposer::yDamping)
        .Field("zDamping", &Transposer::zDamping)
        .Field("orbitAxis", &Transposer::orbitAxis)
        .Field("orbitSpeed", &Transposer::orbitSpeed);
}

Quaternion Transposer::BindingRotation(const Transform& target, Vector3 worldUp) const {
    switch (bindingMode) {
        case TransposerBinding::WorldSpace: return Quaternion::identity();
        case TransposerBinding::LockToTarget: return target.rotation();
        case TransposerBinding::LockToTargetWithWorldUp: {
            Vector3 forward = Vector3::ProjectOnPlane(target.forward(), worldUp);
            // A target facing straight along the up axis has no heading left on the plane, so
            // world axes are used.
            if (forward.sqrMagnitude() < 1e-8f) return Quaternion::identity();
            return Quaternion::LookRotation(forward.normalized(), worldUp);
        }
    }
    return Quaternion::identity();
}

Vector3 Transposer::Position(const Transform& target, float deltaTime, Vector3 worldUp) {
    State& s = *state_;
    // A full input of 1 at 180 degrees a second adds 90 degrees in half a second.
    if (!orbitAxis.empty() && deltaTime > 0) s.heading += CameraInput::GetInputAxis(orbitAxis) * orbitSpeed * deltaTime;
    const Quaternion frame = BindingRotation(target, worldUp) * Quaternion::AngleAxis(s.heading, worldUp);
    const Vector3 desired = CameraTargetGroup::PointOf(target) + frame * followOffset;
    if (!s.valid || deltaTime < 0) {
        s.previous = desired;
        s.valid = true;
        return desired;
    }
    // Damped per axis of the binding frame, so that the camera can lag behind but keep its height.
    Vector3 move = Quaternion::Inverse(frame) * (desired - s.previous);
    // With xDamping at 1, half a second covers 0.9 of the way, so a gap of 10 shrinks to 1.
    move.x *= DampingShare(deltaTime, xDamping);
    move.y *= DampingShare(deltaTime, yDamping);
    move.z *= DampingShare(deltaTime, zDamping);
    // The shortened move is still in the frame's axes and is turned back to world axes before it
    // is added.
    s.previous = s.previous + frame * move;
    return s.previous;
}

}  // namespace engine
