#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;
struct Scene;

// A scene object: a name, tag, layer and active flag, a transform and its components. Objects own their
// children; root objects belong to a scene. Prototypes (the parsed form of templates) belong to no world and
// receive no life-cycle calls.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() const { return *transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(std::string_view other) const { return tag == other; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyQueued_) return typed;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyQueued_) found.push_back(typed);
        }
        return found;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && world_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* object = this; object; object = object->parent_) {
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls HandleMessage on every behaviour of this object; false when none handled it.
    bool SendMessage(std::string_view message);
    // Calls HandleMessage with the vector on every behaviour of this object and of each of its ancestors; false
    // when none handled it (no receiver is required).
    bool SendMessageUpwards(std::string_view message, const Vector3& argument);

    World* world() const { return world_; }
    bool isPrototype() const { return world_ == nullptr; }
    int sceneId() const { return sceneId_; }
    GameObject* parentObject() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    bool isDestroyQueued() const { return destroyQueued_; }

private:
    friend class Transform;
    friend class World;
    friend class HierarchyBuilder;
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && world_) return;
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyQueued_) found.push_back(typed);
        }
        for (const auto& child : children_) child->CollectInChildren<T>(found, includeInactive);
    }

    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    World* world_ = nullptr;
    int sceneId_ = -1;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject().GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject().GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject().GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
