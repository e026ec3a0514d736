/*
 * Turns a camera's settings and transform into matrices, and converts points between world,
 * viewport and screen. The world-to-screen path goes through the view and projection matrices; the
 * way back undoes the same projection by hand from the field of view or the orthographic size, so
 * the two must change together. Rays are built on the way back. Enabled cameras are found through
 * the shared component list.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"

namespace engine {

REFLECT_ENUM(CameraClearFlags, "CameraClearFlags") {
    type.Enumerator("Sky", CameraClearFlags::Sky)
        .Enumerator("SolidColor", CameraClearFlags::SolidColor)
        .Enumerator("Depth", CameraClearFlags::Depth)
        .Enumerator("Nothing", CameraClearFlags::Nothing);
}

REFLECT_COMPONENT(Camera, "Camera") {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask);
}

Camera::~Camera() { ComponentList<Camera>::Remove(listSlot); }
void Camera::OnEnable() { ComponentList<Camera>::Add(*this, listSlot); }
void Camera::OnDisable() { ComponentList<Camera>::Remove(listSlot); }

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> all;
    ComponentList<Camera>::ForEach([&](Camera& camera) { all.push_back(&camera); });
    // A stable sort, so cameras of equal depth keep their list order.
    std::stable_sort(all.begin(), all.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return all;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    ComponentList<Camera>::ForEach([&](Camera& camera) {
        if (!first) first = &camera;
        if (!tagged && camera.gameObject().CompareTag("MainCamera")) tagged = &camera;
    });
    return tagged ? tagged : first;
}

// At least 1, so that aspect() does not divide by zero when the screen has no size.
int Camera::pixelWidth() const { return std::max(1, Screen::width()); }
int Camera::pixelHeight() const { return std::max(1, Screen::height()); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Built with unit scale, so scaling the camera's object does not distort the view.
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    // Camera space looks down +z (left-handed, as the world); clip space is GL's.
    Matrix4x4 p;
    // Keeps the far plane beyond the near one; equal planes would divide by zero below.
    const float n = nearClipPlane, f = std::max(farClipPlane, nearClipPlane + 0.01f);
    for (auto& column : p.m) std::fill(std::begin(column), std::end(column), 0.0f);
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        p.m[0][0] = 1 / w;
        p.m[1][1] = 1 / h;
        p.m[2][2] = 2 / (f - n);
        p.m[3][2] = -(f + n) / (f - n);
        p.m[3][3] = 1;
    } else {
        const float t = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        p.m[0][0] = t / aspect();
        p.m[1][1] = t;
        // Elements are m[column][row]. With w = z from m[2][3], depth n comes out as -1 and depth
        // f as 1.
        p.m[2][2] = (f + n) / (f - n);
        p.m[2][3] = 1;
        p.m[3][2] = -2 * f * n / (f - n);
    }
    return p;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint(world);
    Matrix4x4 p = projectionMatrix();
    float x = p.m[0][0] * view.x + p.m[3][0];
    float y = p.m[1][1] * view.y + p.m[3][1];
    float w = orthographic ? 1.0f : view.z;
    // A point in the camera's own plane has w = 0. Points behind the camera keep a negative w and
    // come out mirrored, so callers should look at the returned z.
    if (std::fabs(w) < 1e-6f) w = 1e-6f;
    return {(x / w) * 0.5f + 0.5f, (y / w) * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const float ndcX = viewport.x * 2 - 1, ndcY = viewport.y * 2 - 1;
    Vector3 view;
    if (orthographic) {
        view = {ndcX * orthographicSize * aspect(), ndcY * orthographicSize, viewport.z};
    } else {
        // At distance z the view reaches z * tan(fov / 2) up and down: with 60 degrees and z = 10,
        // about 5.77.
        const float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        view = {ndcX * t * aspect() * viewport.z, ndcY * t * viewport.z, viewport.z};
    }
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one()).MultiplyPoint(view);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint({screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z});
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    // Two points one unit apart in depth give the direction. This suits both projections:
    // perspective rays spread, orthographic ones stay parallel. The ray starts on the near plane.
    Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay({screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), 0});
}

}  // namespace engine
