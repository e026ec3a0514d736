#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

template <class T>
class TypeBuilder;
namespace detail {
class PhysicsWorldImpl;
struct BodyRecord;
}  // namespace detail

// A simulated body. The colliders on its object and below it (down to the next body) give it its shape. The
// game may move its transform at any time (the body is then placed there at the next step); otherwise the
// transform follows the simulation after every step.
//
// Settings take effect at once, except `isKinematic`, which takes effect at the next step.
class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);  // copies the settings, not the motion or the live physics state
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float kilograms);
    // Per-step damping of the velocity: each step it is multiplied by 1 - step x drag (never below 0).
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    // A kinematic body is moved only by the game (MovePosition, or its transform); it pushes others but
    // nothing pushes it.
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool value);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints value);
    // Swept collision for small fast bodies (a limb, a brick): the body cannot pass through a thin wall or the
    // ground in one step. It costs a sweep per step while the body moves further than its own thickness.
    bool continuousCollision() const { return continuousCollision_; }
    void SetContinuousCollision(bool value);

    Vector3 velocity() const;  // of the centre of mass, metres per second
    void SetVelocity(Vector3 value);
    Vector3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(Vector3 value);

    // In the body object's frame (unscaled). Computed from the colliders until set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    // The body's pose in the simulation (its transform's, unless the game moved the transform since the step).
    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);
    // A push away from `position` (moved down by `upwardsModifier` to lift the body), falling off linearly to
    // nothing at `radius` (measured to the nearest point of the body's bounds; 0 means no fall-off), through
    // the centre of mass.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    // Kinematic bodies travel there during the next step (pushing what is in the way); others are placed there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    // Below these speeds for the settle time (see Settings/Physics.json) a body falls asleep.
    void SetSleepThresholds(float linearSpeed, float angularSpeed);

    static void Reflect(TypeBuilder<Rigidbody>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class detail::PhysicsWorldImpl;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    bool continuousCollision_ = false;
    bool customCenterOfMass_ = false;
    Vector3 centerOfMass_;
    float sleepLinear_ = -1;  // negative: the world's default
    float sleepAngular_ = -1;
    // Motion given before the body entered the simulation.
    Vector3 initialVelocity_;
    Vector3 initialAngularVelocity_;
    // The physics world's bookkeeping; never copied.
    detail::PhysicsWorldImpl* world_ = nullptr;
    detail::BodyRecord* record_ = nullptr;
};

}  // namespace engine
