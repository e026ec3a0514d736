#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a scene object in its parent's frame, with the hierarchy's navigation.
class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    // Hierarchy.
    Transform* parent() const;
    Transform& root();
    int childCount() const;
    Transform* GetChild(int index) const;
    // Finds a descendant by a path of names separated by "/".
    Transform* Find(std::string_view path) const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;

    // Local pose.
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(Vector3 value);
    void SetLocalRotation(Quaternion value);
    void SetLocalScale(Vector3 value);
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    // World pose.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void SetPosition(Vector3 value);
    void SetRotation(Quaternion value);
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }
    // Direction: rotation only.
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    // Vector: rotation and scale.
    Vector3 TransformVector(Vector3 local) const { return localToWorldMatrix().MultiplyVector(local); }
    Vector3 InverseTransformVector(Vector3 world) const { return worldToLocalMatrix().MultiplyVector(world); }

    void Translate(Vector3 offset, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    // Grows each time the pose of this transform or of an ancestor changes; physics uses it to spot moves.
    std::uint64_t version() const;
    // Grows each time anything below this transform (itself included) changes in a way a walk over the subtree
    // would see: a pose, an object's activity, a component added, removed, enabled or disabled, a child added,
    // removed or reordered. What changes below an inactive object shows only once it is active again (becoming
    // active is a change). The UI lays out a canvas again only when its root's stamp moved.
    std::uint64_t subtreeVersion() const { return subtreeVersion_; }
    // Records a change of this object that its ancestors' subtree stamps must show (activity, components).
    void NoteSubtreeChange();

private:
    friend class GameObject;
    friend class HierarchyBuilder;
    void MarkDirty();
    void MarkSubtreeDirty();
    void StampAncestors(std::uint64_t version);
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4x4 world_{};
    mutable bool worldDirty_ = true;
    std::uint64_t localVersion_ = 0;
    std::uint64_t subtreeVersion_ = 0;
};

}  // namespace engine
