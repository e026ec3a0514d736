#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/JointTypes.h"

namespace engine {

class Rigidbody;
template <class T>
class TypeBuilder;
namespace detail {
class PhysicsWorldImpl;
struct JointRecord;
}  // namespace detail

// Joins the body on its own object to `connectedBody`, or to the world when there is none. The joint frame
// sits at `anchor` (own local space) with its x axis along `axis`. Past `breakForce` or `breakTorque` the joint
// breaks: the behaviours of its object receive OnJointBreak and the joint component is destroyed.
class Joint : public Component {
public:
    Joint() = default;
    Joint(const Joint& other);  // copies the settings, not the live physics state
    ~Joint() override;

    Rigidbody* connectedBody() const;
    void SetConnectedBody(Rigidbody* body);
    Vector3 anchor() const { return anchor_; }
    void SetAnchor(Vector3 local);
    Vector3 axis() const { return axis_; }
    void SetAxis(Vector3 local);
    // While on, the connected anchor is wherever the anchor is when the joint is made.
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool value);
    // In the connected body's local space, or world space without one.
    Vector3 connectedAnchor() const;
    void SetConnectedAnchor(Vector3 value);

    float breakForce() const { return breakForce_; }
    void SetBreakForce(float newtons);
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float newtonMetres);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool value);
    // The own body's rotation relative to the connected one at which the joint's angles are zero (the middle
    // its limits are measured from). Unset, it is the bodies' relative rotation when the joint is made; a
    // ragdoll sets it to its bind pose, so a limb made in a bent pose still bends within its real limits.
    bool hasRestRotation() const { return hasRestRotation_; }
    Quaternion restRotation() const { return restRotation_; }
    void SetRestRotation(Quaternion ownRelativeToConnected);
    void ClearRestRotation();
    // Kept for content; the solver does not use them.
    bool enablePreprocessing = true;
    float massScale = 1;
    float connectedMassScale = 1;

    // What the joint applied to its own body in the last step (world space; torque about the anchor).
    Vector3 currentForce() const;
    Vector3 currentTorque() const;

    // The solver's set-up along the six axes of the joint frame.
    virtual JointSetup Describe() const = 0;
    // The frame's y axis, in own local space (made perpendicular to `axis`).
    virtual Vector3 secondaryAxis() const { return {0, 1, 0}; }

    static void Reflect(TypeBuilder<Joint>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Subclasses call this when a limit, motor, spring or drive changes.
    void SettingsChanged();
    // When the joint frame itself changes (axes, anchors, bodies).
    void FrameChanged();
    // The own body relative to the connected one along an axis of the joint frame (0-2 linear, metres;
    // 3-5 angular, radians) and its rate; 0 while the joint is not in the simulation.
    float JointPosition(int axis) const;
    float JointVelocity(int axis) const;

private:
    friend class detail::PhysicsWorldImpl;
    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_;
    Vector3 axis_{1, 0, 0};
    bool autoConfigureConnectedAnchor_ = true;
    Vector3 connectedAnchor_;
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();
    bool enableCollision_ = false;
    bool hasRestRotation_ = false;
    Quaternion restRotation_;
    // The physics world's bookkeeping; never copied.
    detail::PhysicsWorldImpl* world_ = nullptr;
    detail::JointRecord* record_ = nullptr;
};

}  // namespace engine
