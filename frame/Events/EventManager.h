/*
 * Links the game's controllers, screens and modes through static observables grouped by subject:
 * application, game flow, levels, screens, adverts, haptics and sound, and the vehicle. A
 * notification goes from the caller through a DoFire method to the registered handlers, while a
 * request comes back along the same path with an answer. The hub remembers no level, view or
 * setting and fires no event as a consequence of another, so the order of the game flow is kept
 * entirely by the callers and handlers. Being constant-initialised, the fields can be registered
 * on during startup whichever source is initialised first.
 */
#pragma once
// The game's event hub: the long-lived controllers, the screens and the active game mode talk through it
// without holding references to one another. Components register on the fields and fire only through the
// DoFire methods, each of which does nothing but fire its field (a request with no callback answers the zero
// value).
#include "frame/Events/Observable.h"
#include "frame/GameType.h"
#include "frame/Shared/Currency.h"
#include "frame/Shared/GameDataContainer.h"
#include "frame/Shared/GameLevelDataModel.h"
#include "frame/Shared/InterstitialAdPlacement.h"
#include "frame/Shared/LevelDataModel.h"
#include "frame/Shared/RewardAdData.h"
#include "frame/Shared/RewardedAdPlacement.h"
#include "frame/Shared/VehicleInfo.h"
#include "frame/UIView/UIViewDataModel.h"

namespace Keel::Events {

class EventManager {
public:
    EventManager() = delete;

    using Currency = Keel::Currency::Currency;
    using GameType = Keel::Game::GameType;
    using UIViewDataModel = Keel::UIView::UIViewDataModel;

    // Application.
    static inline constinit Observable<> OnApplicationPause{ObserverType::Default};
    // Pause and resume are separate fields, so a component that stops work on one must also
    // register on the other to start again.
    static inline constinit Observable<> OnApplicationResume{ObserverType::Default};
    // Currency means the alias declared at the top of this class; without it the name would find
    // the namespace Keel::Currency instead of the type.
    static inline constinit Observable<Currency> OnUpdateCurrency{ObserverType::Parameter};
    // Game flow.
    static inline constinit Observable<> OnLoadHomeView{ObserverType::Default};
    // Pre-loading, loading and starting are three separate notifications. None triggers the next,
    // so the code driving the flow must fire them in the order its handlers rely on.
    static inline constinit Observable<> OnPreLoadGame{ObserverType::Default};
    static inline constinit Observable<> OnLoadGame{ObserverType::Default};
    static inline constinit Observable<> OnStartGame{ObserverType::Default};
    // Failing, completing, skipping and restarting each have their own field. A component that
    // must clean up however a game ends has to register on each of those it cares about.
    static inline constinit Observable<> OnFailGame{ObserverType::Default};
    static inline constinit Observable<> OnCompleteGame{ObserverType::Default};
    static inline constinit Observable<> OnSkipGame{ObserverType::Default};
    static inline constinit Observable<> OnRestartGame{ObserverType::Default};
    static inline constinit Observable<> OnGameplaySceneLoaded{ObserverType::Default};
    static inline constinit Observable<> OnShowCityBuilder{ObserverType::Default};
    static inline constinit Observable<> OnHideCityBuilder{ObserverType::Default};
    // Levels.
    static inline constinit Observable<GameLevelDataModel> OnAddGameLevelData{ObserverType::Parameter};
    // With two types the first goes in and the last comes out: the caller passes a
    // GameDataContainer and receives a GameLevelDataModel.
    static inline constinit Observable<GameDataContainer, GameLevelDataModel> OnGetGameLevelData{
        ObserverType::CallbackAndParameter};
    static inline constinit Observable<LevelDataModel> OnAddLevelData{ObserverType::Parameter};
    static inline constinit Observable<int, LevelDataModel> OnGetLevelData{
        ObserverType::CallbackAndParameter};
    // Identical in type to OnGetLevelData, though the number passed here is a row id and there a
    // level id. A handler registered on the wrong one of the two compiles without complaint.
    static inline constinit Observable<int, LevelDataModel> OnGetGameToAssign{
        ObserverType::CallbackAndParameter};
    static inline constinit Observable<LevelDataModel> OnGetCurrentGameData{ObserverType::Callback};
    static inline constinit Observable<bool> OnIsVipGamePlayed{ObserverType::Callback};
    // Observable<int> with the Parameter tag takes a number in; the totals below have the same
    // type with the Callback tag and give a number back.
    static inline constinit Observable<int> OnSetVipGameInteval{ObserverType::Parameter};
    static inline constinit Observable<int> OnGetTotalVipLevels{ObserverType::Callback};
    static inline constinit Observable<int> OnGetTotalLevels{ObserverType::Callback};
    static inline constinit Observable<int> OnGetCurrentLevel{ObserverType::Callback};
    // Here the int is the answer, looked up by game type; in OnGetLevelData the int is the
    // argument.
    static inline constinit Observable<GameType, int> OnGetGameLevel{ObserverType::CallbackAndParameter};
    static inline constinit Observable<> OnUpdateLevelProgress{ObserverType::Default};
    static inline constinit Observable<> OnGameLoadingComplete{ObserverType::Default};
    // Screens.
    static inline constinit Observable<UIViewDataModel> OnShowView{ObserverType::Parameter};
    // Carries no view, so which one is to be hidden is left to the handler, unlike OnShowView,
    // which is told what to show.
    static inline constinit Observable<> OnHideView{ObserverType::Default};
    static inline constinit Observable<> OnHideAllViews{ObserverType::Default};
    static inline constinit Observable<int> OnGetOpenViewsCount{ObserverType::Callback};
    static inline constinit Observable<> OnPlayConfetti{ObserverType::Default};
    // Advertisements.
    static inline constinit Observable<RewardAdData> OnShowRewardAd{ObserverType::Parameter};
    static inline constinit Observable<InterstitialAdPlacement> OnShowInterstitialAd{ObserverType::Parameter};
    static inline constinit Observable<bool> OnSetBannerAdState{ObserverType::Parameter};
    // Logging is separate from showing: firing OnShowInterstitialAd doesn't reach this field, so
    // the log event must be fired on its own. The rewarded adverts are split the same way.
    static inline constinit Observable<InterstitialAdPlacement> OnLogInterstitialAdShownEvent{
        ObserverType::Parameter};
    static inline constinit Observable<RewardedAdPlacement> OnLogRewardedAdShownEvent{
        ObserverType::Parameter};
    // Haptics and sound.
    static inline constinit Observable<bool> OnSetHapticState{ObserverType::Parameter};
    static inline constinit Observable<bool> OnGetHapticState{ObserverType::Callback};
    // Toggling is a request and returns a bool, whereas setting the state is a notification and
    // returns nothing.
    static inline constinit Observable<bool> OnToggleHapticState{ObserverType::Callback};
    static inline constinit Observable<bool> OnSetSoundState{ObserverType::Parameter};
    static inline constinit Observable<bool> OnGetSoundState{ObserverType::Callback};
    static inline constinit Observable<bool> OnToggleSoundState{ObserverType::Callback};
    // Neither setting nor toggling the sound fires this by itself. Whoever applies the change must
    // announce it, or listeners here keep the old state. Haptics have no such announcement.
    static inline constinit Observable<bool> OnSoundStateChanged{ObserverType::Parameter};
    // Vehicle.
    static inline constinit Observable<VehicleInfo> OnGetVehicleTransform{ObserverType::Callback};
    static inline constinit Observable<> OnVehicleImpact{ObserverType::Default};

    static void DoFireApplicationPauseEvent() { OnApplicationPause.Fire(); }
    static void DoFireApplicationResumeEvent() { OnApplicationResume.Fire(); }
    static void DoFireUpdateCurrencyEvent(Currency currency) { OnUpdateCurrency.Fire(currency); }
    static void DoFireLoadHomeViewEvent() { OnLoadHomeView.Fire(); }
    static void DoFirePreLoadGameEvent() { OnPreLoadGame.Fire(); }
    static void DoFireLoadGameEvent() { OnLoadGame.Fire(); }
    static void DoFireStartGameEvent() { OnStartGame.Fire(); }
    static void DoFireFailGameEvent() { OnFailGame.Fire(); }
    static void DoFireGameCompleteEvent() { OnCompleteGame.Fire(); }
    static void DoFireGameSkipEvent() { OnSkipGame.Fire(); }
    static void DoFireRestartGameEvent() { OnRestartGame.Fire(); }
    static void DoFireGameplaySceneLoadedEvent() { OnGameplaySceneLoaded.Fire(); }
    static void DoFireShowCityBuilderEvent() { OnShowCityBuilder.Fire(); }
    static void DoFireHideCityBuilderEvent() { OnHideCityBuilder.Fire(); }
    static void DoFireAddGameLevelDataEvent(const GameLevelDataModel& levelDataModel) {
        OnAddGameLevelData.Fire(levelDataModel);
    }
    // The data comes back as the return value, so a callback has to be registered before the first
    // call; otherwise the caller goes on with a zero-value model.
    static GameLevelDataModel DoFireGetGameLevelDataEvent(const GameDataContainer& gameData) {
        return OnGetGameLevelData.Fire(gameData);
    }
    static void DoFireAddLevelDataEvent(const LevelDataModel& levelDataModel) {
        OnAddLevelData.Fire(levelDataModel);
    }
    static LevelDataModel DoFireGetLevelDataEvent(int levelId) { return OnGetLevelData.Fire(levelId); }
    // Both this and DoFireGetLevelDataEvent take a plain int, so the compiler can't catch a level
    // id passed as a row id.
    static LevelDataModel DoFireGetGameToAssignEvent(int rowId) { return OnGetGameToAssign.Fire(rowId); }
    static LevelDataModel DoFireGetCurrentGameDataEvent() { return OnGetCurrentGameData.Fire(); }
    static bool DoFireIsVipGamePlayedEvent() { return OnIsVipGamePlayed.Fire(); }
    static void DoFireSetVipGameIntevalEvent(int interval) { OnSetVipGameInteval.Fire(interval); }
    static int DoFireGetTotalVipLevelsEvent() { return OnGetTotalVipLevels.Fire(); }
    // Gives 0 while nobody answers, so a caller that divides by the total or takes a remainder
    // with it must rule out 0 first.
    static int DoFireGetTotalLevelsEvent() { return OnGetTotalLevels.Fire(); }
    static int DoFireGetCurrentLevelEvent() { return OnGetCurrentLevel.Fire(); }
    static int DoFireGetGameLevelEvent(const GameType& game) { return OnGetGameLevel.Fire(game); }
    static void DoFireUpdateLevelProgressEvent() { OnUpdateLevelProgress.Fire(); }
    static void DoFireGameLoadingCompleteEvent() { OnGameLoadingComplete.Fire(); }
    static void DoFireShowViewEvent(const UIViewDataModel& uIViewDataModel) {
        OnShowView.Fire(uIViewDataModel);
    }
    static void DoFireHideViewEvent() { OnHideView.Fire(); }
    static void DoFireHideAllViewsEvent() { OnHideAllViews.Fire(); }
    // A result of 0 means either that no view is open or that nothing has registered to count
    // them.
    static int DoFireGetOpenViewsCountEvent() { return OnGetOpenViewsCount.Fire(); }
    static void DoFirePlayConfettiEvent() { OnPlayConfetti.Fire(); }
    static void DoFireShowRewardAdEvent(const RewardAdData& data) { OnShowRewardAd.Fire(data); }
    static void DoFireShowInterstitialAdEvent(InterstitialAdPlacement placement) {
        OnShowInterstitialAd.Fire(placement);
    }
    static void DoFireSetBannerAdStateEvent(bool state) { OnSetBannerAdState.Fire(state); }
    static void DoFireLogInterstitialAdShownEvent(InterstitialAdPlacement placement) {
        OnLogInterstitialAdShownEvent.Fire(placement);
    }
    static void DoFireLogRewardedAdShownEvent(RewardedAdPlacement placement) {
        OnLogRewardedAdShownEvent.Fire(placement);
    }
    static void DoFireSetHapticStateEvent(bool state) { OnSetHapticState.Fire(state); }
    // An unanswered request gives false, which looks the same as haptics being switched off; the
    // sound request below behaves alike.
    static bool DoFireGetHapticStateEvent() { return OnGetHapticState.Fire(); }
    static bool DoFireToggleHapticStateEvent() { return OnToggleHapticState.Fire(); }
    static void DoFireSetSoundStateEvent(bool state) { OnSetSoundState.Fire(state); }
    static bool DoFireGetSoundStateEvent() { return OnGetSoundState.Fire(); }
    static bool DoFireToggleSoundStateEvent() { return OnToggleSoundState.Fire(); }
    static void DoFireSoundStateChangedEvent(bool state) { OnSoundStateChanged.Fire(state); }
    // Fires OnGetVehicleTransform, whose name differs from this method's: a component that answers
    // vehicle info requests must register on that field.
    static VehicleInfo DoFireGetVehicleInfoEvent() { return OnGetVehicleTransform.Fire(); }
    static void DoFireVehicleImpactEvent() { OnVehicleImpact.Fire(); }
};

}  // namespace Keel::Events
