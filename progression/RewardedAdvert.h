#pragma once
#include <functional>

// Whether a rewarded advert can be shown now. Until the advert network answers, the ads manager says no, and
// every advert path of the vehicle progression takes its no-advert branch. Tests set `Available` to stand in.
class RewardedAdvert {
public:
    RewardedAdvert() = delete;

    static inline std::function<bool()> Available;

    static bool IsAvailable();
};
