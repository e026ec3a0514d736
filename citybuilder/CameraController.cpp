/*
 * Turns drag events and pointer movement into an eased sideways motion of the camera pivot. The
 * events only raise or lower a flag; ProcessInput reads that flag in Update and sets, decays or
 * clears the push, and ProcessMovement applies the push to the pivot in LateUpdate. The two halves
 * share Horizontal, Pan and OutOfBounds: the bounds flag found while moving in one frame cuts the
 * push in the next. Once Pan drops, the same movement step eases a pivot left outside the area
 * back in.
 */
#include "citybuilder/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "frame/Events/CityBuilder.h"
#include "frame/Events/Handler.h"

using Keel::Events::Handler;

namespace CB {

void CameraController::OnEnable() {
    ::CityBuilder::OnMouseDragBegins += Handler(this, &CameraController::OnMouseDragBegins);
    ::CityBuilder::OnMouseDragEnds += Handler(this, &CameraController::OnMouseDragEnds);
    ::CityBuilder::OnMouseDragOverTrackpad += Handler(this, &CameraController::OnMouseDrageOverTrackpad);
}

void CameraController::OnDisable() {
    ::CityBuilder::OnMouseDragBegins -= Handler(this, &CameraController::OnMouseDragBegins);
    ::CityBuilder::OnMouseDragEnds -= Handler(this, &CameraController::OnMouseDragEnds);
    ::CityBuilder::OnMouseDragOverTrackpad -= Handler(this, &CameraController::OnMouseDrageOverTrackpad);
}

// At 5 per second a frame of 0.02 s gives 0.1; one of 0.5 s would give 2.5 and is held to 1.
float CameraController::StepShare(float ratePerSecond) {
    return std::clamp(ratePerSecond * engine::Time::deltaTime(), 0.0f, 1.0f);
}

void CameraController::ProcessInput() {
    // A held drag replaces the push each frame rather than adding to it, so a pointer at rest
    // stops the pan while Pan stays true.
    if (Dragbegins) {
        Pan = true;
        Horizontal = -(engine::Input::GetAxis("Mouse X") * DragSensitivity);
        return;
    }
    // A push that shows as 0.00 is over.
    if (std::nearbyint(std::fabs(Horizontal) * 100) == 0) Pan = false;
    // A released push ends at once beyond the area. Pan falls on the next frame, when the check
    // above sees 0, and only then does ProcessMovement start easing back.
    if (OutOfBounds) {
        Horizontal = 0;
    } else {
        Horizontal -= Horizontal * StepShare(PanSpeed * 0.5f);
    }
}

void CameraController::ProcessMovement() {
    engine::Transform* pivot = CameraPivot.get();
    if (!pivot) return;
    const engine::Vector3 at = pivot->localPosition();
    OutOfBounds = at.x < 0 || at.x > MaxPanArea.x;
    const float share = StepShare(PanSpeed);
    if (Pan) {
        // With Bounds.x 3.7 and MaxPanArea.x 13 the target stays within -3.7 to 16.7. From x = 12
        // a push of 10 aims at 16.7, and a share of 0.1 moves the pivot to 12.47.
        const float targetX = std::clamp(at.x + Horizontal, -Bounds.x, Bounds.x + MaxPanArea.x);
        pivot->SetLocalPosition({at.x + (targetX - at.x) * share, at.y, at.z});
        return;
    }
    // The easing below needs no push, so the flag is cleared; left set, it would outlive the pan
    // that raised it.
    OutOfBounds = false;
    engine::Vector3 target = at;
    if (at.x > MaxPanArea.x) {
        target = {MaxPanArea.x, MaxPanArea.y, 0};
    } else if (at.x < 0) {
        target = {0, 0, 0};
    } else {
        return;
    }
    pivot->SetLocalPosition(engine::Vector3::LerpUnclamped(at, target, share));
}

}  // namespace CB

REFLECT_COMPONENT(CB::CameraController, "CB.CameraController") {
    type.Field("CameraPivot", &CB::CameraController::CameraPivot)
        .Field("PanSpeed", &CB::CameraController::PanSpeed)
        .Field("DragSensitivity", &CB::CameraController::DragSensitivity)
        .Field("Bounds", &CB::CameraController::Bounds)
        .Field("MaxPanArea", &CB::CameraController::MaxPanArea);
}
