/*
 * Checks the two vehicle upgrade events. A purchase must reach its listener with the same upgrade
 * type, and a failed purchase must deliver both the type and the reason. The failure event passes
 * two arguments and is tested with its own recording listener, registered just for the inner
 * block.
 */
#include "frame/Events/VehicleUpgrade.h"

#include <gtest/gtest.h>

#include "frame/Events/HubCases.h"

namespace {
struct FailureListener {
    int calls = 0;
    Enums::UpgradeType type{};
    std::string reason;
    void OnFailed(const UpgradeInfo& info, const std::string& why) {
        ++calls;
        type = info.Type;
        reason = why;
    }
};
}  // namespace

TEST(VehicleUpgrade, EachRaiseReachesItsOwnEvent) {
    RunHubCases(
        {Parameter("OnUpgradePurchased", VehicleUpgrade::OnUpgradePurchased,
                   VehicleUpgrade::DoPurchaseUpgrade, UpgradeInfo(Enums::UpgradeType::Power), std::nullopt,
                   [](const UpgradeInfo& a, const UpgradeInfo& b) { return a.Type == b.Type; })});

    FailureListener listener;
    // Raised with no listener registered, this must simply return. The count of 1 below shows it
    // was not delivered later either.
    VehicleUpgrade::DoUpgradePurchaseFailed(UpgradeInfo(Enums::UpgradeType::Speed), "nobody listens");
    {
        ScopedRegistration registration(VehicleUpgrade::OnUpgradePurchaseFailed,
                                        Keel::Events::Handler(&listener, &FailureListener::OnFailed));
        VehicleUpgrade::DoUpgradePurchaseFailed(UpgradeInfo(Enums::UpgradeType::BrickMultiplier),
                                                "too few coins");
    }
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(listener.type, Enums::UpgradeType::BrickMultiplier);
    EXPECT_EQ(listener.reason, "too few coins");
}
