/*
 * Sets process-wide log, resource and physics state inside a function-local static's initialiser,
 * so repeat calls skip straight past the work.
 */
#include "GameSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/PhysicsSettings.h"

namespace bench {

void LoadGameSettings() {
    static const bool loaded = [] {
        engine::Log::SetThreshold(engine::LogLevel::Error);
        engine::Resources::SetRoot(CRUSHWELL_ASSET_DIR);
        engine::LoadPhysicsSettings();
        return true;
    }();
    (void)loaded;
}

}  // namespace bench
