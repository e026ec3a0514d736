/*
 * Adds a small turn to the object's local rotation each frame.
 */
#include "screens/Animation/Rotate.h"

#include "engine/core/Clock.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

void Rotate::Update() {
    // A zero axis gives no direction to turn about.
    if (_axis.sqrMagnitude() <= 0) return;
    // At speed 25, a frame of 0.02 seconds turns it by half a degree.
    const float degrees = _speed * engine::Time::deltaTime();
    transform().SetLocalRotation(transform().localRotation() * engine::Quaternion::AngleAxis(degrees, _axis));
}

REFLECT_COMPONENT(Rotate, "Rotate") { type.Field("_speed", &Rotate::_speed).Field("_axis", &Rotate::_axis); }
