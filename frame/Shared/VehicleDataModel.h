#pragma once
#include <memory>
#include <utility>

#include "frame/Shared/VehicleData.h"

// Carries a vehicle record through the demolition hub; an empty Data means "no vehicle" (for example when
// every vehicle has been offered).
struct VehicleDataModel {
    std::shared_ptr<const VehicleData> Data;

    VehicleDataModel() = default;
    explicit VehicleDataModel(std::shared_ptr<const VehicleData> data) : Data(std::move(data)) {}
};
