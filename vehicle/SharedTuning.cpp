/*
 * Chooses which tuning object a vehicle reads: its own copy for its group, or the shared one.
 */
#include "vehicle/SharedTuning.h"

#include "frame/Configurations/Configs.h"

using Keel::Configurations::Configs;
using Keel::Configurations::GameConfig;

namespace VehicleTuning {

const GameConfig& Shared() {
    return *Configs::GameConfigs;
}

const CrushwellGameConfig& SharedCrushwell() {
    return *Configs::CrushwellGameConfigs;
}

const GameConfig& Pick(int abGroup, const GameConfig* a, const GameConfig* b) {
    // A missing copy falls back to the shared tuning, not to the other group's: group 2 with b
    // null ignores a.
    const GameConfig* chosen = abGroup != 0 ? b : a;
    return chosen ? *chosen : Shared();
}

const CrushwellGameConfig& Pick(int abGroup, const CrushwellGameConfig* a, const CrushwellGameConfig* b) {
    const CrushwellGameConfig* chosen = abGroup != 0 ? b : a;
    return chosen ? *chosen : SharedCrushwell();
}

}  // namespace VehicleTuning
