/*
 * Holds default delays and animation times for the mode's screens, plus the progress bar's easing;
 * it is plain data without methods.
 */
#pragma once
#include "engine/core/Asset.h"
#include "engine/tween/Ease.h"

// Timings of the demolition mode's screens.
class CrushwellViewConfig : public engine::Asset {
public:
    float CurrencyViewCountAnimationTime = 1;
    float LevelWinViewDelay = 4;
    float LevelProgressBarTweenTime = 0.35f;
    engine::Ease LevelProgressBarFillEase = engine::Ease::Unset;
    float SettingsTweenDelay = 0;
    float SettingsTweenTime = 0.35f;
    float UpgradeCardSlideInTime = 1;
};
