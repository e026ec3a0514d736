#pragma once
#include <memory>

#include "engine/prefs/MemorySettingsStore.h"
#include "engine/prefs/SettingsStore.h"

namespace engine {

// The process-wide settings store that game code reaches. The app installs the on-disk store at start-up;
// until something is installed, a fresh in-memory store serves (what tests rely on). Main thread only.
class Prefs {
public:
    static SettingsStore& Current();
    // Makes `store` current and hands back the previous one (null when only the default was in use and had
    // not been created yet). Installing null goes back to a fresh in-memory store on the next Current().
    static std::unique_ptr<SettingsStore> Install(std::unique_ptr<SettingsStore> store);
};

// Installs a store for a scope (by default a fresh in-memory one) and puts the previous store back after it.
class ScopedPrefs {
public:
    explicit ScopedPrefs(std::unique_ptr<SettingsStore> store = std::make_unique<MemorySettingsStore>());
    ~ScopedPrefs();
    ScopedPrefs(const ScopedPrefs&) = delete;
    ScopedPrefs& operator=(const ScopedPrefs&) = delete;

    SettingsStore& store() { return Prefs::Current(); }

private:
    std::unique_ptr<SettingsStore> previous_;
};

}  // namespace engine
