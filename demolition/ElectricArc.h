#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
}  // namespace engine

// A crackling arc of a shock: its line jumps from the object to a new point within `_Reach` every `_Flicker`
// seconds, jagged in between. It crackles while `_Sparks` emit (so it fires again with them), or without
// sparks for `_Lifetime` seconds after it is enabled; then it goes dark.
class ElectricArc : public engine::Behaviour {
public:
    engine::Ref<engine::LineRenderer> _Line;
    engine::Ref<engine::ParticleSystem> _Sparks;
    float _Reach = 2.5f;
    float _Flicker = 0.05f;
    float _Lifetime = 0.8f;
    int _Segments = 7;
    float _Jitter = 0.25f;  // share of the arc's length a bend may stray

protected:
    void OnEnable() override;
    void Update() override;

private:
    float Random01();
    bool Live() const;
    void Lay();
    float _age = 0;
    float _sinceLaid = 0;
    std::uint32_t _rng = 0x2545F491u;
};
