#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ComponentList.h"
#include "engine/render/Ray.h"

namespace engine {

// What a camera paints before drawing: the sky gradient of the scene's RenderSettings, a flat colour, only a
// fresh depth buffer (drawing over the cameras before it), or nothing.
enum class CameraClearFlags { Sky = 0, SolidColor = 1, Depth = 2, Nothing = 3 };

// A view of the scene. Cameras draw in order of `depth`, each over the whole screen. Screen points are in
// pixels with the origin at the bottom left, y up; viewport points run 0..1 the same way.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 500;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height, in metres
    CameraClearFlags clearFlags = CameraClearFlags::Sky;
    Color backgroundColor{0.45f, 0.68f, 0.90f, 1};
    float depth = 0;
    int cullingMask = ~0;  // layers drawn

    // The camera tagged "MainCamera", else the first enabled camera; nullptr when there is none.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Matrix4x4 worldToCameraMatrix() const;
    // Camera space to clip space (GL conventions: depth -1..1).
    Matrix4x4 projectionMatrix() const;

    // x, y in pixels; z the distance in front of the camera, in metres.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // z is the distance in front of the camera at which the point lies.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    ListSlot listSlot;
    Camera() = default;
    Camera(const Camera&) = default;
    ~Camera() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
