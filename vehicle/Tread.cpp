/*
 * Scrolls the texture of two belts by one common amount per UpdateView call, so steering does not
 * tell them apart. Awake caches each renderer's material, and Scroll moves the offset held in it.
 */
#include "vehicle/Tread.h"

#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "vehicle/SharedTuning.h"

void Tread::Awake() {
    *_leftTreadMaterial = &_leftRenderer->material();
    *_rightTreadMaterial = &_rightRenderer->material();
}

void Tread::UpdateView(float speed, float steerAmount, bool reverse) {
    (void)steerAmount;
    if (!*_leftTreadMaterial && !*_rightTreadMaterial) Awake();  // shown before it woke
    const auto& tuning = VehicleTuning::Shared();
    // A throttle of 0.1 or less (pulling back included) leaves the treads still.
    const float driven = speed > 0.1f ? speed : 0.0f;
    // VehicleMaxSpeed must not be 0. With speed 0.5, maximum 10 and multiplier 2, each call moves
    // the texture by 0.1.
    const float delta = (reverse ? -1.0f : 1.0f) * (driven / tuning.VehicleMaxSpeed * tuning.VehicleTracksSpeedMultiplier);
    Scroll(*_leftTreadMaterial, _leftTreadOffset, delta);
    Scroll(*_rightTreadMaterial, _rightTreadOffset, delta);
}

void Tread::Scroll(engine::Material* material, engine::Vector3& offset, float delta) {
    if (!material) return;
    // Adds to the offset the material holds now, so a change made elsewhere is kept; the field
    // mirrors the result for the getters.
    offset.x = delta + material->GetTextureOffset(kTreadTexture).x;
    material->SetTextureOffset(kTreadTexture, {offset.x, offset.y});
}

REFLECT_COMPONENT(Tread, "Tread") {
    type.Field("_leftRenderer", &Tread::_leftRenderer)
        .Required()
        .Field("_rightRenderer", &Tread::_rightRenderer)
        .Required();
}
