#pragma once
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "frame/Game/BaseGameController.h"
#include "frame/Shared/TestGameLevelDataModel.h"

// The test mode's references: its one play button.
class TestGameRefs : public BaseGameRefs {
public:
    engine::Ref<engine::GameObject> PlayButton;
};

// A placeholder game mode that exercises the level flow: its play button ends the level, won or lost at random.
class TestGameController : public BaseGameController<TestGameRefs> {
public:
    void LoadGame(const ILevelData& dataModel) override;
    void PostLoadGame() override;
    void StartGame() override {}
    // Opens the level-complete screen after the end screen delay, as every mode does: its Next loads the next
    // level. A test level earns nothing and brings no vehicle closer.
    void CompleteGame() override;
    void FailGame() override {}
    void UnLoadGame() override;
    void PlayClicked();
    const TestGameLevelDataModel& dataModel() const { return _dataModel; }

protected:
    void RegisterEvents() override {}
    void UnregisterEvents() override {}

private:
    void SetShown(bool shown);
    TestGameLevelDataModel _dataModel;
};
