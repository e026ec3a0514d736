/*
 * Keeps the list of scene records and carries out queued loads and unloads when ProcessOperations
 * runs. An asynchronous request appends an operation and hands back its shared status;
 * ProcessOperations later reads the content, and Activate copies it into a new record and wakes
 * the objects. LoadSceneNow goes through the same Activate without the queue. A Scene holds just
 * an id that is looked up again on each query, so a handle to a removed scene finds nothing
 * instead of dangling. The persistent record is left out of counting, lookup by name, activation
 * and unloading.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace engine {

// One queued load or unload. For an unload sceneId is the input; for a load it stays -1 until
// Activate writes the id of the record it made, which LoadSceneNow then returns.
struct SceneManager::Operation {
    std::shared_ptr<AsyncOperation> status = std::make_shared<AsyncOperation>();
    bool unload = false;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    // Null until the content has been read. A load that is held back keeps the pointer, so later
    // passes skip the read.
    Template* content = nullptr;
    int sceneId = -1;
};

namespace {
// Null when there is no current world or the id is unknown; the Scene queries turn that into
// false, an empty result or -1.
SceneManager::Record* RecordOf(int handle) {
    World* world = World::current();
    return world ? world->scenes().Find(handle) : nullptr;
}
}  // namespace

// Still true inside a sceneUnloaded handler, where isLoaded is already false, because Unload
// erases the record after the event.
bool Scene::IsValid() const { return RecordOf(handle) != nullptr; }
bool Scene::isLoaded() const {
    auto* record = RecordOf(handle);
    return record && record->loaded;
}
std::string Scene::name() const {
    auto* record = RecordOf(handle);
    return record ? record->name : std::string();
}
int Scene::buildIndex() const {
    auto* record = RecordOf(handle);
    return record ? record->buildIndex : -1;
}
// The pointers are borrowed: the record owns its roots, so don't keep them past the unloading of
// the scene.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    if (auto* record = RecordOf(handle)) {
        for (const auto& root : record->roots) roots.push_back(root.get());
    }
    return roots;
}

SceneManager::SceneManager(World& world) : world_(world) {}
// Defined here because destroying operations_ needs the complete Operation, which the header only
// declares.
SceneManager::~SceneManager() = default;

int SceneManager::BuildIndexOf(std::string_view name) const {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

// Ids count up and are not reused, so an old handle can't reach a newer scene. Each record has its
// own heap allocation, which keeps the returned reference valid while records_ grows.
SceneManager::Record& SceneManager::NewRecord(std::string name, int buildIndex) {
    auto record = std::make_unique<Record>();
    record->id = nextId_++;
    record->name = std::move(name);
    record->buildIndex = buildIndex;
    record->loaded = true;
    Record& added = *record;
    records_.push_back(std::move(record));
    return added;
}

SceneManager::Record* SceneManager::Find(int id) {
    for (auto& record : records_) {
        if (record->id == id) return record.get();
    }
    return nullptr;
}

const SceneManager::Record* SceneManager::Find(int id) const {
    for (const auto& record : records_) {
        if (record->id == id) return record.get();
    }
    return nullptr;
}

// Made on first use. The persistent flag is what makes Unload return early for it, so Single loads
// leave its objects alone.
int SceneManager::persistentSceneId() {
    if (persistentId_ < 0) {
        Record& record = NewRecord("DontDestroyOnLoad", -1);
        record.persistent = true;
        persistentId_ = record.id;
    }
    return persistentId_;
}

// Does not touch active_, even when no scene is active; SetActiveScene has to follow if the new
// scene should be the active one.
Scene SceneManager::CreateScene(std::string name) { return Scene{NewRecord(std::move(name), -1).id}; }

bool SceneManager::SetActiveScene(Scene scene) {
    Record* record = Find(scene.handle);
    if (!record || !record->loaded || record->persistent) return false;
    active_ = record->id;
    return true;
}

Scene SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& record : records_) {
        if (record->loaded && !record->persistent && record->name == name) return Scene{record->id};
    }
    return Scene{};
}

int SceneManager::sceneCount() const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                          [](const auto& r) { return r->loaded && !r->persistent; }));
}

// Positions count loaded, non-persistent records in creation order. With records persistent, A, B,
// index 1 skips the first, passes A at 0 and returns B. An index out of range gives the invalid
// handle -1.
Scene SceneManager::GetSceneAt(int index) const {
    int i = 0;
    for (const auto& record : records_) {
        if (!record->loaded || record->persistent) continue;
        if (i++ == index) return Scene{record->id};
    }
    return Scene{};
}

// The name is copied, since the view may not outlive the call, and is not checked here: a missing
// scene shows up in ProcessOperations as a failed status.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto operation = std::make_unique<Operation>();
    operation->name = std::string(name);
    operation->mode = mode;
    auto status = operation->status;
    operations_.push_back(std::move(operation));
    return status;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    // With three names in the list 0 to 2 pass and 3 fails. The caller still gets a status,
    // already done and failed, never null.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::Error(Str("no scene at build position ", buildIndex));
        auto failed = std::make_shared<AsyncOperation>();
        failed->failed_ = true;
        failed->done_ = true;
        return failed;
    }
    return LoadSceneAsync(buildList_[static_cast<std::size_t>(buildIndex)], mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    auto operation = std::make_unique<Operation>();
    operation->unload = true;
    operation->sceneId = scene.handle;
    auto status = operation->status;
    operations_.push_back(std::move(operation));
    return status;
}

Scene SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    Operation operation;
    operation.name = std::string(name);
    operation.mode = mode;
    operation.content = Resources::LoadScene(name);
    // Thrown to the caller, unlike a queued load, whose content error is reported to the world.
    // The running scenes are still untouched at this point.
    if (!operation.content) throw ContentError("Scenes/" + std::string(name), "", "no such scene");
    Activate(operation);
    return Scene{operation.sceneId};
}

void SceneManager::Unload(int id) {
    Record* record = Find(id);
    if (!record || record->persistent) return;
    world_.DestroySceneObjects(id);
    // Cleared before the event so that handlers no longer count or find this scene by name, while
    // its handle still gives the name.
    record->loaded = false;
    Scene gone{id};
    Notify("sceneUnloaded", [&] { sceneUnloaded.Invoke(gone); });
    // Searched afresh by id because a handler may have changed records_, for instance through
    // CreateScene.
    records_.erase(std::remove_if(records_.begin(), records_.end(), [id](const auto& r) { return r->id == id; }),
                   records_.end());
    // The oldest remaining loaded scene takes over: with 1, 2 and 3 loaded and 1 active, unloading
    // 1 makes 2 active. With none left it is -1.
    if (active_ == id) {
        active_ = -1;
        for (const auto& other : records_) {
            if (other->loaded && !other->persistent) {
                active_ = other->id;
                break;
            }
        }
    }
}

// The handlers are game code run outside any behaviour's guarded call: what they throw is reported like an
// error of a behaviour (bad content ends the run naming the file) instead of escaping the frame.
template <class Call>
void SceneManager::Notify(std::string_view what, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        world_.ReportException(error, what);
    }
}

void SceneManager::Activate(Operation& operation) {
    if (operation.mode == LoadSceneMode::Single) {
        // Ids are gathered first because Unload erases from records_, which would break a loop
        // over it.
        std::vector<int> others;
        for (const auto& record : records_) {
            if (!record->persistent) others.push_back(record->id);
        }
        for (int id : others) Unload(id);
    }
    // Made after the unloading, so a Single load of the scene already running doesn't remove its
    // own new record.
    Record& record = NewRecord(operation.name, BuildIndexOf(operation.name));
    operation.sceneId = record.id;
    // An additive load becomes active only when no scene was.
    if (operation.mode == LoadSceneMode::Single || active_ < 0) active_ = record.id;

    std::vector<const GameObject*> prototypes;
    for (const auto& root : operation.content->roots()) prototypes.push_back(root.get());
    auto copies = CopyHierarchies(prototypes);
    // All roots exist before any of them wakes, so that they can find one another.
    std::vector<GameObject*> roots;
    // Taken before the next loop moves the owners out of copies and leaves them null.
    for (auto& copy : copies) roots.push_back(copy.get());
    for (auto& copy : copies) world_.AdoptDetached(std::move(copy), record.id);
    world_.ActivateMany(roots);

    Scene scene{record.id};
    Notify("sceneLoaded of '" + operation.name + "'", [&] { sceneLoaded.Invoke(scene, operation.mode); });
    operation.status->progress_ = 1.0f;
    operation.status->done_ = true;
}

void SceneManager::ProcessOperations() {
    if (operations_.empty()) return;
    // Handlers may queue operations during the loop, so it walks a list of its own, and
    // operations_ collects the new and the held ones.
    auto pending = std::move(operations_);
    operations_.clear();
    for (auto& operation : pending) {
        if (operation->unload) {
            Unload(operation->sceneId);
            operation->status->progress_ = 1.0f;
            operation->status->done_ = true;
            continue;
        }
        if (!operation->content) {
            try {
                operation->content = Resources::LoadScene(operation->name);
                if (!operation->content) throw ContentError("Scenes/" + operation->name, "", "no such scene");
            } catch (const ContentError& error) {
                // The other operations still run, and since Activate wasn't reached, a failed
                // Single load leaves the current scenes in place.
                world_.ReportException(error, "loading scene '" + operation->name + "'");
                operation->status->failed_ = true;
                operation->status->done_ = true;
                continue;
            }
            operation->status->progress_ = 0.9f;
        }
        if (!operation->status->allowSceneActivation) {
            operations_.push_back(std::move(operation));  // held at 0.9 until activation is allowed
            continue;
        }
        Activate(*operation);
    }
    // Operations queued by sceneLoaded handlers run next frame, after these.
}

// Covers the persistent scene too and raises no sceneUnloaded. Operations still queued are
// dropped.
void SceneManager::DestroyAll() {
    std::vector<int> ids;
    for (const auto& record : records_) ids.push_back(record->id);
    for (int id : ids) world_.DestroySceneObjects(id);
    records_.clear();
    operations_.clear();
}

}  // namespace engine
