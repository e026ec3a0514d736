/*
 * Converts points between an element's flat local plane and screen pixels, by the world matrix
 * alone or through a camera as well.
 */
#include "engine/ui/UiSpace.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace engine {

bool UiSpace::ToScreen(Vector2 local, Vector2& screen) const {
    Vector3 world = localToWorld.MultiplyPoint({local.x, local.y, 0});
    if (!camera) {
        screen = {world.x, world.y};
        return true;
    }
    Vector3 s = camera->WorldToScreenPoint(world);
    // With a near plane at 0.3, depths of 0.15 or less are refused, and screen is left untouched.
    if (s.z <= camera->nearClipPlane * 0.5f) return false;
    screen = {s.x, s.y};
    return true;
}

bool UiSpace::ToLocal(Vector2 screen, Vector2& local) const {
    const Matrix4x4 inverse = localToWorld.inverse();
    if (!camera) {
        Vector3 p = inverse.MultiplyPoint({screen.x, screen.y, 0});
        local = {p.x, p.y};
        return true;
    }
    // The ray through the pixel meets the element's plane (z = 0 in its own space).
    Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
    Vector3 origin = inverse.MultiplyPoint(ray.origin);
    Vector3 direction = inverse.MultiplyVector(ray.direction);
    // A ray almost parallel to the plane has no usable meeting point, and the division below would
    // blow up.
    if (std::fabs(direction.z) < 1e-6f) return false;
    const float t = -origin.z / direction.z;
    if (t < 0) return false;
    local = {origin.x + direction.x * t, origin.y + direction.y * t};
    return true;
}

}  // namespace engine
