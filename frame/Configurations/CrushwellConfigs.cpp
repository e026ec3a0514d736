#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "frame/Configurations/CrushwellGameConfig.h"
#include "frame/Configurations/CrushwellViewConfig.h"

REFLECT_ASSET(CrushwellGameConfig, "CrushwellGameConfig") {
    type.Field("BricksInitialAmount", &CrushwellGameConfig::BricksInitialAmount)
        .Field("UpgradePowerMultiplier", &CrushwellGameConfig::UpgradePowerMultiplier)
        .Field("UpgradeSpeedMultiplier", &CrushwellGameConfig::UpgradeSpeedMultiplier)
        .Field("UpgradeBrickMultiplier", &CrushwellGameConfig::UpgradeBrickMultiplier)
        .Field("UpgradeSfx", &CrushwellGameConfig::UpgradeSfx);
}

REFLECT_ASSET(CrushwellViewConfig, "CrushwellViewConfig") {
    type.Field("CurrencyViewCountAnimationTime", &CrushwellViewConfig::CurrencyViewCountAnimationTime)
        .Field("LevelWinViewDelay", &CrushwellViewConfig::LevelWinViewDelay)
        .Field("LevelProgressBarTweenTime", &CrushwellViewConfig::LevelProgressBarTweenTime)
        .Field("LevelProgressBarFillEase", &CrushwellViewConfig::LevelProgressBarFillEase)
        .Field("SettingsTweenDelay", &CrushwellViewConfig::SettingsTweenDelay)
        .Field("SettingsTweenTime", &CrushwellViewConfig::SettingsTweenTime)
        .Field("VehicleImages", &CrushwellViewConfig::VehicleImages)
        .Field("UpgradeCardSlideInTime", &CrushwellViewConfig::UpgradeCardSlideInTime)
        .Field("UpgradeCardSlideInEase", &CrushwellViewConfig::UpgradeCardSlideInEase);
}
