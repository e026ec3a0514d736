#pragma once
#include <string>
#include <vector>

#include "engine/prefs/SettingsStore.h"

namespace Keel::Database {

// The rules every save the game writes keeps, whatever failed on the way, in one place:
//
//  1. "Cash" and "Brick", when present, are finite amounts from 0 to SaveLimits::kMaxBalance.
//  2. The level counters ("CurrentLevel", "TotalLevelsPassed", "TotalVipLevelsPassed" and one per game type)
//     are whole numbers from 0 to SaveLimits::kMaxCounter.
//  3. "TotalLevelsPassed" is "CurrentLevel" plus "TotalVipLevelsPassed": every completion counts in the total
//     and in one of the other two.
//  4. "TotalLevelsPassed" is the sum of the game types' counters: every completion counts for its type.
//  5. An upgrade row's "<Type>_Level" is from 1 to SaveLimits::kMaxUpgradeLevel, and its "_Price" and
//     "_Reward" are those of that level: a purchase moves the three together.
//  6. The power-up levels ("PowerLevel", "SpeedLevel", "BrickLevel") are from 0 to the top level, and that of
//     a row whose reward is an upgrade is one less than the row's level: the purchase raised both.
//  7. "SelectedVehicleIdPrefKey" names a vehicle; "VehicleIdToOfferPrefKey" is 1 or more; a vehicle other than
//     the first was taken from an offer, so it lies below the vehicle offered next.
//  8. The vehicles' front and wheel levels are from 0 to the top level.
//  9. Switches and building flags ("_Purchased", "_Unlocked", "HapticEnabled", "SoundEnabled",
//     "CanShowUpgradeView") hold "1" or "0".
//
// Every building paid for is built and none is built unpaid, and no reward is paid twice: a purchase is one
// SaveTransaction, which the save keeps whole or not at all (the fault tests hold every save after a failed
// write to the one before the change).
class SaveInvariants {
public:
    SaveInvariants() = delete;

    // What the rules break in these entries, one line each (empty when none). The upgrade rows come from the
    // configured database and the vehicles from the content; `gameTypes` are the types whose counters count.
    static std::vector<std::string> Violations(const std::vector<engine::SettingsEntry>& save,
                                               const std::vector<std::string>& gameTypes);
};

}  // namespace Keel::Database
