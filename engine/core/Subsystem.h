#pragma once

namespace engine {

// A part of the engine the frame drives: input, physics, tweens, animation, cameras, rendering, audio.
// Each hook runs once per frame (FixedStep once per physics step), after the components' own calls of that
// phase, in the order the subsystems were added.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void PreFrame() {}
    virtual void FixedStep(float stepSeconds) { (void)stepSeconds; }
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    // Before the world's objects are destroyed at shutdown.
    virtual void Shutdown() {}
};

}  // namespace engine
