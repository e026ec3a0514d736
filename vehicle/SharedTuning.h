#pragma once
// The shared tuning held by Configs, or the assets' defaults when Configs has none (tests, tools).
#include "frame/Configurations/CrushwellGameConfig.h"
#include "frame/Configurations/GameConfig.h"

namespace VehicleTuning {

const Keel::Configurations::GameConfig& Shared();
const CrushwellGameConfig& SharedCrushwell();
// A vehicle's own copy for its A/B group (any group but 0 takes the B copy), else the shared one.
const Keel::Configurations::GameConfig& Pick(int abGroup, const Keel::Configurations::GameConfig* a,
                                             const Keel::Configurations::GameConfig* b);
const CrushwellGameConfig& Pick(int abGroup, const CrushwellGameConfig* a, const CrushwellGameConfig* b);

}  // namespace VehicleTuning
