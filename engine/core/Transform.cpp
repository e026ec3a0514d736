/*
 * Stores a pose in the parent's frame and derives the world pose by walking up the parent links
 * kept in GameObject. The world matrix is cached: setters store the local values, then call
 * MarkDirty, which invalidates the caches below, and localToWorldMatrix rebuilds them when next
 * asked. The same pass hands out change stamps from one shared counter, downwards for poses and
 * upwards for subtree changes. Code that writes the local fields directly must call MarkDirty
 * afterwards, or stale matrices and stamps remain.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// One counter serves all transforms, so a new stamp is greater than any given out before, and an
// ancestor can take over a descendant's stamp and still be seen to change.
std::uint64_t& VersionCounter() {
    static std::uint64_t counter = 0;
    return counter;
}
}  // namespace

// Copies the local pose alone. The parent link belongs to the object, and the cached matrix and
// stamps start fresh, so the copy computes its matrix under its own parent.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform* Transform::parent() const {
    GameObject* parentObject = gameObject().parent_;
    return parentObject ? &parentObject->transform() : nullptr;
}

Transform& Transform::root() {
    Transform* current = this;
    while (Transform* up = current->parent()) current = up;
    return *current;
}

int Transform::childCount() const { return static_cast<int>(gameObject().children_.size()); }

// An index out of range gives null.
Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject().children_;
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return &children[static_cast<std::size_t>(index)]->transform();
}

// Takes the first child that matches each segment and never backtracks: with two children named
// "Arm", "Arm/Hand" searches only the first. Inactive children are found too.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty and "." segments are skipped, so "a//b" equals "a/b", and an empty path returns
        // this transform.
        if (segment.empty() || segment == ".") continue;
        const Transform* next = nullptr;
        for (const auto& child : current->gameObject().children_) {
            if (child->name == segment) {
                next = &child->transform();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    if (newParent == parent()) return;
    // A cycle would cut the subtree off from its scene and make the walks up the parents endless.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        Log::Error("'" + self.name + "' cannot become a child of its own descendant '" + newParent->name() + "'");
        return;
    }
    // Such an object has neither a parent's child list nor a scene to be taken out of.
    if (!self.world_ && !self.parent_) {
        Log::Error("the root of a template cannot be re-parented");
        return;
    }
    // The world pose is read while the old parent is still linked, because it is derived through
    // that parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    int sceneId = self.sceneId_;
    if (Transform* oldParent = parent()) oldParent->NoteSubtreeChange();  // it lost a child
    std::unique_ptr<GameObject> owned = HierarchyBuilder::Detach(self);
    if (newParent) {
        HierarchyBuilder::AddChild(newParent->gameObject(), std::move(owned));
    } else {
        self.world_->AdoptRoot(std::move(owned), sceneId);
    }
    if (worldPositionStays) {
        SetPositionAndRotation(worldPosition, worldRotation);
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
        // Per axis, a world scale of 6 under a parent scale of 2 gives 3 locally. A parent scale
        // near zero cannot be divided by, so the world value is kept.
        auto divide = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : a; };
        SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    // Needed even when the local pose was left alone: the cached matrices still hold the old
    // parent's frame, and the new ancestors must be stamped.
    MarkDirty();
    // The new parent may be active where the old one was not, or the reverse.
    if (self.world_) self.world_->OnActiveChanged(self);
}

int Transform::GetSiblingIndex() const {
    const GameObject& self = gameObject();
    if (self.parent_) {
        const auto& siblings = self.parent_->children_;
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == &self) return static_cast<int>(i);
        }
        return 0;
    }
    if (self.world_) {
        Scene scene{self.sceneId_};
        auto roots = scene.GetRootGameObjects();
        auto it = std::find(roots.begin(), roots.end(), &self);
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    return 0;
}

// The index is the final position, since the object is taken out before the index is clamped and
// used. With children A, B, C, moving B to 2 leaves A, C and inserts at 2, giving A, C, B.
void Transform::SetSiblingIndex(int index) {
    GameObject& self = gameObject();
    if (!self.parent_) return;  // root order is the scene's; nothing depends on it
    auto& siblings = self.parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &self; });
    if (it == siblings.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(owned));
    NoteSubtreeChange();
}

void Transform::SetAsLastSibling() {
    GameObject& self = gameObject();
    if (self.parent_) SetSiblingIndex(static_cast<int>(self.parent_->children_.size()));
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::SetLocalPosition(Vector3 value) {
    localPosition_ = value;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion value) {
    // Normalizing keeps rounding errors from building up over repeated products.
    localRotation_ = value.normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 value) {
    localScale_ = value;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    localPosition_ = position;
    localRotation_ = rotation.normalized();
    MarkDirty();
}

Vector3 Transform::position() const { return localToWorldMatrix().GetPosition(); }

Quaternion Transform::rotation() const {
    Transform* up = parent();
    return up ? up->rotation() * localRotation_ : localRotation_;
}

// Multiplies the scales axis by axis up the chain and leaves rotations out, so it cannot express
// the skew of a rotated child under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    Transform* up = parent();
    return up ? Vector3::Scale(up->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 value) {
    Transform* up = parent();
    SetLocalPosition(up ? up->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(Quaternion value) {
    Transform* up = parent();
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    SetLocalRotation(up ? Quaternion::Inverse(up->rotation()) * value : value);
}

// Writes both fields before one MarkDirty, so the subtree is walked once instead of twice.
void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    Transform* up = parent();
    if (up) {
        localPosition_ = up->InverseTransformPoint(position);
        localRotation_ = (Quaternion::Inverse(up->rotation()) * rotation).normalized();
    } else {
        localPosition_ = position;
        localRotation_ = rotation.normalized();
    }
    MarkDirty();
}

// Rebuilds dirty ancestors first through the recursion. A clean matrix therefore has clean
// ancestors, and MarkSubtreeDirty keeps that true by dirtying all descendants together.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        Transform* up = parent();
        world_ = up ? up->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

void Transform::Translate(Vector3 offset, Space space) {
    // A Self offset is turned but not scaled, so its length stays in world units.
    SetPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

// With the point at (1,0,0) and the position at (3,0,0), half a turn about y swings the offset
// (2,0,0) to (-2,0,0), which puts the object at (-1,0,0).
void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    SetPositionAndRotation(point + turn * (position() - point), turn * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 direction = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

std::uint64_t Transform::version() const { return localVersion_; }

void Transform::MarkDirty() {
    MarkSubtreeDirty();
    // A move below an inactive object is seen by no walk until the object is active again, itself a change.
    if (owner_ && !owner_->activeSelf()) return;
    StampAncestors(localVersion_);
}

// Each transform below gets its own new stamp, which is how version() also shows the moves of
// ancestors. From a counter at 10, a parent gets 11 and its only child 12; the ancestors then get
// 11.
void Transform::MarkSubtreeDirty() {
    worldDirty_ = true;
    localVersion_ = subtreeVersion_ = ++VersionCounter();
    if (!owner_) return;
    for (const auto& child : owner_->children_) child->transform().MarkSubtreeDirty();
}

// The inactive ancestor itself is still stamped before the walk stops.
void Transform::StampAncestors(std::uint64_t version) {
    subtreeVersion_ = version;
    for (Transform* t = parent(); t; t = t->parent()) {
        t->subtreeVersion_ = version;
        if (!t->owner_->activeSelf()) return;  // nothing above sees what changes below an inactive object
    }
}

void Transform::NoteSubtreeChange() { StampAncestors(++VersionCounter()); }

}  // namespace engine
