#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Keel::Configurations {

// A developer's camera tuning aid: set a position and Euler angles (degrees) while the game runs, and every
// listening virtual camera takes that pose, looking at this object. A change is sent once, after all updates
// of the frame it was made in; changes below the vector tolerance are not changes.
class CameraConfig : public engine::Behaviour {
public:
    engine::Vector3 _Pos;
    engine::Vector3 _Euler;

protected:
    void LateUpdate() override;

private:
    engine::Vector3 prevEuler;
    engine::Vector3 prevPos;
};

}  // namespace Keel::Configurations
