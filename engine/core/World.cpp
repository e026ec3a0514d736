/*
 * Runs the objects of the scenes: it attaches hierarchies, wakes and disables their components,
 * and drives the frame. Attaching leads through OnActiveChanged to Activate, which calls Awake and
 * OnEnable and queues Start; Frame then runs starts, fixed steps, updates, rendering and finally
 * the queued destroys. Hooks may create, disable or destroy objects while lists are being walked,
 * so the code walks by index or over copies, leaves holes instead of erasing, and puts ordinary
 * destruction off to the end of the frame.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/core/ComponentKind.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/RunStats.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"

namespace engine {
namespace {
// The world that the free functions at the end act on. Construction, MakeCurrent and Frame set it
// to their own world.
World* currentWorld = nullptr;
}

// The first scene is made here because CreateObject and Instantiate ask for the active scene's
// handle.
World::World() : scenes_(std::make_unique<SceneManager>(*this)), routines_(*this) {
    previousCurrent_ = currentWorld;
    currentWorld = this;
    scenes_->SetActiveScene(scenes_->CreateScene("Untitled"));
}

// Becomes current first, so that hooks using the free functions reach this world. The subsystems
// are shut down before the scenes go but deleted only afterwards, last added first, so they still
// exist while objects are destroyed.
World::~World() {
    World* outer = currentWorld;
    currentWorld = this;
    shuttingDown_ = true;
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->Shutdown();
    scenes_->DestroyAll();
    while (!subsystems_.empty()) subsystems_.pop_back();
    // Another world that was current before becomes so again; if it was this one, none is.
    currentWorld = outer == this ? nullptr : outer;
}

World* World::current() { return currentWorld; }

World& World::Current() {
    if (!currentWorld) throw std::logic_error("there is no running world");
    return *currentWorld;
}

void World::MakeCurrent() { currentWorld = this; }

// Runs one component's hook and reports what it throws, so that one failing component does not
// stop the rest of the frame. Only exceptions derived from std::exception are caught.
template <class Fn>
void World::Guarded(Component& component, const char* what, Fn&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        ReportException(error, Str(what, " of ", component.typeName(), " on '", component.owner_->name, "'"));
    }
}

void World::ReportException(const std::exception& error, std::string_view where) {
    Log::Error(Str(where, ": ", error.what()));
    // Faulty content also sets the fatal error; other exceptions are just logged.
    if (dynamic_cast<const ContentError*>(&error)) SetFatalError(error.what());
}

void World::SetFatalError(std::string message) {
    // The first error is kept, as later ones are often its consequences.
    if (!fatalError_) fatalError_ = std::move(message);
}

// ---- Objects ----

GameObject& World::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    return Attach(std::move(object), parent, scenes_->GetActiveScene().handle);
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    // An original outside any world, such as a prototype, has its local pose taken as the world
    // pose to keep.
    Vector3 position = original.world_ ? original.transform().position() : original.transform().localPosition();
    Quaternion rotation = original.world_ ? original.transform().rotation() : original.transform().localRotation();
    GameObject& copy = Attach(CopyHierarchy(original), parent, scenes_->GetActiveScene().handle);
    if (worldPositionStays && parent) copy.transform().SetPositionAndRotation(position, rotation);
    return copy;
}

GameObject& World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    auto copy = CopyHierarchy(original);
    // Place before attaching, so that the copy wakes up where it belongs.
    if (parent) {
        // The copy has no parent yet, so the world pose is converted by hand into the frame of the
        // parent it will get.
        copy->transform().SetLocalPositionAndRotation(parent->InverseTransformPoint(position),
                                                      Quaternion::Inverse(parent->rotation()) * rotation);
    } else {
        copy->transform().SetLocalPositionAndRotation(position, rotation);
    }
    return Attach(std::move(copy), parent, scenes_->GetActiveScene().handle);
}

void World::SetWorldRecursive(GameObject& object, int sceneId) {
    object.world_ = this;
    object.sceneId_ = sceneId;
    // Cleared even if the object should be active, so that OnActiveChanged sees a difference and
    // wakes it.
    object.activeInHierarchy_ = false;
    for (const auto& child : object.children_) SetWorldRecursive(*child, sceneId);
}

// Under a parent, the parent's scene is used and sceneId is ignored. The world is set on the whole
// hierarchy before OnActiveChanged, because the hooks called from there may use it.
GameObject& World::Attach(std::unique_ptr<GameObject> object, Transform* parent, int sceneId) {
    GameObject& attached = *object;
    if (parent) {
        SetWorldRecursive(attached, parent->gameObject().sceneId_);
        HierarchyBuilder::AddChild(parent->gameObject(), std::move(object));
        OnActiveChanged(attached);
    } else {
        AdoptRoot(std::move(object), sceneId);
    }
    return attached;
}

void World::AdoptRoot(std::unique_ptr<GameObject> object, int sceneId) {
    GameObject& adopted = *object;
    AdoptDetached(std::move(object), sceneId);
    OnActiveChanged(adopted);
}

// Hands a root to a scene without waking it; AdoptRoot adds that step. An unknown scene id falls
// back to the active scene.
void World::AdoptDetached(std::unique_ptr<GameObject> object, int sceneId) {
    SceneManager::Record* record = scenes_->Find(sceneId);
    if (!record) record = scenes_->Find(scenes_->GetActiveScene().handle);
    GameObject& adopted = *object;
    // An object already in this world, such as a child being made a root, keeps its active state,
    // so it is not woken a second time.
    if (adopted.world_ != this) SetWorldRecursive(adopted, record->id);
    std::function<void(GameObject&)> setScene = [&](GameObject& o) {
        o.sceneId_ = record->id;
        for (const auto& child : o.children_) setScene(*child);
    };
    setScene(adopted);
    adopted.parent_ = nullptr;
    record->roots.push_back(std::move(object));
}

// Takes a root out of its scene's list and passes ownership to the caller, without any life-cycle
// call. Gives null if the object is not a root there.
std::unique_ptr<GameObject> World::ReleaseRoot(GameObject& object) {
    SceneManager::Record* record = scenes_->Find(object.sceneId_);
    if (!record) return nullptr;
    auto& roots = record->roots;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &object; });
    if (it == roots.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots.erase(it);
    return owned;
}

// Moves the root and everything below it to the persistent scene. It stays active throughout, so
// no hooks run.
void World::DontDestroyOnLoad(GameObject& object) {
    if (object.parent_) {
        Log::Warning("only root objects survive scene loads; '" + object.name + "' has a parent");
        return;
    }
    int persistent = scenes_->persistentSceneId();
    if (object.sceneId_ == persistent) return;
    std::unique_ptr<GameObject> owned = ReleaseRoot(object);
    if (!owned) return;
    SceneManager::Record* record = scenes_->Find(persistent);
    std::function<void(GameObject&)> setScene = [&](GameObject& o) {
        o.sceneId_ = persistent;
        for (const auto& child : o.children_) setScene(*child);
    };
    setScene(*owned);
    record->roots.push_back(std::move(owned));
}

void World::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds > 0) {
        // The due time is on the scaled clock: at time 10 a delay of 2.5 is due at 12.5, and a
        // time scale of 0 holds it back.
        timedDestroys_.push_back({Ref<GameObject>(&object), clock_.time + delaySeconds});
        return;
    }
    // A second request is dropped, so an object enters the queue once.
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    object.transform().NoteSubtreeChange();  // walks skip it from now on
    destroyQueue_.emplace_back(&object);
}

void World::Destroy(Component& component) {
    // Other code reaches the transform through its object without checking for null, so the two
    // must go together.
    if (&component == component.owner_->transform_) {
        Log::Error("a transform cannot be destroyed on its own; destroy its object");
        return;
    }
    if (component.destroyQueued_) return;
    component.destroyQueued_ = true;
    component.owner_->transform().NoteSubtreeChange();
    componentDestroyQueue_.emplace_back(&component);
}

// Runs the teardown hooks now and frees the object on return, so references to it must not be used
// afterwards. Destroy waits for the end of the frame instead.
void World::DestroyImmediate(GameObject& object) {
    TearDown(object);
    std::unique_ptr<GameObject> owned = HierarchyBuilder::Detach(object);
}

void World::DestroySceneObjects(int sceneId) {
    SceneManager::Record* record = scenes_->Find(sceneId);
    if (!record) return;
    while (!record->roots.empty()) {
        // The root stays in the scene's list during its teardown, so hooks can still find its
        // scene, and is freed when popped.
        GameObject& root = *record->roots.back();
        TearDown(root);
        record->roots.pop_back();
    }
}

// Sees active objects only. The first match in walking order wins, though the walk itself runs to
// the end.
GameObject* World::Find(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& object) {
        if (!found && object.activeInHierarchy() && object.name == name) found = &object;
    });
    return found;
}

// Visits parents before their children, inactive objects included. The lists are walked directly,
// so the visitor must not add or remove objects.
void World::ForEachObject(const std::function<void(GameObject&)>& visit) const {
    std::function<void(GameObject&)> walk = [&](GameObject& object) {
        visit(object);
        for (const auto& child : object.children_) walk(*child);
    };
    for (const auto& record : scenes_->records()) {
        for (const auto& root : record->roots) walk(*root);
    }
}

// ---- Registries of kinds ----

KindRegistry& World::RegistryOf(std::uint64_t bit, KindRegistry::Probe probe) const {
    // The probe identifies a registry; the bit is only passed on when one is created.
    for (const auto& registry : registries_) {
        if (registry->probe() == probe) return *registry;
    }
    auto& registry = *registries_.emplace_back(std::make_unique<KindRegistry>(bit, probe));
    // A registry made late must catch up with the components already active. From then on
    // activation and deactivation keep it current.
    ForEachObject([&](GameObject& object) {
        if (!object.activeInHierarchy_) return;
        for (const auto& component : object.components_) registry.Add(*component);
    });
    return registry;
}

void World::JoinRegistries(GameObject& object) {
    for (const auto& registry : registries_) {
        for (const auto& component : object.components_) registry->Add(*component);
    }
}

void World::LeaveRegistries(GameObject& object) {
    for (const auto& registry : registries_) {
        for (const auto& component : object.components_) registry->Remove(*component);
    }
}

void World::OnComponentJoined(Component& component) {
    for (const auto& registry : registries_) registry->Add(component);
}

// ---- Life cycle ----

void World::OnComponentAdded(Component& component) {
    // Components of an inactive object wait here without Awake until the object is activated.
    if (!component.owner_->activeInHierarchy_) return;
    if (!component.awoken_) {
        // Set before the call, so that activation triggered from within Awake does not run Awake
        // again.
        component.awoken_ = true;
        Guarded(component, "Awake", [&] { component.Awake(); });
    }
    // Awake may have disabled the component, deactivated its object or queued its destruction, so
    // all three are read again.
    if (component.enabled_ && component.owner_->activeInHierarchy_ && !component.destroyQueued_) {
        EnableComponent(component);
    }
}

// enabled_ is what was asked for, live_ is whether the component is in its enabled phase. On an
// inactive object the wish is only stored, and activation acts on it.
void World::OnEnabledChanged(Component& component) {
    if (!component.owner_->activeInHierarchy_ || !component.awoken_) return;
    if (component.enabled_ && !component.live_) EnableComponent(component);
    if (!component.enabled_ && component.live_) DisableComponent(component);
}

// Compares the state the object should have with the one it has, so calling it without a real
// change does nothing.
void World::OnActiveChanged(GameObject& object) {
    bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
    bool shouldBeActive = object.activeSelf_ && parentActive;
    if (shouldBeActive == object.activeInHierarchy_) return;
    if (shouldBeActive) {
        Activate(object);
    } else {
        Deactivate(object, false);
    }
}

void World::Activate(GameObject& object) {
    GameObject* one[] = {&object};
    ActivateMany(one);
}

void World::MarkActive(GameObject& object, std::vector<GameObject*>& woken) {
    object.activeInHierarchy_ = true;
    JoinRegistries(object);
    woken.push_back(&object);
    for (const auto& child : object.children_) {
        // A child switched off itself stays asleep, with everything below it.
        if (child->activeSelf_ && !child->activeInHierarchy_) MarkActive(*child, woken);
    }
}

void World::ActivateMany(std::span<GameObject* const> roots) {
    // Every object of the hierarchies is active before the first of them wakes, so that Awake sees its
    // neighbours as they will be.
    auto woken = objectLists_.Take();
    for (GameObject* root : roots) {
        bool parentActive = root->parent_ ? root->parent_->activeInHierarchy_ : true;
        if (root->activeSelf_ && parentActive && !root->activeInHierarchy_) MarkActive(*root, *woken);
    }
    for (GameObject* object : *woken) {
        // Awake and OnEnable may add components to the object, which would invalidate a walk over
        // its own list.
        auto components = componentLists_.Take();
        for (const auto& component : object->components_) components->push_back(component.get());
        for (Component* component : *components) {
            if (!object->activeInHierarchy_) break;  // an Awake or OnEnable deactivated it again
            OnComponentAdded(*component);
        }
    }
}

// The flag and registries change first, so OnDisable already sees the object as inactive. Its
// components come before its children, and children already inactive are passed over.
void World::Deactivate(GameObject& object, bool destroying) {
    object.activeInHierarchy_ = false;
    LeaveRegistries(object);
    {
        auto components = componentLists_.Take();
        for (const auto& component : object.components_) components->push_back(component.get());
        for (Component* component : *components) {
            if (component->live_) DisableComponent(*component);
            // Deactivation stops a behaviour's routines; merely disabling it does not, as
            // DisableComponent leaves them alone.
            if (auto* behaviour = AsKind<Behaviour>(component)) routines_.StopAll(*behaviour);
        }
    }
    auto children = objectLists_.Take();
    for (const auto& child : object.children_) children->push_back(child.get());
    for (GameObject* child : *children) {
        if (child->activeInHierarchy_) Deactivate(*child, destroying);
    }
}

void World::EnableComponent(Component& component) {
    // Set before OnEnable, so a component that disables itself in there gets its OnDisable.
    component.live_ = true;
    if (auto* behaviour = AsKind<Behaviour>(&component)) {
        RegisterBehaviour(*behaviour);
        // Start happens once in a behaviour's life: started_ stays set through later disabling,
        // and startQueued_ prevents a second entry while it waits.
        if (!behaviour->started_ && !behaviour->startQueued_) {
            behaviour->startQueued_ = true;
            startQueue_.emplace_back(behaviour);
        }
    }
    Guarded(component, "OnEnable", [&] { component.OnEnable(); });
}

void World::DisableComponent(Component& component) {
    component.live_ = false;
    if (auto* behaviour = AsKind<Behaviour>(&component)) UnregisterBehaviour(*behaviour);
    Guarded(component, "OnDisable", [&] { component.OnDisable(); });
}

void World::RegisterBehaviour(Behaviour& behaviour) {
    if (behaviour.updateSlot_ >= 0) return;
    // The slot is the behaviour's index in behaviours_, negative while it is not registered, which
    // lets it be removed without a search.
    behaviour.updateSlot_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(&behaviour);
}

void World::UnregisterBehaviour(Behaviour& behaviour) {
    if (behaviour.updateSlot_ < 0) return;
    // Leaves a hole, since erasing would shift the entries under a RunPhase that is walking the
    // list.
    behaviours_[static_cast<std::size_t>(behaviour.updateSlot_)] = nullptr;
    behaviour.updateSlot_ = -1;
    behavioursHaveHoles_ = true;
}

// Closes the holes and renumbers the slots: in a list of A, a hole and C, C moves from slot 2 to
// 1. Frame calls it last, when no phase is walking the list.
void World::CompactBehaviours() {
    if (!behavioursHaveHoles_) return;
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->updateSlot_ = static_cast<int>(i);
    behavioursHaveHoles_ = false;
}

void World::RunStarts() {
    // The size is read anew each time, so behaviours queued by a Start are started in the same
    // pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* behaviour = startQueue_[i].get();
        if (!behaviour) continue;
        behaviour->startQueued_ = false;
        // One disabled before its turn is dropped without Start. As startQueued_ is now clear,
        // enabling it later queues it again.
        if (behaviour->started_ || !behaviour->live_) continue;
        behaviour->started_ = true;
        Guarded(*behaviour, "Start", [&] { behaviour->Start(); });
    }
    startQueue_.clear();
}

void World::RunPhase(void (Behaviour::*call)(), const char* what) {
    // The count is fixed beforehand: behaviours enabled during the phase are appended past it and
    // wait for a later phase. Indexing stays valid if the list reallocates.
    std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (!behaviour || !behaviour->started_) continue;
        Guarded(*behaviour, what, [&] { (behaviour->*call)(); });
    }
}

// Disables the hierarchy, then calls OnDestroy from the parent down on the components that were
// awoken. It frees nothing; the caller must do that afterwards.
void World::TearDown(GameObject& object) {
    if (object.activeInHierarchy_) Deactivate(object, true);
    std::function<void(GameObject&)> destroy = [&](GameObject& o) {
        o.destroyQueued_ = true;
        for (const auto& component : o.components_) {
            if (auto* behaviour = AsKind<Behaviour>(component.get())) {
                routines_.StopAll(*behaviour);
                // Ensures behaviours_ holds no pointer to a behaviour about to be freed.
                UnregisterBehaviour(*behaviour);
            }
            if (component->awoken_) {
                // Cleared before the call, so OnDestroy is not run twice if teardown reaches the
                // component again.
                component->awoken_ = false;
                Guarded(*component, "OnDestroy", [&] { component->OnDestroy(); });
            }
        }
        for (const auto& child : o.children_) destroy(*child);
    };
    destroy(object);
}

void World::TearDownComponent(Component& component) {
    // Removed here because, unlike in Deactivate, the object stays active and its other components
    // remain registered.
    for (const auto& registry : registries_) registry->Remove(component);
    if (component.live_) DisableComponent(component);
    if (auto* behaviour = AsKind<Behaviour>(&component)) {
        routines_.StopAll(*behaviour);
        UnregisterBehaviour(*behaviour);
    }
    if (component.awoken_) {
        component.awoken_ = false;
        Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    auto& list = component.owner_->components_;
    component.owner_->transform().NoteSubtreeChange();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    // Erasing frees the component, so this must be the last use of it.
    if (it != list.end()) list.erase(it);
}

void World::ProcessDestroyQueue() {
    for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
        // The object was destroyed some other way before its time came.
        if (!it->object) {
            it = timedDestroys_.erase(it);
        } else if (clock_.time + 1e-6 >= it->at) {  // delays are floats: allow their rounding
            // Only queues it; the loop below destroys it in this same call. The tolerance matters
            // for a delay such as 1.1f, which is about 1.10000002: a clock at 1.1 already counts
            // as due.
            Destroy(*it->object);
            it = timedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // The queues swap with lists kept here, so that both keep their capacity from frame to frame.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The hooks below may queue further destroys. These go into the emptied queue, not the
        // list being walked, and the outer loop repeats until both queues are empty.
        auto& components = componentsDestroying_;
        components.swap(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& component : components) {
            if (Component* alive = component.get()) TearDownComponent(*alive);
        }
        components.clear();
        auto& objects = objectsDestroying_;
        objects.swap(destroyQueue_);
        destroyQueue_.clear();
        for (auto& object : objects) {
            GameObject* alive = object.get();
            if (!alive) continue;  // went with a destroyed parent
            TearDown(*alive);
            // Freed at the end of this pass, together with its children.
            std::unique_ptr<GameObject> owned = HierarchyBuilder::Detach(*alive);
        }
        objects.clear();
    }
}

// ---- The frame ----

void World::FixedSteps(double scaledDelta) {
    // Time short of a whole step is carried over: with a step of 0.02, a frame of 0.05 runs two
    // steps and leaves 0.01 for the next. A short frame may run none.
    clock_.accumulator += scaledDelta;
    const double step = clock_.fixedDeltaTime;
    while (clock_.accumulator + 1e-7 >= step) {
        clock_.accumulator -= step;
        clock_.fixedTime += step;
        clock_.inFixedStep = true;
        // Behaviours enabled in the step before get their Start before this FixedUpdate.
        RunStarts();
        RunPhase(&Behaviour::FixedUpdate, "FixedUpdate");
        for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->FixedStep(static_cast<float>(step));
        routines_.ResumeFixedStep();
        clock_.inFixedStep = false;
        ++clock_.physicsSteps;
    }
    // The tolerance can let a step run slightly early: 0.01999995 against 0.02 leaves a tiny debt,
    // which is dropped here.
    if (clock_.accumulator < 0) clock_.accumulator = 0;
}

// One turn of the loop, in fixed order: fixed steps, Update, LateUpdate, rendering, then cleanup.
// Starts run again before each update phase, so a behaviour enabled in Update can start in time
// for LateUpdate.
void World::Frame(double realDeltaSeconds) {
    currentWorld = this;
    ++clock_.frameCount;
    double unscaled = std::max(0.0, realDeltaSeconds);
    // The cap comes before the scale, so a long stall cannot cause a flood of fixed steps. With a
    // maximum of 0.1 and a time scale of 0.5, a stall of 2 seconds advances the game by 0.05; the
    // unscaled clocks still gain the full 2.
    double scaled = std::min(unscaled, static_cast<double>(clock_.maximumDeltaTime)) * clock_.timeScale;
    clock_.realtimeSinceStartup += unscaled;
    clock_.unscaledTime += unscaled;
    clock_.unscaledDeltaTime = static_cast<float>(unscaled);
    clock_.time += scaled;
    clock_.deltaTime = static_cast<float>(scaled);

    // Subsystems by index: a hook may add one (the first tween or animator of a world adds its system).
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->PreFrame();
    FixedSteps(scaled);

    RunStarts();
    RunPhase(&Behaviour::Update, "Update");
    // Routines resume after all Update calls and before the subsystems update.
    routines_.ResumeUpdate();
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->Update();

    RunStarts();
    RunPhase(&Behaviour::LateUpdate, "LateUpdate");
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->LateUpdate();

    auto renderStart = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->Render();
    RunStats::SetRenderSeconds(std::chrono::duration<double>(std::chrono::steady_clock::now() - renderStart).count());

    routines_.ResumeEndOfFrame();
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->EndOfFrame();
    // Destroys queued in the frame are carried out before scene operations, and those queued by
    // the scene operations right after them, so neither wait for the next frame.
    ProcessDestroyQueue();
    scenes_->ProcessOperations();
    ProcessDestroyQueue();
    CompactBehaviours();
}

// ---- Shorthands ----

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    // Like the functions below, acts on the current world and throws std::logic_error if there is
    // none.
    return World::Current().Instantiate(original, parent, worldPositionStays);
}
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    return World::Current().Instantiate(original, position, rotation, parent);
}
void Destroy(GameObject& object, float delaySeconds) { World::Current().Destroy(object, delaySeconds); }
void Destroy(Component& component) { World::Current().Destroy(component); }

}  // namespace engine
