#pragma once
#include "engine/core/Asset.h"

// The demolition mode's tuning: starting bricks and what each upgrade level is worth.
class CrushwellGameConfig : public engine::Asset {
public:
    int BricksInitialAmount = 0;
    float UpgradePowerMultiplier = 1;
    float UpgradeSpeedMultiplier = 1;
    int UpgradeBrickMultiplier = 50;
};
