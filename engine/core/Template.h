#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

class Value;

// A scene-object hierarchy read from content, kept as prototypes that instantiating copies. A scene is a
// template with several roots.
//
// Object node: { "name", "tag", "layer", "active", "transform": {"position", "rotation", "scale"},
//                "components": [ {"type": "Rigidbody", <fields>} ], "children": [ nodes ] }
// A node may instead copy another template: { "template": "Buildings/House", <name, transform... overrides>,
// "components": [ fields applied to the copy's components of the same type, or new ones ] }.
class Template : public Asset {
public:
    Template();
    ~Template() override;

    GameObject& root() const { return *roots_.front(); }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // Parses content; throws ContentError with the file, JSON path and problem.
    static std::unique_ptr<Template> FromValue(const Value& json, const std::string& file, const std::string& path);
    static std::unique_ptr<Template> SceneFromValue(const Value& json, const std::string& file, const std::string& path);

    // The resource path of the template whose root prototype this is; empty otherwise.
    static std::string PathOfRoot(const GameObject& object);

private:
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Copies a hierarchy with its components (each copied by its registered type) and rewires references inside it.
// The copy is detached and receives no life-cycle calls until the world attaches it.
std::unique_ptr<GameObject> CopyHierarchy(const GameObject& original);
// Copies several roots at once, so that references between them are rewired too (scenes).
std::vector<std::unique_ptr<GameObject>> CopyHierarchies(const std::vector<const GameObject*>& originals);

// Builds detached hierarchies; the only code besides the world that touches the object tree directly.
class HierarchyBuilder {
public:
    static GameObject& AddChild(GameObject& parent, std::unique_ptr<GameObject> child);
    static Component& AddComponent(GameObject& object, std::unique_ptr<Component> component);
    static std::unique_ptr<GameObject> Detach(GameObject& object);
};

}  // namespace engine
