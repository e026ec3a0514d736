/*
 * Freezes a rigidbody shortly after start if a downward ray finds ground, then repeats that ray
 * each physics step to decide when to release it. Start launches Settle, which fills the fields
 * FixedUpdate reads; until m_rb is set, FixedUpdate does nothing.
 */
#include "vehicle/RaycastGroundCheck.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using engine::FieldRange;

std::optional<engine::RaycastHit> RaycastGroundCheck::GetHit() const {
    const engine::Vector3 origin = m_rayOrigin ? m_rayOrigin->position() : transform().position();
    std::optional<engine::RaycastHit> nearest;
    // The hits are compared by distance, so their order does not matter.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(origin, engine::Vector3::down(), m_RayDistance)) {
        const bool own = std::any_of(m_colliders.begin(), m_colliders.end(),
                                     [&](const auto& collider) { return collider.get() == hit.collider; });
        if (own) continue;
        if (!nearest || hit.distance < nearest->distance) nearest = hit;
    }
    return nearest;
}

bool RaycastGroundCheck::frozen() const {
    return m_rb && m_rb->constraints() == engine::RigidbodyConstraints::FreezeAll;
}

void RaycastGroundCheck::Start() { StartRoutine(Settle()); }

engine::Routine RaycastGroundCheck::Settle() {
    // The own colliders must be listed before GetHit runs, or the ray could report the body itself
    // as ground.
    m_colliders.clear();
    for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>(true)) m_colliders.emplace_back(collider);
    co_await engine::WaitForSeconds(0.1);
    std::optional<engine::RaycastHit> hit = GetHit();
    // With no ground found this stays null, so the next FixedUpdate clears the constraints and
    // ends the checks.
    m_firstHit = hit ? hit->transform : nullptr;
    m_rb = GetComponent<engine::Rigidbody>();
    if (hit && m_rb) m_rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
}

void RaycastGroundCheck::FixedUpdate() {
    if (!m_rb || _released) return;
    if (!GetHit() || !m_firstHit) {
        m_rb->SetConstraints(engine::RigidbodyConstraints::None);
        _released = true;  // never frozen again
    }
}

REFLECT_COMPONENT(RaycastGroundCheck, "RaycastGroundCheck") {
    type.Field("m_RayDistance", &RaycastGroundCheck::m_RayDistance, FieldRange::NotNegative())
        .Field("m_rayOrigin", &RaycastGroundCheck::m_rayOrigin);
}
