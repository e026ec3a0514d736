#pragma once
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class RectTransform;
}

// The slide-in and slide-out moves of the screens' side elements. Each call kills the sequence held in `seq`
// before storing its own, so one handle per element guarantees that slides of the same element never overlap.
// Slides run in game time and end with the element.
class UIAnimation {
public:
    UIAnimation() = delete;

    using Callback = std::function<void()>;

    // Jumps to anchored x = `initialPos`, then after `delay` slides to anchored x = 0.
    static void SlideInX(engine::RectTransform& rt, engine::SequenceHandle& seq, float initialPos, float duration,
                         float delay, engine::Ease ease, Callback callback = {});
    // Jumps to anchored x = 0, then after `delay` slides to anchored x = `finalPos`.
    static void SlideOutX(engine::RectTransform& rt, engine::SequenceHandle& seq, float finalPos, float duration,
                          float delay, engine::Ease ease, Callback callback = {});
    static void SlideInY(engine::RectTransform& rt, engine::SequenceHandle& seq, float initialPos, float duration,
                         float delay, engine::Ease ease, Callback callback = {});
    static void SlideOutY(engine::RectTransform& rt, engine::SequenceHandle& seq, float finalPosition,
                          float duration, float delay, engine::Ease ease, Callback callback = {});

private:
    static void Slide(engine::RectTransform& rt, engine::SequenceHandle& seq, int axis, float from, float to,
                      float duration, float delay, engine::Ease ease, Callback callback);
};
