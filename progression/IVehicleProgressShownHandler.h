#pragma once

// Told when the progress towards the next vehicle has been shown, and whether that vehicle is now due.
class IVehicleProgressShownHandler {
public:
    virtual ~IVehicleProgressShownHandler() = default;
    virtual void VehicleProgressShown(bool unlockVehicle) = 0;

protected:
    IVehicleProgressShownHandler() = default;
    IVehicleProgressShownHandler(const IVehicleProgressShownHandler&) = default;
    IVehicleProgressShownHandler& operator=(const IVehicleProgressShownHandler&) = default;
};
