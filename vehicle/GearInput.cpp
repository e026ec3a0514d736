/*
 * Turns keys, buttons and taps on the lever into gear requests for a handler that is set from
 * outside; until one is set, requests are dropped. The gear itself is kept by the handler, so a
 * toggle asks it for the current one first.
 */
#include "vehicle/GearInput.h"

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "vehicle/IGearHandler.h"

void GearInput::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Z) || engine::Input::GetButtonDown(_gearUpButtonName)) {
        Shift(GearState::Drive);
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::C) || engine::Input::GetButtonDown(_gearDownButtonName)) {
        Shift(GearState::Reverse);
    }
}

void GearInput::Shift(GearState gear) {
    if (*_gearHandler) (*_gearHandler)->ShiftGear(gear);
}

void GearInput::ShiftUp() {
    if (!*_gearHandler) return;
    // Any gear other than drive, neutral included, goes to drive.
    Shift((*_gearHandler)->GetCurrentGear() == GearState::Drive ? GearState::Reverse : GearState::Drive);
}

void GearInput::OnPointerClick(engine::PointerEventData& eventData) {
    (void)eventData;
    if (!_isDragging) ShiftUp();
}

void GearInput::OnDrag(engine::PointerEventData& eventData) {
    (void)eventData;
    _isDragging = true;
}

void GearInput::OnPointerUp(engine::PointerEventData& eventData) {
    (void)eventData;
    // Restarts the wait: releases at 1.00 s and 1.10 s clear the flag at 1.25 s, not at 1.15 s.
    _dragEnd->Kill();
    *_dragEnd = engine::Tween::DelayedCall(kDragCooldown, [this] { _isDragging = false; }).SetLink(*this);
}

REFLECT_COMPONENT(GearInput, "GearInput") { type.Field("_reverseGearMaxY", &GearInput::_reverseGearMaxY); }
