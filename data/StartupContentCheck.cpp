/*
 * Checks at start-up that the screens and game types a level can lead to are usable, and throws a
 * ContentError at the first problem. Verify looks at the screens, then at the list of fallback
 * games, then at each reachable game type: its scene, the controller in it, the controller's
 * references and the level records. Checks registered through AddModeCheck run last for their game
 * type. The level data and Configs::LevelConfigs must be loaded before Verify is called, as it
 * reads both.
 */
#include "data/StartupContentCheck.h"

#include <algorithm>
#include <map>

#include "data/LevelDataController.h"
#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/LevelConfig.h"
#include "frame/Game/BaseGameController.h"
#include "frame/UIView/BaseUIViewController.h"
#include "frame/UIView/Views.h"
#include "frame/UIView/BaseUIViewController.h"
#include "frame/UIView/Views.h"

namespace Keel::Game {
namespace {
// Built on first call, so checks can be registered during static initialisation without depending
// on the order in which files are initialised.
std::map<std::string, std::vector<StartupContentCheck::ModeCheck>>& ModeChecks() {
    static std::map<std::string, std::vector<StartupContentCheck::ModeCheck>> checks;
    return checks;
}

// The controller on the scene's root object named after the game type.
const BaseGameController<>* ModeOf(const engine::Template& scene, const std::string& game) {
    for (const auto& root : scene.roots()) {
        if (root->name != game) continue;
        if (const auto* mode = root->GetComponent<BaseGameController<>>()) return mode;
    }
    return nullptr;
}

// Screens are made when first shown; their templates are read now, so that one which leaves a required reference
// empty stops start-up rather than the moment a player opens it. An id without a template is reported when shown.
void VerifyScreens() {
    for (const auto& [name, id] : engine::Registry::Instance().Find<UIView::Views>()->enumValues) {
        if (!engine::Resources::Exists(name)) continue;
        const engine::Template* screen = engine::Resources::LoadTemplate(name);
        if (!screen->root().GetComponent<UIView::BaseUIViewController<>>()) {
            throw engine::ContentError(engine::Resources::Root() + "/" + name + ".json", "",
                                       "the root object has no screen component");
        }
    }
}
}  // namespace

// Checks under one name add up and run in the order they were registered. The name must equal the
// game type's GameName exactly, or Verify will not find them.
void StartupContentCheck::AddModeCheck(std::string gameName, ModeCheck check) {
    ModeChecks()[std::move(gameName)].push_back(std::move(check));
}

// Each name appears once, in the order first met, so Verify handles a game type once however many
// levels use it. Levels naming Crushwell, TestGame, Crushwell with TestGame configured give
// Crushwell, TestGame.
std::vector<std::string> StartupContentCheck::ReachableGameTypes(const LevelDataController& levels) {
    std::vector<std::string> names;
    auto add = [&](const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    for (const LevelDataModel& level : levels.levelData()) add(level.GameType().GameName);
    // The configured games take over when the level table runs out, so they count as reachable
    // even if no level names them.
    for (const GameType& game : Configurations::Configs::LevelConfigs->AvailableGames) add(game.GameName);
    return names;
}

// The screens the game opens on its way through a level; a broken one would otherwise stop the game when it
// first opens, in the middle of play.
void StartupContentCheck::VerifyScreens() {
    using Keel::UIView::Views;
    // A screen is covered only if it is listed here, so another one opened on the way through a
    // level must be added.
    for (Views view : {Views::MainMenu, Views::LevelComplete, Views::LevelFail, Views::CBViewController}) {
        const std::string name = Keel::UIView::ToString(view);
        const std::string file = engine::Resources::Root() + "/" + name + ".json";
        // Tested before loading so that a missing template and one without a screen component give
        // different messages.
        if (!engine::Resources::Exists(name)) {
            throw engine::ContentError(file, "", "the screen " + name + " has no template");
        }
        engine::Template* screen = engine::Resources::LoadTemplate(name);
        if (!screen || !screen->root().GetComponent<Keel::UIView::BaseUIViewController<>>()) {
            throw engine::ContentError(file, "", "the root object has no screen component");
        }
    }
}

void StartupContentCheck::Verify(const LevelDataController& levels) {
    VerifyScreens();
    if (Configurations::Configs::LevelConfigs->AvailableGames.empty()) {
        throw engine::ContentError(engine::Resources::Root() + "/Assets/LevelConfigs.json", "AvailableGames",
                                   "needs at least one game type for when the level table runs out");
    }
    for (const std::string& game : ReachableGameTypes(levels)) {
        std::string scenePath = engine::Resources::Root() + "/Scenes/" + game + ".json";
        // Must precede the scene look-up, which would otherwise search for "Scenes/" with no name
        // and report a missing scene.
        if (game.empty()) throw engine::ContentError(scenePath, "", "a level names an empty game type");
        if (!engine::Resources::Exists("Scenes/" + game)) {
            throw engine::ContentError(scenePath, "", "the game type '" + game + "' has no scene");
        }
        engine::Template* scene = engine::Resources::LoadScene(game);
        const BaseGameController<>* mode = scene ? ModeOf(*scene, game) : nullptr;
        if (!mode) {
            throw engine::ContentError(scenePath, "", "no root object '" + game + "' with the mode's controller");
        }
        // The text names the missing references; an empty one means that none is missing.
        if (const std::string refs = mode->MissingGameRefs(); !refs.empty()) {
            throw engine::ContentError(scenePath, game, "the mode's object has no " + refs + " beside its controller");
        }
        auto records = levels.gameLevelData().find(game);
        // Both a game type without an entry and one with an empty list count as having no records.
        if (records == levels.gameLevelData().end() || records->second.LevelData.empty()) {
            throw engine::ContentError(engine::Resources::Root() + "/Files/metaData", "",
                                       "the game type '" + game + "' has no level records");
        }
        // Runs after the records test, so a registered check can rely on at least one level record
        // for its game. For a name without checks, operator[] inserts an empty list and the loop
        // does nothing.
        for (const ModeCheck& check : ModeChecks()[game]) check(levels);
    }
}

}  // namespace Keel::Game
