/*
 * Builds and takes apart the object tree. An object owns its components and children through
 * unique pointers, while owner, parent and world are plain back pointers set as things are
 * attached. Messages first gather their receivers and then call them, so a handler that adds a
 * component does not disturb the walk.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/ComponentKind.h"
#include "engine/core/ScratchLists.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace engine {

// The transform is linked by hand as the first component; its raw pointer must be taken before
// ownership moves into the list.
GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
    auto transform = std::make_unique<Transform>();
    transform->owner_ = this;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children go first, while this object's own components still exist.
    children_.clear();
    // Later components may refer to earlier ones while they go; remove from the back.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    transform_->NoteSubtreeChange();
    if (world_) world_->OnActiveChanged(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = HierarchyBuilder::AddComponent(*this, std::move(component));
    transform_->NoteSubtreeChange();
    // In a world, OnComponentAdded is called for every newcomer; OnComponentJoined comes before
    // it, and only if the object is active in the hierarchy.
    if (world_ && activeInHierarchy_) world_->OnComponentJoined(added);
    if (world_) world_->OnComponentAdded(added);
    return added;
}

bool GameObject::SendMessage(std::string_view message) {
    bool handled = false;
    std::vector<Behaviour*> receivers;
    for (const auto& component : components_) {
        if (auto* behaviour = AsKind<Behaviour>(component.get()); behaviour && !component->destroyQueued_) {
            receivers.push_back(behaviour);
        }
    }
    // The call stands left of the || so that every receiver gets the message; the other way round,
    // the first true would skip the rest.
    for (Behaviour* behaviour : receivers) handled = behaviour->HandleMessage(message) || handled;
    return handled;
}

bool GameObject::SendMessageUpwards(std::string_view message, const Vector3& argument) {
    // Messages go out in play (a shock reaches every piece in range): the receivers' list is leased, not made,
    // and a receiver that sends one in turn gets a list of its own.
    static ScratchLists<Ref<Behaviour>> scratch;
    auto receivers = scratch.Take();
    // Receivers are called from this object up to the root, and in component order within each
    // object.
    for (GameObject* object = this; object; object = object->parent_) {
        for (const auto& component : object->components_) {
            if (auto* behaviour = AsKind<Behaviour>(component.get()); behaviour && !component->destroyQueued_) {
                receivers->emplace_back(behaviour);
            }
        }
    }
    bool handled = false;
    for (const Ref<Behaviour>& receiver : *receivers) {
        // Each Ref is resolved just before its call, not when gathered, and one that then gives
        // null is skipped.
        if (Behaviour* behaviour = receiver.get()) handled = behaviour->HandleMessage(message, argument) || handled;
    }
    receivers->clear();
    return handled;
}

GameObject& HierarchyBuilder::AddChild(GameObject& parent, std::unique_ptr<GameObject> child) {
    GameObject& added = *child;
    child->parent_ = &parent;
    parent.children_.push_back(std::move(child));
    // The child may bring descendants, so world and scene id are handed down its whole subtree.
    std::function<void(GameObject&)> adopt = [&](GameObject& object) {
        object.world_ = parent.world_;
        object.sceneId_ = parent.sceneId_;
        for (const auto& grandchild : object.children_) adopt(*grandchild);
    };
    adopt(added);
    added.transform().MarkDirty();
    return added;
}

// Only links and stores the component; the notices to transform and world come from
// GameObject::AddComponent.
Component& HierarchyBuilder::AddComponent(GameObject& object, std::unique_ptr<Component> component) {
    component->owner_ = &object;
    Component& added = *component;
    object.components_.push_back(std::move(component));
    return added;
}

// Hands ownership of the object, with its subtree, to the caller: from the parent's list for a
// child, from the world for a root, and null when it has neither.
std::unique_ptr<GameObject> HierarchyBuilder::Detach(GameObject& object) {
    if (GameObject* parent = object.parent_) {
        parent->transform().NoteSubtreeChange();
        auto& siblings = parent->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &object; });
        // Must be moved out before the erase, which would otherwise destroy the object. The search
        // relies on parent_ and the parent's children_ agreeing.
        std::unique_ptr<GameObject> owned = std::move(*it);
        siblings.erase(it);
        object.parent_ = nullptr;
        return owned;
    }
    if (object.world_) return object.world_->ReleaseRoot(object);
    return nullptr;
}

}  // namespace engine
