#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;
class Routine;
struct Vector3;

// A handle to a running routine, for stopping it.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// A part of a scene object. Created with its object, enabled and disabled with the object's activity and its
// own flag, destroyed with its object.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject& gameObject() const;
    Transform& transform() const;
    const std::string& name() const;
    // The registered content type name, or the C++ type name when unregistered.
    std::string typeName() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool isDestroyQueued() const { return destroyQueued_; }

    // Whether this component is of a kind (ComponentKind.h): probed the first time, remembered after.
    bool IsKind(std::uint64_t bit, bool (*probe)(const Component&)) const {
        if (bit == 0) return probe(*this);
        if (!(kindsKnown_ & bit)) {
            kindsKnown_ |= bit;
            if (probe(*this)) kinds_ |= bit;
        }
        return (kinds_ & bit) != 0;
    }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

protected:
    // Once, when the object first becomes active (even while this component is disabled).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // When destroyed, if Awake ran.
    virtual void OnDestroy() {}
    // The owning object, or nullptr before the component is added to one.
    GameObject* ownerOrNull() const { return owner_; }

private:
    friend class GameObject;
    friend class World;
    friend class HierarchyBuilder;
    friend class Transform;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable has run and OnDisable has not
    bool destroyQueued_ = false;
    // Kind bits asked about so far, and the answers (a copy starts with none known).
    mutable std::uint64_t kindsKnown_ = 0;
    mutable std::uint64_t kinds_ = 0;
};

// A component with per-frame calls, physics-step calls, contact calls and routines.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other);
    ~Behaviour() override;

    // Starts a routine owned by this behaviour; it stops when the behaviour's object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Receives a message sent by name to the object; returns true when it handled it.
    virtual bool HandleMessage(std::string_view message) {
        (void)message;
        return false;
    }
    // The same for a message that carries a vector (a direction, a point).
    virtual bool HandleMessage(std::string_view message, const Vector3& argument) {
        (void)message;
        (void)argument;
        return false;
    }

    // Contact calls from the physics layer; time read inside them is the physics step's.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // A joint on this object broke under the given force.
    virtual void OnJointBreak(float breakForce) { (void)breakForce; }

protected:
    // Before the first FixedUpdate, Update or LateUpdate this behaviour receives.
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}

private:
    friend class World;
    bool started_ = false;
    bool startQueued_ = false;
    int updateSlot_ = -1;
};

}  // namespace engine
