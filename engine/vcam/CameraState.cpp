/*
 * Blends two camera states from their final poses, so the corrections of both end up in the
 * result's position and rotation, and its own correction fields keep their defaults.
 */
#include "engine/vcam/CameraState.h"

namespace engine {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    t = Mathf::Clamp01(t);
    CameraState s;
    s.position = Vector3::Lerp(a.FinalPosition(), b.FinalPosition(), t);
    s.rotation = Quaternion::Slerp(a.FinalOrientation(), b.FinalOrientation(), t);
    s.fieldOfView = Mathf::Lerp(a.fieldOfView, b.fieldOfView, t);
    s.nearClipPlane = Mathf::Lerp(a.nearClipPlane, b.nearClipPlane, t);
    s.farClipPlane = Mathf::Lerp(a.farClipPlane, b.farClipPlane, t);
    return s;
}

}  // namespace engine
