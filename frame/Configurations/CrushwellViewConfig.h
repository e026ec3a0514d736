/*
 * Plain data whose initialisers double as the default instance that Configs points at before the
 * asset is loaded.
 */
#pragma once
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Asset.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Sprite.h"

// Timings and easings of the demolition mode's screens.
class CrushwellViewConfig : public engine::Asset {
public:
    float CurrencyViewCountAnimationTime = 1;
    float LevelWinViewDelay = 4;
    float LevelProgressBarTweenTime = 0.35f;
    engine::Ease LevelProgressBarFillEase = engine::Ease::Unset;
    float SettingsTweenDelay = 0;
    float SettingsTweenTime = 0.35f;
    // Empty in the default instance, so check the size before indexing.
    std::vector<engine::Sprite> VehicleImages;
    float UpgradeCardSlideInTime = 1;
    engine::AnimationCurve UpgradeCardSlideInEase;
};
