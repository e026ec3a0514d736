#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

// A wire strung through points (the tops of poles, a sag between them): each frame it lays its line through
// where the points are now, so a pole that is knocked over drags its wire with it.
class WireRenderer : public engine::Behaviour {
public:
    engine::Ref<engine::LineRenderer> m_lineRenderer;
    std::vector<engine::Ref<engine::Transform>> m_points;
    bool m_useWorlspace = true;

protected:
    void Update() override;
};
