#pragma once
#include <functional>
#include <map>

#include "engine/prefs/SettingsStore.h"

namespace engine {

// A settings store that lives in memory only: for tests and for runs that must leave no save behind.
class MemorySettingsStore : public SettingsStore {
public:
    std::optional<std::string> Get(std::string_view key) const override;
    bool Has(std::string_view key) const override;
    bool Set(std::string_view key, std::string_view value) override;
    bool Remove(std::string_view key) override;
    bool Clear() override;
    bool Apply(const std::vector<SettingsChange>& changes) override;
    bool Flush() override { return true; }
    std::vector<SettingsEntry> Entries() const override;

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
