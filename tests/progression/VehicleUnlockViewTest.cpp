/*
 * Runs the real unlock screen together with VehicleUnlockController and taps its buttons by their
 * labels. Game supplies the level and records advert requests through EventManager; a case then
 * answers a recorded request through its RewardHandler. What is checked is the notice, whether the
 * screen is still shown, and which vehicle is offered next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/VehicleDatabase.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "frame/Shared/RewardAdData.h"
#include "frame/Shared/VehicleDataModel.h"
#include "progression/RewardedAdvert.h"
#include "progression/VehicleUnlockController.h"
#include "progression/VehicleUnlockView.h"
#include "screens/ScreenFixture.h"

using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {

// The level counter and the adverts asked for, around the shipped unlock screen and the controller.
struct Game {
    // Equals the LevelToUnlock of the row added in SetUp, so the vehicle is due at once.
    int level = 4;
    std::vector<RewardAdData> adverts;
    int Level() { return level; }
    void Advert(const RewardAdData& data) { adverts.push_back(data); }
    Game() {
        EventManager::OnGetCurrentLevel += Handler(this, &Game::Level);
        EventManager::OnShowRewardAd += Handler(this, &Game::Advert);
    }
    // The handlers hold this object's address, so they must leave the static events before it
    // goes.
    ~Game() {
        EventManager::OnGetCurrentLevel -= Handler(this, &Game::Level);
        EventManager::OnShowRewardAd -= Handler(this, &Game::Advert);
    }
};

// The shipped screen offering the first vehicle.
class VehicleUnlockViewTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        game = std::make_unique<Game>();
        controller = std::make_unique<VehicleUnlockController>();
        auto row = std::make_shared<VehicleData>();
        row->Id = 1;
        row->Name = "Wheel Loader";
        row->LevelToUnlock = 4;
        CrushwellEventManager::DoFireAddVehicleDataEvent(VehicleDataModel(row));
        // ShowView needs both the level listener and the vehicle row, so it comes after them.
        // Without an offer the cases have nothing to tap, hence the fatal check.
        ASSERT_TRUE(controller->ShowView());
        Seconds(1);
    }
    // Undoes SetUp in reverse: controller, listeners, then the screens. Available is static, and a
    // function left in it would make adverts seem ready in the next case.
    void TearDown() override {
        RewardedAdvert::Available = nullptr;
        controller.reset();
        game.reset();
        ScreenFixture::TearDown();
    }
    engine::GameObject& Notice() { return *View<VehicleUnlockView>(Views::VehicleUnlockView)->_ViewRefs->NoAdTxt; }
    bool ScreenShown() { return View<VehicleUnlockView>(Views::VehicleUnlockView)->gameObject().activeInHierarchy(); }

    std::unique_ptr<Game> game;
    std::unique_ptr<VehicleUnlockController> controller;
};

// Available is unset here, which counts as no advert ready: the tap shows the notice and sends no
// request.
TEST_F(VehicleUnlockViewTest, WithoutAnAdvertUnlockShowsTheNoticeAndTheScreenStays) {
    EXPECT_FALSE(Notice().activeSelf());
    ASSERT_TRUE(Tap("Unlock"));
    EXPECT_TRUE(Notice().activeSelf());
    EXPECT_TRUE(game->adverts.empty());
    EXPECT_TRUE(ScreenShown());
    EXPECT_TRUE(controller->isOfferOpen());
}

// The advert network's word that the advert failed, or was closed before its end, reaches the screen: the same
// notice, the screen still up, the offer not moved on.
TEST_F(VehicleUnlockViewTest, AFailedAdvertShowsTheNoticeAndTheScreenStays) {
    RewardedAdvert::Available = [] { return true; };
    ASSERT_TRUE(Tap("Unlock"));
    ASSERT_EQ(game->adverts.size(), 1u);
    // Asking for an advert does not show the notice; only the failure reported next does.
    EXPECT_FALSE(Notice().activeSelf());
    game->adverts[0].RewardHandler->OnRewardAdFail("VehicleUnlock");
    EXPECT_TRUE(Notice().activeSelf());
    EXPECT_TRUE(ScreenShown());
    EXPECT_EQ(VehicleDatabase::VehicleIdToOffer(), 1);
    // The offer is still open after the failure, so a refusal is accepted and moves it from
    // vehicle 1 to vehicle 2.
    ASSERT_TRUE(Tap("No Thanks"));
    EXPECT_EQ(VehicleDatabase::VehicleIdToOffer(), 2);
}

}  // namespace
