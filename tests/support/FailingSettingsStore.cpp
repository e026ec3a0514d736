/*
 * Wraps the installed settings store and counts the writes passing through, so that one chosen
 * write can be refused.
 */
#include "support/FailingSettingsStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/MemorySettingsStore.h"
#include "engine/prefs/Prefs.h"

namespace testsupport {

FailingSettingsStore& FailingSettingsStore::InstallInFront() {
    // Installing null hands over the current store, which the wrapper then owns.
    std::unique_ptr<engine::SettingsStore> current = engine::Prefs::Install(nullptr);
    if (!current) current = std::make_unique<engine::MemorySettingsStore>();
    auto failing = std::make_unique<FailingSettingsStore>(std::move(current));
    FailingSettingsStore& installed = *failing;
    engine::Prefs::Install(std::move(failing));
    return installed;
}

bool FailingSettingsStore::Pass() {
    // After Arm(2), write 1 passes, write 2 is refused and write 3 passes again. With 0 nothing
    // matches, as the count is already 1 here.
    if (++writes_ != failAt_) return true;
    failed_ = true;
    engine::Log::Error(engine::Str("save: could not write (write ", writes_, " refused on purpose)"));
    return false;
}

}  // namespace testsupport
