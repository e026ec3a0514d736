/*
 * Shows a level in play and pays its bricks. A progress event only stores the new progress; the
 * next demolition turns the gain since the last payment into bricks, and the event for the
 * finished level pays what is left. Show resets this accounting for each level and relies on the
 * bar, controls and button position that Initialize prepared. The static functions answer for the
 * view that woke last, so that other code can ask for its camera or positions without holding it.
 */
#include "demolition/GameplayView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/CurrencyManager.h"
#include "demolition/EnvironmentController.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/fracture/WreckRigid.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/ViewConfig.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "demolition/EnvironmentController.h"
#include "frame/Shared/Currency.h"
#include "frame/Utilities/Utility.h"
#include "services/pylon/AdsMngr.h"
#include "services/pylon/Pylon.h"
#include "screens/Currency/BrickView.h"
#include "screens/Currency/CurrencyAnimation.h"
#include "screens/Currency/CurrencyView.h"
#include "services/pylon/AdsMngr.h"
#include "services/pylon/Pylon.h"

using Keel::Configurations::Configs;
using Keel::Currency::CurrencyManager;
using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {
// Paid and shown amounts round halves to the even neighbour.
// Held inside the int range: a level's reward near the limit must not overflow on the way.
int RoundHalfEven(float value) {
    // In the default rounding mode nearbyint takes 2.5 to 2 and 3.5 to 4.
    const double rounded = std::nearbyint(static_cast<double>(value));
    // Clamped as a double, which holds both int limits exactly; a float would round the upper one
    // up to 2147483648, and casting that to int is undefined.
    return static_cast<int>(std::clamp(rounded, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}
// The query the collectibles ask (the member, not the static conversion of the same name).
constexpr engine::Vector3 (GameplayView::*kBrickViewPosition)() const = &GameplayView::GetBrickViewPosition;
}  // namespace

void GameplayView::Awake() { _View = this; }

void GameplayView::OnDestroy() {
    UnregisterEvents();
    // Cleared only if it still points here: a newer view may have taken the place in its Awake.
    if (_View == this) _View = nullptr;
}

void GameplayView::Initialize() {
    BaseUIViewController<GameplayViewRefs>::Initialize();
    GameplayViewRefs& refs = *_ViewRefs;
    *_levelProgressBar = ProgressBar(refs.LevelProgressBarImage, refs.LevelProgressBarIconTransform,
                                     refs.LevelProgressPercentageText, 0);
    *_vehicleControls = VehicleControls(refs.VehicleControlsContainer, refs.GearContainerTransform);
    // Read before the first slide moves the button; every later slide ends at this stored place,
    // even if an earlier one was cut short.
    const engine::Vector2 at = refs.HomeButtonTransform->anchoredPosition();
    _homeButtonOriginalPosition = {at.x, at.y, 0};
}

void GameplayView::InitializeButtons() {
    _ViewRefs->HomeButton->onClick.AddListener([this] { HomeButtonClicked(); });
    _ViewRefs->CompleteButton->onClick.AddListener([this] { CompleteButtonClicked(); });
}

void GameplayView::RegisterEvents() {
    // A second registration would call each handler twice and overwrite the only id by which the
    // demolition handler can be removed.
    if (*_registered) return;
    *_registered = true;
    CrushwellEventManager::OnLevelProgressUpdate += Handler(this, &GameplayView::OnLevelProgressUpdate);
    CrushwellEventManager::OnGetBrickViewPosition += Handler(this, kBrickViewPosition);
    *_demolitionHandler = engine::WreckRigid::OnDemolition.Add([this](engine::WreckRigid& body) { OnDemolition(body); });
    CrushwellEventManager::OnAllBuildingsDestroyed += Handler(this, &GameplayView::OnAllBuildingsDestroyed);
}

void GameplayView::UnregisterEvents() {
    // Makes a repeated call harmless, such as the one from OnDestroy after the events have already
    // been taken out.
    if (!*_registered) return;
    *_registered = false;
    CrushwellEventManager::OnLevelProgressUpdate -= Handler(this, &GameplayView::OnLevelProgressUpdate);
    CrushwellEventManager::OnGetBrickViewPosition -= Handler(this, kBrickViewPosition);
    engine::WreckRigid::OnDemolition.Remove(*_demolitionHandler);
    CrushwellEventManager::OnAllBuildingsDestroyed -= Handler(this, &GameplayView::OnAllBuildingsDestroyed);
}

// The counters go back to 0 so that the first payment is measured from the start of this level,
// not from the progress of the last one.
void GameplayView::Show(const std::any& model) {
    BaseUIViewController<GameplayViewRefs>::Show(model);
    _levelProgress = 0;
    _previousProgress = 0;
    _bricksGiven = 0;
    // The cast gives null unless the model holds exactly an int. Such a model, like a negative
    // number, makes the level pay 0 bricks.
    const int* bricks = std::any_cast<int>(&model);
    _totalBricksToGive = bricks ? std::max(*bricks, 0) : 0;
    _ViewRefs->LevelText->SetText(Utility::LevelText(EventManager::DoFireGetCurrentLevelEvent()));
    UpdateCurrencyViews();
    _levelProgressBar->Reset();
    _vehicleControls->Show();
    SlideInHomeButton();
    _ViewRefs->CompleteButton->gameObject().SetActive(false);
    _completeBtnShown = false;
    ShowBanner();
}

// The home button goes once the level is completed: nothing is left to leave.
void GameplayView::Update() {
    _ViewRefs->HomeButton->gameObject().SetActive(!Crushwell::EnvironmentController::IsGameCompleted());
}

void GameplayView::ShowBanner() {
    auto* pylon = PylonSdk::Pylon::instance();
    // Without the ad service no banner is asked for, and the top bar stays where it is.
    if (!pylon || !pylon->adsMngr) return;
    pylon->adsMngr->HideBannerAd();
    // The callback may come after the view has been destroyed; the reference then tests false and
    // nothing is moved.
    engine::Ref<GameplayView> self(this);
    pylon->adsMngr->ShowBannerAd([self] {
        if (self) self->BannerPos();
    });
}

// The top bar makes room for the banner at the top of the screen once it shows: it moves down by the banner's
// height (at the reference 1080 x 1920), from where the layout put it.
void GameplayView::BannerPos() {
    engine::RectTransform& bar = *_ViewRefs->topHudBanner;
    // The height is set, not added to, so a banner shown again leaves the bar at -150 instead of
    // pushing it further down.
    bar.SetAnchoredPosition({bar.anchoredPosition().x, -kBannerHeight});
}

void GameplayView::Hide() {
    _vehicleControls->Hide();
    BaseUIViewController<GameplayViewRefs>::Hide();
}

void GameplayView::SlideInHomeButton() {
    engine::RectTransform& home = *_ViewRefs->HomeButtonTransform;
    // A slide still running from an earlier Show would pull at the same position as the new one.
    _homeBtnTween->Kill();
    // Starts 500 units right of the anchor and keeps the height; the tween then brings the button
    // back to its stored place, overshooting slightly because of OutBack.
    home.SetAnchoredPosition({500, home.anchoredPosition().y});
    const float time = Configs::ViewConfigs->MainMenuSlideInTime;
    *_homeBtnTween = engine::Tween::ToProperty(home, &engine::RectTransform::anchoredPosition,
                                               &engine::RectTransform::SetAnchoredPosition,
                                               engine::Vector2{_homeButtonOriginalPosition.x, _homeButtonOriginalPosition.y},
                                               time)
                         .SetEase(engine::Ease::OutBack);
}

// Pays nothing itself: the gain waits in _levelProgress until the next demolition settles it.
void GameplayView::OnLevelProgressUpdate(float progress) {
    _levelProgress = progress;
    _levelProgressBar->SetValue(progress);
    // The flag lets the button slide in once per Show; later updates above 0.8 leave it alone, and
    // a fall below 0.8 does not hide it.
    if (_levelProgress >= kCompleteButtonProgress && !_completeBtnShown) {
        _completeBtnShown = true;
        SlideInCompleteButton();
    }
}

void GameplayView::SlideInCompleteButton() {
    _ViewRefs->CompleteButton->gameObject().SetActive(true);
    engine::RectTransform* rect = &*_ViewRefs->CompleteButtonTransform;
    // Ends a slide left from an earlier level before the start position is set, or it could move
    // the button away again.
    _completeBtnSeq->Kill();
    rect->SetAnchoredPosition({-300, rect->anchoredPosition().y});
    *_completeBtnSeq = engine::Tween::Sequence();
    // Only the x axis is animated, from -300 to 0 in 0.4 seconds, so the button keeps the height
    // the layout gave it.
    _completeBtnSeq->Append(engine::Tween::ToAxis(*rect, &engine::RectTransform::anchoredPosition,
                                                  &engine::RectTransform::SetAnchoredPosition, 0, 0.0f, 0.4f)
                                .SetEase(engine::Ease::OutBack))
        .SetLink(*rect);
}

void GameplayView::OnDemolition(engine::WreckRigid& wreckRigid) {
    (void)wreckRigid;
    // In single precision like the progress itself, so that a gain written as a half is worth a half.
    const float worth = (_levelProgress - _previousProgress) * static_cast<float>(_totalBricksToGive);
    // Rounding each payment on its own could pay more than the level's reward (many gains worth a half or
    // more); what is paid during play never goes past it, and never below nothing.
    const int amount = std::clamp(RoundHalfEven(worth), 0, std::max(_totalBricksToGive - _bricksGiven, 0));
    GiveCurrency(amount);
    FlyBricks(amount);
    // Counted after GiveCurrency, so a listener to its collected event that asks bricksGiven()
    // still sees the sum before this payment.
    _bricksGiven += amount;
    // The gain is settled even where rounding paid less. A second demolition before the next
    // progress update therefore finds a gain of 0 and pays nothing.
    _previousProgress = _levelProgress;
}

// Display only: the balance was already raised by GiveCurrency. At 0.5 icons a brick, 5 bricks
// give 2.5 and fly 2 icons; a single brick gives 0.5 and flies none.
void GameplayView::FlyBricks(int amount) {
    GameplayViewRefs& refs = *_ViewRefs;
    const double perBrick = Configs::ViewConfigs->CurrencyCollectionIconCountGameplay;
    // The flight shows that bricks came in, not how many: the counter counts to the balance whatever flies.
    const double wanted = std::floor(perBrick * static_cast<double>(amount));
    const double most = CurrencyAnimation::kMaxIconsInFlight;
    // Limited before the cast, so that a huge payment cannot leave the int range.
    const int icons = static_cast<int>(std::clamp(wanted, 0.0, most));
    if (icons <= 0) return;
    // The flight outlasts this call, so the callback holds a reference it can test in case the
    // display has gone.
    engine::Ref<::BrickView> display = refs.BrickView;
    refs.BrickCollectionAnimation->AnimateCash(*refs.BrickCollectionOrigin, icons, [display] {
        if (display) display->AnimateToCurrencyValue();
    });
}

void GameplayView::UpdateCurrencyViews() {
    _ViewRefs->CashView->UpdateView();
    _ViewRefs->BrickView->UpdateView();
}

// Pays whatever the demolitions left: with 24 of 100 bricks given, 76 follow here. _bricksGiven is
// not raised, so this relies on the event coming once per level, which the guard in
// EnvironmentController::Complete provides.
void GameplayView::OnAllBuildingsDestroyed() {
    const int rest = std::max(_totalBricksToGive - _bricksGiven, 0);
    GiveCurrency(rest);
    engine::Log::Info("Level bricks paid: " + std::to_string(_bricksGiven) + " while demolishing + " +
                      std::to_string(rest) + " at the end = " + std::to_string(_bricksGiven + rest) + " of " +
                      std::to_string(_totalBricksToGive));
}

// An amount of 0 skips the currency change, but the views are refreshed and the event is sent all
// the same, so listeners also hear of a demolition that paid nothing.
void GameplayView::GiveCurrency(int amount) {
    if (amount != 0) CurrencyManager::AddCurrency(Currency::Brick, amount);
    UpdateCurrencyViews();
    CrushwellEventManager::DoFireBrickCollectedEvent();
}

engine::Vector3 GameplayView::GetBrickViewPosition() const {
    return _ViewRefs->BrickViewTransform->transform().position();
}

void GameplayView::HomeButtonClicked() {
    // Hidden first, so that the listeners to the restart find the display already closed.
    Hide();
    EventManager::DoFireRestartGameEvent();
}

// Finishes nothing here: the event leads to EnvironmentController::Complete, and the remaining
// bricks are paid when its delayed event comes back to OnAllBuildingsDestroyed.
void GameplayView::CompleteButtonClicked() { CrushwellEventManager::DoFireForceDestroyAllBuildingsEvent(); }

// Null when no view is alive or its camera is not set, so the caller has to check.
engine::Camera* GameplayView::GetUICamera() { return _View ? _View->_uiCamera.get() : nullptr; }

engine::RectTransform* GameplayView::GetBricksContainer() {
    return _View ? &*_View->_ViewRefs->BrickViewTransform : nullptr;
}

// Goes from world to screen pixels, moves the origin to the centre and divides by the canvas
// scale. On a screen 1080 wide at scale 0.5, pixel 810 becomes (810 - 540) / 0.5 = 540. Depth is
// dropped.
engine::Vector3 GameplayView::GetBrickViewPosition(engine::Vector3 _TargetPos) {
    engine::Camera* camera = GetUICamera();
    // Without a view camera the main camera serves; with neither, the result is zero, which is
    // also the centre of the canvas.
    if (!camera) camera = engine::Camera::main();
    if (!camera) return engine::Vector3::zero();
    const engine::Vector3 screen = camera->WorldToScreenPoint(_TargetPos);
    float scale = 1;
    if (_View) {
        if (const engine::Canvas* canvas = _View->GetComponentInParent<engine::Canvas>()) scale = canvas->scaleFactor();
    }
    // Guards the division below against a canvas that reports no usable scale.
    if (scale <= 0) scale = 1;
    return {(screen.x - engine::Screen::width() * 0.5f) / scale, (screen.y - engine::Screen::height() * 0.5f) / scale, 0};
}

// Methods of the view use references such as LevelText and HomeButton without a null test, so a
// reference added for the same kind of use needs Required too.
REFLECT_COMPONENT(GameplayViewRefs, "GameplayViewRefs") {
    type.Field("HomeButton", &GameplayViewRefs::HomeButton).Required()
        .Field("CompleteButton", &GameplayViewRefs::CompleteButton).Required()
        .Field("HomeButtonTransform", &GameplayViewRefs::HomeButtonTransform).Required()
        .Field("CompleteButtonTransform", &GameplayViewRefs::CompleteButtonTransform).Required()
        .Field("LevelProgressBarImage", &GameplayViewRefs::LevelProgressBarImage).Required()
        .Field("LevelProgressBarIconTransform", &GameplayViewRefs::LevelProgressBarIconTransform).Required()
        .Field("LevelProgressPercentageText", &GameplayViewRefs::LevelProgressPercentageText).Required()
        .Field("VehicleControlsContainer", &GameplayViewRefs::VehicleControlsContainer).Required()
        .Field("LevelText", &GameplayViewRefs::LevelText).Required()
        .Field("BrickText", &GameplayViewRefs::BrickText).Required()
        .Field("CashText", &GameplayViewRefs::CashText).Required()
        .Field("BrickViewTransform", &GameplayViewRefs::BrickViewTransform).Required()
        .Field("CashViewTransform", &GameplayViewRefs::CashViewTransform).Required()
        .Field("GearContainerTransform", &GameplayViewRefs::GearContainerTransform).Required()
        .Field("CashView", &GameplayViewRefs::CashView).Required()
        .Field("BrickView", &GameplayViewRefs::BrickView).Required()
        .Field("BrickCollectionAnimation", &GameplayViewRefs::BrickCollectionAnimation).Required()
        .Field("BrickCollectionOrigin", &GameplayViewRefs::BrickCollectionOrigin).Required()
        .Field("topHudBanner", &GameplayViewRefs::topHudBanner).Required();
}

REFLECT_COMPONENT(GameplayView, "GameplayView") {
    type.Field("_ViewRefs", &GameplayView::_ViewRefs).Required();
}
