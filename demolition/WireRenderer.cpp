#include "demolition/WireRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/LineRenderer.h"

void WireRenderer::Update() {
    engine::LineRenderer* line = m_lineRenderer.get();
    if (!line) {
        // Found now, laid from the next frame on.
        m_lineRenderer = GetComponent<engine::LineRenderer>();
        if (!m_lineRenderer) m_lineRenderer = GetComponentInChildren<engine::LineRenderer>();
        return;
    }
    // Written in place: the line keeps its points' storage from frame to frame.
    line->SetPositionCount(static_cast<int>(m_points.size()));
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        if (engine::Transform* point = m_points[i].get()) {
            line->SetPosition(static_cast<int>(i), m_useWorlspace ? point->position() : point->localPosition());
        }
    }
    line->useWorldSpace = m_useWorlspace;
}

REFLECT_COMPONENT(WireRenderer, "WireRenderer") {
    type.Field("m_lineRenderer", &WireRenderer::m_lineRenderer)
        .Field("m_points", &WireRenderer::m_points)
        .Field("m_useWorlspace", &WireRenderer::m_useWorlspace);
}
