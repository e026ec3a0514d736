#pragma once
#include <string_view>

#include "frame/Shared/GearState.h"
#include "services/Vibration.h"

// Keeps the vibration setting and vibrates on gear changes and vehicle impacts. Made once by the game
// controller at start-up; it answers the hub's haptics requests from then on.
class HapticController {
public:
    static constexpr std::string_view ENABLED_PREF_KEY = "HapticEnabled";

    HapticController();
    ~HapticController();
    HapticController(const HapticController&) = delete;
    HapticController& operator=(const HapticController&) = delete;

    void SetState(bool state);
    bool GetState();
    bool ToggleState();
    void OnGearChange(GearState gear);
    // Impacts are felt at most once per GameConfig.MinTimeBetweenVibrations.
    void OnVehicleImpact();
    // Pulses only while the setting is on.
    void Vibrate(Keel::Hatpics::ImpactFeedback impactFeedback);

    // The stored setting (on when never set), read on every use.
    bool _isEnabled() const;

private:
    void RegisterEvents();
    void UnregisterEvents();
    float _lastVibrationTime = 0;
};
