#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ComponentList.h"

namespace engine {

// How a line's width is laid: facing the camera, or flat on the ground plane (skid marks, painted lines).
enum class LineAlignment { View = 0, Flat = 1 };

// A polyline through `positions` (world space, or the object's frame when not `useWorldSpace`), drawn as a
// ribbon whose width and colour run from the start values to the end values: unlit, or when `lit` shaded by
// the sun and the ambient light as a thin round cable would be.
class LineRenderer : public Component {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    LineAlignment alignment = LineAlignment::View;
    bool lit = false;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) { positions.resize(static_cast<std::size_t>(std::max(0, count))); }
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
    // The points in world space, as drawn.
    std::vector<Vector3> WorldPositions() const;

    ListSlot listSlot;
    LineRenderer() = default;
    LineRenderer(const LineRenderer&) = default;
    ~LineRenderer() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
