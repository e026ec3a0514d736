/*
 * Runs the screen after a won level, from the covering transition to the load of the next level.
 * Show resets everything and starts the transition; one of its callbacks fills in the numbers, the
 * other starts the reward needle. When a vehicle is due, its progress is shown before the buttons,
 * and VehicleProgressShown then either reveals them or hands over to the unlock screen. Stopping
 * the needle asks for a rewarded advert, and its success and its failure both end in
 * NextButtonClicked, just as the next button does.
 */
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
#include "services/pylon/AdsMngr.h"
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
    LevelCompleteViewRefs& refs = *_ViewRefs;
    _vehicleProgressView = std::make_unique<VehicleProgressView>(this, refs.VehicleProgressObj.get(),
                                                                 refs.VehicleImage.get(), refs.VehicleSilhouette.get(),
                                                                 refs.VehicleUnlockProgressText.get());
    // The needle reports to this screen, through OnMultiplierSelected, when the player stops it.
    refs.RewardMultiplier->Initialize(this);
}

void LevelCompleteView::InitializeTexts() {
    LevelCompleteViewRefs& refs = *_ViewRefs;
    refs.NextButtonText->SetText(TextConstants::LevelCompleteContinueButton);
    refs.HeaderText->SetText(TextConstants::LevelComplete);
    refs.CurrencyMultiplierButtonText->SetText(TextConstants::LevelCompleteCurrencyMultiplierButton);
    refs.VehicleUnlockProgressText->SetText("0%");
}

void LevelCompleteView::Show(const std::any& model) {
    LevelEndView<LevelCompleteViewRefs>::Show(model);
    // The pointer form of any_cast gives null for an empty or different model where the other form
    // would throw. _data is then empty, the bricks read 0 and no vehicle progress shows.
    const auto* data = std::any_cast<LevelCompleteViewModel>(&model);
    _data = data ? std::optional<LevelCompleteViewModel>(*data) : std::nullopt;
    LevelCompleteViewRefs& refs = *_ViewRefs;
    refs.Blur->Capture();
    // A delayed call left from an earlier showing would otherwise reveal the next button too soon,
    // so it goes before the button is hidden.
    _noThanksCall->Kill();
    refs.NextButton->gameObject().SetActive(false);
    refs.Container->SetActive(false);
    _multiplierRvShown = false;
    // A fade still running would go on writing over the alpha of 0 set below.
    _fadeIn->Kill();
    refs.BottomCanvasGroup->alpha = 0;
    refs.BottomCanvasGroup->interactable = false;
    // The container stays inactive until OnTransitionClose turns it on, so the old numbers are not
    // seen before UpdateView replaces them.
    refs.TransitionView->Show([this] { OnTransitionClose(); }, [this] { OnTransitionComplete(); });
    HideBanner();
}

void LevelCompleteView::OnTransitionClose() {
    _ViewRefs->Container->SetActive(true);
    UpdateView();
}

void LevelCompleteView::UpdateView() {
    LevelCompleteViewRefs& refs = *_ViewRefs;
    refs.HeaderText->SetText(kAmazingJob);
    refs.BrickView->UpdateView();
    refs.CashView->UpdateView();
    refs.BricksEarnedText->SetText(std::to_string(BricksEarned()));
    // With a vehicle due the buttons wait for VehicleProgressShown. Without one nothing else would
    // bring them in, so the other branch calls ShowButtons itself.
    if (_data && _data->VehicleAvailableToUnlock) {
        if (_vehicleProgressView) _vehicleProgressView->Show(_data->VehicleUnlockProgress, _data->VehicleId);
    } else {
        if (_vehicleProgressView) _vehicleProgressView->Hide();
        ShowButtons();
    }
}

void LevelCompleteView::OnTransitionComplete() {
    _ViewRefs->RewardMultiplier->StartMovement();
    // NextButtonClicked leaves the button switched off, so each showing has to switch it on again.
    _ViewRefs->NextButton->interactable = true;
}

void LevelCompleteView::ShowButtons() {
    LevelCompleteViewRefs& refs = *_ViewRefs;
    _fadeIn->Kill();
    *_fadeIn = Tween::ToField(*refs.BottomCanvasGroup, &engine::CanvasGroup::alpha, 1.0f, kButtonsFadeTime)
                   .SetEase(engine::Ease::OutQuad);
    // The group takes input from the start of the fade, not its end. The next button's own object
    // stays inactive until the delayed call, 3 seconds from here.
    refs.BottomCanvasGroup->interactable = true;
    // The delayed call keeps its own Ref and tests it when it fires, as the button may be gone by
    // then.
    engine::Ref<engine::Button> next = refs.NextButton;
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
    // Fired before the unlock screen is asked for, because this event closes the top view and
    // would otherwise close the new screen.
    EventManager::DoFireHideViewEvent();
    // No unlock screen after all (nothing on offer at this level, or no one to show it): the player is never
    // left without a screen, the next level loads as if no vehicle had been due.
    if (!CrushwellEventManager::DoFireShowVehicleUnlockViewEvent()) EventManager::DoFirePreLoadGameEvent();
}

void LevelCompleteView::OnMultiplierSelected(int multiplier) {
    // Kept for OnRewardAdSuccess, which is told only the placement and needs the multiple to work
    // out the payment.
    _rewardMultiplier = multiplier;
    EventManager::DoFireShowRewardAdEvent(RewardAdData(this, RewardedAdPlacement::BrickMultiplierLevelComplete));
}

void LevelCompleteView::OnRewardAdSuccess(const std::string& placement) {
    // Results for other placements are ignored, so an advert asked for elsewhere neither pays here
    // nor moves the player on.
    if (placement != ToString(RewardedAdPlacement::BrickMultiplierLevelComplete)) return;
    // Set before NextButtonClicked, which reads it to skip the interstitial. With 50 bricks at 6x
    // the payment below is 250, which makes 300 with the 50 already paid.
    _multiplierRvShown = true;
    // The level paid the bricks once already: the advert pays the rest of the multiple.
    Keel::Currency::CurrencyManager::AddCurrency(Keel::Currency::Currency::Brick,
                                                 static_cast<double>(BricksEarned()) * (_rewardMultiplier - 1));
    NextButtonClicked();
}

void LevelCompleteView::OnRewardAdFail(const std::string& placement) {
    if (placement != ToString(RewardedAdPlacement::BrickMultiplierLevelComplete)) return;
    // A failed advert pays nothing but must not strand the player. The flag is still false here,
    // so the interstitial is asked for.
    NextButtonClicked();
}

void LevelCompleteView::Hide() {
    _ViewRefs->Blur->Release();
    // The needle's sequence loops without end, so it has to be stopped by hand when the screen
    // goes.
    _ViewRefs->RewardMultiplier->StopMovement();
    LevelEndView<LevelCompleteViewRefs>::Hide();
}

void LevelCompleteView::NextButtonClicked() {
    LevelEndView<LevelCompleteViewRefs>::NextButtonClicked();
    Hide();
    if (!_multiplierRvShown) EventManager::DoFireShowInterstitialAdEvent(InterstitialAdPlacement::LevelComplete);
    EventManager::DoFirePreLoadGameEvent();
    // Keeps a further press from firing the load again. OnTransitionComplete turns the next button
    // back on, and StartMovement the stop button.
    _ViewRefs->NextButton->interactable = false;
    _ViewRefs->RewardMultiplier->SetInteractivity(false);
}

REFLECT_COMPONENT(LevelCompleteViewRefs, "LevelCompleteViewRefs") {
    using R = LevelCompleteViewRefs;
    // Base adds the header and next button fields registered for LevelEndViewRefs.
    type.Base<LevelEndViewRefs>()
        .Field("Container", &R::Container).Required()
        .Field("VehicleUnlockProgressText", &R::VehicleUnlockProgressText).Required()
        .Field("CurrencyMultiplierButtonText", &R::CurrencyMultiplierButtonText).Required()
        .Field("BricksEarnedText", &R::BricksEarnedText).Required()
        .Field("BrickTransform", &R::BrickTransform).Required()
        .Field("CashTransform", &R::CashTransform).Required()
        .Field("VehicleProgressObj", &R::VehicleProgressObj).Required()
        .Field("VehicleImage", &R::VehicleImage).Required()
        .Field("VehicleSilhouette", &R::VehicleSilhouette).Required()
        .Field("BrickCollectionAnimation", &R::BrickCollectionAnimation).Required()
        .Field("BrickCollectionOrigin", &R::BrickCollectionOrigin).Required()
        .Field("RewardMultiplier", &R::RewardMultiplier).Required()
        .Field("BottomCanvasGroup", &R::BottomCanvasGroup).Required()
        .Field("TransitionView", &R::TransitionView).Required()
        .Field("CashView", &R::CashView).Required()
        .Field("BrickView", &R::BrickView).Required()
        .Field("Blur", &R::Blur).Required();
}
REFLECT_COMPONENT(LevelCompleteView, "LevelCompleteView") {
    type.Field("_ViewRefs", &LevelCompleteView::_ViewRefs).Required();
}
