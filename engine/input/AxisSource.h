#pragma once
#include <string_view>

namespace engine {

// Something besides the keyboard and gamepad that moves named axes: the on-screen joystick, a bot.
// Input takes, for each axis, the value of largest magnitude among all sources.
class AxisSource {
public:
    virtual ~AxisSource() = default;
    // The axis value (-1..1), or 0 when this source does not move it.
    virtual float Axis(std::string_view name) const = 0;
};

}  // namespace engine
