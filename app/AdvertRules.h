#pragma once
#include "app/AutoPlayer.h"

namespace crushwell {

// The autoplay player and the adverts. A full-screen advert is closed once its close button is there (a
// rewarded one is watched to its end, never skipped); until then the advert covers every other button, so
// nothing else is tapped. On the level-complete screen the player stops the multiplier's needle, and so watches
// the rewarded advert, on every second level when one is ready; otherwise it goes on with "No Thanks".
AutoPlayer::ScreenRule CloseAdvertRule();
AutoPlayer::ScreenRule RewardMultiplierRule();

}  // namespace crushwell
