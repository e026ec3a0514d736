#pragma once
#include <any>

#include "demolition/GameplayViewRefs.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "frame/UIView/BaseUIViewController.h"
#include "screens/ProgressBar.h"
#include "vehicle/VehicleControls.h"

namespace engine {
class Camera;
class WreckRigid;
}  // namespace engine

// The display over a level in play: level number, progress bar, currencies, the vehicle controls, a home
// button and, from 80 % on, a complete button. It pays the level's bricks as the buildings fall: each
// demolition pays the share of the reward that the progress gained since the last payment stands for, and the
// rest is paid when the level is finished, so that a level pays exactly its reward.
class GameplayView : public Keel::UIView::BaseUIViewController<GameplayViewRefs> {
public:
    static constexpr float kCompleteButtonProgress = 0.8f;
    static constexpr float kBannerHeight = 150;

    // The model is the int number of bricks the level pays.
    void Show(const std::any& model) override;
    void Hide() override;

    void OnLevelProgressUpdate(float progress);
    void OnDemolition(engine::WreckRigid& wreckRigid);
    void OnAllBuildingsDestroyed();
    engine::Vector3 GetBrickViewPosition() const;
    void HomeButtonClicked();
    void CompleteButtonClicked();

    // Set by the mode when it initialises.
    engine::Ref<engine::Camera> _uiCamera;

    static GameplayView* View() { return _View; }
    static engine::Camera* GetUICamera();
    static engine::RectTransform* GetBricksContainer();
    // A world position on the display's canvas (from its centre, in reference units).
    static engine::Vector3 GetBrickViewPosition(engine::Vector3 _TargetPos);

    bool completeButtonShown() const { return _completeBtnShown; }
    float levelProgress() const { return _levelProgress; }
    int bricksGiven() const { return _bricksGiven; }
    int totalBricksToGive() const { return _totalBricksToGive; }
    const ProgressBar& progressBar() const { return *_levelProgressBar; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Initialize() override;
    void InitializeButtons() override;
    void InitializeTexts() override {}
    void Update() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

private:
    void GiveCurrency(int amount);
    // The flight of brick icons into the brick display for a payment made in play.
    void FlyBricks(int amount);
    void UpdateCurrencyViews();
    void SlideInHomeButton();
    void SlideInCompleteButton();
    void ShowBanner();
    void BannerPos();

    static inline GameplayView* _View = nullptr;

    engine::NotCopied<ProgressBar> _levelProgressBar;
    engine::NotCopied<VehicleControls> _vehicleControls;
    engine::Vector3 _homeButtonOriginalPosition;
    bool _completeBtnShown = false;
    float _levelProgress = 0;
    float _previousProgress = 0;
    int _totalBricksToGive = 0;
    int _bricksGiven = 0;
    engine::NotCopied<engine::SequenceHandle> _completeBtnSeq;
    engine::NotCopied<engine::TweenHandle> _homeBtnTween;
    engine::NotCopied<bool> _registered;
    engine::NotCopied<engine::Event<engine::WreckRigid&>::Id> _demolitionHandler;
};
