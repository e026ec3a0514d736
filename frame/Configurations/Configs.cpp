/*
 * Holds the registry behind the Configs fields and describes the frame's asset types to
 * reflection. Registration runs during static initialisation, through the initialiser of a
 * constant below, and points the fields at default instances. LoadAll later swaps in the loaded
 * assets, and ResetToDefaults swaps the defaults back. Code that copies one of these pointers
 * keeps the old instance across either swap, so readers should go through the field.
 */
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

using engine::FieldRange;

namespace Keel::Configurations {

// A local static is built on first use. Register is called from static initialisers in several
// source files, whose order across files is not fixed, so a vector at namespace scope might be
// used before it was constructed.
std::vector<Configs::Entry>& Configs::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// Loads in registration order and stops at the first failure, leaving the entries before it loaded
// and those after it untouched.
void Configs::LoadAll() {
    for (const Entry& entry : Entries()) {
        // For "AppConfigs" the path is "Assets/AppConfigs", while the error names the file under
        // the resource root with ".json" added.
        const std::string path = "Assets/" + entry.assetName;
        // Existence is tested first, so load is not called for a missing asset and its field keeps
        // pointing where it did.
        if (!engine::Resources::Exists(path) || !entry.load(path)) {
            throw engine::ContentError(engine::Resources::Root() + "/" + path + ".json", "",
                                       "the configuration asset " + entry.assetName + " is missing");
        }
    }
}

// Moves pointers only. A value that was written into a default instance is not restored, so a test
// that changes one must put it back itself.
void Configs::ResetToDefaults() {
    for (const Entry& entry : Entries()) entry.reset();
}

// Returns copies, which stay valid if the registry grows. Names registered in one chain keep their
// order, but the order between source files is not fixed.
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

// Has no fields to describe: the component's whole work is the load in Awake.
REFLECT_COMPONENT(ConfigsInjector, "ConfigsInjector") {}

REFLECT_ASSET(AppConfig, "AppConfig") {
    // A frame rate of 0 falls outside its range, while a loading time of 0 is allowed.
    type.Field("AppTargetFrameRate", &AppConfig::AppTargetFrameRate, FieldRange::Between(1, 1000))
        .Field("AppLoadingTime", &AppConfig::AppLoadingTime, FieldRange::NotNegative());
}

// The quoted strings are the names reflection knows, so a member can be renamed without changing
// them, but a changed string no longer matches data written under the old name.
REFLECT_ASSET(GameConfig, "GameConfig") {
    // Zero is allowed for most numbers here, but not for the two maximum speeds, the stay-damage
    // delay or the body vibration frequency, which must be positive. The clip volumes are
    // fractions, such as the defaults 0.7 and 0.5. Identifiers, colour and clips carry no range.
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
    // A fraction in spite of its name: a quarter is written 0.25, not 25.
    type.Field("LevelWrappingPercentage", &LevelConfig::LevelWrappingPercentage, FieldRange::Fraction())
        .Field("AvailableGames", &LevelConfig::AvailableGames);
}

// A plain struct, not an asset: it has no Configs entry, so LoadAll looks for no file of its own.
REFLECT_STRUCT(Keel::Configurations::VehicleProgressViewData, "VehicleProgressViewData") {
    using D = Keel::Configurations::VehicleProgressViewData;
    type.Field("Image", &D::Image).Field("Silhouette", &D::Silhouette);
}

REFLECT_ASSET(ViewConfig, "ViewConfig") {
    // Delays, the stay time and the icon counts may be zero, but slide, tween and animation times
    // must be above it. TransitionViewStayTime can be 0, for instance, while
    // TransitionViewTweenTime cannot. The eases have no range.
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
               FieldRange::Positive())
        .Field("VehicleProgressViewData", &ViewConfig::VehicleProgressViewData);
}


