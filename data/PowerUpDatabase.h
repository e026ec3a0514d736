#pragma once

// The three upgrade levels, kept in the save (read each time, written at once).
class PowerUpDatabase {
public:
    static int PowerLevel();
    static void SetPowerLevel(int value);
    static int SpeedLevel();
    static void SetSpeedLevel(int value);
    static int BrickMultiplierLevel();
    static void SetBrickMultiplierLevel(int value);
};
