#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Turns its object about an axis of its own at a steady speed, without tweens (spinners, sun rays).
class Rotate : public engine::Behaviour {
public:
    float _speed = 25;  // degrees a second
    engine::Vector3 _axis{0, 0, 1};

protected:
    void Update() override;
};
