#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RingQueue.h"
#include "engine/core/World.h"

namespace Keel::ResourcePool {

// Idle copies of a template, kept deactivated under a container of their own and handed out on request.
template <class T>
class ObjectPool {
public:
    ObjectPool(engine::Transform* parent, T& objectToPool, int initialSize, int maxSize)
        : objectToPool_(&objectToPool), maxSize_(maxSize) {
        engine::GameObject& container = engine::World::Current().CreateObject(objectToPool.gameObject().name, parent);
        poolContainer_ = &container.transform();
        Populate(initialSize);
    }

    // The oldest idle instance (made now when none is idle); still inactive and under the pool's container.
    T* Get() {
        DropDestroyed();
        if (poolObjects_.empty()) Extend(*objectToPool_);
        if (poolObjects_.empty()) return nullptr;
        T* object = poolObjects_.front().get();
        poolObjects_.pop_front();
        if (activeObjects_.size() == activeObjects_.capacity()) DropDestroyedActive();
        activeObjects_.emplace_back(object);
        return object;
    }

    void Add(T& object) {
        for (auto it = activeObjects_.begin(); it != activeObjects_.end(); ++it) {
            if (it->get() == &object) {
                activeObjects_.erase(it);
                break;
            }
        }
        Insert(object);
        RemoveOverloadedPool();
    }

    // Takes back the instance handed out most recently.
    void RemoveLast() {
        if (activeObjects_.empty()) return;
        engine::Ref<T> last = activeObjects_.back();
        activeObjects_.pop_back();
        if (T* object = last.get()) Insert(*object);
        RemoveOverloadedPool();
    }

    void Reset() {
        auto handedOut = std::move(activeObjects_);
        activeObjects_.clear();
        for (auto& object : handedOut) {
            if (T* alive = object.get()) Insert(*alive);
        }
        RemoveOverloadedPool();
    }

    void Destroy() {
        Reset();
        poolObjects_.clear();
        if (engine::Transform* container = poolContainer_.get()) engine::World::Current().Destroy(container->gameObject());
    }

    // A pool whose container went with its scene can no longer hand anything out.
    bool usable() const { return static_cast<bool>(poolContainer_) && static_cast<bool>(objectToPool_); }
    std::size_t idleCount() const { return poolObjects_.size(); }
    std::size_t activeCount() const { return activeObjects_.size(); }
    engine::Transform* container() const { return poolContainer_.get(); }

private:
    void Populate(int size) {
        for (int i = 0; i < std::min(size, maxSize_); ++i) Extend(*objectToPool_);
    }
    void Insert(T& object) {
        object.gameObject().SetActive(false);
        object.transform().SetParent(poolContainer_.get(), false);
        poolObjects_.push_back(engine::Ref<T>(&object));
    }
    void Extend(T& object) {
        if (T* copy = Spawn(object)) Insert(*copy);
    }
    void RemoveOverloadedPool() {
        while (poolObjects_.size() > static_cast<std::size_t>(std::max(maxSize_, 0))) {
            engine::Ref<T> oldest = poolObjects_.front();
            poolObjects_.pop_front();
            if (T* object = oldest.get()) engine::World::Current().Destroy(object->gameObject());
        }
    }
    // A copy of the template under the container; the copy's component at the template component's place.
    T* Spawn(T& object) {
        engine::GameObject& source = object.gameObject();
        std::size_t index = 0;
        for (; index < source.components().size(); ++index) {
            if (source.components()[index].get() == &object) break;
        }
        engine::GameObject& copy = engine::World::Current().Instantiate(source, poolContainer_.get());
        if (index >= copy.components().size()) return copy.GetComponent<T>();
        return dynamic_cast<T*>(copy.components()[index].get());
    }
    // Instances destroyed by their users simply drop out.
    void DropDestroyed() {
        while (!poolObjects_.empty() && !poolObjects_.front()) poolObjects_.pop_front();
    }
    // Handed-out instances that went with what they were attached to are forgotten before the list would grow.
    void DropDestroyedActive() {
        activeObjects_.erase(std::remove(activeObjects_.begin(), activeObjects_.end(), nullptr), activeObjects_.end());
    }

    engine::Ref<engine::Transform> poolContainer_;
    engine::RingQueue<engine::Ref<T>> poolObjects_;  // first in, first out, without allocating as it turns
    std::vector<engine::Ref<T>> activeObjects_;
    engine::Ref<T> objectToPool_;
    int maxSize_;
};

}  // namespace Keel::ResourcePool
