#include "vehicle/GearViewController.h"

#include "engine/core/Reflection.h"
#include "frame/Events/CrushwellEventManager.h"
#include "vehicle/GearInput.h"

void GearViewController::Initialize() {
    if (_gearInput) _gearInput->SetHandler(this);
}

void GearViewController::LoadGame() {
    _currentState = GearState::Drive;
    OnGearChange();
}

void GearViewController::ShiftGear(GearState gearState) {
    if (gearState == _currentState) return;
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
    if (_handleDriveObj) _handleDriveObj->SetActive(drive);
    if (_handleReverseObj) _handleReverseObj->SetActive(reverse);
    if (_handleNeutralObj) _handleNeutralObj->SetActive(!drive && !reverse);
}

REFLECT_COMPONENT(GearViewController, "GearViewController") {
    type.Field("_handleDriveObj", &GearViewController::_handleDriveObj)
        .Field("_handleNeutralObj", &GearViewController::_handleNeutralObj)
        .Field("_handleReverseObj", &GearViewController::_handleReverseObj)
        .Field("_gearInput", &GearViewController::_gearInput);
}
