#pragma once
#include <string>

// The player's A/B test group and experiment name. Group 0 plays the A tuning, any other group the B tuning.
class RemoteConfigs {
public:
    std::string ab_experiment = "controls";
    int ab_controls = 1;
};
