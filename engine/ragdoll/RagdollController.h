#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class GameObject;
class Joint;
class Rigidbody;
class Transform;
struct RagdollBoneSpec;
template <class T>
class TypeBuilder;

enum class RagdollMode {
    Active,    // the ragdoll simulates: one standing body while the person keeps its feet, limp bodies when not
    Disabled,  // nothing simulates: the character is purely animated
};

// A person's physical side. While the person stands it is one body (`standingBody`, or the body on this object:
// usually a capsule with its rotation frozen, on the person's root), cheap and asleep most of the time, and the animated skeleton under
// `rig` is all that moves. Gone limp, it is one body per bone of the layout (capsules, boxes and a sphere joined
// by cone-twist and hinge joints), made once on first use under a child "Ragdoll" of this object, placed where
// the animation has the bones and simulated; the skeleton then follows the bodies.
//
// `rig` may hold several alternative skeletons with the same bone names (only one of them active): the bones are
// looked up in the active one whenever the ragdoll goes limp.
class RagdollController final : public Behaviour {
public:
    struct Body {
        std::string bone;
        Ref<Rigidbody> rigidbody;
        Ref<Transform> boneTransform;  // in the skeleton active when the ragdoll last went limp
        Vector3 bindPosition;          // the bone's local pose before any animation
        Quaternion bindRotation;
    };

    Ref<Transform> rig;
    Ref<Rigidbody> standingBody;
    float mass = 60;                // of the whole ragdoll, kilograms
    std::string layer = "Puppet";   // of the limp bodies
    float friction = 0.8f;
    float angularDrag = 2;          // limbs do not swing on
    float drag = 0.05f;
    // Once every limp body is slower than `settleSpeed` (metres a second) the bodies are damped hard
    // (`settleDrag`, `settleAngularDrag`), so a person who has stopped tumbling comes to rest instead of creeping.
    float settleSpeed = 0.6f;
    float settleDrag = 5;
    float settleAngularDrag = 25;

    RagdollMode mode() const { return mode_; }
    void SetMode(RagdollMode mode);
    // Whether the bodies stand in for the animation (set by the puppet behaviour; takes effect in active mode).
    bool limp() const { return limp_; }
    // Goes limp from the skeleton's current pose, every body moving at `velocity`; or back to the one body.
    void SetLimp(bool limp, Vector3 velocity = {});
    // The limp bodies, parents before children (made on first use).
    const std::vector<Body>& bodies();
    Rigidbody* BodyOf(std::string_view bone);
    // The standing body: `standingBody`, or else a body on this object (a seated person gets one when thrown).
    Rigidbody* standing() const;
    // Whether the limp bodies are in the simulation now.
    bool simulating() const;

    // Moves the skeleton's bones to the limp bodies (the root bone in full, the others by rotation).
    void PoseRigFromBodies();
    // The fastest body's speed (metres a second) and turn (radians a second); zero when not simulating.
    float FastestSpeed() const;
    float FastestTurn() const;
    bool AllAsleep() const;
    // The bone of the active skeleton, or null.
    Transform* FindBone(std::string_view name) const;

    static void Reflect(TypeBuilder<RagdollController>& type);

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void Build();
    void MakeBody(const RagdollBoneSpec& spec, Transform& holder, int bodyLayer);
    void AddJoint(const RagdollBoneSpec& spec, GameObject& object, Rigidbody& parentBody, const Transform& bone);
    void IgnoreOwnPairs(int bodyLayer);
    void BindBones();
    void PlaceBodiesAtBones(Vector3 velocity);
    void Apply(Vector3 velocity = {});
    void SetStandingEnabled(bool enabled);
    void SetSettling(bool settling);

    RagdollMode mode_ = RagdollMode::Active;
    bool limp_ = false;
    bool settling_ = false;
    // Run-time state: a copy of a person finds its own bodies under its own "Ragdoll".
    NotCopied<std::vector<Body>> bodies_;
    NotCopied<Ref<GameObject>> holder_;
};

}  // namespace engine
