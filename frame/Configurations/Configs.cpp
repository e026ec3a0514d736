#include "frame/Configurations/Configs.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/ContentError.h"
#include "engine/core/Reflection.h"
#include "frame/Configurations/AppConfig.h"
#include "frame/Configurations/CrushwellGameConfig.h"
#include "frame/Configurations/CrushwellViewConfig.h"
#include "frame/Configurations/GameConfig.h"
#include "frame/Configurations/LevelConfig.h"
#include "frame/Configurations/ViewConfig.h"

namespace Keel::Configurations {

std::vector<Configs::Entry>& Configs::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

void Configs::LoadAll() {
    for (const Entry& entry : Entries()) {
        const std::string path = "Assets/" + entry.assetName;
        if (!engine::Resources::Exists(path) || !entry.load(path)) {
            throw engine::ContentError(engine::Resources::Root() + "/" + path + ".json", "",
                                       "the configuration asset " + entry.assetName + " is missing");
        }
    }
}

void Configs::ResetToDefaults() {
    for (const Entry& entry : Entries()) entry.reset();
}

std::vector<std::string> Configs::AssetNames() {
    std::vector<std::string> names;
    for (const Entry& entry : Entries()) names.push_back(entry.assetName);
    return names;
}

namespace {
// The frame's own assets; the other subsystems register theirs beside their types.
[[maybe_unused]] const bool registered = Configs::Register(Configs::AppConfigs, "AppConfigs") &&
                                         Configs::Register(Configs::GameConfigs, "GameConfigs") &&
                                         Configs::Register(Configs::LevelConfigs, "LevelConfigs") &&
                                         Configs::Register(Configs::ViewConfigs, "ViewConfigs") &&
                                         Configs::Register(Configs::CrushwellGameConfigs, "CrushwellGameConfigs") &&
                                         Configs::Register(Configs::CrushwellViewConfigs, "CrushwellViewConfigs");
}  // namespace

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

