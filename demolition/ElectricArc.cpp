/*
 * Redraws a jagged line at random while the arc is live and clears it once it is not. Enabling
 * restarts the age and primes the flicker timer. Each update then asks whether the arc is live,
 * and lays a new line when the timer has run out. The random state carries on from one line to the
 * next, so successive arcs differ.
 */
#include "demolition/ElectricArc.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

void ElectricArc::OnEnable() {
    _age = 0;
    // Starts the timer full, so the first live update lays an arc at once instead of waiting out
    // one flicker.
    _sinceLaid = _Flicker;
    // Mixing in the object's address gives arcs enabled together different shapes.
    _rng ^= static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(this));
}

// A xorshift step. The low 24 bits divided by 2^24 fit a float exactly, so the result runs from 0
// up to but not including 1; 0x800000 gives 0.5.
float ElectricArc::Random01() {
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    return static_cast<float>(_rng & 0xFFFFFF) / 16777216.0f;
}

void ElectricArc::Update() {
    engine::LineRenderer* line = _Line.get();
    if (!line) return;
    const float dt = engine::Time::deltaTime();
    _age += dt;
    if (!Live()) {
        line->SetPositionCount(0);
        return;
    }
    _sinceLaid += dt;
    // At most one arc per frame, and the overshoot is dropped: with a flicker of 0.05 and frames
    // of 0.02 s, a new arc comes every third frame.
    if (_sinceLaid < _Flicker) return;
    _sinceLaid = 0;
    Lay();
}

bool ElectricArc::Live() const {
    // When sparks are set they alone decide, and the age is ignored.
    if (const engine::ParticleSystem* sparks = _Sparks.get()) return sparks->isEmitting();
    return _age <= _Lifetime;
}

// Uses the line unchecked, so the caller must have made sure that it exists.
void ElectricArc::Lay() {
    const engine::Vector3 from = transform().position();
    // The vertical part runs from -0.2 to 1 before normalizing, so arcs lean upwards.
    const engine::Vector3 direction =
        engine::Vector3{Random01() * 2 - 1, Random01() * 1.2f - 0.2f, Random01() * 2 - 1}.normalized();
    // Between half and all of the reach: 1.25 to 2.5 for a reach of 2.5.
    const float length = _Reach * (0.5f + 0.5f * Random01());
    const engine::Vector3 to = from + direction * length;
    // Two segments at least, so there is an inner point to bend.
    const int segments = std::max(2, _Segments);
    // Written in place: the line keeps its points' storage from one flicker to the next.
    _Line->SetPositionCount(segments + 1);
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        // Both ends stay put, so the arc keeps touching the object. Inner points stray per axis by
        // up to this much: 0.5 for a jitter of 0.25 and a length of 2.
        const float stray = (i == 0 || i == segments) ? 0 : _Jitter * length;
        const engine::Vector3 bend{(Random01() * 2 - 1) * stray, (Random01() * 2 - 1) * stray, (Random01() * 2 - 1) * stray};
        _Line->SetPosition(i, engine::Vector3::LerpUnclamped(from, to, t) + bend);
    }
    _Line->useWorldSpace = true;
}

REFLECT_COMPONENT(ElectricArc, "ElectricArc") {
    type.Field("_Line", &ElectricArc::_Line)
        .Field("_Sparks", &ElectricArc::_Sparks)
        .Field("_Reach", &ElectricArc::_Reach)
        .Field("_Flicker", &ElectricArc::_Flicker)
        .Field("_Lifetime", &ElectricArc::_Lifetime)
        .Field("_Segments", &ElectricArc::_Segments)
        .Field("_Jitter", &ElectricArc::_Jitter);
}
