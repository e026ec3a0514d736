#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "frame/Shared/IBreakable.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class PuppetBehaviour;
class RagdollController;
class Rigidbody;
class Transform;
}  // namespace engine

class PuppetActivator;

// A person sitting on a bench (or a step, a crate): animated only, with nothing simulated, until its seat is
// knocked away or hit hard, or an explosion reaches it; then it is thrown off once, as a ragdoll, and from then
// on watched by its activator like anyone standing.
class PuppetBouncer : public engine::Behaviour, public IBreakable {
public:
    // A seat moved this far (or more) from where the person sat throws the person off.
    static constexpr float kSeatDisplacement = 2;
    // The bounce point moving faster than this throws the person off.
    static constexpr float kBounceSpeed = 50;
    static constexpr float kGentleForward = 0.25f;
    static constexpr float kGentleUp = 1.25f;
    static constexpr float kThrowSettleSeconds = 0.1f;
    static constexpr float kThrowEndSeconds = 3;
    static constexpr const char* kSittingState = "Sitting_Idle";

    engine::Ref<engine::RagdollController> _ragdollRig;
    engine::Ref<engine::PuppetBehaviour> _puppetBehaviour;
    engine::Ref<engine::Animator> _puppetAnimator;
    float _bounceForce = 2.5f;
    engine::Ref<engine::GameObject> _bouncerObject;  // kept with the seat; nothing reads it
    engine::Ref<engine::Rigidbody> _puppetBouncePoint;
    engine::Ref<engine::Transform> _puppetParent;
    engine::Ref<engine::Transform> _parentTo;
    engine::Ref<engine::Collider> _puppetCollider;
    engine::Ref<engine::Rigidbody> _puppetRigidbody;
    engine::Ref<PuppetActivator> _activator;
    float _activationDelay = 0.1f;
    engine::Vector3 initPosition;
    bool isBroken = false;

    void OnBreak() override;
    // Kept for the seat's set-up; it does nothing.
    void Throw() {}

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine SeatRoutine();
    engine::Routine ThrowRoutine(float _forwardForce, float _upForce);
    void StartThrow(float forwardForce, float upForce);
};
