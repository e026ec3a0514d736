#pragma once
#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "frame/ResourcePool/ObjectPool.h"
#include "frame/ResourcePool/Pool.h"

namespace Keel::ResourcePool {

// One pool per key for short-lived copies of templates (the brick icons that fly to the currency display).
class PoolManager : public engine::Behaviour {
public:
    // Editor-set parent of every pool's container.
    engine::Ref<engine::Transform> _PoolContainer;

    static void CreatePool(Pool key, engine::Component& object, int initialSize, int maxSize) {
        ExtendPool(key, object, initialSize, maxSize);
    }
    template <class T>
    static T* GetFromPool(Pool key, T& objectToFind) {
        ExtendPool(key, objectToFind, 0, 10);
        engine::Component* got = pools()[key]->Get();
        return got ? dynamic_cast<T*>(got) : nullptr;
    }
    static void AddToPool(Pool key, engine::Component& objectToPool) {
        ExtendPool(key, objectToPool, 0, 10);
        pools()[key]->Add(objectToPool);
    }
    static void ResetPool(Pool key);
    static void DestroyPool(Pool key);
    static ObjectPool<engine::Component>* Find(Pool key);
    // The parent of every pool's container (nothing before a manager woke): other pools of the game keep their
    // idle copies there too.
    static engine::Transform* poolParent() { return container().get(); }

protected:
    void Awake() override;

private:
    static void ExtendPool(Pool key, engine::Component& value, int initialSize, int maxSize);
    static std::map<Pool, std::unique_ptr<ObjectPool<engine::Component>>>& pools();
    static engine::Ref<engine::Transform>& container();
};

}  // namespace Keel::ResourcePool
