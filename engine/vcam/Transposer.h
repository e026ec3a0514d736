#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"

namespace engine {

class Transform;

// In which frame a follow offset is measured.
enum class TransposerBinding {
    WorldSpace,               // world axes: the camera keeps its direction whatever the target does
    LockToTarget,             // the target's axes: the camera turns with the target
    LockToTargetWithWorldUp,  // the target's heading only: turns with it, ignores its pitch and roll
};

// A virtual camera's body that keeps it at an offset from its follow target, catching up with damping (the
// time, per axis of the binding frame, to cover 99 % of a move). An orbit axis, when named, turns the offset
// about the world's up axis by the camera input axis (CameraInput) times `orbitSpeed` degrees a second.
class Transposer final : public Component {
public:
    TransposerBinding bindingMode = TransposerBinding::LockToTargetWithWorldUp;
    Vector3 followOffset{0, 6, -10};
    float xDamping = 1, yDamping = 1, zDamping = 1;
    std::string orbitAxis;
    float orbitSpeed = 180;

    // Where the camera goes this frame for a target, from where it was (deltaTime < 0: straight there).
    Vector3 Position(const Transform& target, float deltaTime, Vector3 worldUp);
    // The frame the offset is measured in, for a target.
    Quaternion BindingRotation(const Transform& target, Vector3 worldUp) const;
    // Forget the damping history: the next update lands on the offset.
    void Reset() { state_->valid = false; }
    float orbitAngle() const { return state_->heading; }

private:
    struct State {
        Vector3 previous;
        bool valid = false;
        float heading = 0;
    };
    NotCopied<State> state_;
};

}  // namespace engine
