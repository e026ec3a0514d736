/*
 * Moves _lookPoint in each late update toward a spot ahead of the transform that the virtual
 * camera follows.
 */
#include "cameras/ChaseLookAhead.h"

#include "engine/core/Clock.h"
#include "engine/core/Reflection.h"
#include "engine/vcam/Damping.h"
#include "engine/vcam/VirtualCamera.h"

void ChaseLookAhead::LateUpdate() {
    const engine::VirtualCamera* camera = GetComponent<engine::VirtualCamera>();
    engine::Transform* vehicle = camera ? camera->Follow() : nullptr;
    if (!vehicle) {  // no vehicle to follow yet
        *_placed = false;
        return;
    }
    engine::Vector3 heading = vehicle->forward();
    heading.y = 0;
    // A vehicle pointing almost straight up or down has no usable horizontal heading, so the
    // world's forward direction stands in.
    heading = heading.sqrMagnitude() > 1e-6f ? heading.normalized() : engine::Vector3::forward();
    const engine::Vector3 wanted = vehicle->position() + heading * _distance + engine::Vector3::up() * _height;
    // The first frame with a vehicle uses a share of 1, so the point jumps into place instead of
    // gliding in from wherever it was.
    const float share = *_placed ? engine::DampingShare(engine::Time::deltaTime(), _damping) : 1.0f;
    _lookPoint->SetPosition(engine::Vector3::Lerp(_lookPoint->position(), wanted, share));
    *_placed = true;
}

REFLECT_COMPONENT(ChaseLookAhead, "ChaseLookAhead") {
    type.Field("_lookPoint", &ChaseLookAhead::_lookPoint).Required()
        .Field("_distance", &ChaseLookAhead::_distance)
        .Field("_height", &ChaseLookAhead::_height)
        .Field("_damping", &ChaseLookAhead::_damping);
}
