/*
 * Runs a placeholder mode in which a single button click decides the level. LoadGame keeps the
 * level's id and game type, PostLoadGame shows the object and its button, and the click reports a
 * win or a loss through EventManager. CompleteGame schedules the level-end screen, and UnLoadGame
 * hides what PostLoadGame showed. The reflection blocks at the end tie the button reference and
 * the click handler to names.
 */
#include "testgame/TestGameController.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ActionRegistry.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/ViewConfig.h"
#include "frame/Events/EventManager.h"
#include "screens/LevelEnd/LevelCompleteViewModel.h"
#include "testgame/TestGameConfigs.h"

using Keel::Events::EventManager;

void TestGameController::LoadGame(const ILevelData& dataModel) {
    BaseGameController<TestGameRefs>::LoadGame(dataModel);
    _dataModel = TestGameLevelDataModel(dataModel.LevelId(), dataModel.GameType());
}

void TestGameController::PostLoadGame() { SetShown(true); }

void TestGameController::CompleteGame() {
    using Keel::Configurations::Configs;
    const float delay = Configs::ViewConfigs->LevelEndScreenDelay;
    const LevelCompleteViewModel model{};  // no bricks earned, no vehicle to unlock
    // The lambda copies the model because the local is gone when the delay ends. SetLink ties the
    // waiting call to this controller.
    engine::Tween::DelayedCall(delay, [model] {
        EventManager::DoFireShowViewEvent(UIViewDataModel{Views::LevelComplete, model});
    }).SetLink(*this);
}

void TestGameController::UnLoadGame() {
    BaseGameController<TestGameRefs>::UnLoadGame();
    SetShown(false);
}

void TestGameController::SetShown(bool shown) {
    gameObject().SetActive(shown);
    Refs().PlayButton->SetActive(shown);
}

void TestGameController::PlayClicked() {
    // Hidden before either event fires, so one showing of the button gives one result.
    Refs().PlayButton->SetActive(false);
    // A draw of 0.3 completes the level; 0.5 itself already counts as a loss.
    if (engine::Random::value() < 0.5f) {
        EventManager::DoFireGameCompleteEvent();
    } else {
        EventManager::DoFireFailGameEvent();
    }
}

REFLECT_COMPONENT(TestGameRefs, "TestGameRefs") { type.Field("PlayButton", &TestGameRefs::PlayButton).Required(); }
REFLECT_COMPONENT(TestGameController, "TestGameController") {}
REFLECT_ACTIONS(TestGameController, "TestGameController") { actions.Method("PlayClicked", &TestGameController::PlayClicked); }

REFLECT_ASSET(TestGameGameConfig, "TestGameGameConfig") {}
REFLECT_ASSET(TestGameViewConfig, "TestGameViewConfig") {}

namespace {
// The && stops at the first failure, so the view config is registered only if the game config was.
[[maybe_unused]] const bool registered =
    Keel::Configurations::Configs::Register(Keel::Configurations::Configs::TestGameGameConfigs, "TestGameGameConfigs") &&
    Keel::Configurations::Configs::Register(Keel::Configurations::Configs::TestGameViewConfigs, "TestGameViewConfigs");
}  // namespace
