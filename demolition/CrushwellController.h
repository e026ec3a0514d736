#pragma once
#include "demolition/CrushwellRefs.h"
#include "frame/Game/BaseGameController.h"
#include "frame/Shared/CrushwellLevelDataModel.h"

struct CBModeInfo;
struct UpgradeInfo;

// The demolition mode: lays a level out (its environment, vehicle and cameras), starts play, and at the end
// credits the level's bricks and opens the level-complete screen. Driven by the game controller through the
// level's life cycle; lives in the mode's scene "Crushwell", which stays loaded between levels.
class CrushwellController : public BaseGameController<CrushwellRefs> {
public:
    void LoadGame(const ILevelData& dataModel) override;
    void PostLoadGame() override;
    void StartGame() override;
    void CompleteGame() override;
    void FailGame() override;
    void UnLoadGame() override;
    void Initialize() override;

    void ShowGameCompleteView();
    void OnAllBuildingsDestroyed();
    void SetState(bool state);
    void OnCityBuilderBegin(const CBModeInfo& _Info);
    void OnCityBuilderExit();
    void OnVehicleUpgrade(const UpgradeInfo& info);

    const CrushwellLevelDataModel& dataModel() const { return _dataModel; }
    // The bricks a completion pays: the level's reward and the brick-multiplier upgrade's share.
    int CompletionBricks() const;
    bool levelLoaded() const { return _eventsRegistered; }

protected:
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnDestroy() override { UnregisterEvents(); }

private:
    CrushwellLevelDataModel _dataModel;
    bool _eventsRegistered = false;
};
