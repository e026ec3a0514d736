#pragma once

// What the level-complete screen shows: the bricks the level paid and the progress towards the next vehicle.
struct LevelCompleteViewModel {
    bool VehicleAvailableToUnlock = false;
    int VehicleId = 0;
    float VehicleUnlockProgress = 0;  // 0..1
    int BricksEarned = 0;
};
