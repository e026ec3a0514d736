/*
 * Checks a list of save entries against the rules and returns one message for each breach found.
 * Violations loads the entries into a Checked object and runs five groups of checks over it; they
 * share its key map and add to its list of messages. No group stops the next, so one call reports
 * breaches from all of them. A rule that compares several values is skipped when one of them could
 * not be read, since that value has already been reported. The upgrade and vehicle checks also
 * consult the configured upgrade rows and VehicleDatabase.
 */
#include "data/SaveInvariants.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "data/SaveLimits.h"
#include "data/VehicleDatabase.h"
#include "data/VehicleUpgradesDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "frame/Configurations/Configs.h"

namespace Keel::Database {
namespace {

// The size test must come first: with a text shorter than the ending, the unsigned subtraction
// would wrap round and compare would throw.
bool EndsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The save's entries with the readings the rules need, collecting what breaks them.
class Checked {
public:
    explicit Checked(const std::vector<engine::SettingsEntry>& save) {
        // When a key occurs twice, emplace keeps the first value and ignores the later one.
        for (const auto& entry : save) _values.emplace(entry.key, entry.value);
    }

    const std::map<std::string, std::string>& values() const { return _values; }
    bool Has(const std::string& key) const { return _values.count(key) != 0; }
    // Moves the list out, so it is the last call made on the object.
    std::vector<std::string> TakeViolations() { return std::move(_violations); }

    void Fail(const std::string& rule) { _violations.push_back(rule); }

    // The whole number under the key (`absent` when it is missing), or nothing when it is not one (told).
    std::optional<long long> Whole(const std::string& key, long long absent, long long min, long long max) {
        auto found = _values.find(key);
        // The fallback is returned without a range test, and a missing key is no breach.
        if (found == _values.end()) return absent;
        long long value = 0;
        const std::string& text = found->second;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The end test catches trailing text: "12x" parses as 12 but stops at the "x". A number
        // too large for long long arrives as an error code.
        if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
            Fail(engine::Str("'", key, "' is '", text, "', not a whole number from ", min, " to ", max));
            return std::nullopt;
        }
        return value;
    }

    std::optional<double> Real(const std::string& key, double min, double max) {
        auto found = _values.find(key);
        if (found == _values.end()) return std::nullopt;
        const std::string& text = found->second;
        const std::optional<double> read = engine::NumberText::ParseDouble(text);
        const double value = read.value_or(0.0);
        // NaN compares false with both bounds, so the range test alone would let it through. The
        // 0.0 put in for unreadable text is never returned, because the first condition already
        // fails.
        if (!read || !std::isfinite(value) || value < min || value > max) {
            Fail(engine::Str("'", key, "' is '", text, "', not a finite amount from ", min, " to ", max));
            return std::nullopt;
        }
        return value;
    }

private:
    std::map<std::string, std::string> _values;
    std::vector<std::string> _violations;
};

void CheckBalances(Checked& save) {
    for (const char* key : {"Cash", "Brick"}) save.Real(key, 0.0, SaveLimits::kMaxBalance);
}

void CheckLevelCounters(Checked& save, const std::vector<std::string>& gameTypes) {
    // A missing counter reads as 0, so a new save with none of them passes: 0 is 0 plus 0. With 10
    // in "CurrentLevel" and 2 in "TotalVipLevelsPassed", the total must be 12.
    auto counter = [&](const std::string& key) { return save.Whole(key, 0, 0, SaveLimits::kMaxCounter); };
    const auto total = counter("TotalLevelsPassed");
    const auto current = counter("CurrentLevel");
    const auto vip = counter("TotalVipLevelsPassed");
    if (total && current && vip && *total != *current + *vip) {
        save.Fail(engine::Str("\"TotalLevelsPassed\" ", *total, " is not \"CurrentLevel\" ", *current,
                              " plus \"TotalVipLevelsPassed\" ", *vip));
    }
    // Summed as long long because several counters, each up to the int maximum, can exceed an int
    // together. A type listed twice in gameTypes would be added twice.
    long long perType = 0;
    for (const std::string& type : gameTypes) {
        const auto count = counter(type);
        // A sum without this counter would mean nothing, and Whole has already reported it.
        if (!count) return;
        perType += *count;
    }
    // With no game types given the sum is 0, and any progress would look like a breach.
    if (total && !gameTypes.empty() && *total != perType) {
        save.Fail(engine::Str("\"TotalLevelsPassed\" ", *total, " is not the sum ", perType,
                              " of the game types' counters"));
    }
}

// Maps an upgrade type to the key of its power-up level. The names do not follow one pattern:
// BrickMultiplier is stored under "BrickLevel".
const char* PowerUpKey(Enums::UpgradeType type) {
    switch (type) {
    case Enums::UpgradeType::Speed:
        return "SpeedLevel";
    case Enums::UpgradeType::Power:
        return "PowerLevel";
    case Enums::UpgradeType::BrickMultiplier:
        return "BrickLevel";
    }
    return "";
}

void CheckUpgradeRow(Checked& save, const VehicleUpgradesDatabase::UpgradeData& row) {
    const std::string name = ToString(row.Type);
    const auto level = save.Whole(name + "_Level", 1, 1, SaveLimits::kMaxUpgradeLevel);
    // The price, reward and power-up level are all judged against this level, so without it there
    // is nothing to compare.
    if (!level) return;
    const int at = static_cast<int>(*level);
    // A missing price stands for the row's default price, which must then equal the price of the
    // stored level.
    const auto price = save.Whole(name + "_Price", row.DefaultPrice, 0, std::numeric_limits<int>::max());
    if (price && *price != row.PriceAt(at)) {
        save.Fail(engine::Str("'", name, "_Price' ", *price, " is not the price ", row.PriceAt(at), " of level ", at));
    }
    // A missing reward has no fallback and is not compared.
    if (save.Has(name + "_Reward")) {
        const auto reward = save.Real(name + "_Reward", 0.0, std::numeric_limits<float>::max());
        // Narrowed to float before comparing, because 0.1 read as a double differs from 0.1 as a
        // float. The upper bound in Real keeps the value within the float range.
        if (reward && static_cast<float>(*reward) != row.RewardAt(at)) {
            save.Fail(engine::Str("'", name, "_Reward' ", *reward, " is not the reward ", row.RewardAt(at),
                                  " of level ", at));
        }
    }
    if (row.RewardType != Enums::RewardType::Upgrade) return;
    const auto powerUp = save.Whole(PowerUpKey(row.Type), 0, 0, SaveLimits::kMaxUpgradeLevel);
    // The row's level starts at 1 and the power-up level at 0: row level 4 goes with power-up
    // level 3. Both missing also agree, as 1 and 0.
    if (powerUp && *powerUp != at - 1) {
        save.Fail(engine::Str("'", PowerUpKey(row.Type), "' ", *powerUp, " does not follow '", name, "_Level' ", at));
    }
}

void CheckUpgrades(Checked& save) {
    for (const char* key : {"PowerLevel", "SpeedLevel", "BrickLevel"}) {
        // Done before the test for a database, so these ranges are checked even when no upgrade
        // rows are configured.
        save.Whole(key, 0, 0, SaveLimits::kMaxUpgradeLevel);
    }
    const VehicleUpgradesDatabase* upgrades = Configurations::Configs::VehicleUpgradesDatabase;
    if (!upgrades) return;
    for (const auto& row : upgrades->Upgrades) CheckUpgradeRow(save, row);
}

void CheckVehicles(Checked& save) {
    const auto selected = save.Whole(VehicleDatabase::SELECTED_VEHICLE_ID_PREF_KEY, VehicleDatabase::kFirstVehicleId,
                                     0, std::numeric_limits<int>::max());
    const auto offer = save.Whole(VehicleDatabase::VEHICLE_ID_TO_OFFER_PREF_KEY, 1, 1, std::numeric_limits<int>::max());
    // The first vehicle is also the fallback for a missing key and needs no offer. For the others,
    // vehicle 3 passes when the offer is at 4 and fails when it is at 3.
    if (selected && *selected != VehicleDatabase::kFirstVehicleId) {
        if (!VehicleDatabase::IsVehicle(static_cast<int>(*selected)))
            save.Fail(engine::Str("the selected vehicle ", *selected, " is no vehicle"));
        if (offer && *selected >= *offer)
            save.Fail(engine::Str("the selected vehicle ", *selected, " was never offered (the offer is at ",
                                  *offer, ")"));
    }
    // These keys begin with a fixed prefix and vary after it, so the entries are searched. Whole
    // reads the map without changing it, which keeps this loop valid.
    for (const auto& [key, text] : save.values()) {
        if (key.starts_with(VehicleDatabase::VEHICLE_FRONT_LEVEL_PREF_KEY) ||
            key.starts_with(VehicleDatabase::VEHICLE_WHEEL_LEVEL_PREF_KEY)) {
            save.Whole(key, 0, 0, SaveLimits::kMaxUpgradeLevel);
        }
    }
}

void CheckSwitches(Checked& save) {
    std::vector<std::string> keys = {"HapticEnabled", "SoundEnabled", "CanShowUpgradeView"};
    for (const auto& [key, text] : save.values()) {
        // Flag keys are found by their ending, so a new building needs no change here.
        if (EndsWith(key, "_Purchased") || EndsWith(key, "_Unlocked")) keys.push_back(key);
    }
    for (const std::string& key : keys) save.Whole(key, 0, 0, 1);
}

}  // namespace

std::vector<std::string> SaveInvariants::Violations(const std::vector<engine::SettingsEntry>& save,
                                                    const std::vector<std::string>& gameTypes) {
    Checked checked(save);
    CheckBalances(checked);
    CheckLevelCounters(checked, gameTypes);
    CheckUpgrades(checked);
    CheckVehicles(checked);
    CheckSwitches(checked);
    return checked.TakeViolations();
}

}  // namespace Keel::Database
