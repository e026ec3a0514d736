#pragma once

// The three upgrade levels, kept in the save (read each time, written at once). A stored level outside 0 to
// SaveLimits::kMaxUpgradeLevel reads as the nearest of the two.
class PowerUpDatabase {
public:
    static int PowerLevel();
    static void SetPowerLevel(int value);
    static int SpeedLevel();
    static void SetSpeedLevel(int value);
    static int BrickMultiplierLevel();
    static void SetBrickMultiplierLevel(int value);
};
