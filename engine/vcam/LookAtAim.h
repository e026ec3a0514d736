#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"

namespace engine {

// A virtual camera's aim that turns it to face its look-at target (a group's position for a group), plus an
// offset in world space, turning with damping (seconds to 99 %).
class LookAtAim final : public Component {
public:
    Vector3 trackedObjectOffset{};
    float damping = 0;

    Quaternion Rotation(Vector3 cameraPosition, Vector3 targetPoint, Quaternion current, float deltaTime, Vector3 worldUp);
    void Reset() { state_->valid = false; }

private:
    struct State {
        Quaternion previous;
        bool valid = false;
    };
    NotCopied<State> state_;
};

}  // namespace engine
