#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/Shared/IRewardAdHandler.h"
#include "frame/Shared/VehicleData.h"
#include "frame/Shared/VehicleDataModel.h"

// Offers the vehicles of the vehicle table one after another. A vehicle is due once the level counter has
// reached its level; the unlock screen then asks for a rewarded advert ("Unlock") or lets the player pass
// ("No Thanks"). Either answer moves the offer on, once; only the advert's reward switches the vehicle. An
// advert that is not available, or fails, leaves the screen open.
class VehicleUnlockController final : public IRewardAdHandler {
public:
    VehicleUnlockController();
    ~VehicleUnlockController() override;
    VehicleUnlockController(const VehicleUnlockController&) = delete;
    VehicleUnlockController& operator=(const VehicleUnlockController&) = delete;

    void AddVehicleData(const VehicleDataModel& data);
    bool ShowView();
    VehicleDataModel GetCurrentVehicleDataModel();
    const VehicleData* GetCurrentVehicleData();
    bool IsVehicleAvailable();
    void OnAccept();
    void HideView();
    void GiveReward();
    void OnRewardAdSuccess(const std::string& placement) override;
    void OnRewardAdFail(const std::string& placement) override;

    std::size_t vehicleCount() const { return _data.size(); }
    bool isOfferOpen() const { return _offerOpen; }

private:
    void Answer(bool taken);

    std::vector<std::shared_ptr<const VehicleData>> _data;
    int _currentVehicleId = 1;
    // Set while the unlock screen waits for its answer; the first answer closes it, later taps do nothing.
    bool _offerOpen = false;
    // The open screen's no-advert notice (see VehicleUnlockViewModel).
    std::shared_ptr<std::function<void()>> _noAdvertNotice;
};
