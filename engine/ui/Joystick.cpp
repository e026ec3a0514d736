/*
 * Turns one finger's drag into two axis values, answered by name through Axis. Enabling registers
 * the stick with Input; a press claims the pointer, and that press and its later drags go through
 * MoveTo, which sets both value_ and the knob. Pointer up and disabling end in Release, which
 * clears them. registered_ tells the destructor whether the stick must still be taken out of
 * Input.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

REFLECT_ENUM(JoystickAxes, "JoystickAxes") {
    type.Enumerator("Both", JoystickAxes::Both)
        .Enumerator("HorizontalOnly", JoystickAxes::HorizontalOnly)
        .Enumerator("VerticalOnly", JoystickAxes::VerticalOnly);
}

REFLECT_COMPONENT(Joystick, "Joystick") {
    type.Field("background", &Joystick::background)
        .Field("handle", &Joystick::handle)
        .Field("horizontalAxis", &Joystick::horizontalAxis)
        .Field("verticalAxis", &Joystick::verticalAxis)
        .Field("axes", &Joystick::axes)
        .Field("deadZone", &Joystick::deadZone)
        .Field("handleRange", &Joystick::handleRange)
        .Field("floating", &Joystick::floating);
}

// Copies the settings only: the copy starts unheld, at zero, unregistered and with no stored rest
// position.
Joystick::Joystick(const Joystick& other)
    : Component(other),
      AxisSource(other),
      background(other.background),
      handle(other.handle),
      horizontalAxis(other.horizontalAxis),
      verticalAxis(other.verticalAxis),
      axes(other.axes),
      deadZone(other.deadZone),
      handleRange(other.handleRange),
      floating(other.floating) {}

Joystick::~Joystick() {
    if (registered_) Input::RemoveAxisSource(this);
}

void Joystick::OnEnable() {
    Input::AddAxisSource(this);
    registered_ = true;
}

void Joystick::OnDisable() {
    Release();
    Input::RemoveAxisSource(this);
    registered_ = false;
}

float Joystick::Axis(std::string_view name) const {
    if (name == horizontalAxis) return value_.x;
    if (name == verticalAxis) return value_.y;
    return 0;
}

void Joystick::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Joystick::OnPointerDown(PointerEventData& eventData) {
    if (held()) return;
    // An input system made after this stick was enabled still hears it.
    Input::AddAxisSource(this);
    registered_ = true;
    pointerId_ = eventData.pointerId;
    RectTransform* base = background.get();
    if (floating && base) {
        Transform* parent = base->transform().parent();
        RectTransform* area = parent ? RectOf(*parent) : nullptr;
        Vector2 local;
        if (area && UISystem::ScreenPointToLocalPoint(*area, eventData.position, local)) {
            // Stored once, before the base first moves, so that Release has a place to send it
            // back to.
            if (!hasRest_) {
                restPosition_ = base->anchoredPosition();
                hasRest_ = true;
            }
            Vector3 p = base->transform().localPosition();
            base->transform().SetLocalPosition({local.x, local.y, p.z});
        }
    }
    // Runs after the base has moved, so the offset is measured from its new place.
    MoveTo(eventData.position, eventData.pressEventCamera);
}

void Joystick::OnDrag(PointerEventData& eventData) {
    if (eventData.pointerId != pointerId_) return;
    MoveTo(eventData.position, eventData.pressEventCamera);
}

void Joystick::OnPointerUp(PointerEventData& eventData) {
    if (eventData.pointerId != pointerId_) return;
    Release();
}

void Joystick::MoveTo(Vector2 screenPoint, const Camera*) {
    RectTransform* base = background.get();
    if (!base) return;
    Vector2 local;
    if (!UISystem::ScreenPointToLocalPoint(*base, screenPoint, local)) return;
    const Rect r = base->rect();
    // A 200 by 240 base with handleRange 0.5 gives a radius of 50. The floor keeps the division
    // below from dividing by zero.
    const float radius = std::max(1e-3f, std::min(r.width, r.height) * 0.5f * handleRange);
    Vector2 offset = (local - r.center()) / radius;
    // A locked axis is dropped before the length is taken, so movement across it counts for
    // nothing: (0.6, 0.8) with HorizontalOnly has length 0.6, not 1.
    if (axes == JoystickAxes::HorizontalOnly) offset.y = 0;
    if (axes == JoystickAxes::VerticalOnly) offset.x = 0;
    const float m = offset.magnitude();
    if (m > 1) offset = offset / m;
    const float clamped = std::min(m, 1.0f);
    // Direction times the rescaled length, so the value grows from 0 at the edge of the dead zone
    // without a jump: with deadZone 0.1, a length of 0.55 reads (0.55 - 0.1) / 0.9 = 0.5.
    value_ = clamped <= deadZone ? Vector2{} : offset / std::max(clamped, 1e-6f) * ((clamped - deadZone) / std::max(1e-6f, 1 - deadZone));
    // The knob follows the offset from before the dead zone, so it moves even while the value is
    // still 0.
    if (RectTransform* knob = handle.get()) knob->SetAnchoredPosition(offset * radius);
}

void Joystick::Release() {
    pointerId_ = -1;
    value_ = {};
    if (RectTransform* knob = handle.get()) knob->SetAnchoredPosition({});
    if (RectTransform* base = background.get(); base && floating && hasRest_) base->SetAnchoredPosition(restPosition_);
}

}  // namespace engine
