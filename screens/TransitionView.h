#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class RectTransform;
}

// The level-complete screen's two-part shutter: the halves slide together to cover the screen, stay closed for
// a moment and slide apart again, with a call at the closed moment and one at the end. The halves' closed
// places are where the template puts them (recorded when the component is created).
class TransitionView : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    engine::Ref<engine::RectTransform> _upperPart;
    engine::Ref<engine::RectTransform> _lowerPart;

    // Records the halves' current anchored positions as their closed places.
    void Initialize();
    // Runs the shutter; a run started while another runs replaces it (the earlier one's calls do not come).
    void Show(Callback onClose = {}, Callback onComplete = {});

    bool isRunning() const { return _sequence->IsActive(); }

protected:
    void Awake() override { Initialize(); }

private:
    void Animate(Callback onClose, Callback onComplete);

    engine::NotCopied<engine::SequenceHandle> _sequence;
    engine::Vector3 _upperPartOriginalPosition{};
    engine::Vector3 _lowerPartOriginalPosition{};
};
