#include "progression/VehicleUpdradeView.h"

#include "engine/core/Reflection.h"

REFLECT_COMPONENT(VehicleUpdradeView, "VehicleUpdradeView") {}
