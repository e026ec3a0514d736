/*
 * Holds two independent level helpers. One stays subscribed to the city builder's opening for as
 * long as it is enabled, and switches its own object off when the event arrives. The other reacts
 * to listed tags entering its trigger: it takes the container out of the physics simulation, then
 * tweens it into line with itself.
 */
#include <algorithm>

#include "demolition/ContainerPlacer.h"
#include "demolition/DebrisCleaner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "frame/Events/CityBuilder.h"
#include "frame/Events/Handler.h"

using Keel::Events::Handler;

void DebrisCleaner::OnEnable() { CityBuilder::OnBeginCityBuilder += Handler(this, &DebrisCleaner::OnBeginCityBuilder); }

void DebrisCleaner::OnDisable() {
    // Must name the same object and method as the subscription in OnEnable, or the handler would
    // stay registered after disabling.
    CityBuilder::OnBeginCityBuilder -= Handler(this, &DebrisCleaner::OnBeginCityBuilder);
}

void DebrisCleaner::OnBeginCityBuilder(const CBModeInfo& _Info) {
    (void)_Info;  // any mode of the city builder
    gameObject().SetActive(false);
}

void ContainerPlacer::OnTriggerEnter(engine::Collider& other) {
    if (std::find(_Tags.begin(), _Tags.end(), other.gameObject().tag) != _Tags.end()) Dock(other);
}

void ContainerPlacer::Dock(engine::Collider& other) {
    engine::GameObject& container = other.gameObject();
    // Kinematic first, so gravity and contacts do not fight the tweens below. A container without
    // a body is docked all the same.
    if (auto* body = container.GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
    engine::Transform& moved = container.transform();
    const engine::Vector3 dock = transform().position();
    // Only height and depth come from the dock, while x stays where the container came in: one at
    // (12, 3, 40) with the dock at (0, 1, 50) goes to (12, 1, 50).
    engine::Tween::DoMove(moved, {moved.position().x, dock.y, dock.z}, 1);
    engine::Tween::DoRotateQuaternion(moved, transform().rotation(), 3);
}

REFLECT_COMPONENT(DebrisCleaner, "DebrisCleaner") {}
REFLECT_COMPONENT(ContainerPlacer, "ContainerPlacer") {
    type.Field("_RefPoint", &ContainerPlacer::_RefPoint).Field("_Tags", &ContainerPlacer::_Tags);
}
