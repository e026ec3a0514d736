#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"

namespace engine {

struct CameraState;

// Hand-held shake for a virtual camera: smooth, endless wobble of its position (metres, along the camera's
// own axes) and rotation (degrees), laid over its pose without moving the virtual camera itself. The amplitude
// gain scales it (0: still, 1: as authored; a shake sets it and fades it out); the frequency gain speeds it up.
class CameraNoise final : public Component {
public:
    float amplitudeGain = 1;
    float frequencyGain = 1;
    Vector3 positionAmplitude{0.04f, 0.04f, 0.02f};
    Vector3 rotationAmplitude{0.6f, 0.6f, 0.3f};
    float frequency = 1.0f;  // wobbles a second at a frequency gain of 1
    int seed = 0;

    // Adds this frame's wobble to the state's corrections (time advances by deltaTime x frequencyGain).
    void Apply(CameraState& state, float deltaTime);
    // The smooth -1..1 signal of one channel at a time (what the wobble is made of).
    float Signal(int channel, double time) const;

private:
    NotCopied<double> time_;
};

}  // namespace engine
