#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The rectangle of a UI element, laid out inside its parent's rectangle. It sits beside the object's Transform
// and drives it:
//
// - The Transform stays the one source of hierarchy, sibling order (drawn back to front), local rotation,
//   local scale and the z of the local position.
// - The RectTransform owns the anchors, pivot, anchored position and size. Layout writes the x and y of the
//   Transform's local position (the pivot's place in the parent's rectangle, relative to the parent's pivot),
//   so world positions and TransformPoint work as everywhere else. Under a screen canvas one world unit is one
//   screen pixel, origin bottom left.
// - Code that moves the Transform directly (a local-move tween, "local position zero") is honoured: the next
//   layout takes the new local position as the anchored position. Whichever was written last wins.
//
// Units are the canvas's reference units (1080 x 1920 reference pixels for screen canvases).
class RectTransform final : public Component {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);

    // Anchors: where the element's corners sit in the parent's rectangle, 0..1 on each axis. Equal anchors pin
    // a point; apart they stretch the element with the parent.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // The point of the element (0..1 of its size) that the anchored position places, and that it scales and
    // rotates about.
    Vector2 pivot{0.5f, 0.5f};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // With the Transform's local z.
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 value);
    // The size beyond what the anchors span: the whole size when the anchors meet.
    Vector2 sizeDelta() const;
    void SetSizeDelta(Vector2 value);
    // The lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    // Sets the size along an axis (0 x, 1 y) keeping the pivot where it is.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in the element's own space: its lower-left corner relative to the pivot, and its size.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // The four corners in world space (under a screen canvas: screen pixels), counter-clockwise from the
    // lower left.
    void GetWorldCorners(Vector3 corners[4]) const;

    // Layout: the rectangle of this element inside a parent rectangle (the parent's own space), and the local
    // position that puts its pivot there. Used by the canvas's layout pass; `rect()` asks the parents.
    Rect RectIn(const Rect& parentRect) const;
    Vector2 LocalPositionIn(const Rect& parentRect) const;
    // Takes an outside move of the Transform as the anchored position, then writes the Transform's local
    // position for this parent rectangle. Returns the element's rectangle.
    Rect ApplyLayout(const Rect& parentRect);

    // The rectangle of the nearest parent element (a parent without a RectTransform passes its own parent's
    // through; the root of a canvas is sized by the canvas). Zero at the origin when there is none.
    Rect ParentRect() const;

    // Content sets offsets through these; they apply after the other fields, whatever their order in the file.
    void SetContentOffsetMin(Vector2 value) { pendingOffsetMin_ = value; }
    void SetContentOffsetMax(Vector2 value) { pendingOffsetMax_ = value; }
    void SetContentAnchoredPosition(Vector2 value) { anchoredPosition_ = value; }
    void SetContentSizeDelta(Vector2 value) { sizeDelta_ = value; }

    // Root rectangles are given by their canvas.
    void SetDrivenRect(std::optional<Rect> rect) { drivenRect_ = rect; }
    const std::optional<Rect>& drivenRect() const { return drivenRect_; }

private:
    void ApplyPendingOffsets() const;
    // Keeps the Transform's local position where the anchored position puts it, for the parent as it is now.
    void WriteLocalPosition();
    void AdoptOutsideMove(const Rect& parentRect);

    mutable Vector2 anchoredPosition_{};
    mutable Vector2 sizeDelta_{100, 100};
    mutable std::optional<Vector2> pendingOffsetMin_;
    mutable std::optional<Vector2> pendingOffsetMax_;
    std::optional<Rect> drivenRect_;
    // The local position layout wrote last; a different one means the Transform was moved from outside.
    std::optional<Vector2> written_;
};

// The RectTransform of a transform's object, or nullptr.
RectTransform* RectOf(const Transform& transform);

}  // namespace engine
