#pragma once
#include "app/AutoPlayer.h"

namespace crushwell {

// The autoplay player in the city builder's placement mode: it buys the first card it can afford (bricks for
// a brick price; an advert only when one is ready), and when it can afford none it leaves with the back
// button. It waits until the screen's cards have been made, and does nothing while a purchase ends the visit.
// A card it has been trying to buy for a few seconds without success (the save refused the purchase) it gives
// up on, as a person would.
AutoPlayer::ScreenRule CityBuilderPlacementRule();

}  // namespace crushwell
