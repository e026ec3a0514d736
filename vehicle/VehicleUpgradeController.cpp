/*
 * Shows one front and one wheel variant from their lists and hands the shown wheel to the vehicle.
 * Initialize takes the stored levels, activates the matching variants and listens for purchases. A
 * purchase reaches SetFrontLevel or SetWheelLevel with the level from PowerUpDatabase; both swap
 * the variant through ShowVariant and store the level only when that succeeds. Initialize has to
 * come first, since it sets the vehicle and the id the levels are stored under.
 */
#include "vehicle/VehicleUpgradeController.h"

#include <algorithm>

#include "data/PowerUpDatabase.h"
#include "data/VehicleDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"
#include "frame/Events/Handler.h"
#include "frame/Events/VehicleUpgrade.h"
#include "vehicle/IVehicleMotor.h"
#include "vehicle/IWheel.h"

using Keel::Events::Handler;

namespace {
bool InRange(const std::vector<engine::Ref<engine::GameObject>>& objects, int level) {
    return level >= 0 && level < static_cast<int>(objects.size());
}
// A stored level that has no variant (content with fewer variants than levels) shows the nearest one.
int Displayable(const std::vector<engine::Ref<engine::GameObject>>& objects, int level) {
    // For an empty list the upper bound below would be -1, under the lower one, which std::clamp
    // does not allow. The 0 returned instead is still refused by InRange.
    if (objects.empty()) return 0;
    // With three variants a level of 5 becomes 2 and a level of -1 becomes 0.
    return std::clamp(level, 0, static_cast<int>(objects.size()) - 1);
}
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void VehicleUpgradeController::Initialize(IVehicleMotor* vehicle, int id) {
    *_vehicle = vehicle;
    _id = id;
    // Has to come before any variant pops in, as a pop-in starts by shrinking the scale that is
    // recorded here.
    RememberRestScales();
    _currentFrontLevel = Displayable(_fronts, VehicleDatabase::GetVehicleFrontLevel(id));
    _currentWheelLevel = Displayable(_wheels, VehicleDatabase::GetVehicleWheelLevel(id));
    // Only the shown variants are active, whatever the template left on.
    for (int i = 0; i < static_cast<int>(_fronts.size()); ++i) SetActive(_fronts[i], i == _currentFrontLevel);
    for (int i = 0; i < static_cast<int>(_wheels.size()); ++i) SetActive(_wheels[i], i == _currentWheelLevel);
    RegisterEvents();
    // The level already equals the current one, so nothing pops in, but it is written back: a
    // stored 5 that was shown as 2 is now stored as 2.
    SetFrontLevel(_currentFrontLevel);
    SetWheelLevel(_currentWheelLevel);
    ApplyWheelsToVehicle();
}

void VehicleUpgradeController::RememberRestScales() {
    // Scales are recorded once; a repeated Initialize could otherwise take a half-finished pop-in
    // for the rest size.
    if (!_frontScales->empty() || !_wheelScales->empty()) return;
    // An empty slot still gets an entry, so that each scale keeps the index of its variant.
    for (const auto& front : _fronts) _frontScales->push_back(front ? front->transform().localScale() : engine::Vector3::one());
    for (const auto& wheel : _wheels) _wheelScales->push_back(wheel ? wheel->transform().localScale() : engine::Vector3::one());
}

bool VehicleUpgradeController::ShowVariant(Variants variants, int level, const char* logText) {
    std::vector<engine::Ref<engine::GameObject>>& objects = *variants.objects;
    // A level past the last variant changes nothing: the present one stays visible, and the false
    // result keeps the level from being stored.
    if (!InRange(objects, level)) return false;
    engine::Log::Info(logText + std::to_string(level));
    // The old variant goes off before the new one goes on. When both are the same object, the
    // other order would leave it hidden.
    if (InRange(objects, *variants.current)) SetActive(objects[static_cast<std::size_t>(*variants.current)], false);
    const engine::Ref<engine::GameObject>& shown = objects[static_cast<std::size_t>(level)];
    SetActive(shown, true);
    if (level != *variants.current && shown) {
        // The new variant pops in from a third of its size.
        engine::Transform& transform = shown->transform();
        // The recorded scale is the target, not the present one, which may be partway through an
        // earlier pop-in.
        engine::Vector3 rest = static_cast<std::size_t>(level) < variants.restScales->size()
                                   ? (*variants.restScales)[static_cast<std::size_t>(level)]
                                   : transform.localScale();
        // An earlier tween on this transform would compete with the new one for the scale.
        engine::Tween::Kill(transform);
        transform.SetLocalScale({0.3f, 0.3f, 0.3f});
        engine::Tween::DoScale(transform, rest, 0.5f).SetEase(engine::Ease::OutBack);
    }
    *variants.current = level;
    return true;
}

void VehicleUpgradeController::SetFrontLevel(int level) {
    if (ShowVariant({&_fronts, &_currentFrontLevel, &*_frontScales}, level, "VehicleUpgrade: Applied Front level ")) {
        VehicleDatabase::SetVehicleFrontLevel(_id, level);
    }
}

void VehicleUpgradeController::SetWheelLevel(int level) {
    if (ShowVariant({&_wheels, &_currentWheelLevel, &*_wheelScales}, level, "VehicleUpgrade: Applied Wheel level ")) {
        VehicleDatabase::SetVehicleWheelLevel(_id, level);
        // ShowVariant has already moved _currentWheelLevel on, so the vehicle receives the wheel
        // of the new variant.
        ApplyWheelsToVehicle();
    }
}

void VehicleUpgradeController::ApplyWheelsToVehicle() {
    // Without a vehicle or a matching variant the vehicle keeps the wheel it has; an empty slot,
    // by contrast, hands it null.
    if (!*_vehicle || !InRange(_wheels, _currentWheelLevel)) return;
    const engine::Ref<engine::GameObject>& shown = _wheels[static_cast<std::size_t>(_currentWheelLevel)];
    (*_vehicle)->SetWheels(shown ? shown->GetComponent<IWheel>() : nullptr);
}

void VehicleUpgradeController::OnVehicleUpgrade(const UpgradeInfo& data) {
    // The event tells only which upgrade was bought. The level is read from PowerUpDatabase, which
    // must therefore hold the new value before the event is sent.
    switch (data.Type) {
        case Enums::UpgradeType::Power: SetFrontLevel(PowerUpDatabase::PowerLevel()); break;
        case Enums::UpgradeType::Speed: SetWheelLevel(PowerUpDatabase::SpeedLevel()); break;
        case Enums::UpgradeType::BrickMultiplier: break;
    }
}

void VehicleUpgradeController::RegisterEvents() {
    // Initialize may run more than once; without the flag each purchase would then be handled
    // several times.
    if (*_registered) return;
    *_registered = true;
    VehicleUpgrade::OnUpgradePurchased += Handler(this, &VehicleUpgradeController::OnVehicleUpgrade);
}

void VehicleUpgradeController::UnregisterEvents() {
    if (!*_registered) return;
    *_registered = false;
    VehicleUpgrade::OnUpgradePurchased -= Handler(this, &VehicleUpgradeController::OnVehicleUpgrade);
}

REFLECT_COMPONENT(VehicleUpgradeController, "VehicleUpgradeController") {
    type.Field("_fronts", &VehicleUpgradeController::_fronts).Field("_wheels", &VehicleUpgradeController::_wheels);
}
