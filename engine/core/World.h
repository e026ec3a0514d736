#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ComponentKind.h"
#include "engine/core/GameObject.h"
#include "engine/core/KindRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/ScratchLists.h"
#include "engine/core/Subsystem.h"

namespace engine {

class SceneManager;

// One running game: its scenes and objects, clocks, routines and engine subsystems, and the frame that drives
// them. One world is current at a time; the static facades (Time, Scenes, Random) read it.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();
    static World& Current();  // throws when there is none
    void MakeCurrent();

    // Objects. New root objects go to the active scene.
    GameObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Copies an object (a prototype of a template or a live object) with its children and components; references
    // inside the copied hierarchy are rewired to the copy.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
    GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    // Destruction happens at the end of the frame (or after `delaySeconds` of game time).
    void Destroy(GameObject& object, float delaySeconds = 0);
    void Destroy(Component& component);
    // At once; never from inside the object's own calls.
    void DestroyImmediate(GameObject& object);
    void DontDestroyOnLoad(GameObject& object);

    GameObject* Find(std::string_view name) const;  // an active object of that name
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject([&](GameObject& object) {
            if (found || (!includeInactive && !object.activeInHierarchy())) return;
            found = object.GetComponent<T>();
        });
        return found;
    }
    // The components of type T on active objects (or on all objects), in no particular order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        if (includeInactive) {
            ForEachObject([&](GameObject& object) {
                for (T* component : object.GetComponents<T>()) found.push_back(component);
            });
        } else {
            ForEachObjectOfType<T>([&](T& component) { found.push_back(&component); });
        }
        return found;
    }
    // Visits the components of type T on active objects without walking the scenes or allocating: the first
    // question about a type starts a registry of it (ComponentKind.h), kept as objects activate, deactivate and
    // gain or lose components.
    template <class T, class Fn>
    void ForEachObjectOfType(Fn&& visit) const {
        RegistryOf(ComponentKind<T>::bit(), &ComponentKind<T>::Probe).ForEach([&](Component& component) {
            if (!component.isDestroyQueued()) visit(*AsKind<T>(&component));
        });
    }
    // Visits every object of every loaded scene, depth first.
    void ForEachObject(const std::function<void(GameObject&)>& visit) const;

    // One frame: input, physics steps, updates, routines, late updates, rendering, end of frame.
    void Frame(double realDeltaSeconds);
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }

    template <class T, class... Args>
    T& AddSubsystem(Args&&... args) {
        auto subsystem = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *subsystem;
        subsystems_.push_back({std::type_index(typeid(T)), std::move(subsystem)});
        return added;
    }
    template <class T>
    T* GetSubsystem() const {
        // Asked every frame: the exact type first, which needs no probe.
        for (const auto& entry : subsystems_) {
            if (entry.first == std::type_index(typeid(T))) return static_cast<T*>(entry.second.get());
        }
        for (const auto& entry : subsystems_) {
            if (auto* typed = dynamic_cast<T*>(entry.second.get())) return typed;
        }
        return nullptr;
    }

    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return routines_; }

    // Exceptions escaping a component's call are logged and the frame goes on; a content error is remembered as
    // fatal so that the app can stop with its message.
    void ReportException(const std::exception& error, std::string_view where);
    const std::optional<std::string>& fatalError() const { return fatalError_; }
    void SetFatalError(std::string message);

    // Life cycle, used by GameObject and the content loader.
    void OnComponentAdded(Component& component);
    // A component was added to an object that is already active.
    void OnComponentJoined(Component& component);
    void OnActiveChanged(GameObject& object);
    void OnEnabledChanged(Component& component);
    void AdoptRoot(std::unique_ptr<GameObject> object, int sceneId);
    // Adds a root without waking it yet (scene loading wakes all roots once all exist).
    void AdoptDetached(std::unique_ptr<GameObject> object, int sceneId);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject& object);
    // Makes a freshly built, detached hierarchy live under a parent (or as a root of the scene) and activates it.
    GameObject& Attach(std::unique_ptr<GameObject> object, Transform* parent, int sceneId);
    // Destroys every root of a scene at once (scene unloading).
    void DestroySceneObjects(int sceneId);

private:
    KindRegistry& RegistryOf(std::uint64_t bit, KindRegistry::Probe probe) const;
    // Keeps the registries current: an object's components join when it becomes active and leave when it stops.
    void JoinRegistries(GameObject& object);
    void LeaveRegistries(GameObject& object);
    template <class Fn>
    void Guarded(Component& component, const char* what, Fn&& call);
    void SetWorldRecursive(GameObject& object, int sceneId);
    void Activate(GameObject& object);
public:
    // Wakes several hierarchies as one (a scene's roots): all are active before the first Awake.
    void ActivateMany(std::span<GameObject* const> roots);

private:
    void MarkActive(GameObject& object, std::vector<GameObject*>& woken);
    void Deactivate(GameObject& object, bool destroying);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void RegisterBehaviour(Behaviour& behaviour);
    void UnregisterBehaviour(Behaviour& behaviour);
    void RunStarts();
    void RunPhase(void (Behaviour::*call)(), const char* what);
    void FixedSteps(double scaledDelta);
    void ProcessDestroyQueue();
    void TearDown(GameObject& object);
    void TearDownComponent(Component& component);
    void CompactBehaviours();

    // First, so that they outlive every object.
    mutable std::vector<std::unique_ptr<KindRegistry>> registries_;
    Clock clock_;
    std::unique_ptr<SceneManager> scenes_;
    RoutineScheduler routines_;
    std::vector<std::pair<std::type_index, std::unique_ptr<Subsystem>>> subsystems_;
    std::vector<Behaviour*> behaviours_;
    bool behavioursHaveHoles_ = false;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<Ref<GameObject>> objectsDestroying_;
    std::vector<Ref<Component>> componentsDestroying_;
    struct TimedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::optional<std::string> fatalError_;
    bool shuttingDown_ = false;
    // Snapshots of components and children that activation and deactivation walk (they may be re-entered).
    ScratchLists<Component*> componentLists_;
    ScratchLists<GameObject*> objectLists_;
    World* previousCurrent_ = nullptr;
};

// Shorthands for the current world, as behaviour code uses them.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
void Destroy(GameObject& object, float delaySeconds = 0);
void Destroy(Component& component);

}  // namespace engine
