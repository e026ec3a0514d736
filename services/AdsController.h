#pragma once
#include <memory>
#include <string>

#include "frame/Shared/InterstitialAdPlacement.h"
#include "frame/Shared/RewardAdData.h"

// The game's side of the adverts: answers the hub's advert requests through the service wrapper's ads manager.
// Made once by the game controller at start-up.
//
// A rewarded request is one slot: the requester hears exactly once, with success when the reward was earned, or
// with failure when the advert was unavailable, could not be shown or was closed before it paid; a new request
// replaces an unanswered one.
class AdsController {
public:
    AdsController();
    ~AdsController();
    AdsController(const AdsController&) = delete;
    AdsController& operator=(const AdsController&) = delete;

    void ShowRewardAd(const RewardAdData& data);
    void UserReward();
    void RewardFailed();
    // The level-complete screen's request does nothing: the interstitial comes with the level's completion,
    // from the analytics manager, when the ads manager's pause allows it.
    void ShowInterstitialAd(InterstitialAdPlacement placement) { (void)placement; }
    void SetBannerState(bool state);

    void InitializeBannerAds() {}
    void InitializeInterstitialAds() {}
    void InitializeRewardedAds() {}
    void ShowBanner();
    void HideBanner();
    void LoadInterstitial() {}
    void LoadRewardedAd() {}

    std::string _interstitialId;
    std::string _rewardedId;
    std::string _bannerId;

private:
    void Initialize();
    // The unanswered request, cleared before its handler hears.
    IRewardAdHandler* TakeHandler(std::string& placement);

    IRewardAdHandler* _rewardAdHandler = nullptr;
    std::string rv;
    // The wrapper's callbacks outlive nothing: they hold this weakly.
    std::shared_ptr<AdsController*> _self;
};
