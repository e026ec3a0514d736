/*
 * Hands out copies of effect templates and takes them back, with one pool per template in a shared
 * map keyed by the template's address. Both Take overloads go through Prepare, which finds or
 * makes the pool and binds the copy to its template; that binding is how Return later finds the
 * pool again. Pools can outlive their scene or template, so usable() is checked before a pool is
 * drawn from or given a copy.
 */
#include "frame/ResourcePool/EffectPool.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "frame/ResourcePool/PoolManager.h"
#include "frame/ResourcePool/PooledEffect.h"

namespace Keel::ResourcePool {

std::map<const engine::GameObject*, std::unique_ptr<EffectPool::TransformPool>>& EffectPool::pools() {
    static std::map<const engine::GameObject*, std::unique_ptr<TransformPool>> instances;
    return instances;
}

// May return a pool that is no longer usable; PoolOf, Prewarm and Return check that themselves.
EffectPool::TransformPool* EffectPool::Find(const engine::GameObject* original) {
    auto it = pools().find(original);
    return it == pools().end() ? nullptr : it->second.get();
}

EffectPool::TransformPool& EffectPool::PoolOf(const engine::GameObject& original, int initialSize) {
    if (TransformPool* found = Find(&original); found && found->usable()) return *found;
    // Also clears a stale entry under this same key, along with those of other templates, before
    // the slot is filled anew.
    RetireUnusable();
    auto& templateTransform = const_cast<engine::Transform&>(original.transform());
    std::unique_ptr<TransformPool>& pool = pools()[&original];
    // The limit rises with the prewarm size because the pool also caps its first filling by it: a
    // prewarm of 40 makes and keeps 40, one of 10 makes 10 and may keep up to 24.
    pool = std::make_unique<TransformPool>(PoolManager::poolParent(), templateTransform, initialSize,
                                           std::max(kMaxIdle, initialSize));
    return *pool;
}

void EffectPool::RetireUnusable() {
    // A pool whose container went with its scene, or whose template went (the vehicle of an earlier level), is
    // dropped. The idle copies go with its container; copies still out are destroyed when they come back, as
    // their template is gone.
    for (auto it = pools().begin(); it != pools().end();) {
        if (it->second->usable()) {
            ++it;
            continue;
        }
        if (engine::Transform* container = it->second->container()) engine::World::Current().Destroy(container->gameObject());
        it = pools().erase(it);
    }
}

void EffectPool::BindCopy(engine::GameObject& copy, const engine::GameObject& original) {
    auto* pooled = copy.GetComponent<PooledEffect>();
    // A reused copy still has the component from its first binding, so it is added only once.
    if (!pooled) pooled = &copy.AddComponent<PooledEffect>();
    pooled->Bind(original);
    pooled->ReturnAfter(-1);
}

void EffectPool::Prewarm(const engine::GameObject& original, int count) {
    // A usable pool is left as it is, even if it holds fewer than `count` copies.
    if (TransformPool* pool = Find(&original); pool && pool->usable()) return;
    TransformPool& pool = PoolOf(original, count);
    // The pool is new and nothing has been handed out, so the container's children are exactly the
    // idle copies.
    for (const auto& copy : pool.container()->gameObject().children()) {
        BindCopy(*copy, original);
        for (engine::ParticleSystem* particles : copy->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            particles->ReserveParticles();
        }
    }
}

engine::GameObject& EffectPool::Prepare(const engine::GameObject& original, engine::Transform* parent) {
    engine::Transform& copy = *PoolOf(original).Get();
    engine::GameObject& object = copy.gameObject();
    BindCopy(object, original);
    copy.SetParent(parent, false);
    // A reused copy may still carry a scale set by its last user.
    copy.SetLocalScale(original.transform().localScale());
    return object;
}

engine::GameObject& EffectPool::Take(const engine::GameObject& original, engine::Transform* parent) {
    engine::GameObject& object = Prepare(original, parent);
    const engine::Transform& shape = original.transform();
    object.transform().SetLocalPositionAndRotation(shape.localPosition(), shape.localRotation());
    // Activation comes last, so that whatever starts with it finds the parent, scale and pose
    // already set.
    object.SetActive(original.activeSelf());
    return object;
}

engine::GameObject& EffectPool::Take(const engine::GameObject& original, engine::Vector3 position,
                                     engine::Quaternion rotation) {
    // Without a parent, the local pose set below is the world pose.
    engine::GameObject& object = Prepare(original, nullptr);
    // Placed before it wakes, as a new copy would be.
    object.transform().SetLocalPositionAndRotation(position, rotation);
    object.SetActive(original.activeSelf());
    return object;
}

void EffectPool::ReturnAfter(engine::GameObject& copy, float seconds) {
    if (auto* pooled = copy.GetComponent<PooledEffect>()) {
        pooled->ReturnAfter(seconds);
    } else {
        // An object without the component did not come from a pool, so it is destroyed after the
        // same delay.
        engine::World::Current().Destroy(copy, seconds);
    }
}

void EffectPool::ReturnWhenDone(engine::GameObject& copy, float seconds) {
    if (auto* pooled = copy.GetComponent<PooledEffect>()) {
        pooled->ReturnWhenDone(seconds);
    } else {
        engine::World::Current().Destroy(copy, seconds);
    }
}

void EffectPool::Return(engine::GameObject& copy) {
    auto* pooled = copy.GetComponent<PooledEffect>();
    TransformPool* pool = pooled && pooled->original() ? Find(pooled->original()) : nullptr;
    if (!pool || !pool->usable()) {
        engine::World::Current().Destroy(copy);
        return;
    }
    pooled->ReturnAfter(-1);
    // What a fresh copy would not show: the particles still in the air.
    if (auto* particles = copy.GetComponent<engine::ParticleSystem>()) particles->Stop(true, true);
    // Add also accepts a copy that an earlier pool of the same template handed out. Past the limit
    // the oldest idle copy is destroyed: with a limit of 24 and 24 already idle, this return
    // pushes out the one at the front.
    pool->Add(copy.transform());
}

std::size_t EffectPool::IdleCount(const engine::GameObject& original) {
    TransformPool* pool = Find(&original);
    return pool ? pool->idleCount() : 0;
}

// Copies destroyed by their users may still be counted, as the pool forgets them only when its
// list would have to grow.
std::size_t EffectPool::ActiveCount(const engine::GameObject& original) {
    TransformPool* pool = Find(&original);
    return pool ? pool->activeCount() : 0;
}

void EffectPool::DestroyAll() {
    for (auto& [original, pool] : pools()) {
        // Destroy first calls back the copies still handed out, so that they go together with the
        // container.
        if (pool->usable()) pool->Destroy();
    }
    pools().clear();
}

}  // namespace Keel::ResourcePool
