/*
 * Steers the chase camera's offset and look-ahead from how far the vehicle is from the nearest
 * standing building. Each late update turns that distance into a target share of the pull back,
 * moves the damped share towards it and writes the blended offset to the camera. The camera's own
 * values are saved before the first write and put back on destruction.
 */
#include "demolition/LevelFraming.h"

#include <limits>

#include "cameras/ChaseLookAhead.h"
#include "demolition/BuildingController.h"
#include "demolition/BuildingPointer.h"
#include "demolition/Environment.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/vcam/Damping.h"
#include "engine/vcam/Transposer.h"
#include "frame/Events/EventManager.h"

using engine::FieldRange;
using engine::Vector3;

namespace Crushwell {

// Strictly below: equal distances would leave PullFor a range of zero width to divide by.
bool LevelFraming::IsValid() const { return _pullBackFrom < _pullBackTo; }

void LevelFraming::Awake() {
    if (IsValid()) return;
    // A framing that cannot pull back is a content mistake: the run stops naming the level.
    if (engine::World* world = gameObject().world()) {
        world->SetFatalError("LevelFraming of " + gameObject().name + ": _pullBackFrom must be below _pullBackTo");
    }
    SetEnabled(false);
}

float LevelFraming::PullFor(std::optional<float> nearestStanding) const {
    // With the default 14 and 34 m, a building 19 m away is a quarter of the way along, which
    // smoothing turns into about 0.16; at 24 m the share is 0.5.
    if (!nearestStanding) return 0;
    // Eased at both ends: no jolt where the pull starts or where it is whole.
    return engine::Mathf::SmoothStep(0, 1, engine::Mathf::InverseLerp(_pullBackFrom, _pullBackTo, *nearestStanding));
}

Vector3 LevelFraming::OffsetFor(float pull) const { return Vector3::Lerp(_followOffset, _pullBackOffset, pull); }

ChaseLookAhead* LevelFraming::ChaseCamera() {
    if (_camera) return _camera.get();
    // The play camera is the one that looks ahead of the machine; there is one.
    if (engine::World* world = gameObject().world()) {
        world->ForEachObjectOfType<ChaseLookAhead>([this](ChaseLookAhead& camera) {
            if (!_camera) _camera = &camera;
        });
    }
    return _camera.get();
}

std::optional<float> LevelFraming::NearestStandingDistance(Vector3 from) const {
    const Environment* environment = GetComponent<Environment>();
    if (!environment) return std::nullopt;
    std::optional<float> nearest;
    // Buildings that are gone, or whose health is at or below the standing limit, do not count.
    // When none is left the result stays empty, which is not the same as a distance of zero.
    for (const auto& reference : environment->_buildings) {
        const BuildingController* building = reference.get();
        if (!building || building->Health() <= BuildingPointer::kStandingHealth) continue;
        Vector3 to = building->transform().position() - from;
        // Height is dropped, so a tall building's pivot does not make it seem further away.
        to.y = 0;
        const float distance = to.magnitude();
        if (!nearest || distance < *nearest) nearest = distance;
    }
    return nearest;
}

void LevelFraming::Apply(ChaseLookAhead& camera, float pull) {
    engine::Transposer* body = camera.GetComponent<engine::Transposer>();
    if (!body) return;
    // Saved once only, and before the writes below; a later save would record this level's framing
    // as the camera's own.
    if (!*_taken) *_taken = Taken{body->followOffset, camera._distance};
    body->followOffset = OffsetFor(pull);
    camera._distance = _lookAhead;
}

void LevelFraming::LateUpdate() {
    ChaseLookAhead* camera = ChaseCamera();
    if (!camera) return;
    const VehicleInfo vehicle = Keel::Events::EventManager::DoFireGetVehicleInfoEvent();
    // Without a vehicle the distance is empty, so the share eases back to the near framing instead
    // of freezing.
    const std::optional<float> nearest =
        vehicle.VehicleTransform ? NearestStandingDistance(vehicle.VehicleTransform->position()) : std::nullopt;
    const float share = engine::DampingShare(engine::Time::deltaTime(), _damping);
    *_pull += (PullFor(nearest) - *_pull) * share;
    Apply(*camera, *_pull);
}

void LevelFraming::OnDestroy() {
    ChaseLookAhead* camera = _camera.get();
    // Nothing was saved if no framing was ever applied, so there is nothing to put back.
    if (!camera || !*_taken) return;
    if (engine::Transposer* body = camera->GetComponent<engine::Transposer>()) body->followOffset = (*_taken)->offset;
    camera->_distance = (*_taken)->lookAhead;
}

}  // namespace Crushwell

REFLECT_COMPONENT(Crushwell::LevelFraming, "LevelFraming") {
    type.Field("_followOffset", &Crushwell::LevelFraming::_followOffset)
        .Field("_pullBackOffset", &Crushwell::LevelFraming::_pullBackOffset)
        .Field("_pullBackFrom", &Crushwell::LevelFraming::_pullBackFrom, FieldRange::NotNegative())
        .Field("_pullBackTo", &Crushwell::LevelFraming::_pullBackTo, FieldRange::Positive())
        .Field("_lookAhead", &Crushwell::LevelFraming::_lookAhead, FieldRange::NotNegative())
        .Field("_damping", &Crushwell::LevelFraming::_damping, FieldRange::NotNegative());
}
