/*
 * Turns anchors, pivot, anchored position and size into a rectangle and a Transform local
 * position, and reads moves of the Transform back into the anchored position. Geometry starts from
 * the parent's rectangle, which is found by walking up the hierarchy or handed in by the layout
 * pass. The setters settle pending offsets and outside moves while the old fields still describe
 * the current place, then change a field and write the local position. The last written position
 * is the shared state that tells an outside move from the layout's own write.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/ComponentKind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

// The four property setters here only store values, so loading content writes nothing to the
// Transform. The offsets stay pending until something asks for the geometry, because they depend
// on the pivot, size and anchored position, which may be read later.
REFLECT_COMPONENT(RectTransform, "RectTransform") {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Property<Vector2>(
            "anchoredPosition", [](const RectTransform& r) { return r.anchoredPosition(); },
            [](RectTransform& r, Vector2 v) { r.SetContentAnchoredPosition(v); })
        .Property<Vector2>(
            "sizeDelta", [](const RectTransform& r) { return r.sizeDelta(); },
            [](RectTransform& r, Vector2 v) { r.SetContentSizeDelta(v); })
        .Property<Vector2>(
            "offsetMin", [](const RectTransform& r) { return r.offsetMin(); },
            [](RectTransform& r, Vector2 v) { r.SetContentOffsetMin(v); })
        .Property<Vector2>(
            "offsetMax", [](const RectTransform& r) { return r.offsetMax(); },
            [](RectTransform& r, Vector2 v) { r.SetContentOffsetMax(v); });
}

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
// The tolerance keeps float rounding from passing for an outside move or causing needless
// Transform writes.
bool Near(Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; }
}  // namespace

RectTransform* RectOf(const Transform& transform) { return ComponentOfKind<RectTransform>(transform.gameObject()); }

// A copy is laid out afresh: what the original last wrote says nothing about the copy's Transform.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      anchorMin(other.anchorMin),
      anchorMax(other.anchorMax),
      pivot(other.pivot),
      anchoredPosition_(other.anchoredPosition_),
      sizeDelta_(other.sizeDelta_),
      pendingOffsetMin_(other.pendingOffsetMin_),
      pendingOffsetMax_(other.pendingOffsetMax_) {}

// Const because getters must settle the offsets too; the fields it changes are mutable. Each
// offset moves one corner and leaves the opposite one in place, and is cleared so that it applies
// once.
void RectTransform::ApplyPendingOffsets() const {
    if (pendingOffsetMin_) {
        // With size 100, pivot 0.5 and position 0 the lower corner is at -50. A pending -70 gives
        // an offset of -20: the size becomes 120 and the position -10, so the corners are at -70
        // and 50.
        Vector2 offset = *pendingOffsetMin_ - (anchoredPosition_ - Mul(sizeDelta_, pivot));
        sizeDelta_ -= offset;
        anchoredPosition_ += Mul(offset, Vector2::one() - pivot);
        pendingOffsetMin_.reset();
    }
    if (pendingOffsetMax_) {
        // Measured after the lower corner has settled. Going on from -70 and 50, a pending 70
        // gives an offset of 20, size 140 and position 0.
        Vector2 offset = *pendingOffsetMax_ - (anchoredPosition_ + Mul(sizeDelta_, Vector2::one() - pivot));
        sizeDelta_ += offset;
        anchoredPosition_ += Mul(offset, pivot);
        pendingOffsetMax_.reset();
    }
}

Rect RectTransform::ParentRect() const {
    GameObject* owner = ownerOrNull();
    if (!owner) return {};
    // Sums the positions of the plain transforms passed on the way up. With one at x 10, a
    // rectangle starting at -50 in its parent's space starts at -60 in its own.
    Vector2 shift{};
    for (Transform* parent = owner->transform().parent(); parent; parent = parent->parent()) {
        if (RectTransform* rect = RectOf(*parent)) {
            // Recurses through rect() until it meets a driven rectangle or runs out of parents.
            Rect r = rect->rect();
            return {r.x - shift.x, r.y - shift.y, r.width, r.height};
        }
        // A plain transform passes its parent's rectangle through, moved into its own space.
        shift += Vector2(parent->localPosition());
    }
    return {};
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    ApplyPendingOffsets();
    Vector2 span = anchorMax - anchorMin;
    // Anchors 0 to 1 in a parent 400 wide with a size delta of -20 give 380; with pivot 0.5 the
    // rectangle then starts at -190.
    Vector2 size = Mul(parentRect.size(), span) + sizeDelta_;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::LocalPositionIn(const Rect& parentRect) const {
    ApplyPendingOffsets();
    // The pivot also picks the point between the anchors that the position is measured from. For a
    // parent from -200 to 200, anchors 0.25 and 0.75 and pivot 0, that point is at -100, so an
    // anchored position of 10 gives -90.
    Vector2 anchorPoint = anchorMin + Mul(anchorMax - anchorMin, pivot);
    Vector2 reference = Vector2{parentRect.x, parentRect.y} + Mul(parentRect.size(), anchorPoint);
    return reference + anchoredPosition_;
}

Rect RectTransform::rect() const {
    if (drivenRect_) return *drivenRect_;
    return RectIn(ParentRect());
}

void RectTransform::AdoptOutsideMove(const Rect& parentRect) {
    GameObject* owner = ownerOrNull();
    // Until layout has written once there is nothing to compare with, so the stored anchored
    // position stands and the Transform's is ignored.
    if (!owner || drivenRect_ || !written_) return;
    Vector2 local(owner->transform().localPosition());
    if (Near(local, *written_)) return;
    // Adding the difference makes LocalPositionIn return exactly where the Transform is now. If
    // layout put it at 30 and a tween moved it to 50, the anchored position grows by 20. This
    // needs the old anchors, pivot and size, so call it before changing them.
    anchoredPosition_ += local - LocalPositionIn(parentRect);
    written_ = local;
}

void RectTransform::WriteLocalPosition() {
    GameObject* owner = ownerOrNull();
    if (!owner || drivenRect_) return;
    Vector2 position = LocalPositionIn(ParentRect());
    Transform& t = owner->transform();
    Vector3 local = t.localPosition();
    if (!Near(Vector2(local), position)) t.SetLocalPosition({position.x, position.y, local.z});
    // Recorded even when the write was skipped; otherwise the next layout would take the old
    // difference for an outside move.
    written_ = position;
    t.NoteSubtreeChange();  // a new size or anchor moves no transform, but its canvas must be laid out again
}

Rect RectTransform::ApplyLayout(const Rect& parentRect) {
    if (drivenRect_) return *drivenRect_;
    ApplyPendingOffsets();
    // Must come before the position is computed, or the write below would undo a move made
    // directly on the Transform.
    AdoptOutsideMove(parentRect);
    Vector2 position = LocalPositionIn(parentRect);
    Transform& t = transform();
    Vector3 local = t.localPosition();
    if (!Near(Vector2(local), position)) t.SetLocalPosition({position.x, position.y, local.z});
    written_ = position;
    return RectIn(parentRect);
}

Vector2 RectTransform::anchoredPosition() const {
    ApplyPendingOffsets();
    // Reading may adopt an outside move, so a caller sees where a tween has put the element
    // without waiting for the next layout.
    const_cast<RectTransform*>(this)->AdoptOutsideMove(ParentRect());
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    // Settled first, since an offset still pending would later shift the new value. An outside
    // move needs no adopting here because the value replaces it.
    ApplyPendingOffsets();
    anchoredPosition_ = value;
    WriteLocalPosition();
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 p = anchoredPosition();
    GameObject* owner = ownerOrNull();
    return {p.x, p.y, owner ? owner->transform().localPosition().z : 0.0f};
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    if (GameObject* owner = ownerOrNull()) {
        Vector3 local = owner->transform().localPosition();
        // The z goes in first; WriteLocalPosition then reads it back from the Transform and keeps
        // it.
        if (local.z != value.z) owner->transform().SetLocalPosition({local.x, local.y, value.z});
    }
    SetAnchoredPosition({value.x, value.y});
}

Vector2 RectTransform::sizeDelta() const {
    ApplyPendingOffsets();
    return sizeDelta_;
}

void RectTransform::SetSizeDelta(Vector2 value) {
    ApplyPendingOffsets();
    AdoptOutsideMove(ParentRect());
    sizeDelta_ = value;
    WriteLocalPosition();
}

Vector2 RectTransform::offsetMin() const {
    // This call also settles pending offsets, so sizeDelta_ must be read after it.
    Vector2 position = anchoredPosition();
    return position - Mul(sizeDelta_, pivot);
}

Vector2 RectTransform::offsetMax() const {
    Vector2 position = anchoredPosition();
    return position + Mul(sizeDelta_, Vector2::one() - pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    AdoptOutsideMove(ParentRect());
    pendingOffsetMin_ = value;
    ApplyPendingOffsets();
    WriteLocalPosition();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    AdoptOutsideMove(ParentRect());
    pendingOffsetMax_ = value;
    ApplyPendingOffsets();
    WriteLocalPosition();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Anchored position and size delta keep their values, so changing the anchors can move and
    // resize the element.
    ApplyPendingOffsets();
    AdoptOutsideMove(ParentRect());
    anchorMin = min;
    anchorMax = max;
    WriteLocalPosition();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    ApplyPendingOffsets();
    AdoptOutsideMove(ParentRect());
    Rect parent = ParentRect();
    const int i = axis == 0 ? 0 : 1;
    // Takes off what the anchors already span: for 300 in a parent 400 wide with anchors 0 and
    // 0.5, the delta is 100.
    sizeDelta_[i] = size - parent.size()[i] * (anchorMax[i] - anchorMin[i]);
    WriteLocalPosition();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    // The rectangle is relative to the pivot, which is the Transform's origin, so its corners can
    // go straight through TransformPoint.
    Rect r = rect();
    const Transform& t = transform();
    corners[0] = t.TransformPoint({r.xMin(), r.yMin(), 0});
    corners[1] = t.TransformPoint({r.xMax(), r.yMin(), 0});
    corners[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = t.TransformPoint({r.xMin(), r.yMax(), 0});
}

}  // namespace engine
