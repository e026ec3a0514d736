#pragma once
// The physics world's records of what it simulates: one BodyRecord per Bullet collision object (a body with
// its colliders, a static collider, or a trigger), one PartRecord per collider in it, one JointRecord per joint.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <span>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Behaviour;
class Collider;
class Component;
class GameObject;
class Joint;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::detail {

class SharedShape;

// The behaviours of one object, rescanned only when the object's components change, and checked at most once
// per physics step (components are never freed during a step; behaviours added in its calls hear from the next).
class ReceiverCache {
public:
    std::span<Behaviour* const> Get(const GameObject& object, std::uint64_t step);
    void Invalidate() { count_ = kInvalid; }

private:
    std::uint64_t checked_ = ~std::uint64_t{0};
    static constexpr std::size_t kInline = 8;
    static constexpr std::size_t kInvalid = ~std::size_t{0};
    bool Matches(const GameObject& object) const;
    std::size_t count_ = kInvalid;
    std::array<const Component*, kInline> seen_{};
    std::array<const std::type_info*, kInline> types_{};
    std::vector<Behaviour*> behaviours_;
};

struct PartRecord {
    // Read every step (layer poll) and for every contact: first.
    Collider* collider = nullptr;
    GameObject* object = nullptr;    // the collider's
    std::uint32_t slot = 0;          // the collider's contact-table id
    int layer = 0;
    bool onRecordObject = true;      // the collider sits on the record's own object
    ReceiverCache receivers;         // of the collider's object

    Transform* transform = nullptr;  // the collider's
    SharedShape* shape = nullptr;
    Vector3 position;                // shape origin in the record's frame (the followed object, unscaled)
    Quaternion rotation;
    Vector3 scale{1, 1, 1};          // the collider's lossy scale when the shape was built
    std::uint64_t syncedVersion = 0; // the collider transform's version when last placed (child parts)
    PhysicMaterial material;
};

enum class RecordKind : std::uint8_t { Body, Static, Trigger };

struct alignas(16) BodyRecord {
    // Read for every broadphase pair and every contact: kept together at the front.
    RecordKind kind = RecordKind::Static;
    bool kinematic = false;             // Body: as inserted
    bool hasIgnores = false;
    bool mixedFiltering = false;        // parts differ in layer or take part in ignored pairs
    bool inWorld = false;
    bool live = false;                  // in use (records are pooled)
    bool wasActive = false;             // Body: awake when the step began
    bool structureDirty = true;
    bool modeDirty = false;             // Body: kinematic switch waiting for the next step
    bool disturbed = false;             // wake what touches it before the next step
    bool leaving = false;               // out of the game, still in Bullet until the next flush
    bool moveTargetSet = false;         // Body: MovePosition / MoveRotation waiting for the next step
    std::uint32_t layerBits = 0;        // layers of the parts
    std::uint32_t collideMask = 0;      // layers the parts collide with
    Rigidbody* rigidbody = nullptr;     // Body: its body; Trigger: the body it moves with, if any
    BodyRecord* owner = nullptr;        // Trigger: that body's record
    std::vector<PartRecord> parts;
    // Read for every record every step.
    btCollisionObject* bullet = nullptr;  // lives in `storage`
    GameObject* object = nullptr;       // the object the record follows
    Transform* transform = nullptr;
    std::uint64_t syncedVersion = 0;    // the transform's version when last placed or written
    Vector3 com;                        // Body: centre of mass in the object's frame
    float linearKeep = 1;               // Body: drag too strong for Bullet, applied by the world each step
    float angularKeep = 1;
    Vector3 preStepVelocity;

    btCompoundShape* compound = nullptr;
    btCollisionShape* shape = nullptr;  // what the Bullet object uses
    Vector3 movePosition;
    Quaternion moveRotation;
    std::uint32_t generation = 0;       // grows whenever the Bullet object is re-inserted or re-shaped
    std::uint32_t bodyId = 0;           // Body: small id for the filter's same-body test
    int listIndex = -1;                 // index in the world's list of records of its kind
    ReceiverCache receivers;            // Body: of the body's object
    alignas(16) unsigned char storage[sizeof(btRigidBody)];

    btRigidBody* body() const { return static_cast<btRigidBody*>(bullet); }
    bool hasRigidbody() const { return kind == RecordKind::Body || owner != nullptr; }
    bool dynamic() const { return kind == RecordKind::Body && !kinematic; }
    PartRecord& PartFor(int childIndex) {
        return parts.size() == 1 || childIndex < 0 || childIndex >= static_cast<int>(parts.size())
                   ? parts.front()
                   : parts[static_cast<std::size_t>(childIndex)];
    }
};

inline BodyRecord* RecordOf(const btCollisionObject* object) {
    return object ? static_cast<BodyRecord*>(object->getUserPointer()) : nullptr;
}

// What the broadphase filter needs of a record, kept in the Bullet object's user indices (next to its user
// pointer): index = layers of the parts, index2 = layers they collide with, index3 = flags and the body's id.
namespace filter {
constexpr int kHasRigidbody = 1;
constexpr int kDynamic = 2;
constexpr int kTrigger = 4;
constexpr int kEmpty = 8;
constexpr int kHasIgnores = 16;
constexpr int kBodyShift = 8;
}  // namespace filter

// What changed about a joint, from the least to the most work.
enum class JointChange { Settings, Rebuild, Anchors, Frame };

struct alignas(16) JointRecord {
    Joint* joint = nullptr;
    BodyRecord* own = nullptr;
    BodyRecord* connected = nullptr;
    btGeneric6DofSpring2Constraint* constraint = nullptr;
    btJointFeedback feedback;
    // The joint frame in the own object's frame and in the connected object's frame (world without a body),
    // fixed when the joint is first made so that rebuilding keeps its rest pose.
    bool framesKnown = false;
    std::uint64_t framesConnectedId = 0;  // the connected body the frames were taken against (0: the world)
    Vector3 ownOrigin;
    Quaternion ownBasis;
    Vector3 connectedOrigin;
    Quaternion connectedBasis;
    bool framesDirty = true;   // axes or bodies changed: the whole frame is taken afresh
    bool anchorsDirty = false; // only the anchors moved
    bool queued = false;       // in the world's list of joints to (re)build
    bool broken = false;
    bool reported = false;     // a set-up problem has been logged
    bool breakable = false;
    bool freeSpin = false;
    Vector3 lastForce;
    Vector3 lastTorque;
    int listIndex = -1;
};

}  // namespace engine::detail
