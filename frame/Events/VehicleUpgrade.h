#pragma once
#include <string>

#include "frame/Events/MulticastEvent.h"
#include "frame/Shared/UpgradeInfo.h"

// Tells the game that a vehicle upgrade was bought (the vehicle's look, the cards, the mode's effect and
// sound, the brick display listen).
class VehicleUpgrade {
public:
    VehicleUpgrade() = delete;

    static inline constinit Keel::Events::MulticastEvent<UpgradeInfo> OnUpgradePurchased;
    static inline constinit Keel::Events::MulticastEvent<UpgradeInfo, std::string> OnUpgradePurchaseFailed;

    static void DoPurchaseUpgrade(const UpgradeInfo& _Info) { OnUpgradePurchased.Invoke(_Info); }
    static void DoUpgradePurchaseFailed(const UpgradeInfo& _Info, const std::string& _Reason) {
        OnUpgradePurchaseFailed.Invoke(_Info, _Reason);
    }
};
