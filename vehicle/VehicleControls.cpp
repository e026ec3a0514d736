/*
 * Switches the controls' container on and off, and on each show restarts the gear lever's slide
 * from the left.
 */
#include "vehicle/VehicleControls.h"

#include <utility>

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

VehicleControls::VehicleControls(engine::Ref<engine::GameObject> container,
                                 engine::Ref<engine::RectTransform> gearContainer)
    : _container(std::move(container)), _gearContainerTransform(std::move(gearContainer)) {}

void VehicleControls::Show() {
    SetState(true);
    SlideInGear();
}

void VehicleControls::Hide() { SetState(false); }

void VehicleControls::SetState(bool state) {
    if (_container) _container->SetActive(state);
}

void VehicleControls::SlideInGear() {
    engine::RectTransform* gear = _gearContainerTransform.get();
    if (!gear) return;
    // A slide still running from an earlier show would keep moving the same lever, so it ends
    // before the start position is set.
    _gearSlideInSeq.Kill();
    engine::Vector2 at = gear->anchoredPosition();
    // Only x travels, from -300 to 0 in 0.35 s; y keeps its present value.
    gear->SetAnchoredPosition({kSlideFromX, at.y});
    _gearSlideInSeq = engine::Tween::Sequence();
    _gearSlideInSeq.Append(engine::Tween::ToAxis(*gear, &engine::RectTransform::anchoredPosition,
                                                 &engine::RectTransform::SetAnchoredPosition, 0, 0.0f, kSlideTime)
                               .SetEase(engine::Ease::OutQuad))
        .SetLink(*gear);
}
