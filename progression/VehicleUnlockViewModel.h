#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Sprite.h"

// What the unlock screen shows and what its two answers do.
class VehicleUnlockViewModel {
public:
    std::string Name;
    engine::Sprite VehicleSprite;
    std::function<void()> AcceptCallback;
    std::function<void()> RejectCallback;
    // The screen's no-advert notice: the screen fills it in as it shows, and the controller replays it when the
    // advert it asked for fails or is closed before its end (the offer stays open).
    std::shared_ptr<std::function<void()>> NoAdvertNotice = std::make_shared<std::function<void()>>();
};
