#pragma once
#include <functional>
#include <utility>

#include "frame/Enums.h"

// The building variation a city-builder message is about. The default value (no building, no callback) is
// sent where the receiver ignores the payload.
struct BuildingInfo {
    using CallbackType = std::function<void(Enums::BuildingID, Enums::VariationID)>;

    Enums::BuildingID BuildingID{};
    Enums::VariationID VariationID{};
    CallbackType Callback;  // may be empty
    bool SpawnDestroyedBuilding = false;

    BuildingInfo() = default;
    BuildingInfo(Enums::BuildingID _ID, Enums::VariationID _VariationID, CallbackType _Callback,
                 bool _SpawnDestroyedBuilding)
        : BuildingID(_ID),
          VariationID(_VariationID),
          Callback(std::move(_Callback)),
          SpawnDestroyedBuilding(_SpawnDestroyedBuilding) {}
};
