/*
 * Replaces the content of the settings store in a data directory with the given keys.
 */
#include "support/SaveFile.h"

#include <vector>

#include "engine/prefs/SqliteSettingsStore.h"

namespace testsupport {

std::string WriteSave(const TempDir& data, const std::map<std::string, std::string>& save) {
    auto opened = engine::SqliteSettingsStore::Open(data.path());
    if (!opened) return opened.error;
    std::vector<engine::SettingsChange> changes;
    for (const auto& [key, value] : save) changes.push_back({key, value});
    // Clear comes first so that no older key survives; if it fails, nothing is applied.
    if (!opened.store->Clear() || !opened.store->Apply(changes)) return "the save could not be written";
    return {};
}

}  // namespace testsupport
