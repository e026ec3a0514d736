#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

// Keeps a loose body frozen in place while the ground it was put on lies below it; once that ground goes
// (a building under it fell) the body is let go for good.
class RaycastGroundCheck : public engine::Behaviour {
public:
    float m_RayDistance = 5;
    engine::Ref<engine::Transform> m_rayOrigin;

    // What a ray straight down finds (its own colliders do not count); nothing when it finds nothing.
    std::optional<engine::RaycastHit> GetHit() const;
    bool frozen() const;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Routine Settle();

    engine::Ref<engine::Transform> m_firstHit;
    engine::Ref<engine::Rigidbody> m_rb;
    std::vector<engine::Ref<engine::Collider>> m_colliders;
    bool _released = false;
};
