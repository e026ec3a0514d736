/*
 * Checks the static event hub: that its fire methods and fields are wired to each other, and that
 * registration on those fields behaves as callers rely on. The first test is a table whose rows
 * pair a field with its fire method and a sample value; RunHubCases then registers a temporary
 * handler per row, fires, and compares what arrived. The later tests register by hand. The fields
 * are static and shared by all tests here, so a test has to leave them without handlers, or a
 * request would no longer answer its zero value in the next one.
 */
#include "frame/Events/EventManager.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>

#include "engine/core/GameObject.h"
#include "frame/Events/HubCases.h"
#include "frame/Shared/CrushwellLevelDataModel.h"

using Keel::Events::EventManager;
using Keel::Events::ObserverType;

namespace {

// Does nothing when called; the reward ad row needs only an object whose address can travel inside
// RewardAdData.
struct AdHandler final : IRewardAdHandler {
    void OnRewardAdSuccess(const std::string&) override {}
    void OnRewardAdFail(const std::string&) override {}
};

// These comparisons are passed to the table rows in place of std::equal_to and decide what counts
// as the same value arriving. Two levels match when id, game type and VIP flag agree.
bool SameLevel(const LevelDataModel& a, const LevelDataModel& b) {
    return a.LevelId() == b.LevelId() && a.GameType() == b.GameType() && a.IsVIP() == b.IsVIP();
}
// The sample and the answer in the table are both built from the one crushwell object, so Data
// compares equal when it came through the hub unchanged.
bool SameGameLevel(const GameLevelDataModel& a, const GameLevelDataModel& b) {
    return a.Data == b.Data;
}
bool SameView(const UIViewDataModel& a, const UIViewDataModel& b) {
    auto modelOf = [](const UIViewDataModel& m) {
        // std::any has no equality of its own, so the int inside is read out, with -1 for an empty
        // one. The cast throws std::bad_any_cast for any other content, so a row using SameView
        // must carry an int, as the one below does with 200.
        return m.ViewModel.has_value() ? std::any_cast<int>(m.ViewModel) : -1;
    };
    return a.ViewId == b.ViewId && modelOf(a) == modelOf(b);
}
// Compares the transform reference only, so a default VehicleInfo differs from one that points at
// the vehicle.
bool SameVehicle(const VehicleInfo& a, const VehicleInfo& b) {
    return a.VehicleTransform == b.VehicleTransform;
}

}  // namespace

// Every field has its kind, and every fire method reaches its own field: a handler on the field sees the
// fire, and a request answers the zero value until a callback is registered.
TEST(EventManager, EachFireMethodFiresItsOwnFieldOfTheRightKind) {
    using EM = EventManager;
    constexpr auto N = ObserverType::Default;
    constexpr auto P = ObserverType::Parameter;

    // The rows keep the address of this handler and of the vehicle's transform, and use them only
    // when RunHubCases runs. Both objects therefore have to outlive the table.
    AdHandler adHandler;
    engine::GameObject vehicle("Vehicle");
    const auto crushwell = std::make_shared<CrushwellLevelDataModel>(4, GameType{"Crushwell"}, 100);
    const LevelDataModel vipLevel(3, GameType{"TestGame"}, true);

    // A row reads its field's kind while the table is built but fires later. Request answers are
    // chosen to differ from the zero value, otherwise a fire that missed its callback would pass:
    // OnGetTotalLevels must give 0 without a callback and 12 with one. Request and RequestWith set
    // the expected kind themselves, so only the other rows pass N or P. Names do not always pair
    // up literally: DoFireGetVehicleInfoEvent belongs to OnGetVehicleTransform.
    const std::vector<HubCase> cases = {
        Notification("OnApplicationPause", EM::OnApplicationPause, EM::DoFireApplicationPauseEvent, N),
        Notification("OnApplicationResume", EM::OnApplicationResume, EM::DoFireApplicationResumeEvent, N),
        Parameter("OnUpdateCurrency", EM::OnUpdateCurrency, EM::DoFireUpdateCurrencyEvent, Currency::Brick,
                  P),
        Notification("OnLoadHomeView", EM::OnLoadHomeView, EM::DoFireLoadHomeViewEvent, N),
        Notification("OnPreLoadGame", EM::OnPreLoadGame, EM::DoFirePreLoadGameEvent, N),
        Notification("OnLoadGame", EM::OnLoadGame, EM::DoFireLoadGameEvent, N),
        Notification("OnStartGame", EM::OnStartGame, EM::DoFireStartGameEvent, N),
        Notification("OnFailGame", EM::OnFailGame, EM::DoFireFailGameEvent, N),
        Notification("OnCompleteGame", EM::OnCompleteGame, EM::DoFireGameCompleteEvent, N),
        Notification("OnSkipGame", EM::OnSkipGame, EM::DoFireGameSkipEvent, N),
        Notification("OnRestartGame", EM::OnRestartGame, EM::DoFireRestartGameEvent, N),
        Notification("OnGameplaySceneLoaded", EM::OnGameplaySceneLoaded, EM::DoFireGameplaySceneLoadedEvent,
                     N),
        Notification("OnShowCityBuilder", EM::OnShowCityBuilder, EM::DoFireShowCityBuilderEvent, N),
        Notification("OnHideCityBuilder", EM::OnHideCityBuilder, EM::DoFireHideCityBuilderEvent, N),
        Parameter("OnAddGameLevelData", EM::OnAddGameLevelData, EM::DoFireAddGameLevelDataEvent,
                  GameLevelDataModel{crushwell}, P, SameGameLevel),
        RequestWith("OnGetGameLevelData", EM::OnGetGameLevelData, EM::DoFireGetGameLevelDataEvent,
                    GameDataContainer{GameType{"Crushwell"}, 2}, GameLevelDataModel{crushwell},
                    SameGameLevel),
        Parameter("OnAddLevelData", EM::OnAddLevelData, EM::DoFireAddLevelDataEvent, vipLevel, P, SameLevel),
        RequestWith("OnGetLevelData", EM::OnGetLevelData, EM::DoFireGetLevelDataEvent, 7, vipLevel,
                    SameLevel),
        RequestWith("OnGetGameToAssign", EM::OnGetGameToAssign, EM::DoFireGetGameToAssignEvent, 0, vipLevel,
                    SameLevel),
        Request("OnGetCurrentGameData", EM::OnGetCurrentGameData, EM::DoFireGetCurrentGameDataEvent, vipLevel,
                SameLevel),
        Request("OnIsVipGamePlayed", EM::OnIsVipGamePlayed, EM::DoFireIsVipGamePlayedEvent, true),
        Parameter("OnSetVipGameInteval", EM::OnSetVipGameInteval, EM::DoFireSetVipGameIntevalEvent, 5, P),
        Request("OnGetTotalVipLevels", EM::OnGetTotalVipLevels, EM::DoFireGetTotalVipLevelsEvent, 2),
        Request("OnGetTotalLevels", EM::OnGetTotalLevels, EM::DoFireGetTotalLevelsEvent, 12),
        Request("OnGetCurrentLevel", EM::OnGetCurrentLevel, EM::DoFireGetCurrentLevelEvent, 4),
        RequestWith("OnGetGameLevel", EM::OnGetGameLevel, EM::DoFireGetGameLevelEvent, GameType{"Crushwell"},
                    6),
        Notification("OnUpdateLevelProgress", EM::OnUpdateLevelProgress, EM::DoFireUpdateLevelProgressEvent,
                     N),
        Notification("OnGameLoadingComplete", EM::OnGameLoadingComplete, EM::DoFireGameLoadingCompleteEvent,
                     N),
        Parameter("OnShowView", EM::OnShowView, EM::DoFireShowViewEvent,
                  UIViewDataModel{Views::LevelComplete, std::any(200)}, P, SameView),
        Notification("OnHideView", EM::OnHideView, EM::DoFireHideViewEvent, N),
        Notification("OnHideAllViews", EM::OnHideAllViews, EM::DoFireHideAllViewsEvent, N),
        Request("OnGetOpenViewsCount", EM::OnGetOpenViewsCount, EM::DoFireGetOpenViewsCountEvent, 3),
        Notification("OnPlayConfetti", EM::OnPlayConfetti, EM::DoFirePlayConfettiEvent, N),
        Parameter("OnShowRewardAd", EM::OnShowRewardAd, EM::DoFireShowRewardAdEvent,
                  RewardAdData(&adHandler, RewardedAdPlacement::VehicleUnlock), P),
        Parameter("OnShowInterstitialAd", EM::OnShowInterstitialAd, EM::DoFireShowInterstitialAdEvent,
                  InterstitialAdPlacement::LevelComplete, P),
        Parameter("OnSetBannerAdState", EM::OnSetBannerAdState, EM::DoFireSetBannerAdStateEvent, true, P),
        Parameter("OnLogInterstitialAdShownEvent", EM::OnLogInterstitialAdShownEvent,
                  EM::DoFireLogInterstitialAdShownEvent, InterstitialAdPlacement::LevelComplete, P),
        Parameter("OnLogRewardedAdShownEvent", EM::OnLogRewardedAdShownEvent,
                  EM::DoFireLogRewardedAdShownEvent, RewardedAdPlacement::BuildingPurchase, P),
        Parameter("OnSetHapticState", EM::OnSetHapticState, EM::DoFireSetHapticStateEvent, true, P),
        Request("OnGetHapticState", EM::OnGetHapticState, EM::DoFireGetHapticStateEvent, true),
        Request("OnToggleHapticState", EM::OnToggleHapticState, EM::DoFireToggleHapticStateEvent, true),
        Parameter("OnSetSoundState", EM::OnSetSoundState, EM::DoFireSetSoundStateEvent, true, P),
        Request("OnGetSoundState", EM::OnGetSoundState, EM::DoFireGetSoundStateEvent, true),
        Request("OnToggleSoundState", EM::OnToggleSoundState, EM::DoFireToggleSoundStateEvent, true),
        Parameter("OnSoundStateChanged", EM::OnSoundStateChanged, EM::DoFireSoundStateChangedEvent, true, P),
        Request("OnGetVehicleTransform", EM::OnGetVehicleTransform, EM::DoFireGetVehicleInfoEvent,
                VehicleInfo(&vehicle.transform()), SameVehicle),
        Notification("OnVehicleImpact", EM::OnVehicleImpact, EM::DoFireVehicleImpactEvent, N),
    };
    // Rows run one after another, and a failed check, even an ASSERT inside a row, ends at most
    // that row, so one run reports all the fields that are wired wrongly.
    RunHubCases(cases);
}

namespace {
struct LevelKeeper {
    int level = 0;
    int GetCurrentLevel() const { return level; }
};
// Several listeners write to one borrowed journal, which makes the order of calls across different
// owners visible.
struct Listener {
    std::vector<std::string>* journal;
    const char* name;
    void OnCompleteGame() { journal->push_back(name); }
};
}  // namespace

TEST(EventManager, RegistrationAssignsTheFieldBackToItself) {
    LevelKeeper keeper{4};
    EXPECT_EQ(EventManager::DoFireGetCurrentLevelEvent(), 0) << "before any level controller exists";
    // Holds only while no earlier test has left a callback on this static field.
    EventManager::OnGetCurrentLevel =
        EventManager::OnGetCurrentLevel + Keel::Events::Handler(&keeper, &LevelKeeper::GetCurrentLevel);
    EXPECT_EQ(EventManager::DoFireGetCurrentLevelEvent(), 4);
    // The handler built here is a new one, yet it removes the first because owner and method
    // match. Without this step the static field would keep a pointer to keeper after the test has
    // returned.
    EventManager::OnGetCurrentLevel =
        EventManager::OnGetCurrentLevel - Keel::Events::Handler(&keeper, &LevelKeeper::GetCurrentLevel);
    EXPECT_EQ(EventManager::DoFireGetCurrentLevelEvent(), 0);
}

TEST(EventManager, HandlersRunInRegistrationOrder) {
    std::vector<std::string> journal;
    Listener controller{&journal, "controller"}, analytics{&journal, "analytics"};
    // The registrations are declared after the journal and the listeners, so they are destroyed
    // first and the static field lets go of both owners while these still exist.
    ScopedRegistration first(EventManager::OnCompleteGame,
                             Keel::Events::Handler(&controller, &Listener::OnCompleteGame));
    ScopedRegistration second(EventManager::OnCompleteGame,
                              Keel::Events::Handler(&analytics, &Listener::OnCompleteGame));
    EventManager::DoFireGameCompleteEvent();
    EXPECT_EQ(journal, (std::vector<std::string>{"controller", "analytics"}));
}
