/*
 * Four public slides differ only in axis and in which end is zero; all of them go through Slide,
 * which places the element and stores a fresh sequence in the caller's handle.
 */
#include "screens/Animation/UIAnimation.h"

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

using engine::RectTransform;
using engine::Tween;

void UIAnimation::Slide(RectTransform& rt, engine::SequenceHandle& seq, int axis, float from, float to,
                        float duration, float delay, engine::Ease ease, Callback callback) {
    engine::Vector2 start = rt.anchoredPosition();
    // Only the chosen axis is overwritten, so the element keeps its position on the other one.
    start[axis] = from;
    rt.SetAnchoredPosition(start);
    seq.Kill();
    seq = Tween::Sequence();
    // The delay is part of the sequence, and the element already waits at its starting point
    // meanwhile. A delay of 0.2 and a duration of 0.5 finish after 0.7 seconds.
    seq.AppendInterval(delay)
        .Append(Tween::ToAxis(rt, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, axis, to,
                              duration)
                    .SetEase(ease))
        .SetTarget(rt);
    if (callback) seq.OnComplete(std::move(callback));
}

void UIAnimation::SlideInX(RectTransform& rt, engine::SequenceHandle& seq, float initialPos, float duration,
                           float delay, engine::Ease ease, Callback callback) {
    Slide(rt, seq, 0, initialPos, 0, duration, delay, ease, std::move(callback));
}

void UIAnimation::SlideOutX(RectTransform& rt, engine::SequenceHandle& seq, float finalPos, float duration,
                            float delay, engine::Ease ease, Callback callback) {
    // The start is fixed at 0, so an element resting elsewhere jumps there before it leaves.
    Slide(rt, seq, 0, 0, finalPos, duration, delay, ease, std::move(callback));
}

void UIAnimation::SlideInY(RectTransform& rt, engine::SequenceHandle& seq, float initialPos, float duration,
                           float delay, engine::Ease ease, Callback callback) {
    Slide(rt, seq, 1, initialPos, 0, duration, delay, ease, std::move(callback));
}

void UIAnimation::SlideOutY(RectTransform& rt, engine::SequenceHandle& seq, float finalPosition, float duration,
                            float delay, engine::Ease ease, Callback callback) {
    Slide(rt, seq, 1, 0, finalPosition, duration, delay, ease, std::move(callback));
}
