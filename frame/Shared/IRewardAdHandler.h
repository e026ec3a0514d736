#pragma once
#include <string>

// Whoever asked for a rewarded advert; told with the placement's name when the reward is granted.
class IRewardAdHandler {
public:
    virtual ~IRewardAdHandler() = default;
    virtual void OnRewardAdSuccess(const std::string& placement) = 0;
    virtual void OnRewardAdFail(const std::string& placement) = 0;

protected:
    IRewardAdHandler() = default;
    IRewardAdHandler(const IRewardAdHandler&) = default;
    IRewardAdHandler& operator=(const IRewardAdHandler&) = default;
};
