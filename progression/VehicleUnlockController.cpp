/*
 * Collects vehicle data, decides whether the next vehicle is due and runs its offer until one
 * answer is given. Events drive it: they add data, ask for the current vehicle and call ShowView,
 * which hands the screen a model with callbacks into this object. Accepting only requests an
 * advert; its success ends in Answer(true), a rejection in Answer(false). _currentVehicleId counts
 * from 1 and is refreshed from the database on each lookup.
 */
#include "progression/VehicleUnlockController.h"

#include <any>

#include "data/VehicleDatabase.h"
#include "engine/core/Log.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/ViewConfig.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "frame/Shared/RewardAdData.h"
#include "frame/Shared/RewardedAdPlacement.h"
#include "frame/UIView/UIViewDataModel.h"
#include "progression/VehicleUnlockViewModel.h"

using Keel::Configurations::Configs;
using Keel::Events::EventManager;
using Keel::Events::Handler;

VehicleUnlockController::VehicleUnlockController() {
    CrushwellEventManager::OnAddVehicleData += Handler(this, &VehicleUnlockController::AddVehicleData);
    CrushwellEventManager::OnShowVehicleUnlockView += Handler(this, &VehicleUnlockController::ShowView);
    CrushwellEventManager::OnGetCurrentVehicleToUnlockData +=
        Handler(this, &VehicleUnlockController::GetCurrentVehicleDataModel);
}

VehicleUnlockController::~VehicleUnlockController() {
    // The handlers are bound to this object, so all three come off before it goes away.
    CrushwellEventManager::OnAddVehicleData -= Handler(this, &VehicleUnlockController::AddVehicleData);
    CrushwellEventManager::OnShowVehicleUnlockView -= Handler(this, &VehicleUnlockController::ShowView);
    CrushwellEventManager::OnGetCurrentVehicleToUnlockData -=
        Handler(this, &VehicleUnlockController::GetCurrentVehicleDataModel);
}

void VehicleUnlockController::AddVehicleData(const VehicleDataModel& data) {
    // The place in the list stands for the id: the first entry added is vehicle 1, so data must
    // arrive in id order. Null data takes no place.
    if (data.Data) _data.push_back(data.Data);
}

VehicleDataModel VehicleUnlockController::GetCurrentVehicleDataModel() {
    // This call also sets _currentVehicleId and checks it against the list, which makes the index
    // below valid.
    const VehicleData* current = GetCurrentVehicleData();
    return current ? VehicleDataModel(_data[static_cast<std::size_t>(_currentVehicleId - 1)]) : VehicleDataModel();
}

const VehicleData* VehicleUnlockController::GetCurrentVehicleData() {
    _currentVehicleId = VehicleDatabase::VehicleIdToOffer();
    // With three vehicles, ids 1 to 3 pass; 4 finds no entry and gives null.
    if (_currentVehicleId < 1 || _data.size() < static_cast<std::size_t>(_currentVehicleId)) return nullptr;
    return _data[static_cast<std::size_t>(_currentVehicleId - 1)].get();
}

// From its level on, not only at it: an offer left unanswered (the app closed on the unlock screen) comes again
// at the next completion instead of holding back every later vehicle.
bool VehicleUnlockController::IsVehicleAvailable() {
    const VehicleData* current = GetCurrentVehicleData();
    return current && EventManager::DoFireGetCurrentLevelEvent() >= current->LevelToUnlock;
}

bool VehicleUnlockController::ShowView() {
    _currentVehicleId = VehicleDatabase::VehicleIdToOffer();
    const bool available = IsVehicleAvailable();
    engine::Log::Info("VehicleUnlockController ShowView - DataCount " + std::to_string(_data.size()) +
                      " - Current vehicle id " + std::to_string(_currentVehicleId) + " - VehicleAvailable " +
                      (available ? "True" : "False"));
    if (!available) return false;
    const auto& pictures = Configs::ViewConfigs->VehicleProgressViewData;
    // Cannot wrap below zero: an available vehicle has an id of at least 1.
    const auto index = static_cast<std::size_t>(_currentVehicleId - 1);
    if (pictures.size() <= index) {
        engine::Log::Error("ViewConfigs: VehicleProgressViewData has no entry for vehicle " +
                           std::to_string(_currentVehicleId) + "; the vehicle is not offered");
        return false;
    }
    VehicleUnlockViewModel model;
    model.Name = _data[index]->Name;
    model.VehicleSprite = pictures[index].Image;
    model.AcceptCallback = [this] { OnAccept(); };
    model.RejectCallback = [this] { HideView(); };
    // Shares the model's function object, so what the screen stores through its own copy of the
    // model can be called from here.
    _noAdvertNotice = model.NoAdvertNotice;
    // Set before the event, so that an answer given while the screen is being shown counts.
    _offerOpen = true;
    EventManager::DoFireShowViewEvent(UIViewDataModel{Views::VehicleUnlockView, std::any(model)});
    return true;
}

void VehicleUnlockController::OnAccept() {
    if (!_offerOpen) return;
    // The offer stays open meanwhile; the outcome comes back through OnRewardAdSuccess or
    // OnRewardAdFail.
    EventManager::DoFireShowRewardAdEvent(RewardAdData(this, RewardedAdPlacement::VehicleUnlock));
}

void VehicleUnlockController::OnRewardAdSuccess(const std::string& placement) {
    if (placement == ToString(RewardedAdPlacement::VehicleUnlock)) GiveReward();
}

// An advert that failed, or was closed before its end, gives nothing and takes nothing: it is no answer to the
// offer. The screen stays for another try or "No Thanks", and says that no advert came.
void VehicleUnlockController::OnRewardAdFail(const std::string& placement) {
    if (placement != ToString(RewardedAdPlacement::VehicleUnlock) || !_offerOpen) return;
    engine::Log::Info("VehicleUnlockController: the advert failed; the offer stays open");
    // The inner function is empty until the screen fills it in, and again once the screen hides.
    if (_noAdvertNotice && *_noAdvertNotice) (*_noAdvertNotice)();
}

void VehicleUnlockController::GiveReward() { Answer(true); }

void VehicleUnlockController::HideView() { Answer(false); }

void VehicleUnlockController::Answer(bool taken) {
    if (!_offerOpen) return;  // the screen is already closing
    // Cleared first, so that nothing the calls below set off can answer a second time.
    _offerOpen = false;
    // A failed save is only logged: the screen still closes and the game still moves on.
    if (!VehicleDatabase::AnswerOffer(taken)) {
        engine::Log::Error("VehicleUnlockController: the answer to the offer of vehicle " +
                           std::to_string(_currentVehicleId) + " could not be saved; it is offered again later");
    }
    EventManager::DoFireHideViewEvent();
    EventManager::DoFirePreLoadGameEvent();
}
