#pragma once

// Told which multiplier the player stopped the needle on.
class IRewardMultiplierHandler {
public:
    virtual ~IRewardMultiplierHandler() = default;
    virtual void OnMultiplierSelected(int multiplier) = 0;

protected:
    IRewardMultiplierHandler() = default;
    IRewardMultiplierHandler(const IRewardMultiplierHandler&) = default;
    IRewardMultiplierHandler& operator=(const IRewardMultiplierHandler&) = default;
};
