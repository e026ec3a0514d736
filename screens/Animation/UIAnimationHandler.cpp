/*
 * Sets or tweens a scale or one anchored axis. The Force methods cancel tweens on the target and
 * write at once, while the others return a new tween for the caller to hold or extend.
 */
#include "screens/Animation/UIAnimationHandler.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

using engine::RectTransform;
using engine::Tween;

namespace {
void SetAxis(RectTransform& rect, int axis, float value) {
    // The whole position is read and written back so that the other axis keeps its value.
    engine::Vector2 position = rect.anchoredPosition();
    position[axis] = value;
    rect.SetAnchoredPosition(position);
}
engine::TweenHandle MoveAxis(RectTransform& rect, int axis, float value, float duration, engine::Ease ease) {
    return Tween::ToAxis(rect, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, axis, value,
                         duration)
        .SetEase(ease);
}
}  // namespace

void UIAnimationHandler::ForceScale(engine::Transform& transform, engine::Vector3 scale) {
    // Killed before the write, since a tween still running on this target would overwrite the new
    // scale on its next step.
    Tween::Kill(transform);
    transform.SetLocalScale(scale);
}

void UIAnimationHandler::ForceMoveHorizontally(RectTransform& rect, float x) {
    Tween::Kill(rect);
    SetAxis(rect, 0, x);
}

void UIAnimationHandler::ForceMoveVertically(RectTransform& rect, float y) {
    Tween::Kill(rect);
    SetAxis(rect, 1, y);
}

engine::TweenHandle UIAnimationHandler::Scale(engine::Transform& transform, engine::Vector3 scale, float duration,
                                              engine::Ease ease) {
    // Earlier tweens on the transform are not cancelled here; a caller that may overlap them has
    // to kill them first.
    return Tween::DoScale(transform, scale, duration).SetEase(ease);
}

engine::TweenHandle UIAnimationHandler::MoveHorizontally(RectTransform& rect, float x, float duration,
                                                         engine::Ease ease) {
    return MoveAxis(rect, 0, x, duration, ease);
}

engine::TweenHandle UIAnimationHandler::MoveVertically(RectTransform& rect, float y, float duration,
                                                       engine::Ease ease) {
    return MoveAxis(rect, 1, y, duration, ease);
}
