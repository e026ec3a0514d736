#pragma once
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

// The answer to "where is the vehicle": its transform, empty when there is no vehicle (or it is gone).
struct VehicleInfo {
    engine::Ref<engine::Transform> VehicleTransform;

    VehicleInfo() = default;
    explicit VehicleInfo(engine::Ref<engine::Transform> _Vehicle) : VehicleTransform(std::move(_Vehicle)) {}
};
