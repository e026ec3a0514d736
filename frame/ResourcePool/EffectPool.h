#pragma once
#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "frame/ResourcePool/ObjectPool.h"

namespace Keel::ResourcePool {

// Pools of short-lived effects keyed by the template they copy (each hazard, each vehicle names its own), so
// that a spark, a blast or a ground trail shown again and again is a copy taken back and handed out again
// rather than one made and destroyed each time. Idle copies wait deactivated under the pool manager's
// container; a copy handed out goes back on its own after its time (PooledEffect) or when Return is called.
class EffectPool {
public:
    // The most idle copies kept of one template (or as many as it was prewarmed with).
    static constexpr int kMaxIdle = 24;

    // An idle copy of `original` (made when none is idle) at the world pose, without a parent, at the template's
    // scale, active as the template is: as Instantiate(original, position, rotation) would make it.
    static engine::GameObject& Take(const engine::GameObject& original, engine::Vector3 position,
                                    engine::Quaternion rotation);
    // An idle copy of `original` under `parent` at the template's local pose, left inactive when the template is.
    static engine::GameObject& Take(const engine::GameObject& original, engine::Transform* parent);
    // The copy goes back to its pool `seconds` of game time from now.
    static void ReturnAfter(engine::GameObject& copy, float seconds);
    // The copy goes back once nothing of it shows any more, and at the latest `seconds` from now.
    static void ReturnWhenDone(engine::GameObject& copy, float seconds);
    // Makes `count` idle copies of a template that has no pool yet, so that the first effects of play are handed
    // out rather than made (a level's hazards call it as the level is built).
    static void Prewarm(const engine::GameObject& original, int count);
    // The copy goes back to its pool now: stopped, deactivated, under the pool's container. A copy whose pool is
    // gone (or any other object) is destroyed instead.
    static void Return(engine::GameObject& copy);

    static std::size_t IdleCount(const engine::GameObject& original);
    static std::size_t ActiveCount(const engine::GameObject& original);
    // Forgets every pool, destroying their copies (tests).
    static void DestroyAll();

private:
    using TransformPool = ObjectPool<engine::Transform>;
    // An idle copy under `parent` at the template's scale, still inactive, bound to its pool.
    static engine::GameObject& Prepare(const engine::GameObject& original, engine::Transform* parent);
    static TransformPool& PoolOf(const engine::GameObject& original, int initialSize = 0);
    static void BindCopy(engine::GameObject& copy, const engine::GameObject& original);
    static TransformPool* Find(const engine::GameObject* original);
    static void RetireUnusable();
    static std::map<const engine::GameObject*, std::unique_ptr<TransformPool>>& pools();
};

}  // namespace Keel::ResourcePool
