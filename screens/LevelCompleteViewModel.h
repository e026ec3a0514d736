#pragma once

// What the level-complete screen shows: the bricks earned and the progress towards the next vehicle.
struct LevelCompleteViewModel {
    bool VehicleAvailableToUnlock = false;
    int VehicleId = 0;
    float VehicleUnlockProgress = 0;
    int BricksEarned = 0;
};
