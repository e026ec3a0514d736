/*
 * Places a wheel by casting a ray down through its rest place in each physics step. Start records
 * the rest position and the vehicle's own colliders, and FixedUpdate relies on both. The nearest
 * foreign hit sets the local height; with no such hit the wheel eases back to rest.
 */
#include "vehicle/Suspension.h"

#include <algorithm>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using engine::FieldRange;

void Suspension::Start() {
    m_initPosition = transform().localPosition();
    m_ignoreColliders.clear();
    // Without m_root the list stays empty, and each collider the ray meets counts as ground.
    if (m_root) {
        for (engine::Collider* collider : m_root->gameObject().GetComponentsInChildren<engine::Collider>(true)) {
            m_ignoreColliders.emplace_back(collider);
        }
    }
}

bool Suspension::IsOwn(const engine::Collider* collider) const {
    return std::any_of(m_ignoreColliders.begin(), m_ignoreColliders.end(),
                       [&](const auto& own) { return own.get() == collider; });
}

void Suspension::FixedUpdate() {
    // Measured from the rest place, so that where the wheel sat last step does not feed back into the reading.
    engine::Transform* parent = transform().parent();
    const engine::Vector3 rest = parent ? parent->TransformPoint(m_initPosition) : m_initPosition;
    const engine::Vector3 origin = rest + engine::Vector3::up() * m_rayHeight;
    std::optional<float> ground;
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(origin, engine::Vector3::down(), m_rayDistance)) {
        if (IsOwn(hit.collider)) continue;
        // The nearest hit is picked here, so the order of the results does not matter.
        if (!ground || hit.distance < *ground) ground = hit.distance;
    }
    m_hit = ground.has_value();
    if (!m_hit) {
        // At a 0.02 s step the share is 0.1, a tenth of the remaining way; the clamp stops a step
        // above 0.2 s from overshooting.
        const float share = engine::Mathf::Clamp(5 * engine::Time::deltaTime(), 0.0f, 1.0f);
        transform().SetLocalPosition(engine::Vector3::Lerp(transform().localPosition(), m_initPosition, share));
        return;
    }
    // The distance counts from the raised origin: with m_rayHeight 1 and ground 0.2 below rest it
    // is 1.2, so m_offset 1 puts the wheel 0.2 below rest.
    transform().SetLocalPosition({m_initPosition.x, m_initPosition.y + m_offset - *ground, m_initPosition.z});
}

REFLECT_COMPONENT(Suspension, "Suspension") {
    type.Field("m_rayHeight", &Suspension::m_rayHeight)
        .Field("m_rayDistance", &Suspension::m_rayDistance, FieldRange::NotNegative())
        .Field("m_wheelRadius", &Suspension::m_wheelRadius, FieldRange::NotNegative())
        .Field("m_root", &Suspension::m_root)
        .Field("m_offset", &Suspension::m_offset);
}
