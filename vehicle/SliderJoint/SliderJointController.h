#pragma once
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Assets::SliderJoint::Scripts {

class SliderJoint;

// Drives one slider from a keyboard axis: while the axis is held the motor pushes it, and when the axis goes back
// to 0 a stiff spring holds it where it stopped. The hydraulic cylinder (on "Vertical") and the sliding door (on
// "Horizontal") are this controller with their own axis.
class SliderJointController : public engine::Behaviour {
public:
    engine::Ref<SliderJoint> sliderJoint;
    float brakeForce = std::numeric_limits<float>::infinity();
    float motorForce = std::numeric_limits<float>::infinity();
    float motorVelocity = 1;

protected:
    explicit SliderJointController(std::string axisName) : _axisName(std::move(axisName)) {}
    void Start() override;
    void Update() override;

private:
    void Drive(float input);
    void Stop();
    std::string _axisName;
    float _lastInput = 0;
};

class HydraulicCylinderController : public SliderJointController {
public:
    HydraulicCylinderController() : SliderJointController("Vertical") {}
};

class SlidingDoorController : public SliderJointController {
public:
    SlidingDoorController() : SliderJointController("Horizontal") {}
};

}  // namespace Assets::SliderJoint::Scripts
