#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "vehicle/IWheel.h"

// Turning wheel meshes: each spins about `_axis` with the throttle (backwards in reverse). Steering is not
// shown.
class Wheel : public engine::Component, public IWheel {
public:
    engine::Vector3 _axis{0, 0, 1};
    std::vector<engine::Ref<engine::Transform>> wheelTransforms;
    int _direction = 1;

    void UpdateView(float speed, float steerAmount, bool reverse) override;
};
