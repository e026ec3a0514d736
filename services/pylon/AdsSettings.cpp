/*
 * Reads the advert settings into a plain struct, one key per field, and refuses a format that
 * comes with no ad unit.
 */
#include "services/pylon/AdsSettings.h"

#include "engine/core/SettingsFile.h"

namespace PylonSdk {
namespace {
// The check sits here so that all four formats share it; the failure is reported against the
// list's own key.
std::vector<std::string> Units(const engine::SettingsFile& file, const char* key) {
    std::vector<std::string> units = file.Strings(key);
    if (units.empty()) file.Fail(key, "a format needs at least one ad unit");
    return units;
}
}  // namespace

AdsSettings AdsSettings::Load(const std::string& resource) {
    engine::SettingsFile file(resource);
    AdsSettings settings;
    settings.testAds = file.Bool("testAds");
    settings.appOpenOnLoad = file.Bool("appOpenOnLoad");
    // Bounds are in seconds: the loading screen's wait may be 0 to 60, the pause below 0 to 3600.
    settings.appOpentime = static_cast<float>(file.Number("appOpentime", 0, 60));
    settings.adLimit = file.Bool("adLimit");
    settings.adLimitTime = static_cast<float>(file.Number("adLimitTime", 0, 3600));
    settings.bannerId = Units(file, "bannerId");
    settings.intersitialId = Units(file, "intersitialId");
    settings.rewardId = Units(file, "rewardId");
    settings.AppopenId = Units(file, "AppopenId");
    return settings;
}

}  // namespace PylonSdk
