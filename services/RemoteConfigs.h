#pragma once
#include <string>

// The player's A/B tuning group: 0 plays the A tuning, anything else the B tuning.
class RemoteConfigs {
public:
    std::string ab_experiment = "controls";  // name of the experiment group; not read by the game
    int ab_controls = 1;

    // Parsed from JSON whose member names are the field names; a missing member keeps its default. Throws
    // ContentError naming the member when the text is not JSON or a member has the wrong type.
    static RemoteConfigs FromJson(const std::string& _jsonData);
};
