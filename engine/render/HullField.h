#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A heap of `count` rubble chunks, each with geometry of its own made at run time (a jittered convex
// polyhedron), scattered over `area` around the object. It stands in for a demolished town in render
// benchmarks: every chunk is a distinct mesh, as fracture fragments are.
class HullField : public Component {
public:
    int count = 1000;
    Vector3 area{40, 4, 40};
    float hullSize = 1.2f;
    int seed = 1;
    Color color{0.85f, 0.78f, 0.68f, 1};

protected:
    void Awake() override;
};

}  // namespace engine
