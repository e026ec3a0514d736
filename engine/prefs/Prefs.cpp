#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Installed {
    Installed() {
        // The on-disk store may log when it closes at exit: make sure the log outlives this holder
        // (function-local statics are destroyed in the reverse order of their construction).
        Log::Threshold();
    }
    std::unique_ptr<SettingsStore> store;
};

Installed& Holder() {
    static Installed installed;
    return installed;
}

}  // namespace

SettingsStore& Prefs::Current() {
    Installed& holder = Holder();
    if (!holder.store) {
        Log::Info("no save store installed: settings are kept in memory only");
        holder.store = std::make_unique<MemorySettingsStore>();
    }
    return *holder.store;
}

std::unique_ptr<SettingsStore> Prefs::Install(std::unique_ptr<SettingsStore> store) {
    std::unique_ptr<SettingsStore> previous = std::move(Holder().store);
    Holder().store = std::move(store);
    return previous;
}

ScopedPrefs::ScopedPrefs(std::unique_ptr<SettingsStore> store)
    : previous_(Prefs::Install(std::move(store))) {}

ScopedPrefs::~ScopedPrefs() {
    Prefs::Install(std::move(previous_));
}

}  // namespace engine
