#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "frame/Shared/GearState.h"
#include "vehicle/IGearHandler.h"

class GearInput;

// Owns the gear and announces every change on the demolition hub; the lever shows the gear's picture.
class GearViewController : public engine::Behaviour, public IGearHandler {
public:
    engine::Ref<engine::GameObject> _handleDriveObj;
    engine::Ref<engine::GameObject> _handleNeutralObj;
    engine::Ref<engine::GameObject> _handleReverseObj;
    engine::Ref<GearInput> _gearInput;

    void Initialize();
    // Every level starts in drive.
    void LoadGame();
    void Reset() { LoadGame(); }
    // A request for the gear already in place changes nothing.
    void ShiftGear(GearState gearState) override;
    GearState GetCurrentGear() const override { return _currentState; }

private:
    void OnGearChange();
    void UpdateHandleView();

    GearState _currentState = GearState::Drive;
};
