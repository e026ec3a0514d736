#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class GameObject;
class World;
class Template;

enum class LoadSceneMode { Single, Additive };

// A handle to a loaded (or loading) scene of the current world.
struct Scene {
    int handle = -1;
    bool IsValid() const;
    bool isLoaded() const;
    std::string name() const;
    int buildIndex() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    friend bool operator==(Scene a, Scene b) { return a.handle == b.handle; }
    friend bool operator!=(Scene a, Scene b) { return a.handle != b.handle; }
};

// A scene load or unload under way. A load reports progress up to 0.9 while its content is read, then waits
// there while activation is held back; on activation the objects appear and progress reaches 1.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    bool failed() const { return failed_; }

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // Scene names by build position; position 0 is the first scene of the app.
    void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return buildList_; }
    int BuildIndexOf(std::string_view name) const;

    // Starts loading "Scenes/<name>"; the scene appears at the end of this frame (or later for async loads).
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single) { LoadSceneAsync(name, mode); }
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single) { LoadSceneAsync(buildIndex, mode); }
    // Loads a scene's content now and makes it live within this call (start-up of the app, tests).
    Scene LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    // An empty scene made by code.
    Scene CreateScene(std::string name);

    Scene GetActiveScene() const { return Scene{active_}; }
    bool SetActiveScene(Scene scene);
    Scene GetSceneByName(std::string_view name) const;
    int sceneCount() const;
    Scene GetSceneAt(int index) const;

    // Raised when a scene has been loaded and its objects are live (created and enabled, not yet started).
    Event<Scene, LoadSceneMode> sceneLoaded;
    Event<Scene> sceneUnloaded;

    // The frame's end: advances loads and unloads.
    void ProcessOperations();

    // Records, for the world.
    struct Record {
        int id = -1;
        std::string name;
        int buildIndex = -1;
        std::vector<std::unique_ptr<GameObject>> roots;
        bool loaded = false;
        bool persistent = false;  // the objects that survive scene loads
    };
    Record* Find(int id);
    const Record* Find(int id) const;
    int persistentSceneId();
    const std::vector<std::unique_ptr<Record>>& records() const { return records_; }
    void DestroyAll();

private:
    struct Operation;
    Record& NewRecord(std::string name, int buildIndex);
    void Activate(Operation& operation);
    template <class Call>
    void Notify(std::string_view what, Call&& call);
    void Unload(int id);
    World& world_;
    std::vector<std::string> buildList_;
    std::vector<std::unique_ptr<Record>> records_;
    std::vector<std::unique_ptr<Operation>> operations_;
    int active_ = -1;
    int nextId_ = 0;
    int persistentId_ = -1;
};

}  // namespace engine
