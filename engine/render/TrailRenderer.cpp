/*
 * Records where a moving object has been as a queue of stamped points, oldest at the front. Each
 * LateUpdate advances the trail's own clock, drops expired points and may then add the current
 * position. Enabling and disabling move the component in and out of a shared list.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Clock.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

REFLECT_COMPONENT(TrailRenderer, "TrailRenderer") {
    type.Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("alignment", &TrailRenderer::alignment);
}

// A copy starts without points.
TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Behaviour(other), time(other.time), minVertexDistance(other.minVertexDistance), startWidth(other.startWidth),
      endWidth(other.endWidth), startColor(other.startColor), endColor(other.endColor), emitting(other.emitting),
      alignment(other.alignment) {}

TrailRenderer::~TrailRenderer() { ComponentList<TrailRenderer>::Remove(listSlot); }
void TrailRenderer::OnEnable() { ComponentList<TrailRenderer>::Add(*this, listSlot); }
void TrailRenderer::OnDisable() { ComponentList<TrailRenderer>::Remove(listSlot); }

void TrailRenderer::LateUpdate() {
    clock_ += Time::deltaTime();
    while (!points_.empty() && clock_ - points_.front().born > time) points_.pop_front();
    // Expiry has already run, so a trail that stops emitting still shortens until it is empty.
    if (!emitting) return;
    const Vector3 here = transform().position();
    // The distance is taken from the last point laid, not the last frame, so slow movement adds
    // up: at 0.15 m a frame and a 0.2 m minimum, every second frame lays a point.
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance) {
        points_.push_back({here, clock_});
    }
}

}  // namespace engine
