#pragma once
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "frame/Enums.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

// A coin floating and spinning over the street. The vehicle drives through it to pick it up: it counts towards
// the level and flies into the brick display.
class Collectible : public engine::Behaviour {
public:
    Enums::Collectible _Type = Enums::Collectible::Coin;
    engine::Ref<engine::Transform> _CollectibleGO;
    engine::Ref<engine::ParticleSystem> _ParticleSystem;
    std::vector<engine::TweenHandle> _Tween;
    engine::Ref<engine::Rigidbody> _Rb;
    engine::AnimationCurve _CurveX, _CurveY, _CurveZ;
    engine::AudioClip* _Clip = nullptr;
    engine::Ref<engine::AudioSource> _Source;

    Collectible() = default;
    Collectible(const Collectible& other);

    bool collected() const { return _collected; }
    // What driving through it does (the vehicle's trigger contact).
    void Collect();

protected:
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void KillTweens();
    void FlyToBrickDisplay();
    bool _collected = false;
};
