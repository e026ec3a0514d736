#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

// The procedural meshes that content names: "box", "bevelbox", "cylinder", "cone", "wedge", "capsule",
// "sphere", "plane", "building" (a block with window bands, a plinth and a roof rim), and the vehicles' parts
// "blade", "track", "wheel", "cab". Each fills a box of the given size centred on the origin, flat shaded,
// and is made once per name and size.
class MeshLibrary {
public:
    static std::shared_ptr<Mesh> Get(std::string_view name, Vector3 size = {1, 1, 1});
    static bool IsKnown(std::string_view name);
    static const std::vector<std::string>& Names();
    static void Clear();
};

namespace procedural {
std::shared_ptr<Mesh> Box(Vector3 size);
std::shared_ptr<Mesh> BevelBox(Vector3 size);
std::shared_ptr<Mesh> Cylinder(Vector3 size, int segments);
std::shared_ptr<Mesh> Cone(Vector3 size, int segments);
std::shared_ptr<Mesh> Wedge(Vector3 size);
std::shared_ptr<Mesh> Capsule(Vector3 size);
std::shared_ptr<Mesh> Sphere(Vector3 size);
std::shared_ptr<Mesh> Plane(Vector3 size);
std::shared_ptr<Mesh> Building(Vector3 size);
std::shared_ptr<Mesh> Blade(Vector3 size);
std::shared_ptr<Mesh> Track(Vector3 size);
std::shared_ptr<Mesh> Wheel(Vector3 size);
std::shared_ptr<Mesh> Cab(Vector3 size);
}  // namespace procedural

}  // namespace engine
