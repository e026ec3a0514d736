#pragma once
#include "app/AutoPlayer.h"

namespace crushwell {

// The autoplay player's way out of a level it cannot finish (pinned against the town's edge, chasing something
// it cannot reach, the machine tipped on its end in the rubble): it taps the home button, as a stuck player
// would, and the level is laid out again from the main menu. It gives up after this long on the gameplay
// display (well past the slowest level it does finish, about 300 s)...
inline constexpr float kStuckLevelSeconds = 900;
// ...or sooner, once the machine has lain this long tipped past kOverturnedDegrees without moving: its tracks
// are off the ground, it cannot drive itself back onto them, and nothing in the level will.
inline constexpr float kOverturnedSeconds = 20;
inline constexpr float kOverturnedDegrees = 60;

// The rule names the home button on every frame from the moment it gives up until the button goes, since the
// player taps only a button it has seen for a whole human pause.
AutoPlayer::ScreenRule StuckLevelRule(float giveUpSeconds = kStuckLevelSeconds,
                                      float overturnedSeconds = kOverturnedSeconds);

}  // namespace crushwell
