#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

// Pulses an element's scale between 0 and 1 at one unit a second, without tweens.
class Twinkle : public engine::Behaviour {
public:
    // The element that pulses (its own transform when left empty).
    engine::Ref<engine::Transform> _transform;
    float multiplier = 1;

protected:
    void Awake() override;
    void Update() override;
};
