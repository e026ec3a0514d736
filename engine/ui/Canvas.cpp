/*
 * Works out how many screen pixels one canvas unit covers, and enters canvases in the world's
 * UISystem while they are enabled. The scale comes from the render mode first, then the scale
 * mode, with the current screen size fed in by scaleFactor(). OnEnable and OnDisable work as a
 * pair around registered_, so only a canvas that was added is removed.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentKind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

REFLECT_ENUM(CanvasRenderMode, "CanvasRenderMode") {
    type.Enumerator("ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay)
        .Enumerator("ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera)
        .Enumerator("WorldSpace", CanvasRenderMode::WorldSpace);
}

REFLECT_ENUM(CanvasScaleMode, "CanvasScaleMode") {
    type.Enumerator("Expand", CanvasScaleMode::Expand)
        .Enumerator("Shrink", CanvasScaleMode::Shrink)
        .Enumerator("MatchWidthOrHeight", CanvasScaleMode::MatchWidthOrHeight)
        .Enumerator("ConstantPixelSize", CanvasScaleMode::ConstantPixelSize);
}

// The content name "scaleFactor" sets scaleFactorSetting; the scaleFactor() method is the computed
// result.
REFLECT_COMPONENT(Canvas, "Canvas") {
    type.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::scaleFactorSetting);
}

// sequence_ and registered_ keep their defaults, because a copy has not been added to any UISystem
// yet.
Canvas::Canvas(const Canvas& other)
    : Component(other),
      renderMode(other.renderMode),
      sortingOrder(other.sortingOrder),
      worldCamera(other.worldCamera),
      referenceResolution(other.referenceResolution),
      scaleMode(other.scaleMode),
      matchWidthOrHeight(other.matchWidthOrHeight),
      scaleFactorSetting(other.scaleFactorSetting) {}

Canvas::~Canvas() = default;

// With a 1080 x 1920 reference on a 1080 x 2400 screen the ratios are 1 and 1.25: Expand gives 1,
// Shrink 1.25, and MatchWidthOrHeight at 0.5 about 1.118. A screen canvas never gets less than
// 0.001, so dividing by the scale stays possible.
float Canvas::ScaleFactorFor(Vector2 screen) const {
    if (renderMode == CanvasRenderMode::WorldSpace) return 1;
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(1e-3f, scaleFactorSetting);
    const float wx = screen.x / std::max(1.0f, referenceResolution.x);
    const float hy = screen.y / std::max(1.0f, referenceResolution.y);
    float scale = 1;
    switch (scaleMode) {
        case CanvasScaleMode::Expand: scale = std::min(wx, hy); break;
        case CanvasScaleMode::Shrink: scale = std::max(wx, hy); break;
        case CanvasScaleMode::MatchWidthOrHeight: {
            // Blending in log space treats halving and doubling alike.
            const float t = Mathf::Clamp01(matchWidthOrHeight);
            // Ratios 0.5 and 2 at t = 0.5 have logs -1 and 1, which blend to 0 and a scale of 1,
            // where a plain average would give 1.25. The floor keeps log2 away from zero.
            scale = std::exp2(std::log2(std::max(wx, 1e-6f)) * (1 - t) + std::log2(std::max(hy, 1e-6f)) * t);
            break;
        }
        case CanvasScaleMode::ConstantPixelSize: break;
    }
    return std::max(1e-3f, scale);
}

float Canvas::scaleFactor() const {
    return ScaleFactorFor({static_cast<float>(std::max(1, Screen::width())), static_cast<float>(std::max(1, Screen::height()))});
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas does not find itself.
    for (const GameObject* o = gameObject().parentObject(); o; o = o->parentObject()) {
        if (ComponentOfKind<Canvas>(*o)) return false;
    }
    return true;
}

Camera* Canvas::eventCamera() const {
    // An assigned camera is returned in every render mode; a screen canvas without one gets
    // nullptr.
    if (Camera* camera = worldCamera.get()) return camera;
    return renderMode == CanvasRenderMode::WorldSpace ? Camera::main() : nullptr;
}

void Canvas::OnEnable() {
    // A canvas is the root of a rectangle tree: it always has a rectangle of its own.
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    World* world = gameObject().world();
    if (!world) return;
    UISystem& system = UISystem::Of(*world);
    // Numbered from 1 before AddCanvas, so the system sees the new value; enabling again takes a
    // higher number and moves the canvas behind its ties.
    sequence_ = ++system.canvasSequence_;
    system.AddCanvas(*this);
    registered_ = true;
}

void Canvas::OnDisable() {
    if (!registered_) return;
    registered_ = false;
    if (World* world = gameObject().world()) {
        if (UISystem* system = world->GetSubsystem<UISystem>()) system->RemoveCanvas(*this);
    }
}

}  // namespace engine
