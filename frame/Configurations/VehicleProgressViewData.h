#pragma once
#include "engine/ui/Sprite.h"

namespace Keel::Configurations {

// The pictures of one vehicle on the level-complete and unlock screens: the vehicle itself and the dark
// silhouette that covers the share still locked.
class VehicleProgressViewData {
public:
    engine::Sprite Image;
    engine::Sprite Silhouette;
};

}  // namespace Keel::Configurations
