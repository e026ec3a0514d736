#pragma once
#include "engine/core/Component.h"

namespace Assets::SliderJoint::Scripts {

// Turns its object in world space from the keyboard axes: "Vertical" about x, "Horizontal" about z, `speed`
// degrees per second at full input.
class RotationController : public engine::Behaviour {
public:
    float speed = 45;

protected:
    void Update() override;
};

}  // namespace Assets::SliderJoint::Scripts
