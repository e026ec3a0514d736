#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class RectTransform;
}

// The on-screen controls of the gameplay display: shown with the gear lever sliding in from the left.
class VehicleControls {
public:
    VehicleControls() = default;
    VehicleControls(engine::Ref<engine::GameObject> container, engine::Ref<engine::RectTransform> gearContainer);

    void Show();
    void Hide();
    void SetState(bool state);
    void SlideInGear();

    static constexpr float kSlideFromX = -300;
    static constexpr float kSlideTime = 0.35f;

private:
    engine::Ref<engine::GameObject> _container;
    engine::Ref<engine::RectTransform> _gearContainerTransform;
    engine::SequenceHandle _gearSlideInSeq;
};
