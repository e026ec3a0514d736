#pragma once
#include "frame/Shared/GearState.h"

// Owns the gear state; the lever's input asks it to shift.
class IGearHandler {
public:
    virtual ~IGearHandler() = default;
    virtual void ShiftGear(GearState gear) = 0;
    virtual GearState GetCurrentGear() const = 0;
};
