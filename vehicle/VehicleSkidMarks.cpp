/*
 * Reads throttle, speed and travel direction each frame and derives two separate states from them.
 * The stuck state chooses between shaking the body and easing it back to rest; the drift state
 * chooses between laying a ground trail and letting it go. The trail being laid is held in one
 * reference from LayTrail to LeaveTrail, so there is at most one at a time.
 */
#include "vehicle/VehicleSkidMarks.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "frame/ResourcePool/EffectPool.h"
#include "vehicle/SkidMark.h"
#include "vehicle/VehicleController.h"

using Keel::ResourcePool::EffectPool;

void VehicleSkidMarks::Start() {
    if (!trailRendererObject) return;
    // Copies made from now on come with their mark.
    if (!trailRendererObject->GetComponent<SkidMark>()) trailRendererObject->AddComponent<SkidMark>();
    EffectPool::Prewarm(*trailRendererObject, kPrewarmedTrails);
}

void VehicleSkidMarks::Update() {
    const float throttle = std::abs(vehicleController->Throttle());
    const float speed = rb->velocity().magnitude();
    // A throttle of 0.9 at speed 3 is stuck, at speed 6 it is not. The absolute value lets a
    // negative throttle count as pushing too.
    _stuck = throttle > 0.8f && speed < 5;
    if (_stuck) {
        Tremble();
    } else {
        Settle();
    }
    // A standing vehicle also has a positive direction sign, so it can be stuck and lay a trail in
    // the same frame.
    _driftStarted = throttle > 0.8f && vehicleController->DirectionSign() > 0;
    if (_driftStarted) {
        LayTrail();
    } else {
        LeaveTrail();
    }
}

void VehicleSkidMarks::Tremble() {
    engine::Vector3 local = Body->localPosition();
    // The offset is set afresh, not added to the last one, so the shaking body cannot wander off.
    local.x = engine::Random::Range(0.0f, 0.1f);
    Body->SetLocalPosition(local);
    for (const auto& effect : stuckEffects) {
        if (!effect) continue;
        effect->looping = true;
        // Tremble runs every frame; playing only what is not already playing keeps the effect from
        // being started again each time.
        if (!effect->isPlaying()) effect->Play(true);
    }
}

void VehicleSkidMarks::Settle() {
    const engine::Vector3 rest = engine::Vector3::zero();
    // Covers a share of the remaining way each frame: at 0.02 s an offset of 0.1 shrinks to 0.098.
    Body->SetLocalPosition(engine::Vector3::Lerp(Body->localPosition(), rest, engine::Time::deltaTime()));
    for (const auto& effect : stuckEffects) {
        if (!effect) continue;
        effect->looping = false;
        if (effect->isEmitting()) effect->Stop(true);
    }
}

void VehicleSkidMarks::LayTrail() {
    if (trailRendererObjectInstantiated) return;
    // Trails are laid again and again over a run: copies that faded away are handed out again.
    engine::GameObject& trail = EffectPool::Take(*trailRendererObject, container.get());
    SkidMark* mark = trail.GetComponent<SkidMark>();
    if (!mark) mark = &trail.AddComponent<SkidMark>();
    mark->Lay();
    trail.SetActive(true);
    trailRendererObjectInstantiated = &trail;
}

void VehicleSkidMarks::LeaveTrail() {
    engine::GameObject* trail = trailRendererObjectInstantiated.get();
    if (!trail) return;
    // It stays on the ground where it is, and fades away after its life.
    trail->transform().SetParent(nullptr, true);
    if (SkidMark* mark = trail->GetComponent<SkidMark>()) mark->Expire();
    trailRendererObjectInstantiated.reset();
}

// Update uses rb, vehicleController and Body without a null test, which is why they are required;
// the container may be left out.
REFLECT_COMPONENT(VehicleSkidMarks, "VehicleSkidMarks") {
    type.Field("rb", &VehicleSkidMarks::rb).Required()
        .Field("trailRendererObject", &VehicleSkidMarks::trailRendererObject).Required()
        .Field("vehicleController", &VehicleSkidMarks::vehicleController).Required()
        .Field("container", &VehicleSkidMarks::container)
        .Field("Body", &VehicleSkidMarks::Body).Required()
        .Field("driftAngle", &VehicleSkidMarks::driftAngle)
        .Field("stuckEffects", &VehicleSkidMarks::stuckEffects);
}
