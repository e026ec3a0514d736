/*
 * Turns a mesh name and a size into a shared mesh, made at the first request and handed out again
 * afterwards. One table maps names to makers and serves the lookup, the name check and the list of
 * names, so they cannot disagree. A second map holds the finished meshes and keeps them alive
 * until Clear.
 */
#include "engine/render/MeshLibrary.h"

#include <cstdio>
#include <functional>
#include <map>

namespace engine {
namespace {

using Maker = std::function<std::shared_ptr<Mesh>(Vector3)>;

const std::map<std::string, Maker, std::less<>>& makers() {
    static const std::map<std::string, Maker, std::less<>> table = {
        {"box", procedural::Box},
        {"bevelbox", procedural::BevelBox},
        {"cylinder", [](Vector3 s) { return procedural::Cylinder(s, 16); }},
        {"cone", [](Vector3 s) { return procedural::Cone(s, 10); }},
        {"wedge", procedural::Wedge},
        {"capsule", procedural::Capsule},
        {"sphere", procedural::Sphere},
        {"plane", procedural::Plane},
        {"building", procedural::Building},
        {"blade", procedural::Blade},
        {"track", procedural::Track},
        {"wheel", procedural::Wheel},
        {"cab", procedural::Cab},
    };
    return table;
}

std::map<std::string, std::shared_ptr<Mesh>>& cache() {
    static std::map<std::string, std::shared_ptr<Mesh>> meshes;
    return meshes;
}

}  // namespace

std::shared_ptr<Mesh> MeshLibrary::Get(std::string_view name, Vector3 size) {
    auto maker = makers().find(name);
    if (maker == makers().end()) return nullptr;
    char key[160];
    // Four significant digits go into the key, so sizes 1 and 1.00001 share one mesh, built at
    // whichever size came first.
    std::snprintf(key, sizeof key, "%.*s|%.4g|%.4g|%.4g", static_cast<int>(name.size()), name.data(), size.x, size.y,
                  size.z);
    auto& slot = cache()[key];
    if (!slot) slot = maker->second(size);
    return slot;
}

bool MeshLibrary::IsKnown(std::string_view name) { return makers().count(name) != 0; }

const std::vector<std::string>& MeshLibrary::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& entry : makers()) all.push_back(entry.first);
        return all;
    }();
    return names;
}

// Drops only the library's own handles: meshes still held elsewhere live on, and the next Get
// makes a new one.
void MeshLibrary::Clear() { cache().clear(); }

}  // namespace engine
