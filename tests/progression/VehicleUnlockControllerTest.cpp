#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <vector>

#include "data/VehicleDatabase.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "frame/Shared/RewardAdData.h"
#include "frame/UIView/UIViewDataModel.h"
#include "progression/VehicleUnlockController.h"
#include "progression/VehicleUnlockViewModel.h"
#include "vehicle/VehicleScene.h"

using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {

// The game around the controller: the level counter, and what the controller asks of the screens and ads.
struct Game {
    int level = 0;
    std::vector<UIViewDataModel> shown;
    std::vector<RewardAdData> adverts;
    int hides = 0;
    int preloads = 0;

    int Level() { return level; }
    void Show(const UIViewDataModel& model) { shown.push_back(model); }
    void Advert(const RewardAdData& data) { adverts.push_back(data); }
    void Hide() { ++hides; }
    void PreLoad() { ++preloads; }

    Game() {
        EventManager::OnGetCurrentLevel += Handler(this, &Game::Level);
        EventManager::OnShowView += Handler(this, &Game::Show);
        EventManager::OnShowRewardAd += Handler(this, &Game::Advert);
        EventManager::OnHideView += Handler(this, &Game::Hide);
        EventManager::OnPreLoadGame += Handler(this, &Game::PreLoad);
    }
    ~Game() {
        EventManager::OnGetCurrentLevel -= Handler(this, &Game::Level);
        EventManager::OnShowView -= Handler(this, &Game::Show);
        EventManager::OnShowRewardAd -= Handler(this, &Game::Advert);
        EventManager::OnHideView -= Handler(this, &Game::Hide);
        EventManager::OnPreLoadGame -= Handler(this, &Game::PreLoad);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    const VehicleUnlockViewModel& LastOffer() const {
        return std::any_cast<const VehicleUnlockViewModel&>(shown.back().ViewModel);
    }
};

// Vehicles 1 and 2 offered at level counters 3 and 6, both with pictures.
class VehicleUnlockControllerTest : public ::testing::Test {
protected:
    VehicleUnlockControllerTest() {
        state.view.VehicleProgressViewData = {{engine::Sprite::Icon("Loader"), engine::Sprite::Icon("Loader")},
                                              {engine::Sprite::Icon("Dozer"), engine::Sprite::Icon("Dozer")}};
        AddVehicle(1, "Wheel Loader", 3);
        AddVehicle(2, "Heavy Dozer", 6);
    }
    void AddVehicle(int id, const char* name, int level) {
        auto row = std::make_shared<VehicleData>();
        row->Id = id;
        row->Name = name;
        row->LevelToUnlock = level;
        CrushwellEventManager::DoFireAddVehicleDataEvent(VehicleDataModel(row));
    }
    int OfferedId() { return CrushwellEventManager::DoFireGetCurrentVehicleToUnlockDataEvent().Data->Id; }

    vehicle_test::RunState state;
    Game game;
    VehicleUnlockController controller;  // made after the hub's listeners above, as at start-up
};

TEST_F(VehicleUnlockControllerTest, NothingIsOfferedBeforeTheVehiclesLevel) {
    game.level = 2;
    EXPECT_FALSE(CrushwellEventManager::DoFireShowVehicleUnlockViewEvent());
    EXPECT_TRUE(game.shown.empty());
}

TEST_F(VehicleUnlockControllerTest, AtItsLevelTheScreenNamesTheVehicleAndShowsItsPicture) {
    game.level = 3;
    ASSERT_TRUE(CrushwellEventManager::DoFireShowVehicleUnlockViewEvent());
    ASSERT_EQ(game.shown.size(), 1u);
    EXPECT_EQ(game.shown[0].ViewId, Views::VehicleUnlockView);
    EXPECT_EQ(game.LastOffer().Name, "Wheel Loader");
    EXPECT_EQ(game.LastOffer().VehicleSprite.iconName(), "Loader");
}

// The app closed on the unlock screen: the counter has passed the level, and the vehicle comes again, then the
// next one at its own level.
TEST_F(VehicleUnlockControllerTest, AnOfferLeftUnansweredComesAgainAndTheNextOneLater) {
    game.level = 3;
    ASSERT_TRUE(CrushwellEventManager::DoFireShowVehicleUnlockViewEvent());
    game.level = 4;
    ASSERT_TRUE(controller.ShowView());
    EXPECT_EQ(game.LastOffer().Name, "Wheel Loader");
    game.LastOffer().RejectCallback();
    EXPECT_EQ(OfferedId(), 2);
    game.level = 5;
    EXPECT_FALSE(controller.ShowView());
    game.level = 6;
    EXPECT_TRUE(controller.ShowView());
    EXPECT_EQ(game.LastOffer().Name, "Heavy Dozer");
}

TEST_F(VehicleUnlockControllerTest, NoThanksMovesTheOfferOnOnceAndKeepsTheVehicle) {
    game.level = 3;
    ASSERT_TRUE(controller.ShowView());
    const VehicleUnlockViewModel offer = game.LastOffer();
    offer.RejectCallback();
    offer.RejectCallback();  // a second tap while the screen closes
    EXPECT_EQ(VehicleDatabase::VehicleIdToOffer(), 2);
    EXPECT_EQ(VehicleDatabase::SelectedVehicleId(), VehicleDatabase::kFirstVehicleId);
    EXPECT_EQ(game.hides, 1);
    EXPECT_EQ(game.preloads, 1);
}

TEST_F(VehicleUnlockControllerTest, APaidAdvertSelectsTheVehicleOnce) {
    game.level = 3;
    ASSERT_TRUE(controller.ShowView());
    game.LastOffer().AcceptCallback();
    ASSERT_EQ(game.adverts.size(), 1u);
    EXPECT_EQ(game.adverts[0].Placement, RewardedAdPlacement::VehicleUnlock);
    game.adverts[0].RewardHandler->OnRewardAdSuccess("VehicleUnlock");
    game.adverts[0].RewardHandler->OnRewardAdSuccess("VehicleUnlock");
    game.LastOffer().RejectCallback();
    EXPECT_EQ(VehicleDatabase::SelectedVehicleId(), 1);
    EXPECT_EQ(VehicleDatabase::VehicleIdToOffer(), 2);
    EXPECT_EQ(game.preloads, 1);
}

// A failed advert, or one closed before its end, is no answer: the screen stays open and says that no advert
// came, the player may try again, and only the reward of a later advert moves the offer on (once).
TEST_F(VehicleUnlockControllerTest, AFailedAdvertKeepsTheOfferOpenAndShowsTheNotice) {
    game.level = 3;
    ASSERT_TRUE(controller.ShowView());
    int notices = 0;
    *game.LastOffer().NoAdvertNotice = [&notices] { ++notices; };  // what the screen does as it shows
    game.LastOffer().AcceptCallback();
    game.adverts.at(0).RewardHandler->OnRewardAdFail("VehicleUnlock");
    game.adverts.at(0).RewardHandler->OnRewardAdFail("VehicleUpgrade");  // a card's advert
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(controller.isOfferOpen());
    EXPECT_EQ(VehicleDatabase::VehicleIdToOffer(), 1);
    EXPECT_EQ(VehicleDatabase::SelectedVehicleId(), VehicleDatabase::kFirstVehicleId);
    EXPECT_EQ(game.hides, 0);
    EXPECT_EQ(game.preloads, 0);
    game.LastOffer().AcceptCallback();
    ASSERT_EQ(game.adverts.size(), 2u);
    game.adverts[1].RewardHandler->OnRewardAdSuccess("VehicleUnlock");
    game.adverts[0].RewardHandler->OnRewardAdFail("VehicleUnlock");  // a late word of the first: the offer is over
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(VehicleDatabase::SelectedVehicleId(), 1);
    EXPECT_EQ(VehicleDatabase::VehicleIdToOffer(), 2);
    EXPECT_EQ(game.preloads, 1);
}

TEST_F(VehicleUnlockControllerTest, AfterTheLastVehicleNothingIsOffered) {
    VehicleDatabase::SetVehicleIdToOffer(3);
    game.level = 40;
    EXPECT_EQ(CrushwellEventManager::DoFireGetCurrentVehicleToUnlockDataEvent().Data, nullptr);
    EXPECT_FALSE(controller.ShowView());
}

TEST_F(VehicleUnlockControllerTest, AVehicleWithoutPicturesIsNotOffered) {
    state.view.VehicleProgressViewData.resize(1);
    VehicleDatabase::SetVehicleIdToOffer(2);
    game.level = 6;
    EXPECT_FALSE(controller.ShowView());
    EXPECT_TRUE(game.shown.empty());
}

}  // namespace
