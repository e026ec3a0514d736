#include "testgame/TestGameController.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "frame/Events/EventManager.h"

using Keel::Events::EventManager;

void TestGameController::LoadGame(const ILevelData& dataModel) {
    BaseGameController<TestGameRefs>::LoadGame(dataModel);
    _dataModel = TestGameLevelDataModel(dataModel.LevelId(), dataModel.GameType());
}

void TestGameController::PostLoadGame() { SetShown(true); }

void TestGameController::UnLoadGame() {
    BaseGameController<TestGameRefs>::UnLoadGame();
    SetShown(false);
}

void TestGameController::SetShown(bool shown) {
    gameObject().SetActive(shown);
    if (GameRefs() && GameRefs()->PlayButton) GameRefs()->PlayButton->SetActive(shown);
}

void TestGameController::PlayClicked() {
    if (GameRefs() && GameRefs()->PlayButton) GameRefs()->PlayButton->SetActive(false);
    if (engine::Random::value() < 0.5f) {
        EventManager::DoFireGameCompleteEvent();
    } else {
        EventManager::DoFireFailGameEvent();
    }
}

REFLECT_COMPONENT(TestGameRefs, "TestGameRefs") { type.Field("PlayButton", &TestGameRefs::PlayButton); }
REFLECT_COMPONENT(TestGameController, "TestGameController") {}
