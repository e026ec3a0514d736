#pragma once
#include <string>

// The player's A/B tuning group: 0 plays the A tuning, anything else the B tuning.
class RemoteConfigs {
public:
    std::string ab_experiment = "controls";  // name of the experiment group; not read by the game
    int ab_controls = 1;
};
