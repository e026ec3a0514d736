/*
 * Adds one frame's turn to each wheel's current local rotation, so the angle builds up in the
 * transforms themselves.
 */
#include "vehicle/Wheel.h"

#include "engine/core/Clock.h"
#include "engine/core/Reflection.h"
#include "vehicle/SharedTuning.h"

void Wheel::UpdateView(float speed, float steerAmount, bool reverse) {
    (void)steerAmount;
    _direction = reverse ? -1 : 1;
    const float degrees = VehicleTuning::Shared().VehicleWheelRotationSpeedMult * speed * engine::Time::deltaTime();
    const engine::Vector3 axis = _axis * static_cast<float>(_direction);
    // Axis length scales the turn: {0, 0, 2} spins twice as fast as {0, 0, 1}. A zero axis must
    // return before the division below.
    const float length = axis.magnitude();
    if (length <= 0) return;
    const engine::Quaternion spin = engine::Quaternion::AngleAxis(degrees * length, axis / length);
    for (const auto& wheel : wheelTransforms) {
        // Multiplied on the right, the spin is about the wheel's own axis.
        if (wheel) wheel->SetLocalRotation(wheel->localRotation() * spin);
    }
}

REFLECT_COMPONENT(Wheel, "Wheel") {
    type.Field("_axis", &Wheel::_axis)
        .Field("wheelTransforms", &Wheel::wheelTransforms)
        .Field("_direction", &Wheel::_direction);
}
