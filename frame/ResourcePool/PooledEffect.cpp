/*
 * Counts down a pooled copy's time on each update and hands the copy to EffectPool when the time
 * is up or, if asked for, once nothing in its object tree draws any more.
 */
#include "frame/ResourcePool/PooledEffect.h"

#include "engine/core/Clock.h"
#include "engine/core/ComponentKind.h"
#include "engine/core/Reflection.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "frame/ResourcePool/EffectPool.h"

namespace Keel::ResourcePool {

namespace {
// Whether anything on the object or below it still draws: live particles, a line with points, a trail.
bool Shows(const engine::GameObject& object) {
    for (const auto& component : object.components()) {
        engine::Component* part = component.get();
        if (auto* particles = engine::AsKind<engine::ParticleSystem>(part); particles && !particles->isStopped()) return true;
        if (auto* line = engine::AsKind<engine::LineRenderer>(part); line && line->positionCount() > 0) return true;
        if (auto* trail = engine::AsKind<engine::TrailRenderer>(part); trail && trail->positionCount() > 0) return true;
    }
    for (const auto& child : object.children()) {
        if (Shows(*child)) return true;
    }
    return false;
}
}  // namespace

void PooledEffect::Update() {
    if (_remaining < 0) return;
    _remaining -= engine::Time::deltaTime();
    // After ReturnWhenDone(2), a trail that empties after 0.5 s sends the copy back then. The tree
    // is searched only while time remains, since || stops at the first true side.
    const bool due = _remaining <= 0 || (_whenDone && !Shows(gameObject()));
    if (!due) return;
    // Cleared before the return, so counting() is already false when the pool receives the copy.
    _remaining = -1;
    EffectPool::Return(gameObject());
}

}  // namespace Keel::ResourcePool

REFLECT_COMPONENT(Keel::ResourcePool::PooledEffect, "PooledEffect") {}
