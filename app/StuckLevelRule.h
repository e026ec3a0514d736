#pragma once
#include "app/AutoPlayer.h"

namespace crushwell {

// The autoplay player's way out of a level it cannot finish (pinned against the town's edge, chasing something
// it cannot reach): after this long on the gameplay display (well past the slowest level it does finish, about
// 300 s) it taps the home button, as a stuck player would, and the level is laid out again from the main menu.
inline constexpr float kStuckLevelSeconds = 900;
AutoPlayer::ScreenRule StuckLevelRule(float giveUpSeconds = kStuckLevelSeconds);

}  // namespace crushwell
