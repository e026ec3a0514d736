#include "screens/LevelEnd/LevelCompleteView.h"

#include "data/CurrencyManager.h"
#include "engine/core/Reflection.h"
#include "engine/render/BlurBackdrop.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/Configurations/TextConstants.h"
#include "frame/Events/CrushwellEventManager.h"
#include "screens/Currency/BrickView.h"
#include "screens/Currency/CurrencyAnimation.h"
#include "screens/LevelEnd/RewardMultiplier.h"
#include "screens/TransitionView.h"
#include "services/pylon/Pylon.h"

using engine::Tween;
using Keel::Configurations::TextConstants;
using Keel::Events::EventManager;

namespace {
constexpr const char* kAmazingJob = "Amazing Job";
constexpr float kButtonsFadeTime = 0.75f;
constexpr float kNoThanksDelay = 3;

void HideBanner() {
    if (auto* pylon = PylonSdk::Pylon::instance(); pylon && pylon->adsMngr) pylon->adsMngr->HideBannerAd();
}
}  // namespace

// A copy is a fresh screen: the progress view belongs to the screen that made it.
LevelCompleteView::LevelCompleteView(const LevelCompleteView& other)
    : LevelEndView<LevelCompleteViewRefs>(other),
      IRewardMultiplierHandler(other),
      IVehicleProgressShownHandler(other),
      IRewardAdHandler(other) {}

void LevelCompleteView::Initialize() {
    LevelEndView<LevelCompleteViewRefs>::Initialize();
    LevelCompleteViewRefs* refs = _ViewRefs.get();
    if (!refs) return;
    _vehicleProgressView = std::make_unique<VehicleProgressView>(this, refs->VehicleProgressObj.get(),
                                                                 refs->VehicleImage.get(), refs->VehicleSilhouette.get(),
                                                                 refs->VehicleUnlockProgressText.get());
    if (refs->RewardMultiplier) refs->RewardMultiplier->Initialize(this);
}

void LevelCompleteView::InitializeTexts() {
    LevelCompleteViewRefs* refs = _ViewRefs.get();
    if (!refs) return;
    if (refs->NextButtonText) refs->NextButtonText->SetText(TextConstants::LevelCompleteContinueButton);
    if (refs->HeaderText) refs->HeaderText->SetText(TextConstants::LevelComplete);
    if (refs->CurrencyMultiplierButtonText) {
        refs->CurrencyMultiplierButtonText->SetText(TextConstants::LevelCompleteCurrencyMultiplierButton);
    }
    if (refs->VehicleUnlockProgressText) refs->VehicleUnlockProgressText->SetText("0%");
}

void LevelCompleteView::Show(const std::any& model) {
    LevelEndView<LevelCompleteViewRefs>::Show(model);
    const auto* data = std::any_cast<LevelCompleteViewModel>(&model);
    _data = data ? std::optional<LevelCompleteViewModel>(*data) : std::nullopt;
    LevelCompleteViewRefs* refs = _ViewRefs.get();
    if (!refs) return;
    if (refs->Blur) refs->Blur->Capture();
    _noThanksCall->Kill();
    if (refs->NextButton) refs->NextButton->gameObject().SetActive(false);
    if (refs->Container) refs->Container->SetActive(false);
    _multiplierRvShown = false;
    _fadeIn->Kill();
    if (refs->BottomCanvasGroup) {
        refs->BottomCanvasGroup->alpha = 0;
        refs->BottomCanvasGroup->interactable = false;
    }
    if (refs->TransitionView) {
        refs->TransitionView->Show([this] { OnTransitionClose(); }, [this] { OnTransitionComplete(); });
    }
    HideBanner();
}

void LevelCompleteView::OnTransitionClose() {
    if (_ViewRefs && _ViewRefs->Container) _ViewRefs->Container->SetActive(true);
    UpdateView();
}

void LevelCompleteView::UpdateView() {
    LevelCompleteViewRefs* refs = _ViewRefs.get();
    if (!refs) return;
    if (refs->HeaderText) refs->HeaderText->SetText(kAmazingJob);
    if (refs->BrickView) refs->BrickView->UpdateView();
    if (refs->CashView) refs->CashView->UpdateView();
    if (refs->BricksEarnedText) refs->BricksEarnedText->SetText(std::to_string(BricksEarned()));
    if (_data && _data->VehicleAvailableToUnlock) {
        if (_vehicleProgressView) _vehicleProgressView->Show(_data->VehicleUnlockProgress, _data->VehicleId);
    } else {
        if (_vehicleProgressView) _vehicleProgressView->Hide();
        ShowButtons();
    }
}

void LevelCompleteView::OnTransitionComplete() {
    LevelCompleteViewRefs* refs = _ViewRefs.get();
    if (!refs) return;
    if (refs->RewardMultiplier) refs->RewardMultiplier->StartMovement();
    if (refs->NextButton) refs->NextButton->interactable = true;
}

void LevelCompleteView::ShowButtons() {
    LevelCompleteViewRefs* refs = _ViewRefs.get();
    if (!refs) return;
    if (refs->BottomCanvasGroup) {
        _fadeIn->Kill();
        *_fadeIn = Tween::ToField(*refs->BottomCanvasGroup, &engine::CanvasGroup::alpha, 1.0f, kButtonsFadeTime)
                       .SetEase(engine::Ease::OutQuad);
        refs->BottomCanvasGroup->interactable = true;
    }
    engine::Ref<engine::Button> next = refs->NextButton;
    _noThanksCall->Kill();
    *_noThanksCall = Tween::DelayedCall(kNoThanksDelay, [next] {
                         if (next) next->gameObject().SetActive(true);
                     }).SetLink(*this);
}

void LevelCompleteView::VehicleProgressShown(bool unlockVehicle) {
    if (!unlockVehicle) {
        ShowButtons();
        return;
    }
    EventManager::DoFireHideViewEvent();
    CrushwellEventManager::DoFireShowVehicleUnlockViewEvent();
}

void LevelCompleteView::OnMultiplierSelected(int multiplier) {
    _rewardMultiplier = multiplier;
    EventManager::DoFireShowRewardAdEvent(RewardAdData(this, RewardedAdPlacement::BrickMultiplierLevelComplete));
}

void LevelCompleteView::OnRewardAdSuccess(const std::string& placement) {
    if (placement != ToString(RewardedAdPlacement::BrickMultiplierLevelComplete)) return;
    _multiplierRvShown = true;
    // The level paid the bricks once already: the advert pays the rest of the multiple.
    Keel::Currency::CurrencyManager::AddCurrency(Keel::Currency::Currency::Brick,
                                                 static_cast<double>(BricksEarned()) * (_rewardMultiplier - 1));
    NextButtonClicked();
}

void LevelCompleteView::OnRewardAdFail(const std::string& placement) {
    if (placement != ToString(RewardedAdPlacement::BrickMultiplierLevelComplete)) return;
    NextButtonClicked();
}

void LevelCompleteView::Hide() {
    LevelCompleteViewRefs* refs = _ViewRefs.get();
    if (refs && refs->Blur) refs->Blur->Release();
    if (refs && refs->RewardMultiplier) refs->RewardMultiplier->StopMovement();
    LevelEndView<LevelCompleteViewRefs>::Hide();
}

void LevelCompleteView::NextButtonClicked() {
    LevelEndView<LevelCompleteViewRefs>::NextButtonClicked();
    Hide();
    if (!_multiplierRvShown) EventManager::DoFireShowInterstitialAdEvent(InterstitialAdPlacement::LevelComplete);
    EventManager::DoFirePreLoadGameEvent();
    LevelCompleteViewRefs* refs = _ViewRefs.get();
    if (!refs) return;
    if (refs->NextButton) refs->NextButton->interactable = false;
    if (refs->RewardMultiplier) refs->RewardMultiplier->SetInteractivity(false);
}

REFLECT_COMPONENT(LevelCompleteViewRefs, "LevelCompleteViewRefs") {
    using R = LevelCompleteViewRefs;
    type.Base<LevelEndViewRefs>()
        .Field("Container", &R::Container)
        .Field("VehicleUnlockProgressText", &R::VehicleUnlockProgressText)
        .Field("CurrencyMultiplierButtonText", &R::CurrencyMultiplierButtonText)
        .Field("BricksEarnedText", &R::BricksEarnedText)
        .Field("BrickTransform", &R::BrickTransform)
        .Field("CashTransform", &R::CashTransform)
        .Field("VehicleProgressObj", &R::VehicleProgressObj)
        .Field("VehicleImage", &R::VehicleImage)
        .Field("VehicleSilhouette", &R::VehicleSilhouette)
        .Field("BrickCollectionAnimation", &R::BrickCollectionAnimation)
        .Field("BrickCollectionOrigin", &R::BrickCollectionOrigin)
        .Field("RewardMultiplier", &R::RewardMultiplier)
        .Field("BottomCanvasGroup", &R::BottomCanvasGroup)
        .Field("TransitionView", &R::TransitionView)
        .Field("CashView", &R::CashView)
        .Field("BrickView", &R::BrickView)
        .Field("Blur", &R::Blur);
}
REFLECT_COMPONENT(LevelCompleteView, "LevelCompleteView") { type.Field("_ViewRefs", &LevelCompleteView::_ViewRefs); }
