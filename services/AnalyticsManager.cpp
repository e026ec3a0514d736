/*
 * Turns the game's hub events into analytics events and log lines. The constructor subscribes to
 * start, complete, fail, restart and the two advert notices; each handler asks the hub for the
 * level counter and works out the level number from it. The attempt count is shared between the
 * handlers: fail and restart raise it, while completion and Reset put it back to 1. Completing a
 * level also asks for the interstitial advert.
 */
#include "services/AnalyticsManager.h"

#include <string>

#include "engine/core/Log.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "services/pylon/AdsMngr.h"
#include "services/pylon/Pylon.h"

using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {

// Nothing on this path is checked for null, so the wrapper, its beacon manager and the analytics
// object must exist before the first level event.
PylonSdk::AnalyticsImp& Analytics() { return *PylonSdk::Pylon::instance()->beaconMngr->analytics; }
// The counter is zero-based while a level is being played, which is why several handlers add one.
int CurrentLevel() { return EventManager::DoFireGetCurrentLevelEvent(); }
void Log(const std::string& line) { engine::Log::Info(line); }
std::string LevelAndAttempt(int level, int attempts) {
    return "Level " + std::to_string(level) + ", Attempt " + std::to_string(attempts);
}

}  // namespace

AnalyticsManager::AnalyticsManager() {
    EventManager::OnStartGame += Handler(this, &AnalyticsManager::LogLevelStartEvent);
    EventManager::OnCompleteGame += Handler(this, &AnalyticsManager::LogLevelCompleteEvent);
    EventManager::OnFailGame += Handler(this, &AnalyticsManager::LogLevelFailEvent);
    EventManager::OnRestartGame += Handler(this, &AnalyticsManager::LogLevelRestartEvent);
    EventManager::OnLogRewardedAdShownEvent += Handler(this, &AnalyticsManager::LogRewardedAdShowEvent);
    EventManager::OnLogInterstitialAdShownEvent += Handler(this, &AnalyticsManager::LogInterstitialShownEvent);
}

// The run keeps it to the end; a test that makes several must not leave dead handlers on the hub.
AnalyticsManager::~AnalyticsManager() {
    // Each line must match a subscription in the constructor, with the same event and the same
    // method.
    EventManager::OnStartGame -= Handler(this, &AnalyticsManager::LogLevelStartEvent);
    EventManager::OnCompleteGame -= Handler(this, &AnalyticsManager::LogLevelCompleteEvent);
    EventManager::OnFailGame -= Handler(this, &AnalyticsManager::LogLevelFailEvent);
    EventManager::OnRestartGame -= Handler(this, &AnalyticsManager::LogLevelRestartEvent);
    EventManager::OnLogRewardedAdShownEvent -= Handler(this, &AnalyticsManager::LogRewardedAdShowEvent);
    EventManager::OnLogInterstitialAdShownEvent -= Handler(this, &AnalyticsManager::LogInterstitialShownEvent);
}

void AnalyticsManager::Reset() { _attempts = 1; }

void AnalyticsManager::LogGameStartEvent() { Log("ANALYTICS: GameStart"); }

void AnalyticsManager::LogLevelStartEvent() {
    // A counter of 4 is reported as level 5, in the event name "LevelStart_5" as well.
    const int level = CurrentLevel() + 1;
    Analytics().LogLevelStartedEvent(level);
    Analytics().LogEvent("LevelStart_" + std::to_string(level));
    Log("ANALYTICS: LogLevelStartEvent -> " + LevelAndAttempt(level, _attempts));
}

// The counters have already advanced, so the counter is the 1-based number of the level just completed.
void AnalyticsManager::LogLevelCompleteEvent() {
    const int level = CurrentLevel();
    // Logged before the reset below, so the line still carries the number of attempts the level
    // took.
    Log("ANALYTICS: LogLevelCompleteEvent -> " + LevelAndAttempt(level, _attempts));
    _attempts = 1;
    Analytics().LogLevelCompleteEvent(level);
    Analytics().LogEvent("LevelComplete_" + std::to_string(level));
    // Unlike the analytics object, the ads manager may be missing; the completion has been
    // reported by then either way.
    if (PylonSdk::AdsMngr* ads = PylonSdk::Pylon::instance()->adsMngr) {
        ads->ShowIntersitialAd();
    } else {
        engine::Log::Info("$$ No Intersitial Ad  : Ads SDK not initialized");  // a run without the wrapper's object
    }
}

void AnalyticsManager::LogLevelRestartEvent() {
    const int level = CurrentLevel() + 1;
    Log("ANALYTICS: LogLevelRestartEvent -> " + LevelAndAttempt(level, _attempts));
    Analytics().LogEvent("LevelRestart_" + std::to_string(level));
    // Raised after the log line: a restart during attempt 2 is logged as attempt 2, and the next
    // one counts as 3.
    _attempts += 1;
}

void AnalyticsManager::LogLevelFailEvent() {
    // Adds one as the start handler does, so a level's start and fail carry the same number.
    const int level = CurrentLevel() + 1;
    Analytics().LogLevelStartedEvent(level);
    Log("ANALYTICS: LogLevelFailEvent -> " + LevelAndAttempt(level, _attempts));
    Analytics().LogLevelFailedEvent(level);
    Analytics().LogEvent("LevelFail_" + std::to_string(level));
    // Raised last, so the log line above names the attempt that failed.
    _attempts += 1;
}

void AnalyticsManager::LogInterstitialShownEvent(InterstitialAdPlacement placement) {
    (void)placement;
    // Only a log line is written, with the counter as it stands and nothing added.
    Log("ANALYTICS: LogInterstitialShownEvent -> Level " + std::to_string(CurrentLevel()));
}

void AnalyticsManager::LogInterstitialFailEvent(InterstitialAdPlacement placement) {
    (void)placement;
    (void)CurrentLevel();
}

void AnalyticsManager::LogRewardedAdShowEvent(RewardedAdPlacement placement) {
    // With a counter of 4, a vehicle upgrade advert is logged under level 4 and the other
    // placements under level 5.
    const int level = placement == RewardedAdPlacement::VehicleUpgrade ? CurrentLevel() : CurrentLevel() + 1;
    Log("ANALYTICS: LogRewardedAdShowEvent -> Level " + std::to_string(level));
}
