#pragma once
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/PointerHandlers.h"
#include "frame/Shared/GearState.h"

class IGearHandler;

// The gear lever's input: a tap toggles the gear, a drag across it never does (nor a tap within 0.15 s of a
// drag's end); the keys Z and C and the on-screen buttons "GearUp" and "GearDown" shift to drive and reverse.
class GearInput : public engine::Behaviour,
                  public engine::IPointerClickHandler,
                  public engine::IPointerUpHandler,
                  public engine::IDragHandler {
public:
    static constexpr const char* _gearUpButtonName = "GearUp";
    static constexpr const char* _gearDownButtonName = "GearDown";
    static constexpr float kDragCooldown = 0.15f;

    float _reverseGearMaxY = 0;

    void Initialize(IGearHandler* gearHandler) { *_gearHandler = gearHandler; }
    void SetHandler(IGearHandler* gearHandler) { *_gearHandler = gearHandler; }
    void ShiftUp();
    GearState GetGear(float y) const { return y < _reverseGearMaxY ? GearState::Reverse : GearState::Drive; }
    bool isDragging() const { return _isDragging; }

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

protected:
    void Update() override;
    void OnDestroy() override { _dragEnd->Kill(); }

private:
    void Shift(GearState gear);

    engine::NotCopied<IGearHandler*> _gearHandler;
    bool _isDragging = false;
    engine::NotCopied<engine::TweenHandle> _dragEnd;
};
