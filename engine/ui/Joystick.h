#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/AxisSource.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

// Which axes a joystick moves.
enum class JoystickAxes { Both, HorizontalOnly, VerticalOnly };

// The on-screen stick: a drag area with a base and a knob. Pressing in the area (a floating stick first moves
// its base under the finger) and dragging moves the knob up to `handleRange` of the base's radius; the knob's
// offset feeds the named axes ("Horizontal", "Vertical") through Input, -1..1, with a dead zone in the middle.
// Releasing returns it to rest.
class Joystick final : public Component,
                       public AxisSource,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IInitializePotentialDragHandler,
                       public IDragHandler {
public:
    Joystick() = default;
    Joystick(const Joystick& other);
    ~Joystick() override;

    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    JoystickAxes axes = JoystickAxes::Both;
    // Below this share of the range the stick reads 0; above, the rest is spread over 0..1.
    float deadZone = 0.1f;
    // How far the knob travels, as a share of the base's radius.
    float handleRange = 1;
    // The base jumps to where the finger lands (inside this object's area) and goes back when released.
    bool floating = false;

    // The stick's position, -1..1 on each axis, after the dead zone.
    Vector2 value() const { return value_; }
    bool held() const { return pointerId_ >= 0; }
    float Axis(std::string_view name) const override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void MoveTo(Vector2 screenPoint, const Camera* camera);
    void Release();
    Vector2 value_{};
    int pointerId_ = -1;
    Vector2 restPosition_{};
    bool hasRest_ = false;
    bool registered_ = false;
};

}  // namespace engine
