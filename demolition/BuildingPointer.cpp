/*
 * Each frame Update takes the main camera and the vehicle's position, and NearestStanding walks
 * the environment's buildings for the closest one still standing and for whether one of them is in
 * view. Only when there is a nearest one and none is in view does PlaceMarker turn its direction
 * into a spot on an inset frame and an arrow angle. Fade runs every frame either way and moves the
 * group's alpha towards shown or hidden. Target, angle, label and marker place are written only
 * while pointing, so they keep their last values during a fade-out.
 */
#include "demolition/BuildingPointer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "demolition/BuildingController.h"
#include "demolition/Environment.h"
#include "demolition/EnvironmentController.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "frame/Events/EventManager.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kReferenceHeight = 1920;
constexpr float kRadiansToDegrees = 57.2957795f;

Vector3 AimPoint(const BuildingController& building) { return building.transform().position() + Vector3{0, BuildingPointer::kAimHeight, 0}; }

// How far along `direction` from `centre` the frame [low, high] is met on one axis (unbounded when it is not).
float ReachAlong(float centre, float direction, float low, float high) {
    // The result is a multiple of `direction`, not a pixel distance. It is never negative as long
    // as low <= centre <= high, which PlaceMarker sees to. The small threshold keeps a nearly flat
    // direction from dividing by almost zero.
    if (direction > 1e-6f) return (high - centre) / direction;
    if (direction < -1e-6f) return (low - centre) / direction;
    return std::numeric_limits<float>::max();
}

}  // namespace

Vector2 BuildingPointer::ScreenDirection(const engine::Camera& camera, Vector3 world) {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    Vector2 direction{screen.x - camera.pixelWidth() * 0.5f, screen.y - camera.pixelHeight() * 0.5f};
    // Behind the camera the projection comes out mirrored through the centre.
    if (screen.z < 0) direction = Vector2{-direction.x, -direction.y};
    if (direction.sqrMagnitude() < 1e-6f) direction = Vector2{0, -1};  // straight behind: down the screen
    return direction;
}

bool BuildingPointer::OnScreen(const engine::Camera& camera, Vector3 world) {
    const Vector3 viewport = camera.WorldToViewportPoint(world);
    // Depth is tested as well as the 0..1 range, because a point behind the camera can also
    // project into that range.
    return viewport.z > camera.nearClipPlane && viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1;
}

// Starts hidden and without a target, so nothing of an earlier stretch of play shows before the
// first Update.
void BuildingPointer::OnEnable() {
    _pointing = false;
    _target.reset();
    if (_group) _group->alpha = 0;
}

BuildingController* BuildingPointer::NearestStanding(const engine::Camera& camera, Vector3 from, bool& anyOnScreen) const {
    // Cleared before the early return, so the caller gets false as well as null when no
    // environment is ready.
    anyOnScreen = false;
    auto* controller = Crushwell::EnvironmentController::instance.get();
    Crushwell::Environment* environment = controller ? controller->environment() : nullptr;
    if (!environment || !environment->initialized()) return nullptr;
    BuildingController* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& reference : environment->_buildings) {
        BuildingController* building = reference.get();
        // A building at exactly 10 no longer counts as standing.
        if (!building || building->Health() <= kStandingHealth) continue;
        const Vector3 aim = AimPoint(*building);
        if (OnScreen(camera, aim)) anyOnScreen = true;
        const float distance = Vector3::Distance(from, aim);
        // The strict comparison keeps the earlier building in the list when two are equally far.
        if (distance < best) {
            best = distance;
            nearest = building;
        }
    }
    return nearest;
}

void BuildingPointer::Update() {
    const engine::Camera* camera = engine::Camera::main();
    const VehicleInfo vehicle = Keel::Events::EventManager::DoFireGetVehicleInfoEvent();
    bool anyOnScreen = false;
    BuildingController* nearest = nullptr;
    // Without a camera or a vehicle `nearest` stays null, which ends in a fade-out rather than a
    // use of either pointer below.
    if (camera && vehicle.VehicleTransform) nearest = NearestStanding(*camera, vehicle.VehicleTransform->position(), anyOnScreen);
    _pointing = nearest && !anyOnScreen;
    if (_pointing) {
        _target = nearest;
        PlaceMarker(*camera, AimPoint(*nearest));
        if (_distance) {
            const float metres = Vector3::Distance(vehicle.VehicleTransform->position(), nearest->transform().position());
            // Rounded to whole metres: 49.6 reads "50 m".
            _distance->SetText(std::to_string(static_cast<int>(std::lround(metres))) + " m");
        }
    }
    Fade(_pointing ? 1.0f : 0.0f);
}

// On the line from the screen's centre towards the building, where it meets a frame inset from the edges (more
// at the top and the bottom, to keep clear of the top bar's counters and of the controls).
void BuildingPointer::PlaceMarker(const engine::Camera& camera, Vector3 aim) {
    const Vector2 direction = ScreenDirection(camera, aim);
    _angle = std::atan2(direction.y, direction.x) * kRadiansToDegrees;
    const float width = static_cast<float>(camera.pixelWidth());
    const float height = static_cast<float>(camera.pixelHeight());
    // Insets follow the screen's height: at 2400 pixels the scale is 1.25 and a side inset of 170
    // becomes 212.5.
    const float scale = height / kReferenceHeight;
    // Each limit stops at the centre, so the frame never turns inside out. On a picture 300 wide
    // and 1920 high both x limits become 150 and the marker stays in the middle column.
    const float lowX = std::min(_edgeInset * scale, width * 0.5f);
    const float highX = std::max(width - _edgeInset * scale, width * 0.5f);
    const float lowY = std::min(_bottomInset * scale, height * 0.5f);
    const float highY = std::max(height - _topInset * scale, height * 0.5f);
    // The smaller reach is the side met first. At 1080 x 1920 with direction (200, 100), x gives
    // (910 - 540) / 200 = 1.85 and y gives (1460 - 960) / 100 = 5, so 1.85 wins and the marker
    // sits at about (0.84, 0.60). ScreenDirection never returns a zero vector, so at least one
    // reach is finite.
    const float reach = std::min(ReachAlong(width * 0.5f, direction.x, lowX, highX),
                                 ReachAlong(height * 0.5f, direction.y, lowY, highY));
    const Vector2 at{(width * 0.5f + direction.x * reach) / width, (height * 0.5f + direction.y * reach) / height};
    if (_marker) {
        _marker->anchorMin = at;
        _marker->anchorMax = at;
        _marker->SetAnchoredPosition({0, 0});
    }
    if (_arrow) _arrow->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, _angle));
}

// Unscaled time keeps the fade going at the same pace when game time is slowed or stopped. At
// speed 5 a full fade takes 0.2 s, and min and max stop it exactly at `towards`.
void BuildingPointer::Fade(float towards) {
    if (!_group) return;
    const float step = _fadeSpeed * engine::Time::unscaledDeltaTime();
    const float alpha = _group->alpha;
    _group->alpha = alpha < towards ? std::min(alpha + step, towards) : std::max(alpha - step, towards);
}

REFLECT_COMPONENT(BuildingPointer, "BuildingPointer") {
    type.Field("_marker", &BuildingPointer::_marker)
        .Field("_arrow", &BuildingPointer::_arrow)
        .Field("_distance", &BuildingPointer::_distance)
        .Field("_group", &BuildingPointer::_group)
        .Field("_edgeInset", &BuildingPointer::_edgeInset)
        .Field("_topInset", &BuildingPointer::_topInset)
        .Field("_bottomInset", &BuildingPointer::_bottomInset)
        .Field("_fadeSpeed", &BuildingPointer::_fadeSpeed);
}
