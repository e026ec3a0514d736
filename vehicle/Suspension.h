#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class Collider;
}

// Keeps a wheel object on the ground below it: a ray from above its rest place finds the ground and the wheel
// sits at that height (plus `m_offset`); without ground it eases back to rest. The vehicle's own colliders
// do not count as ground.
class Suspension : public engine::Behaviour {
public:
    float m_rayHeight = 1;
    float m_rayDistance = 2;
    float m_wheelRadius = 0.5f;
    engine::Ref<engine::Transform> m_root;
    float m_offset = 0;

    bool hit() const { return m_hit; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    bool IsOwn(const engine::Collider* collider) const;

    std::vector<engine::Ref<engine::Collider>> m_ignoreColliders;
    engine::Vector3 m_initPosition;
    bool m_hit = false;
};
