#pragma once
#include "engine/core/Asset.h"

namespace Keel::Configurations {

// How the app runs: its frame rate and how long the loading screen stays.
class AppConfig : public engine::Asset {
public:
    int AppTargetFrameRate = 60;
    float AppLoadingTime = 1.0f;  // seconds
};

}  // namespace Keel::Configurations
