#pragma once
#include <functional>
#include <string>

#include "engine/ui/Sprite.h"

// What the unlock screen shows and what its two answers do.
class VehicleUnlockViewModel {
public:
    std::string Name;
    engine::Sprite VehicleSprite;
    std::function<void()> AcceptCallback;
    std::function<void()> RejectCallback;
};
