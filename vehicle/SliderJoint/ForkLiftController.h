#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ConfigurableJoint;
}

namespace Assets::SliderJoint::Scripts {

class SliderJoint;

// A fork lift: "Vertical" raises and lowers the fork (a slider), "Horizontal" tilts the mast (a configurable
// joint turning about its x axis). Either one, let go, holds where it stopped.
class ForkLiftController : public engine::Behaviour {
public:
    engine::Ref<SliderJoint> forkJoint;
    float forkMotorVelocity = 0;
    float forkMotorForce = 0;
    float forkMotorBrakeForce = 0;
    engine::Ref<engine::ConfigurableJoint> mastJoint;
    float mastMotorVelocity = 0;  // degrees per second
    float mastMotorForce = 0;
    float mastMotorBrakeForce = 0;

protected:
    void Start() override;
    void Update() override;

private:
    void DriveFork(float input);
    void StopFork();
    void DriveMast(float input);
    void StopMast();
    float _lastForkInput = 0;
    float _lastMastInput = 0;
};

}  // namespace Assets::SliderJoint::Scripts
