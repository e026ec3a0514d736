/*
 * Declares the level-complete screen and the scene references it works on. The needle, the vehicle
 * progress and the rewarded advert each answer through a handler interface that the view
 * implements. None of those answers carries the whole picture, so the view keeps the model, the
 * chosen multiple and the paid flag between the calls.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"
#include "frame/Shared/IRewardAdHandler.h"
#include "progression/IVehicleProgressShownHandler.h"
#include "progression/VehicleProgressView.h"
#include "screens/LevelEnd/IRewardMultiplierHandler.h"
#include "screens/LevelEnd/LevelCompleteViewModel.h"
#include "screens/LevelEnd/LevelEndView.h"

namespace engine {
// Forward declarations are enough for the Ref members below; the .cpp includes the full types.
class BlurBackdrop;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine
class BrickView;
class CashView;
class CurrencyAnimation;
class RewardMultiplier;
class TransitionView;

// Each field here is registered as required, and the view uses them on that footing, without
// testing them first.
class LevelCompleteViewRefs : public LevelEndViewRefs {
public:
    engine::Ref<engine::GameObject> Container;
    engine::Ref<engine::Label> VehicleUnlockProgressText;
    engine::Ref<engine::Label> CurrencyMultiplierButtonText;
    engine::Ref<engine::Label> BricksEarnedText;
    engine::Ref<engine::RectTransform> BrickTransform;
    engine::Ref<engine::RectTransform> CashTransform;
    engine::Ref<engine::GameObject> VehicleProgressObj;
    engine::Ref<engine::Image> VehicleImage;
    engine::Ref<engine::Image> VehicleSilhouette;
    engine::Ref<::CurrencyAnimation> BrickCollectionAnimation;
    engine::Ref<engine::Transform> BrickCollectionOrigin;
    // The field has the same name as its class, so the leading :: is needed to name the type.
    engine::Ref<::RewardMultiplier> RewardMultiplier;
    engine::Ref<engine::CanvasGroup> BottomCanvasGroup;
    engine::Ref<::TransitionView> TransitionView;
    engine::Ref<::CashView> CashView;
    engine::Ref<::BrickView> BrickView;
    engine::Ref<engine::BlurBackdrop> Blur;
};

// The level-complete screen: a shutter drops over a blurred still of the game, the bricks earned appear, and a
// needle offers a reward multiplier for a rewarded advert; "No Thanks" moves on without it.
class LevelCompleteView : public LevelEndView<LevelCompleteViewRefs>,
                          public IRewardMultiplierHandler,
                          public IVehicleProgressShownHandler,
                          public IRewardAdHandler {
public:
    LevelCompleteView() = default;
    // Written out because the unique_ptr member rules out a default copy. The model, the multiple
    // and the paid flag start afresh as well.
    LevelCompleteView(const LevelCompleteView& other);

    void Show(const std::any& model) override;
    void Hide() override;
    void NextButtonClicked() override;

    void OnMultiplierSelected(int multiplier) override;
    void VehicleProgressShown(bool unlockVehicle) override;
    void OnRewardAdSuccess(const std::string& placement) override;
    void OnRewardAdFail(const std::string& placement) override;

    // For tests and the screens around it.
    const std::optional<LevelCompleteViewModel>& model() const { return _data; }
    // True once the advert has paid in this showing; Show clears it.
    bool multiplierAdvertPaid() const { return _multiplierRvShown; }

protected:
    void Initialize() override;
    void InitializeTexts() override;

private:
    void OnTransitionClose();
    void OnTransitionComplete();
    void UpdateView();
    void ShowButtons();
    // Reads 0 without a model, so neither the text nor the payment needs a test of its own.
    int BricksEarned() const { return _data ? _data->BricksEarned : 0; }

    std::optional<LevelCompleteViewModel> _data;
    std::unique_ptr<VehicleProgressView> _vehicleProgressView;
    bool _multiplierRvShown = false;
    // At the starting value of 1 the advert's extra payment works out as 0.
    int _rewardMultiplier = 1;
    // Killed before a new fade starts, so that two never write the same alpha.
    engine::NotCopied<engine::TweenHandle> _fadeIn;
    // The pending reveal of the next button, killed by Show and ShowButtons so that it cannot fire
    // into a later showing.
    engine::NotCopied<engine::TweenHandle> _noThanksCall;
};
