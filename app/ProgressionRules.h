#pragma once
#include <cstdint>

#include "app/AutoPlayer.h"

namespace crushwell {

// The autoplay player on the main menu's upgrade cards: at some menu visits (chosen by the seed, about two in
// three) it buys one level of an affordable card, the cheapest first; it never pays with an advert there.
AutoPlayer::ScreenRule UpgradeCardRule(std::uint32_t seed);

// The autoplay player on the vehicle unlock screen: it takes the vehicle through the advert when one is ready;
// otherwise the level-end rule's "No Thanks" answers.
AutoPlayer::ScreenRule VehicleUnlockRule();

}  // namespace crushwell
