#pragma once
#include "engine/core/Asset.h"

namespace engine {
class AudioClip;
}

// The demolition mode's tuning: starting bricks and what each upgrade level is worth.
class CrushwellGameConfig : public engine::Asset {
public:
    int BricksInitialAmount = 0;
    float UpgradePowerMultiplier = 1;
    float UpgradeSpeedMultiplier = 1;
    int UpgradeBrickMultiplier = 50;
    // Played when a vehicle upgrade is bought.
    engine::AudioClip* UpgradeSfx = nullptr;
};
