/*
 * Gives a person two physical forms, one standing body or a set of jointed limp bodies, and
 * switches between them. Build makes the limp bodies under a holder object that starts inactive;
 * the holder's active flag is also the record of whether they simulate. SetLimp and SetMode both
 * end in Apply, which places the bodies at the bones before switching them on. After that, motion
 * flows from bodies to bones whenever PoseRigFromBodies is called.
 */
#include "engine/ragdoll/RagdollController.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ragdoll/RagdollLayout.h"

namespace engine {
namespace {

// Build looks for a child of this name before making one, so content that lays out its own bodies
// depends on the exact spelling.
constexpr const char* kHolderName = "Ragdoll";

// Depth first below `root`: the first transform of that name, in active objects only when asked.
Transform* FindBelow(const Transform& root, std::string_view name, bool activeOnly) {
    for (int i = 0; i < root.childCount(); ++i) {
        Transform* child = root.GetChild(i);
        // An inactive child is skipped with everything under it, which is how the search passes
        // over alternative skeletons not in use.
        if (activeOnly && !child->gameObject().activeSelf()) continue;
        if (child->gameObject().name == name) return child;
        if (Transform* found = FindBelow(*child, name, activeOnly)) return found;
    }
    return nullptr;
}

// The meaning of spec.size depends on the shape: a box uses it whole, a sphere takes x as its
// radius, and a capsule takes x as radius and y as height.
Collider& AddShape(GameObject& object, const RagdollBoneSpec& spec) {
    switch (spec.shape) {
        case RagdollShape::Box: {
            auto& box = object.AddComponent<BoxCollider>();
            box.SetSize(spec.size);
            box.SetCenter(spec.center);
            return box;
        }
        case RagdollShape::Sphere: {
            auto& sphere = object.AddComponent<SphereCollider>();
            sphere.SetRadius(spec.size.x);
            sphere.SetCenter(spec.center);
            return sphere;
        }
        case RagdollShape::Capsule:
            break;
    }
    auto& capsule = object.AddComponent<CapsuleCollider>();
    capsule.SetRadius(spec.size.x);
    capsule.SetHeight(spec.size.y);
    capsule.SetCenter(spec.center);
    return capsule;
}

// An axis whose divisor is near 0 gives 1 instead of a huge or infinite scale: (6, 4, 5) by (2, 0,
// 5) gives (3, 1, 1).
Vector3 Divide(Vector3 a, Vector3 b) {
    auto safe = [](float x, float y) { return std::fabs(y) > 1e-6f ? x / y : 1.0f; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

}  // namespace

void RagdollController::Awake() { Build(); }

void RagdollController::FixedUpdate() {
    if (!simulating()) return;
    // The fastest body decides, so one moving limb keeps the light drag, and a fresh knock above
    // settleSpeed brings it back.
    SetSettling(FastestSpeed() < settleSpeed);
}

void RagdollController::SetSettling(bool settling) {
    if (settling == settling_) return;
    settling_ = settling;
    for (const Body& body : *bodies_) {
        if (!body.rigidbody) continue;
        body.rigidbody->SetDrag(settling ? settleDrag : drag);
        body.rigidbody->SetAngularDrag(settling ? settleAngularDrag : angularDrag);
    }
}

const std::vector<RagdollController::Body>& RagdollController::bodies() {
    Build();
    return *bodies_;
}

Rigidbody* RagdollController::BodyOf(std::string_view bone) {
    for (const Body& body : bodies()) {
        if (body.bone == bone) return body.rigidbody.get();
    }
    return nullptr;
}

Transform* RagdollController::FindBone(std::string_view name) const {
    return rig ? FindBelow(*rig, name, true) : nullptr;
}

// The bodies are made in the skeleton's bind pose (before any animation has run), which is where every joint
// has its rest: a person who goes limp sitting still bends its knees within a knee's limits. Content may lay out
// "Ragdoll" and some of its bodies itself (so that other components can refer to a body); whatever a body lacks
// is added here.
void RagdollController::Build() {
    // The holder doubles as the mark that the bodies exist, so later calls stop here.
    if (*holder_) return;
    GameObject* holder = nullptr;
    if (Transform* existing = transform().Find(kHolderName)) {
        holder = &existing->gameObject();
    } else {
        holder = &gameObject().world()->CreateObject(kHolderName, &transform());
    }
    // Inactive while the bodies are made and joined, so that none simulates before Apply has
    // placed it.
    holder->SetActive(false);
    *holder_ = holder;
    const int bodyLayer = std::max(0, Layers::NameToLayer(layer));
    holder->layer = bodyLayer;
    // The layout has to list parents before children: MakeBody looks for the parent among the
    // bodies already made.
    for (const RagdollBoneSpec& spec : RagdollLayout::Humanoid().bones) MakeBody(spec, holder->transform(), bodyLayer);
    IgnoreOwnPairs(bodyLayer);
}

void RagdollController::MakeBody(const RagdollBoneSpec& spec, Transform& holder, int bodyLayer) {
    Transform* bone = rig ? FindBelow(*rig, spec.bone, false) : nullptr;
    if (!bone) return;  // a skeleton without this bone simply has no body for it
    Rigidbody* parentBody = nullptr;
    for (const Body& made : *bodies_) {
        if (made.bone == spec.parent) parentBody = made.rigidbody.get();
    }
    // Without its parent's body a bone is left out, and so in turn is whatever hangs below it,
    // rather than falling as a loose piece. Only a spec with an empty parent can start a chain.
    if (!spec.parent.empty() && !parentBody) return;
    Transform* authored = holder.Find(spec.bone);
    GameObject& object = authored ? authored->gameObject() : gameObject().world()->CreateObject(spec.bone, &holder);
    object.layer = bodyLayer;
    object.tag = gameObject().tag;
    object.transform().SetPositionAndRotation(bone->position(), bone->rotation());
    // An authored collider keeps its own shape and friction, whereas an authored rigidbody still
    // has its drag and mass overwritten below.
    if (!object.GetComponent<Collider>()) AddShape(object, spec).SetFriction(friction);
    Rigidbody* body = object.GetComponent<Rigidbody>();
    if (!body) body = &object.AddComponent<Rigidbody>();
    body->SetDrag(drag);
    body->SetAngularDrag(angularDrag);
    // With the default mass of 60, a share of 0.1 gives 6 kg; a share of 0.001 would give 0.06 and
    // is raised to 0.1.
    body->SetMass(std::max(0.1f, mass * spec.massShare));
    body->SetContinuousCollision(true);
    if (parentBody && !object.GetComponent<Joint>()) AddJoint(spec, object, *parentBody, *bone);
    // The bone reference stays empty until BindBones fills it. The local pose is recorded now, as
    // the bind pose the get-up later returns to.
    bodies_->push_back({spec.bone, body, {}, bone->localPosition(), bone->localRotation()});
}

void RagdollController::AddJoint(const RagdollBoneSpec& spec, GameObject& object, Rigidbody& parentBody,
                                 const Transform& bone) {
    // Not null here: the parent's body was made only because this same search found its bone.
    const Transform* parentBone = FindBelow(*rig, spec.parent, false);
    Joint* joint = nullptr;
    if (spec.joint == RagdollJointKind::Hinge) {
        auto& hinge = object.AddComponent<HingeJoint>();
        hinge.SetLimits({spec.low, spec.high, 0, 0});
        hinge.SetUseLimits(true);
        joint = &hinge;
    } else {
        auto& cone = object.AddComponent<ConeTwistJoint>();
        cone.SetSecondaryAxis(spec.secondary);
        cone.SetTwistLimits(spec.low, spec.high);
        cone.SetSwingLimits(spec.swing1, spec.swing2);
        joint = &cone;
    }
    joint->SetAxis(spec.axis);
    joint->SetConnectedBody(&parentBody);
    // The child's rotation as seen from its parent: a parent at 90 degrees and a child at 120
    // about the same axis rest at 30.
    joint->SetRestRotation(Quaternion::Inverse(parentBone->rotation()) * bone.rotation());
}

// Limbs overlap where they meet (a shoulder inside the chest): a ragdoll's own parts never collide. A layer of
// bodies that does not collide with itself says so already (and costs no pair list).
void RagdollController::IgnoreOwnPairs(int bodyLayer) {
    if (Physics::GetIgnoreLayerCollision(bodyLayer, bodyLayer)) return;
    std::vector<Collider*> colliders;
    for (const Body& body : *bodies_) {
        if (auto* collider = body.rigidbody->GetComponent<Collider>()) colliders.push_back(collider);
    }
    // Starting b after a names each pair once: 11 colliders make 55 pairs.
    for (std::size_t a = 0; a < colliders.size(); ++a) {
        for (std::size_t b = a + 1; b < colliders.size(); ++b) Physics::IgnoreCollision(*colliders[a], *colliders[b]);
    }
}

void RagdollController::SetMode(RagdollMode mode) {
    mode_ = mode;
    Apply();
}

// The limp flag is kept even in disabled mode, where nothing starts; a later SetMode(Active) acts
// on it, with zero velocity.
void RagdollController::SetLimp(bool limp, Vector3 velocity) {
    Build();
    limp_ = limp;
    Apply(velocity);
}

bool RagdollController::simulating() const { return *holder_ && (*holder_)->activeSelf(); }

// Bodies that join the simulation start where the bones are, at `velocity`.
void RagdollController::Apply(Vector3 velocity) {
    const bool active = mode_ == RagdollMode::Active;
    const bool simulate = active && limp_;
    // Runs only on the change from off to on, so a second SetLimp(true) during a fall neither
    // moves the bodies back to the bones nor resets their speed. The light drag is restored in
    // case the last fall ended with the heavy one.
    if (simulate && *holder_ && !(*holder_)->activeSelf()) {
        SetSettling(false);
        PlaceBodiesAtBones(velocity);
    }
    // The standing body goes off before the limp ones come on, since they share the same space and
    // could push each other apart. Disabled mode turns both off.
    SetStandingEnabled(active && !limp_);
    if (*holder_) (*holder_)->SetActive(simulate);
}

Rigidbody* RagdollController::standing() const {
    if (Rigidbody* body = standingBody.get()) return body;
    return GetComponent<Rigidbody>();
}

void RagdollController::SetStandingEnabled(bool enabled) {
    Rigidbody* body = standing();
    if (!body) return;
    // The body's colliders go with it, or they would stay behind as scenery.
    for (const auto& component : body->gameObject().components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get())) collider->SetEnabled(enabled);
    }
    body->SetEnabled(enabled);
}

// Looked up afresh for each fall, because another skeleton may have become active. A bone missing
// from it becomes null, and the loops that use it skip that body.
void RagdollController::BindBones() {
    for (Body& body : *bodies_) body.boneTransform = FindBone(body.bone);
}

// The holder is scaled before the bodies are placed, as scaling it later would shift them. Its
// local scale makes up the difference between the rig and this object: a rig at 2 under an object
// at 0.5 needs 4.
void RagdollController::PlaceBodiesAtBones(Vector3 velocity) {
    BindBones();
    if (!rig) return;
    (*holder_)->transform().SetLocalScale(Divide(rig->lossyScale(), transform().lossyScale()));
    for (Body& body : *bodies_) {
        Transform* bone = body.boneTransform.get();
        Rigidbody* rigidbody = body.rigidbody.get();
        if (!bone || !rigidbody) continue;
        rigidbody->transform().SetPositionAndRotation(bone->position(), bone->rotation());
        rigidbody->SetVelocity(velocity);
        rigidbody->SetAngularVelocity({});
    }
}

// Works parents first, since turning a bone carries its children along. Only the first usable body
// sets a position; the others set rotation alone, so bones keep their lengths even if the joints
// stretch.
void RagdollController::PoseRigFromBodies() {
    if (!simulating()) return;
    bool root = true;
    for (const Body& body : *bodies_) {
        Transform* bone = body.boneTransform.get();
        Rigidbody* rigidbody = body.rigidbody.get();
        if (!bone || !rigidbody) continue;
        if (root) {
            bone->SetPositionAndRotation(rigidbody->transform().position(), rigidbody->transform().rotation());
            root = false;
        } else {
            bone->SetRotation(rigidbody->transform().rotation());
        }
    }
}

// Returns 0 when nothing simulates, which looks the same as lying still, so a caller that acts on
// slowness has to ask simulating() first.
float RagdollController::FastestSpeed() const {
    float fastest = 0;
    if (!simulating()) return fastest;
    for (const Body& body : *bodies_) {
        if (body.rigidbody) fastest = std::max(fastest, body.rigidbody->velocity().magnitude());
    }
    return fastest;
}

float RagdollController::FastestTurn() const {
    float fastest = 0;
    if (!simulating()) return fastest;
    for (const Body& body : *bodies_) {
        if (body.rigidbody) fastest = std::max(fastest, body.rigidbody->angularVelocity().magnitude());
    }
    return fastest;
}

// Answers false when nothing simulates, unlike the speeds, whose 0 would read as rest. A body
// whose rigidbody is gone does not hold the answer back.
bool RagdollController::AllAsleep() const {
    if (!simulating()) return false;
    for (const Body& body : *bodies_) {
        if (body.rigidbody && !body.rigidbody->IsSleeping()) return false;
    }
    return true;
}

void RagdollController::Reflect(TypeBuilder<RagdollController>& type) {
    // A settleSpeed of 0 turns the heavy damping off, because FixedUpdate asks for a speed
    // strictly below it.
    type.Field("rig", &RagdollController::rig)
        .Required()
        .Field("standingBody", &RagdollController::standingBody)
        .Field("mass", &RagdollController::mass, FieldRange::Positive())
        .Field("layer", &RagdollController::layer)
        .Field("friction", &RagdollController::friction, FieldRange::NotNegative())
        .Field("angularDrag", &RagdollController::angularDrag, FieldRange::NotNegative())
        .Field("drag", &RagdollController::drag, FieldRange::NotNegative())
        .Field("settleSpeed", &RagdollController::settleSpeed, FieldRange::NotNegative())
        .Field("settleDrag", &RagdollController::settleDrag, FieldRange::NotNegative())
        .Field("settleAngularDrag", &RagdollController::settleAngularDrag, FieldRange::NotNegative());
}

REFLECT_COMPONENT(RagdollController, "RagdollController") { RagdollController::Reflect(type); }

}  // namespace engine
