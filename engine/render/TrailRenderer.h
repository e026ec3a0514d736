#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RingQueue.h"
#include "engine/render/ComponentList.h"
#include "engine/render/LineRenderer.h"

namespace engine {

// A ribbon left behind a moving object: a point every `minVertexDistance` metres, each fading out `time`
// seconds after it was laid. Points are recorded after all updates, in game time.
class TrailRenderer : public Behaviour {
public:
    float time = 2;
    float minVertexDistance = 0.2f;
    float startWidth = 0.5f;
    float endWidth = 0.5f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    bool emitting = true;
    LineAlignment alignment = LineAlignment::View;

    struct Point {
        Vector3 position;
        float born = 0;
    };
    const RingQueue<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void Clear() { points_.clear(); }
    // Seconds since the trail's clock started, as its points are stamped.
    float now() const { return clock_; }

    ListSlot listSlot;
    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer& other);
    ~TrailRenderer() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    RingQueue<Point> points_;  // keeps its storage as points come and go
    float clock_ = 0;
};

}  // namespace engine
