#pragma once
#include "engine/core/Math.h"

namespace engine {

// Where a virtual camera puts the real camera: its pose and lens, and the corrections (noise) laid over the
// pose without moving the virtual camera itself.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 500;
    Vector3 positionCorrection;
    Quaternion orientationCorrection;

    Vector3 FinalPosition() const { return position + positionCorrection; }
    Quaternion FinalOrientation() const { return rotation * orientationCorrection; }
    // Part way from a to b (t 0..1): positions and lenses in a straight line, rotations the short way.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

}  // namespace engine
