#pragma once
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "frame/Configurations/VehicleProgressViewData.h"

namespace Keel::Configurations {

// Timings of the screens and the currency animations.
class ViewConfig : public engine::Asset {
public:
    float LevelEndScreenDelay = 4;
    float MainMenuSlideInDelay = 1;
    float MainMenuSlideInTime = 1;
    float CurrencyCollectionIconCountGameplay = 3;
    int CurrencyCollectionIconCount = 20;
    float CurrencyCollectionAnimationTime = 1;
    float CurrencyCollectionDisperseTime = 0.3f;
    // The flying brick icon's template.
    engine::Ref<engine::Transform> BrickObject;
    float TransitionViewTweenTime = 0.4f;
    float TransitionViewStayTime = 2;
    // How the shutter's halves close and open (a curve without keys runs linearly).
    engine::AnimationCurve TransitionViewInEase;
    engine::AnimationCurve TransitionViewOutEase;
    float VehicleProgressSilhouetteTweenTime = 0.2f;
    // One entry per vehicle that can be offered, indexed by its id - 1.
    std::vector<Keel::Configurations::VehicleProgressViewData> VehicleProgressViewData;
};

}  // namespace Keel::Configurations
