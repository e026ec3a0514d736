/*
 * Declares stateless helpers in two groups, immediate and tweened, which work on the object passed
 * in.
 */
#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
// Forward declarations are enough here because both types appear only as references.
class RectTransform;
class Transform;
}  // namespace engine

// Immediate and tweened scale and move helpers of the kit, for screen code that wants one line.
class UIAnimationHandler {
public:
    UIAnimationHandler() = delete;

    // The Force calls take effect before they return and leave no handle to wait on.
    static void ForceScale(engine::Transform& transform, engine::Vector3 scale);
    static void ForceMoveHorizontally(engine::RectTransform& rect, float x);
    static void ForceMoveVertically(engine::RectTransform& rect, float y);
    // The returned handle lets the caller chain further settings or place the tween in a sequence.
    // Ease defaults to OutQuad, which starts fast and slows towards the end.
    static engine::TweenHandle Scale(engine::Transform& transform, engine::Vector3 scale, float duration,
                                     engine::Ease ease = engine::Ease::OutQuad);
    static engine::TweenHandle MoveHorizontally(engine::RectTransform& rect, float x, float duration,
                                                engine::Ease ease = engine::Ease::OutQuad);
    static engine::TweenHandle MoveVertically(engine::RectTransform& rect, float y, float duration,
                                              engine::Ease ease = engine::Ease::OutQuad);
};
