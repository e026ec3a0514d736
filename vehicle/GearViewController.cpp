/*
 * Keeps the current gear, and on a change fires the hub event and then swaps the lever's picture.
 * It makes itself the lever input's handler in Initialize, which must run before the lever can
 * shift anything.
 */
#include "vehicle/GearViewController.h"

#include "engine/core/Reflection.h"
#include "frame/Events/CrushwellEventManager.h"
#include "vehicle/GearInput.h"

void GearViewController::Initialize() {
    _gearInput->SetHandler(this);
}

// Bypasses ShiftGear's equality test on purpose of effect: the event fires and the picture is
// refreshed even if the gear was already drive.
void GearViewController::LoadGame() {
    _currentState = GearState::Drive;
    OnGearChange();
}

void GearViewController::ShiftGear(GearState gearState) {
    if (gearState == _currentState) return;
    // Stored before the event fires, so a listener that asks for the current gear gets the new
    // one.
    _currentState = gearState;
    OnGearChange();
}

void GearViewController::OnGearChange() {
    CrushwellEventManager::DoFireGearChangeEvent(_currentState);
    UpdateHandleView();
}

void GearViewController::UpdateHandleView() {
    const bool drive = _currentState == GearState::Drive;
    const bool reverse = _currentState == GearState::Reverse;
    _handleDriveObj->SetActive(drive);
    _handleReverseObj->SetActive(reverse);
    // Neutral stands for any state that is neither drive nor reverse, so exactly one picture is
    // on.
    _handleNeutralObj->SetActive(!drive && !reverse);
}

REFLECT_COMPONENT(GearViewController, "GearViewController") {
    type.Field("_handleDriveObj", &GearViewController::_handleDriveObj).Required()
        .Field("_handleNeutralObj", &GearViewController::_handleNeutralObj).Required()
        .Field("_handleReverseObj", &GearViewController::_handleReverseObj).Required()
        .Field("_gearInput", &GearViewController::_gearInput).Required();
}
