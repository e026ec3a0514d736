#pragma once

// Told when a rewarded-advert button is tapped.
class IRewardButtonHandler {
public:
    virtual ~IRewardButtonHandler() = default;
    virtual void RewardButtonClicked() = 0;

protected:
    IRewardButtonHandler() = default;
    IRewardButtonHandler(const IRewardButtonHandler&) = default;
    IRewardButtonHandler& operator=(const IRewardButtonHandler&) = default;
};
