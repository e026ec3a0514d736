/*
 * Holds the points of a line and hands them out in world space, whichever space they are stored
 * in. Between OnEnable and OnDisable the line is in the shared list of its type.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

REFLECT_ENUM(LineAlignment, "LineAlignment") {
    type.Enumerator("View", LineAlignment::View).Enumerator("Flat", LineAlignment::Flat);
}
REFLECT_COMPONENT(LineRenderer, "LineRenderer") {
    type.Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("alignment", &LineRenderer::alignment)
        .Field("lit", &LineRenderer::lit);
}

// An index out of range is ignored and the list never grows here, so SetPositionCount has to make
// room first.
void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = position;
}

// Out of range gives the zero vector, which looks the same as a real point at the origin.
Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<std::size_t>(index)] : Vector3{};
}

// Local points are transformed afresh on each call, so the result follows the object as it moves.
std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vector3> world;
    world.reserve(positions.size());
    for (Vector3 p : positions) world.push_back(transform().TransformPoint(p));
    return world;
}

LineRenderer::~LineRenderer() { ComponentList<LineRenderer>::Remove(listSlot); }
void LineRenderer::OnEnable() { ComponentList<LineRenderer>::Add(*this, listSlot); }
void LineRenderer::OnDisable() { ComponentList<LineRenderer>::Remove(listSlot); }

}  // namespace engine
