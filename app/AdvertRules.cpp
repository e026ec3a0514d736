/*
 * Supplies two screen rules for the autoplay player, each pairing a label for the log with a
 * function that picks a button or returns nullptr to let the next rule try. Both test the advert
 * state first and only then look the button up by name.
 */
#include "app/AdvertRules.h"

#include "engine/sdk/AdNetwork.h"
#include "frame/Events/EventManager.h"
#include "services/pylon/AdsMngr.h"
#include "services/pylon/Pylon.h"

namespace crushwell {
namespace {

using Buttons = AutoPlayer::Buttons;

// Compares the button's name, not the label shown on it. The result points into the caller's
// vector, so it is good only while that vector lives unchanged.
const engine::PressableButton* Named(const Buttons& buttons, const char* name) {
    for (const engine::PressableButton& button : buttons) {
        if (button.name == name) return &button;
    }
    return nullptr;
}

const engine::PressableButton* CloseWhenAllowed(const Buttons& buttons) {
    engine::sdk::AdNetwork* network = engine::sdk::AdNetwork::Current();
    if (!network || !network->showing() || network->countdownLeft() > 0) return nullptr;
    return Named(buttons, "CLOSE");
}

bool RewardedAdvertReady() {
    PylonSdk::Pylon* pylon = PylonSdk::Pylon::instance();
    return pylon && pylon->adsMngr && pylon->adsMngr->IsRewardedAdAvailable();
}

// Every second level, so that the other levels go on with "No Thanks" and meet the interstitial.
bool WatchesThisLevel() { return Keel::Events::EventManager::DoFireGetCurrentLevelEvent() % 2 == 0; }

const engine::PressableButton* StopTheNeedle(const Buttons& buttons) {
    // On level 4, with an advert ready, the needle is stopped; on level 5 the answer is nullptr
    // whatever the advert state.
    return WatchesThisLevel() && RewardedAdvertReady() ? Named(buttons, "StopButton") : nullptr;
}

}  // namespace

AutoPlayer::ScreenRule CloseAdvertRule() { return {"advert", CloseWhenAllowed}; }

AutoPlayer::ScreenRule RewardMultiplierRule() { return {"reward multiplier", StopTheNeedle}; }

}  // namespace crushwell
