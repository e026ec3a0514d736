#pragma once
#include "frame/Shared/InterstitialAdPlacement.h"
#include "frame/Shared/RewardedAdPlacement.h"

// Turns the game's level events into analytics events, and asks for the interstitial after each completed
// level. Made once by the game controller at start-up; it registers on the event hub as it is made and stays
// for the whole run.
class AnalyticsManager {
public:
    AnalyticsManager();
    ~AnalyticsManager();
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    void Reset();
    void LogGameStartEvent();
    void LogLevelStartEvent();
    void LogLevelCompleteEvent();
    void LogLevelRestartEvent();
    void LogLevelFailEvent();
    void LogInterstitialShownEvent(InterstitialAdPlacement placement);
    void LogInterstitialFailEvent(InterstitialAdPlacement placement);
    void LogRewardedAdShowEvent(RewardedAdPlacement placement);

    // Tries of the current level, from 1; only the log lines carry it.
    int attempts() const { return _attempts; }

private:
    int _attempts = 1;
};
