#pragma once

class IWheel;

// What the vehicle's upgrade controller hands to the vehicle: the wheel visual it now shows.
class IVehicleMotor {
public:
    virtual ~IVehicleMotor() = default;
    virtual void SetWheels(IWheel* wheel) = 0;
};
