/*
 * Gives the screens one place for their captions, as strings shared by the whole program; the
 * class is only a scope and can't be instantiated.
 */
#pragma once
#include <string>

namespace Keel::Configurations {

// The fixed texts of the screens.
class TextConstants {
public:
    TextConstants() = delete;

    static inline const std::string LevelComplete = "LEVEL COMPLETE";
    static inline const std::string LevelCompleteContinueButton = "No Thanks";
    static inline const std::string LevelCompleteCurrencyMultiplierButton = "get";
    static inline const std::string LevelFail = "LEVEL FAILED";
    static inline const std::string Retry = "RETRY";
    static inline const std::string TapToStart = "TAP TO PLAY";
    static inline const std::string VehicleUnlockAcceptButton = "Unlock";
    // Same text as LevelCompleteContinueButton but a separate constant, so changing one caption
    // leaves the other alone.
    static inline const std::string VehicleUnlockRejectButton = "No Thanks";
};

}  // namespace Keel::Configurations
