/*
 * Turns the ad network's settings file into plain structures and answers lookups by unit id and by
 * format. Load reads the timings first, then the adapters, creatives and units, and fails on
 * content the network could not work with. The format names are shared in both directions: the
 * text that ToString prints is the text that a unit must carry in the file. The fixed ids of the
 * test units are also kept here.
 */
#include "engine/sdk/AdNetworkSettings.h"

#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/core/SettingsFile.h"
#include "engine/ui/Sprite.h"

namespace engine::sdk {
namespace {

// One day, 86400 seconds: the upper bound for how long a loaded advert may wait to be shown.
constexpr double kLongest = 24 * 3600;

AdFormat ReadFormat(const SettingsFile& unit) {
    const std::string name = unit.String("format");
    // Comparing against ToString keeps one spelling for reading and printing, so a renamed format
    // changes both. A new format must be added to this list too, or its units are refused.
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        if (ToString(format) == name) return format;
    }
    unit.Fail("format", "expected banner, interstitial, rewarded or appOpen, found \"" + name + "\"");
}

AdUnit ReadUnit(const SettingsFile& section) {
    AdUnit unit;
    unit.id = section.String("id");
    unit.format = ReadFormat(section);
    unit.loadDelay = section.Number("loadDelay", 0, 600);
    unit.fillRate = section.Number("fillRate", 0, 1);
    unit.test = section.Bool("test");
    // The bound of 1e9 millionths is 1000 dollars an impression.
    unit.valueMicros = static_cast<std::int64_t>(section.Number("valueMicros", 0, 1e9));
    return unit;
}

HouseCreative ReadCreative(const SettingsFile& section) {
    HouseCreative creative{section.String("title"), section.String("body"), section.String("icon"),
                           section.String("color")};
    if (!Sprite::IsIcon(creative.icon)) section.Fail("icon", "not an icon sprite: \"" + creative.icon + "\"");
    // The parsed colour is thrown away; the creative keeps the text, and the parse only makes a
    // bad value fail at load time.
    Color parsed;
    if (!Color::TryParseHex(creative.color.c_str(), parsed)) section.Fail("color", "expected #RRGGBB or #RRGGBBAA");
    return creative;
}

}  // namespace

std::string ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::AppOpen: return "appOpen";
    }
    // Reached only by a value outside the enum.
    return "banner";
}

AdNetworkSettings AdNetworkSettings::Load(const std::string& resource) {
    SettingsFile file(resource);
    AdNetworkSettings settings;
    settings.initializeDelay = file.Number("initializeDelay", 0, 60);
    settings.interstitialCountdown = file.Number("interstitialCountdown", 0, 120);
    settings.rewardedCountdown = file.Number("rewardedCountdown", 0, 120);
    settings.appOpenCountdown = file.Number("appOpenCountdown", 0, 120);
    settings.fullScreenLifetime = file.Number("fullScreenLifetime", 1, kLongest);
    // 4294967295 is the largest 32-bit unsigned value, and a double holds it exactly, so the cast
    // loses no whole seed.
    settings.seed = static_cast<std::uint32_t>(file.Number("seed", 0, 4294967295.0));
    for (const SettingsFile& adapter : file.Sections("adapters")) {
        settings.adapters.push_back({adapter.String("name"), adapter.Bool("ready"), adapter.String("description")});
    }
    for (const SettingsFile& creative : file.Sections("creatives")) settings.creatives.push_back(ReadCreative(creative));
    // The network picks creatives by remainder of their count, so an empty list must not get
    // through.
    if (settings.creatives.empty()) file.Fail("creatives", "the network needs at least one house advert");
    for (const SettingsFile& unit : file.Sections("units")) {
        AdUnit read = ReadUnit(unit);
        // Checked before the unit is added, or it would find itself. A duplicate could never be
        // served, because lookup returns the first match.
        if (settings.Unit(read.id)) unit.Fail("id", "the unit \"" + read.id + "\" is listed twice");
        settings.units.push_back(std::move(read));
    }
    return settings;
}

bool AdNetworkSettings::Present(const std::string& resource) {
    return Resources::FindFile(resource, {".json"}).has_value();
}

// The pointer leads into the units vector, so it holds only until that vector is changed or its
// owner goes; nullptr means there is no such unit.
const AdUnit* AdNetworkSettings::Unit(const std::string& id) const {
    for (const AdUnit& unit : units) {
        if (unit.id == id) return &unit;
    }
    return nullptr;
}

double AdNetworkSettings::Countdown(AdFormat format) const {
    switch (format) {
        case AdFormat::Rewarded: return rewardedCountdown;
        case AdFormat::AppOpen: return appOpenCountdown;
        // Covers interstitials, and also banners, which have no countdown of their own.
        default: return interstitialCountdown;
    }
}

}  // namespace engine::sdk

namespace engine::sdk {

// These ids get no special treatment in lookup: a unit with the same id has to be listed in the
// settings to be found.
std::string TestUnitId(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "house-test-banner";
        case AdFormat::Interstitial: return "house-test-interstitial";
        case AdFormat::Rewarded: return "house-test-rewarded";
        case AdFormat::AppOpen: return "house-test-appopen";
    }
    return "house-test-banner";
}

}  // namespace engine::sdk
