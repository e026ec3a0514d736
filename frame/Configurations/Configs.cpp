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

using engine::FieldRange;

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
    type.Field("AppTargetFrameRate", &AppConfig::AppTargetFrameRate, FieldRange::Between(1, 1000))
        .Field("AppLoadingTime", &AppConfig::AppLoadingTime, FieldRange::NotNegative());
}

REFLECT_ASSET(GameConfig, "GameConfig") {
    type.Field("CameraSmoothDamp", &GameConfig::CameraSmoothDamp, FieldRange::NotNegative())
        .Field("InitialCash", &GameConfig::InitialCash, FieldRange::NotNegative())
        .Field("AdsInterstitialId", &GameConfig::AdsInterstitialId)
        .Field("AdsRewardedId", &GameConfig::AdsRewardedId)
        .Field("AdsBannerId", &GameConfig::AdsBannerId)
        .Field("AdsBannerBgColor", &GameConfig::AdsBannerBgColor)
        .Field("CameraShakeDuration", &GameConfig::CameraShakeDuration, FieldRange::NotNegative())
        .Field("CameraShakeStrength", &GameConfig::CameraShakeStrength, FieldRange::NotNegative())
        .Field("DestructionSounds", &GameConfig::DestructionSounds)
        .Field("EnvironmentDestroyedDelay", &GameConfig::EnvironmentDestroyedDelay, FieldRange::NotNegative())
        .Field("MinTimeBetweenVibrations", &GameConfig::MinTimeBetweenVibrations, FieldRange::NotNegative())
        .Field("VehicleMaxSpeed", &GameConfig::VehicleMaxSpeed, FieldRange::Positive())
        .Field("VehiclePower", &GameConfig::VehiclePower, FieldRange::NotNegative())
        .Field("VehicleGrip", &GameConfig::VehicleGrip, FieldRange::NotNegative())
        .Field("VehicleTurnSpeed", &GameConfig::VehicleTurnSpeed, FieldRange::NotNegative())
        .Field("VehicleMaxSpeedToTurn", &GameConfig::VehicleMaxSpeedToTurn, FieldRange::NotNegative())
        .Field("VehicleTracksSpeedMultiplier", &GameConfig::VehicleTracksSpeedMultiplier, FieldRange::NotNegative())
        .Field("VehicleDamageAmount", &GameConfig::VehicleDamageAmount, FieldRange::NotNegative())
        .Field("VehicleStayDamageDelay", &GameConfig::VehicleStayDamageDelay, FieldRange::Positive())
        .Field("VehicleStayDamageAmount", &GameConfig::VehicleStayDamageAmount, FieldRange::NotNegative())
        .Field("VehicleImpactForceMultiplier", &GameConfig::VehicleImpactForceMultiplier, FieldRange::NotNegative())
        .Field("VehicleBodyVibrationAmplitude", &GameConfig::VehicleBodyVibrationAmplitude, FieldRange::NotNegative())
        .Field("VehicleBodyVibrationFrequency", &GameConfig::VehicleBodyVibrationFrequency, FieldRange::Positive())
        .Field("VehicleWheelRotationSpeedMult", &GameConfig::VehicleWheelRotationSpeedMult, FieldRange::NotNegative())
        .Field("VehicleStartClip", &GameConfig::VehicleStartClip)
        .Field("VehicleRunningClip", &GameConfig::VehicleRunningClip)
        .Field("VehicleStartClipVolume", &GameConfig::VehicleStartClipVolume, FieldRange::Fraction())
        .Field("VehicleRunningClipVolume", &GameConfig::VehicleRunningClipVolume, FieldRange::Fraction())
        .Field("VehicleMaxTotalSpeed", &GameConfig::VehicleMaxTotalSpeed, FieldRange::Positive())
        .Field("VehicleMaxTotalDamage", &GameConfig::VehicleMaxTotalDamage, FieldRange::NotNegative());
}

REFLECT_ASSET(LevelConfig, "LevelConfig") {
    type.Field("LevelWrappingPercentage", &LevelConfig::LevelWrappingPercentage, FieldRange::Fraction())
        .Field("AvailableGames", &LevelConfig::AvailableGames);
}

REFLECT_ASSET(ViewConfig, "ViewConfig") {
    type.Field("LevelEndScreenDelay", &ViewConfig::LevelEndScreenDelay, FieldRange::NotNegative())
        .Field("MainMenuSlideInDelay", &ViewConfig::MainMenuSlideInDelay, FieldRange::NotNegative())
        .Field("MainMenuSlideInTime", &ViewConfig::MainMenuSlideInTime, FieldRange::Positive())
        .Field("CurrencyCollectionIconCountGameplay", &ViewConfig::CurrencyCollectionIconCountGameplay,
               FieldRange::NotNegative())
        .Field("CurrencyCollectionIconCount", &ViewConfig::CurrencyCollectionIconCount, FieldRange::NotNegative())
        .Field("CurrencyCollectionAnimationTime", &ViewConfig::CurrencyCollectionAnimationTime, FieldRange::Positive())
        .Field("CurrencyCollectionDisperseTime", &ViewConfig::CurrencyCollectionDisperseTime, FieldRange::Positive())
        .Field("BrickObject", &ViewConfig::BrickObject)
        .Field("TransitionViewTweenTime", &ViewConfig::TransitionViewTweenTime, FieldRange::Positive())
        .Field("TransitionViewStayTime", &ViewConfig::TransitionViewStayTime, FieldRange::NotNegative())
        .Field("TransitionViewInEase", &ViewConfig::TransitionViewInEase)
        .Field("TransitionViewOutEase", &ViewConfig::TransitionViewOutEase)
        .Field("VehicleProgressSilhouetteTweenTime", &ViewConfig::VehicleProgressSilhouetteTweenTime,
               FieldRange::Positive());
}

REFLECT_ASSET(TestGameGameConfig, "TestGameGameConfig") {}
REFLECT_ASSET(TestGameViewConfig, "TestGameViewConfig") {}
