#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/sdk/AdNetworkSettings.h"

namespace engine {
class World;
}

namespace engine::sdk {

// The house banner: a strip across the top of the screen, the standard banner height (150 reference units),
// over the game's screens and under a full-screen advert. Tapping it is the banner's click.
class BannerStrip final : public Behaviour {
public:
    static constexpr int kSortingOrder = 29000;
    static constexpr float kHeight = 150;

    static BannerStrip& Build(World& world, const HouseCreative& creative, std::function<void()> click);
};

}  // namespace engine::sdk
