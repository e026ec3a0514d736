/*
 * Describes the demolition mode's two config assets to reflection, with the range each number must
 * keep. Their Configs fields are registered elsewhere, so a new field needs an entry here but no
 * new registration.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "frame/Configurations/CrushwellGameConfig.h"
#include "frame/Configurations/CrushwellViewConfig.h"

using engine::FieldRange;

REFLECT_ASSET(CrushwellGameConfig, "CrushwellGameConfig") {
    // The brick multiplier alone has an upper bound. At 100000, its product with a factor of up to
    // 21474 still fits a 32-bit int (2,147,400,000).
    type.Field("BricksInitialAmount", &CrushwellGameConfig::BricksInitialAmount, FieldRange::NotNegative())
        .Field("UpgradePowerMultiplier", &CrushwellGameConfig::UpgradePowerMultiplier, FieldRange::NotNegative())
        .Field("UpgradeSpeedMultiplier", &CrushwellGameConfig::UpgradeSpeedMultiplier, FieldRange::NotNegative())
        .Field("UpgradeBrickMultiplier", &CrushwellGameConfig::UpgradeBrickMultiplier, FieldRange::Between(0, 100000))
        .Field("UpgradeSfx", &CrushwellGameConfig::UpgradeSfx);
}

REFLECT_ASSET(CrushwellViewConfig, "CrushwellViewConfig") {
    // The two delays may be zero, while the durations must be positive. The bar's ease is an Ease
    // value but the card's is a curve, so their data differ in kind.
    type.Field("CurrencyViewCountAnimationTime", &CrushwellViewConfig::CurrencyViewCountAnimationTime,
               FieldRange::Positive())
        .Field("LevelWinViewDelay", &CrushwellViewConfig::LevelWinViewDelay, FieldRange::NotNegative())
        .Field("LevelProgressBarTweenTime", &CrushwellViewConfig::LevelProgressBarTweenTime, FieldRange::Positive())
        .Field("LevelProgressBarFillEase", &CrushwellViewConfig::LevelProgressBarFillEase)
        .Field("SettingsTweenDelay", &CrushwellViewConfig::SettingsTweenDelay, FieldRange::NotNegative())
        .Field("SettingsTweenTime", &CrushwellViewConfig::SettingsTweenTime, FieldRange::Positive())
        .Field("VehicleImages", &CrushwellViewConfig::VehicleImages)
        .Field("UpgradeCardSlideInTime", &CrushwellViewConfig::UpgradeCardSlideInTime, FieldRange::Positive())
        .Field("UpgradeCardSlideInEase", &CrushwellViewConfig::UpgradeCardSlideInEase);
}
