/*
 * Keeps the settings in an ordered map, which is what makes Entries come out sorted by key. The
 * map's transparent comparator lets find take a string_view without building a string. Every write
 * reports success.
 */
#include "engine/prefs/MemorySettingsStore.h"

namespace engine {

// Hands out a copy, so the result stays valid after the key is changed or removed.
std::optional<std::string> MemorySettingsStore::Get(std::string_view key) const {
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

bool MemorySettingsStore::Has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool MemorySettingsStore::Set(std::string_view key, std::string_view value) {
    auto found = values_.find(key);
    if (found == values_.end())
        values_.emplace(std::string(key), std::string(value));
    else
        found->second.assign(value);
    return true;
}

bool MemorySettingsStore::Remove(std::string_view key) {
    auto found = values_.find(key);
    if (found != values_.end()) values_.erase(found);
    return true;
}

bool MemorySettingsStore::Clear() {
    values_.clear();
    return true;
}

// Memory cannot fail part-way, so the changes go in one by one.
bool MemorySettingsStore::Apply(const std::vector<SettingsChange>& changes) {
    // Order matters when a key repeats: setting "a" and then removing it leaves "a" absent, while
    // the reverse leaves it set.
    for (const SettingsChange& change : changes) {
        if (change.value)
            Set(change.key, *change.value);
        else
            Remove(change.key);
    }
    return true;
}

std::vector<SettingsEntry> MemorySettingsStore::Entries() const {
    std::vector<SettingsEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) entries.push_back({key, value});
    return entries;
}

}  // namespace engine
