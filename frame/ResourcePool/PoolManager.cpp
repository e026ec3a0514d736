/*
 * Keeps one object pool per key in a map shared by all managers and builds pools on demand.
 * Creating, fetching and adding go through ExtendPool first, so the lookup by key that follows
 * finds a pool, while resetting or destroying an unknown key does nothing. A pool takes its parent
 * when it is built, so the manager has to wake before the first one is made.
 */
#include "frame/ResourcePool/PoolManager.h"

#include "engine/core/Reflection.h"

namespace Keel::ResourcePool {

std::map<Pool, std::unique_ptr<ObjectPool<engine::Component>>>& PoolManager::pools() {
    static std::map<Pool, std::unique_ptr<ObjectPool<engine::Component>>> instances;
    return instances;
}

engine::Ref<engine::Transform>& PoolManager::container() {
    static engine::Ref<engine::Transform> instance;
    return instance;
}

void PoolManager::Awake() { container() = _PoolContainer; }

void PoolManager::ExtendPool(Pool key, engine::Component& value, int initialSize, int maxSize) {
    auto& all = pools();
    auto it = all.find(key);
    // The pools outlive scenes; one whose container went with an unloaded scene starts again.
    if (it != all.end() && it->second->usable()) return;
    // Assigning over an old entry frees the unusable pool. The sizes count only here: later calls
    // with other sizes leave a usable pool unchanged.
    all[key] = std::make_unique<ObjectPool<engine::Component>>(container().get(), value, initialSize, maxSize);
}

void PoolManager::ResetPool(Pool key) {
    if (auto* pool = Find(key)) pool->Reset();
}

void PoolManager::DestroyPool(Pool key) {
    auto it = pools().find(key);
    if (it == pools().end()) return;
    it->second->Destroy();
    pools().erase(it);
}

ObjectPool<engine::Component>* PoolManager::Find(Pool key) {
    auto it = pools().find(key);
    return it == pools().end() ? nullptr : it->second.get();
}

}  // namespace Keel::ResourcePool

REFLECT_ENUM(Keel::ResourcePool::Pool, "Pool") {
    type.Enumerator("None", Keel::ResourcePool::Pool::None).Enumerator("Brick", Keel::ResourcePool::Pool::Brick);
}
REFLECT_COMPONENT(Keel::ResourcePool::PoolManager, "PoolManager") {
    type.Field("_PoolContainer", &Keel::ResourcePool::PoolManager::_PoolContainer);
}
