#pragma once

// A vehicle's wheel or track visual, animated from the throttle.
class IWheel {
public:
    virtual ~IWheel() = default;
    // `speed` is the throttle (-1..1), `steerAmount` the steering, `reverse` whether the gear is reverse.
    virtual void UpdateView(float speed, float steerAmount, bool reverse) = 0;
};
