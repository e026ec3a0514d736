#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/ComponentList.h"
#include "engine/render/Material.h"

namespace engine {

// Base of what draws geometry: its materials (one per sub-mesh slot, owned by this renderer) and shadow flags.
class Renderer : public Component {
public:
    std::vector<Material> materials{Material{}};
    bool castShadows = true;
    bool receiveShadows = true;

    // The first material; a renderer always has at least one.
    Material& material();
    const Material& material() const;
    // Material `index`; the list grows (with copies of the first) when asked for one past its end.
    Material& GetMaterial(int index);
    int materialCount() const { return static_cast<int>(materials.size()); }
};

}  // namespace engine
