/*
 * Connects the hub's haptics requests and two game events to the device's vibrator. The
 * constructor subscribes five handlers and the destructor removes the same five. The setting lives
 * only in the database, so a change counts from the next pulse on; gear changes and impacts both
 * end in Vibrate, which checks it.
 */
#include "services/HapticController.h"

#include "data/DatabaseManager.h"
#include "engine/core/Clock.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/GameConfig.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/EventManager.h"

using Keel::Configurations::Configs;
using Keel::Database::DatabaseManager;
using Keel::Events::EventManager;
using Keel::Events::Handler;
using Keel::Hatpics::ImpactFeedback;

namespace {
// Read at each call rather than kept, so GameConfigs must be set before the first impact arrives.
float MinTimeBetweenVibrations() { return Configs::GameConfigs->MinTimeBetweenVibrations; }
}  // namespace

HapticController::HapticController() { RegisterEvents(); }

HapticController::~HapticController() { UnregisterEvents(); }

void HapticController::RegisterEvents() {
    EventManager::OnSetHapticState += Handler(this, &HapticController::SetState);
    EventManager::OnGetHapticState += Handler(this, &HapticController::GetState);
    EventManager::OnToggleHapticState += Handler(this, &HapticController::ToggleState);
    CrushwellEventManager::OnGearChange += Handler(this, &HapticController::OnGearChange);
    EventManager::OnVehicleImpact += Handler(this, &HapticController::OnVehicleImpact);
}

// Removal builds each handler again from the same object and method. A handler added to
// RegisterEvents needs its twin here, or the hub would keep a pointer to a dead controller.
void HapticController::UnregisterEvents() {
    EventManager::OnSetHapticState -= Handler(this, &HapticController::SetState);
    EventManager::OnGetHapticState -= Handler(this, &HapticController::GetState);
    EventManager::OnToggleHapticState -= Handler(this, &HapticController::ToggleState);
    CrushwellEventManager::OnGearChange -= Handler(this, &HapticController::OnGearChange);
    EventManager::OnVehicleImpact -= Handler(this, &HapticController::OnVehicleImpact);
}

bool HapticController::_isEnabled() const { return DatabaseManager::GetBool(ENABLED_PREF_KEY, true); }

void HapticController::SetState(bool state) { DatabaseManager::SetBool(ENABLED_PREF_KEY, state); }

bool HapticController::GetState() { return _isEnabled(); }

bool HapticController::ToggleState() {
    const bool state = !_isEnabled();
    SetState(state);
    return state;
}

void HapticController::OnGearChange(GearState gear) {
    (void)gear;
    Vibrate(ImpactFeedback::Medium);
}

void HapticController::OnVehicleImpact() {
    const float now = engine::Time::time();
    // An impact inside the gap is dropped and leaves the time alone, so a steady stream still
    // pulses. With a gap of 0.2 s and a pulse at 5.0, an impact at 5.1 is dropped and one at 5.3
    // passes. Gear changes neither check nor move this time.
    if (now - _lastVibrationTime < MinTimeBetweenVibrations()) return;
    _lastVibrationTime = now;
    Vibrate(ImpactFeedback::Medium);
}

void HapticController::Vibrate(ImpactFeedback impactFeedback) {
    if (_isEnabled()) Keel::Hatpics::Vibration::Vibrate(impactFeedback);
}
