#pragma once
#include <cstdint>
#include <string>

// Where an interstitial advert was shown.
enum class InterstitialAdPlacement : std::int32_t { LevelComplete = 0 };

std::string ToString(InterstitialAdPlacement placement);
