/*
 * Plays through the end of a level and checks what the complete and fail screens show, pay and ask
 * for. A test opens a screen with a model, lets time pass until the shutter or the needle is where
 * it is wanted, and presses a button. What the screen then asks for arrives through static events
 * and is recorded by Requests. No advert runs: the test itself calls the success or failure
 * handler, and then compares the balance, the recorded requests and the state of the screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "ScreenFixture.h"
#include "data/CurrencyManager.h"
#include "engine/render/BlurBackdrop.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "frame/Events/CrushwellEventManager.h"
#include "screens/Currency/BrickView.h"
#include "screens/LevelEnd/LevelCompleteView.h"
#include "screens/LevelEnd/LevelFailView.h"
#include "screens/LevelEnd/RewardMultiplier.h"

using Keel::Currency::Currency;
using Keel::Currency::CurrencyManager;
using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {

// Records what the end screens ask of the game: adverts, the next level, a restart.
struct Requests {
    // Adverts are kept whole and in order, so a test can check the placement and call the handler
    // stored in the request.
    std::vector<RewardAdData> rewardAds;
    std::vector<InterstitialAdPlacement> interstitials;
    int preloads = 0;
    int restarts = 0;
    int unlockViews = 0;
    // The answer UnlockView gives to the screen. Set it to false before showing the screen to play
    // an unlock screen that does not open.
    bool unlockScreenOpens = true;
    void RewardAd(const RewardAdData& data) { rewardAds.push_back(data); }
    void Interstitial(const InterstitialAdPlacement& placement) { interstitials.push_back(placement); }
    void PreLoad() { ++preloads; }
    void Restart() { ++restarts; }
    bool UnlockView() {
        ++unlockViews;
        return unlockScreenOpens;
    }
    // The handlers hold the address of this object, so it has to stay where it was built until the
    // destructor has removed them.
    Requests() {
        EventManager::OnShowRewardAd += Handler(this, &Requests::RewardAd);
        EventManager::OnShowInterstitialAd += Handler(this, &Requests::Interstitial);
        EventManager::OnPreLoadGame += Handler(this, &Requests::PreLoad);
        EventManager::OnRestartGame += Handler(this, &Requests::Restart);
        CrushwellEventManager::OnShowVehicleUnlockView += Handler(this, &Requests::UnlockView);
    }
    // Mirrors the constructor line by line. The events are static, so a handler left behind would
    // be called on a destroyed object in a later test.
    ~Requests() {
        EventManager::OnShowRewardAd -= Handler(this, &Requests::RewardAd);
        EventManager::OnShowInterstitialAd -= Handler(this, &Requests::Interstitial);
        EventManager::OnPreLoadGame -= Handler(this, &Requests::PreLoad);
        EventManager::OnRestartGame -= Handler(this, &Requests::Restart);
        CrushwellEventManager::OnShowVehicleUnlockView -= Handler(this, &Requests::UnlockView);
    }
};

class LevelCompleteViewTest : public ScreenFixture {
protected:
    LevelCompleteView& Screen() { return *View<LevelCompleteView>(Views::LevelComplete); }
    LevelCompleteViewRefs& Refs() { return *Screen()._ViewRefs; }
    RewardMultiplier& Needle() { return *Refs().RewardMultiplier; }
    float NeedleValue() { return Needle()._slider->value(); }

    // A level-complete screen with the progress towards `vehicleId`, given the time to show it.
    void ShowVehicleProgress(float progress, int vehicleId) {
        // The 100 bricks are just filler for the model; unlike ShowEarned, this helper credits
        // nothing to the balance.
        LevelCompleteViewModel model;
        model.BricksEarned = 100;
        model.VehicleAvailableToUnlock = true;
        model.VehicleId = vehicleId;
        model.VehicleUnlockProgress = progress;
        Show(Views::LevelComplete, model);
        ASSERT_TRUE(Until([&] { return Refs().Container->activeSelf(); }, 3));
        // Time for the progress to be shown after the shutter has closed and, when it is complete,
        // for the screen to leave for the unlock screen.
        Seconds(1);
    }

    // A level that paid `earned` bricks (already credited, as the level does) and whose screen has opened.
    void ShowEarned(int earned) {
        // Credited here because the screen does not pay the basic reward itself; it adds just the
        // extra part after an advert. Without this line the balance checks would come out 120 too
        // low.
        CurrencyManager::AddCurrency(Currency::Brick, earned);
        LevelCompleteViewModel model;
        model.BricksEarned = earned;
        Show(Views::LevelComplete, model);
    }
    // Until the shutter has opened and the needle swings.
    void UntilNeedleSwings() { ASSERT_TRUE(Until([&] { return Needle().isSwinging(); })); }
    // Lets the needle swing until it is within `tolerance` of `value`, then stops it with the stop button.
    void StopNear(float value, float tolerance = 0.15f) {
        // The needle value means nothing for a stop before it swings. A failed ASSERT in a helper
        // returns from that helper alone, so the calling test runs on with the failure recorded.
        UntilNeedleSwings();
        // The tolerance keeps the stop well inside one zone. Aiming at 2 stops between 1.85 and
        // 2.15, and the 4x zone reaches from 1.5 to 2.5. A target near a zone's edge would need a
        // smaller one.
        ASSERT_TRUE(Until([&] { return std::fabs(NeedleValue() - value) <= tolerance; }, 8));
        Refs().RewardMultiplier->_stopButton->Press();
    }

    // Built with the fixture, so it is already listening before SetUp runs and any screen opens.
    Requests requests;
};

}  // namespace

TEST(RewardMultiplierTest, TheNeedlesZonesGiveTheirMultipliers) {
    struct Case {
        float value;
        int multiplier;
    };
    // Halves round to the even neighbour: 0.5 is still the middle, 2.5 still 4x.
    for (const Case& c : {Case{0, 8}, Case{0.5f, 8}, Case{-0.5f, 8}, Case{0.51f, 6}, Case{1.49f, 6}, Case{-1, 6},
                          Case{1.5f, 4}, Case{2.5f, 4}, Case{-2, 4}, Case{2.51f, 2}, Case{3, 2}, Case{-3, 2}}) {
        // The sign does not matter, and the rounded distance from the middle picks the multiplier:
        // 0 gives 8, 1 gives 6, 2 gives 4 and 3 gives 2. So 1.49 rounds to 1 and pays 6x, while -2
        // pays 4x.
        EXPECT_EQ(RewardMultiplier::MultiplierAt(c.value), c.multiplier) << c.value;
    }
}

TEST_F(LevelCompleteViewTest, TheShutterClosesOverTheBlurredStillThenTheRewardAndTheButtonsAppear) {
    ShowEarned(120);
    // Checked before any time passes: the still is already taken, while the reward and the buttons
    // are hidden until the shutter has closed.
    EXPECT_TRUE(Refs().Blur->isCaptured());
    EXPECT_FALSE(Refs().Container->activeSelf());
    EXPECT_FLOAT_EQ(Refs().BottomCanvasGroup->alpha, 0);
    EXPECT_FALSE(Refs().NextButton->gameObject().activeSelf());
    EXPECT_EQ(Refs().HeaderText->GetText(), "LEVEL COMPLETE");
    EXPECT_EQ(Refs().NextButtonText->GetText(), "No Thanks");
    EXPECT_EQ(Refs().CurrencyMultiplierButtonText->GetText(), "get");

    ASSERT_TRUE(Until([&] { return Refs().Container->activeSelf(); }, 3));  // the shutter has closed
    // The header changes when the container appears, so the old title is not seen beside the
    // reward.
    EXPECT_EQ(Refs().HeaderText->GetText(), "Amazing Job");
    EXPECT_EQ(Refs().BricksEarnedText->GetText(), "120");
    EXPECT_EQ(Refs().BrickView->shownValue(), 120);
    EXPECT_FALSE(Refs().VehicleProgressObj->activeSelf());
    UntilNeedleSwings();
    Seconds(1);
    EXPECT_FLOAT_EQ(Refs().BottomCanvasGroup->alpha, 1);
    // A second into the swing the bottom group is fully visible, yet the button that declines the
    // offer cannot be pressed. It follows later, which the wait below confirms.
    EXPECT_FALSE(Pressable("No Thanks"));
    ASSERT_TRUE(Until([&] { return Pressable("No Thanks"); }, 3));
}

TEST_F(LevelCompleteViewTest, StoppingInTheMiddlePaysTheRestOfEightTimesAfterTheAdvert) {
    ShowEarned(120);
    StopNear(0);
    ASSERT_EQ(requests.rewardAds.size(), 1u);
    EXPECT_EQ(requests.rewardAds[0].Placement, RewardedAdPlacement::BrickMultiplierLevelComplete);
    // The screen names itself as the receiver of the result, so calling through the recorded
    // request takes the path an advert service would take.
    EXPECT_EQ(requests.rewardAds[0].RewardHandler, static_cast<IRewardAdHandler*>(&Screen()));
    EXPECT_EQ(Refs().RewardMultiplier->_multiplierText->GetText(), "8x");
    // The advert pays: 840 more on the 120 the level paid, and the next level loads without an interstitial.
    requests.rewardAds[0].RewardHandler->OnRewardAdSuccess("BrickMultiplierLevelComplete");
    EXPECT_EQ(CurrencyManager::GetCurrency(Currency::Brick), 960);
    EXPECT_EQ(requests.preloads, 1);
    EXPECT_TRUE(requests.interstitials.empty());
    // Leaving the screen also releases the captured still and locks both buttons, so a late press
    // cannot pay or load a second time.
    EXPECT_FALSE(Screen().gameObject().activeSelf());
    EXPECT_FALSE(Refs().Blur->isCaptured());
    EXPECT_FALSE(Refs().NextButton->interactable);
    EXPECT_FALSE(Refs().RewardMultiplier->_stopButton->interactable);
}

TEST_F(LevelCompleteViewTest, AnotherPlacementsAdvertResultIsIgnored) {
    ShowEarned(120);
    StopNear(0);
    ASSERT_EQ(requests.rewardAds.size(), 1u);
    // Results arrive with the placement as text, and any screen's advert may be the one reported.
    // A success for another placement must not pay, and a failure must not move on to the next
    // level, so the balance and the screen stay as they were.
    Screen().OnRewardAdSuccess("VehicleUnlock");
    Screen().OnRewardAdFail("VehicleUpgrade");
    EXPECT_EQ(CurrencyManager::GetCurrency(Currency::Brick), 120);
    EXPECT_EQ(requests.preloads, 0);
    EXPECT_TRUE(Screen().gameObject().activeSelf());
}

TEST_F(LevelCompleteViewTest, AFailedAdvertContinuesWithoutBricksAndAsksForTheInterstitial) {
    ShowEarned(120);
    StopNear(2);
    EXPECT_EQ(Refs().RewardMultiplier->_multiplierText->GetText(), "4x");
    // The 4x was chosen but not earned: the balance stays at 120 and does not rise to 480. The
    // player still moves on, this time with an interstitial, which the paid path leaves out.
    Screen().OnRewardAdFail("BrickMultiplierLevelComplete");
    EXPECT_EQ(CurrencyManager::GetCurrency(Currency::Brick), 120);
    EXPECT_EQ(requests.preloads, 1);
    EXPECT_EQ(requests.interstitials, std::vector<InterstitialAdPlacement>{InterstitialAdPlacement::LevelComplete});
}

TEST_F(LevelCompleteViewTest, TheStopButtonSelectsOnceAndTheNeedleStaysWhereItStopped) {
    ShowEarned(50);
    StopNear(-1);
    // Read after the stop, so the check compares with where the needle really halted and not with
    // the -1 aimed at.
    const float stopped = NeedleValue();
    // A second press on the same button. It must neither ask for another advert nor set the needle
    // moving again.
    Refs().RewardMultiplier->_stopButton->Press();
    Seconds(1);
    EXPECT_EQ(requests.rewardAds.size(), 1u);
    EXPECT_FLOAT_EQ(NeedleValue(), stopped);
    EXPECT_EQ(Refs().RewardMultiplier->_multiplierText->GetText(), "6x");
}

TEST_F(LevelCompleteViewTest, NoThanksMovesOnWithTheInterstitialAndALightPulse) {
    ShowEarned(120);
    ASSERT_TRUE(Until([&] { return Pressable("No Thanks"); }, 8));
    // Taken right before the tap, so pulses from the opening of the screen are not counted.
    const int before = engine::Vibration::count();
    ASSERT_TRUE(Tap("No Thanks"));
    EXPECT_EQ(engine::Vibration::count(), before + 1);
    EXPECT_EQ(requests.preloads, 1);
    EXPECT_EQ(requests.interstitials.size(), 1u);
    EXPECT_TRUE(requests.rewardAds.empty());
    EXPECT_EQ(CurrencyManager::GetCurrency(Currency::Brick), 120);
    EXPECT_FALSE(Screen().gameObject().activeSelf());
    // The controller must have let go of the view too; a screen that was merely hidden would still
    // count as open.
    EXPECT_EQ(controller->GetOpenViewsCount(), 0);
}

TEST_F(LevelCompleteViewTest, EveryShowingResetsTheScreen) {
    ShowEarned(120);
    StopNear(0);
    // A paid advert leaves the most behind: the paid flag set, both buttons locked and the reward
    // visible. Showing the same screen again must clear all of it.
    Screen().OnRewardAdSuccess("BrickMultiplierLevelComplete");
    ShowEarned(30);
    EXPECT_FALSE(Screen().multiplierAdvertPaid());
    EXPECT_FALSE(Refs().Container->activeSelf());
    EXPECT_FALSE(Refs().NextButton->gameObject().activeSelf());
    UntilNeedleSwings();
    EXPECT_TRUE(Refs().NextButton->interactable);
    EXPECT_TRUE(Refs().RewardMultiplier->_stopButton->interactable);
    EXPECT_EQ(Refs().BricksEarnedText->GetText(), "30");
}

TEST_F(LevelCompleteViewTest, AScreenWithoutAModelShowsNothingEarned) {
    // Passes an int where a LevelCompleteViewModel is expected. The screen must treat this as no
    // model and show 0 bricks, and it must still open.
    Show(Views::LevelComplete, 42);
    ASSERT_TRUE(Until([&] { return Refs().Container->activeSelf(); }, 3));
    EXPECT_FALSE(Screen().model().has_value());
    EXPECT_EQ(Refs().BricksEarnedText->GetText(), "0");
}

TEST_F(LevelCompleteViewTest, AVehicleComingDueLeavesForTheUnlockScreenWithoutTheButtons) {
    ShowVehicleProgress(1, 1);
    EXPECT_EQ(Refs().VehicleUnlockProgressText->GetText(), "100%");
    // The silhouette covers what is still missing, so its fill is one minus the progress: 1 leaves
    // nothing covered.
    EXPECT_FLOAT_EQ(Refs().VehicleSilhouette->fillAmount, 0);
    // The unlock screen takes over from here. This screen closes without an interstitial and
    // without loading a level, since doing either would run alongside the unlock.
    EXPECT_EQ(requests.unlockViews, 1);
    EXPECT_FALSE(Screen().gameObject().activeSelf());
    EXPECT_TRUE(requests.interstitials.empty());
    EXPECT_EQ(requests.preloads, 0);
}

TEST_F(LevelCompleteViewTest, HalfWayToAVehicleFillsHalfTheSilhouetteAndShowsTheButtons) {
    ShowVehicleProgress(0.5f, 2);
    EXPECT_EQ(Refs().VehicleUnlockProgressText->GetText(), "50%");
    // One minus 0.5. At this value fill and progress are equal, so it is the complete vehicle in
    // the test above that shows the direction.
    EXPECT_FLOAT_EQ(Refs().VehicleSilhouette->fillAmount, 0.5f);
    EXPECT_TRUE(Refs().VehicleProgressObj->activeSelf());
    EXPECT_GT(Refs().BottomCanvasGroup->alpha, 0);
    EXPECT_EQ(requests.unlockViews, 0);
}

// A vehicle without pictures in the view configuration: the screen goes on as if none were due.
TEST_F(LevelCompleteViewTest, AVehicleWithoutPicturesEndsTheLevelAsIfNoneWereDue) {
    // The progress is complete, so the unknown vehicle id alone keeps the unlock screen from being
    // asked for. The buttons must appear, or the player would have no way on.
    ShowVehicleProgress(1, 99);
    EXPECT_FALSE(Refs().VehicleProgressObj->activeSelf());
    EXPECT_GT(Refs().BottomCanvasGroup->alpha, 0);
    EXPECT_EQ(requests.unlockViews, 0);
    EXPECT_TRUE(Screen().gameObject().activeSelf());
}

TEST_F(LevelCompleteViewTest, AnUnlockScreenThatDoesNotOpenLoadsTheNextLevel) {
    // Has to be set before the screen is shown, because the screen asks during the wait inside
    // ShowVehicleProgress.
    requests.unlockScreenOpens = false;
    ShowVehicleProgress(1, 1);
    EXPECT_EQ(requests.unlockViews, 1);
    // The refused unlock screen will not load anything, so this screen does it, and does it once.
    EXPECT_EQ(requests.preloads, 1);
}

TEST_F(LevelCompleteViewTest, RetryOnTheFailScreenRestartsTheSameLevel) {
    // The fail screen is opened without a model; its texts do not depend on one.
    Show(Views::LevelFail);
    auto& fail = *View<LevelFailView>(Views::LevelFail);
    EXPECT_EQ(fail._ViewRefs->HeaderText->GetText(), "LEVEL FAILED");
    EXPECT_EQ(fail._ViewRefs->NextButtonText->GetText(), "RETRY");
    Frames(1);
    const int before = engine::Vibration::count();
    ASSERT_TRUE(Tap("RETRY"));
    EXPECT_EQ(requests.restarts, 1);
    // A retry goes through the restart event. The preload event, which moves on to the next level,
    // must stay silent.
    EXPECT_EQ(requests.preloads, 0);
    EXPECT_EQ(engine::Vibration::count(), before + 1);
    EXPECT_FALSE(fail.gameObject().activeSelf());
}
