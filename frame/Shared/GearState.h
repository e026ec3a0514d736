#pragma once
#include <string>

// The vehicle's gear; the value is the sign its throttle is multiplied with.
enum class GearState : int { Drive = 1, Reverse = -1 };

std::string ToString(GearState gear);
