// At start-up, when the demolition mode is reachable: every level of its table has its environment template, so
// that a player never reaches a level that cannot be played.
#include <string>

#include "data/LevelDataController.h"
#include "data/StartupContentCheck.h"
#include "demolition/EnvironmentController.h"
#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"

namespace {

void CheckEnvironments(const LevelDataController& levels) {
    auto records = levels.gameLevelData().find("Crushwell");
    if (records == levels.gameLevelData().end()) return;
    for (const GameLevelDataModel& record : records->second.LevelData) {
        if (!record.Data) continue;
        const std::string path = Crushwell::EnvironmentController::TEMPLATE_PATH_PREFIX + std::to_string(record.Data->LevelId());
        if (!engine::Resources::Exists(path)) {
            throw engine::ContentError(engine::Resources::Root() + "/" + path + ".json", "",
                                       "level " + std::to_string(record.Data->LevelId()) +
                                           " of [CRUSHWELL DATA] in Files/metaData has no environment template");
        }
    }
}

[[maybe_unused]] const bool kRegistered = [] {
    Keel::Game::StartupContentCheck::AddModeCheck("Crushwell", CheckEnvironments);
    return true;
}();

}  // namespace
