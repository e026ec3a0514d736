#pragma once
#include "frame/Shared/IRewardAdHandler.h"
#include "frame/Shared/RewardedAdPlacement.h"

// A request for a rewarded advert: who is told about the reward, and where it was asked for. The handler is
// not owned; it must outlive the request (screens and controllers that ask stay alive while the advert
// plays).
struct RewardAdData {
    IRewardAdHandler* RewardHandler = nullptr;
    RewardedAdPlacement Placement = RewardedAdPlacement::BrickMultiplierLevelComplete;

    RewardAdData() = default;
    RewardAdData(IRewardAdHandler* rewardHandler, RewardedAdPlacement placement)
        : RewardHandler(rewardHandler), Placement(placement) {}

    friend bool operator==(const RewardAdData&, const RewardAdData&) = default;
};
