#include "frame/Configurations/Configs.h"

#include "citybuilder/BuildingsDatabase.h"
#include "data/MassDatabase.h"
#include "demolition/CrushwellGameConfig.h"
#include "demolition/CrushwellViewConfig.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "frame/Configurations/AppConfig.h"
#include "frame/Configurations/GameConfig.h"
#include "frame/Configurations/LevelConfig.h"
#include "frame/Configurations/ViewConfig.h"
#include "progression/VehicleUpgradesDatabase.h"
#include "testgame/TestGameConfigs.h"

namespace Keel::Configurations {
namespace {
template <class T>
T* GetConfigAsset(std::string_view assetName) {
    return engine::Resources::Load<T>("Assets/" + std::string(assetName));
}
}  // namespace

void ConfigsInjector::LoadConfigs() {
    Configs::AppConfigs = GetConfigAsset<AppConfig>("AppConfigs");
    Configs::GameConfigs = GetConfigAsset<GameConfig>("GameConfigs");
    Configs::LevelConfigs = GetConfigAsset<LevelConfig>("LevelConfigs");
    Configs::TestGameGameConfigs = GetConfigAsset<TestGameGameConfig>("TestGameGameConfigs");
    Configs::TestGameViewConfigs = GetConfigAsset<TestGameViewConfig>("TestGameViewConfigs");
    Configs::ViewConfigs = GetConfigAsset<ViewConfig>("ViewConfigs");
    Configs::CrushwellGameConfigs = GetConfigAsset<CrushwellGameConfig>("CrushwellGameConfigs");
    Configs::CrushwellViewConfigs = GetConfigAsset<CrushwellViewConfig>("CrushwellViewConfigs");
    Configs::BuildingsDatabase = GetConfigAsset<::BuildingsDatabase>("BuildingsDatabase");
    Configs::VehicleUpgradesDatabase = GetConfigAsset<::VehicleUpgradesDatabase>("VehicleUpgradesDatabase");
    Configs::MassDatabase = GetConfigAsset<::MassDatabase>("MassDatabase");
}

}  // namespace Keel::Configurations

using namespace Keel::Configurations;

REFLECT_COMPONENT(ConfigsInjector, "ConfigsInjector") {}

REFLECT_ASSET(AppConfig, "AppConfig") {
    type.Field("AppTargetFrameRate", &AppConfig::AppTargetFrameRate).Field("AppLoadingTime", &AppConfig::AppLoadingTime);
}

REFLECT_ASSET(GameConfig, "GameConfig") {
    type.Field("CameraSmoothDamp", &GameConfig::CameraSmoothDamp)
        .Field("InitialCash", &GameConfig::InitialCash)
        .Field("AdsInterstitialId", &GameConfig::AdsInterstitialId)
        .Field("AdsRewardedId", &GameConfig::AdsRewardedId)
        .Field("AdsBannerId", &GameConfig::AdsBannerId)
        .Field("AdsBannerBgColor", &GameConfig::AdsBannerBgColor)
        .Field("CameraShakeDuration", &GameConfig::CameraShakeDuration)
        .Field("CameraShakeStrength", &GameConfig::CameraShakeStrength)
        .Field("DestructionSounds", &GameConfig::DestructionSounds)
        .Field("EnvironmentDestroyedDelay", &GameConfig::EnvironmentDestroyedDelay)
        .Field("MinTimeBetweenVibrations", &GameConfig::MinTimeBetweenVibrations)
        .Field("VehicleMaxSpeed", &GameConfig::VehicleMaxSpeed)
        .Field("VehiclePower", &GameConfig::VehiclePower)
        .Field("VehicleGrip", &GameConfig::VehicleGrip)
        .Field("VehicleTurnSpeed", &GameConfig::VehicleTurnSpeed)
        .Field("VehicleMaxSpeedToTurn", &GameConfig::VehicleMaxSpeedToTurn)
        .Field("VehicleTracksSpeedMultiplier", &GameConfig::VehicleTracksSpeedMultiplier)
        .Field("VehicleDamageAmount", &GameConfig::VehicleDamageAmount)
        .Field("VehicleStayDamageDelay", &GameConfig::VehicleStayDamageDelay)
        .Field("VehicleStayDamageAmount", &GameConfig::VehicleStayDamageAmount)
        .Field("VehicleImpactForceMultiplier", &GameConfig::VehicleImpactForceMultiplier)
        .Field("VehicleBodyVibrationAmplitude", &GameConfig::VehicleBodyVibrationAmplitude)
        .Field("VehicleBodyVibrationFrequency", &GameConfig::VehicleBodyVibrationFrequency)
        .Field("VehicleWheelRotationSpeedMult", &GameConfig::VehicleWheelRotationSpeedMult)
        .Field("VehicleStartClip", &GameConfig::VehicleStartClip)
        .Field("VehicleRunningClip", &GameConfig::VehicleRunningClip)
        .Field("VehicleStartClipVolume", &GameConfig::VehicleStartClipVolume)
        .Field("VehicleRunningClipVolume", &GameConfig::VehicleRunningClipVolume)
        .Field("VehicleMaxTotalSpeed", &GameConfig::VehicleMaxTotalSpeed)
        .Field("VehicleMaxTotalDamage", &GameConfig::VehicleMaxTotalDamage);
}

REFLECT_ASSET(LevelConfig, "LevelConfig") {
    type.Field("LevelWrappingPercentage", &LevelConfig::LevelWrappingPercentage)
        .Field("AvailableGames", &LevelConfig::AvailableGames);
}

REFLECT_ASSET(ViewConfig, "ViewConfig") {
    type.Field("LevelEndScreenDelay", &ViewConfig::LevelEndScreenDelay)
        .Field("MainMenuSlideInDelay", &ViewConfig::MainMenuSlideInDelay)
        .Field("MainMenuSlideInTime", &ViewConfig::MainMenuSlideInTime)
        .Field("CurrencyCollectionIconCountGameplay", &ViewConfig::CurrencyCollectionIconCountGameplay)
        .Field("CurrencyCollectionIconCount", &ViewConfig::CurrencyCollectionIconCount)
        .Field("CurrencyCollectionAnimationTime", &ViewConfig::CurrencyCollectionAnimationTime)
        .Field("CurrencyCollectionDisperseTime", &ViewConfig::CurrencyCollectionDisperseTime)
        .Field("BrickObject", &ViewConfig::BrickObject)
        .Field("TransitionViewTweenTime", &ViewConfig::TransitionViewTweenTime)
        .Field("TransitionViewStayTime", &ViewConfig::TransitionViewStayTime)
        .Field("TransitionViewInEase", &ViewConfig::TransitionViewInEase)
        .Field("TransitionViewOutEase", &ViewConfig::TransitionViewOutEase)
        .Field("VehicleProgressSilhouetteTweenTime", &ViewConfig::VehicleProgressSilhouetteTweenTime);
}

REFLECT_ASSET(TestGameGameConfig, "TestGameGameConfig") {}
REFLECT_ASSET(TestGameViewConfig, "TestGameViewConfig") {}
