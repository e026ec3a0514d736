/*
 * Gathers the colliders under a root and tells the physics engine to ignore contact between each
 * pair, visiting every pair once.
 */
#include "vehicle/OwnCollisions.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

void IgnoreCollisionsWithin(engine::GameObject& root) {
    std::vector<engine::Collider*> colliders = root.GetComponentsInChildren<engine::Collider>(true);
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        for (std::size_t j = i; j < colliders.size(); ++j) engine::Physics::IgnoreCollision(*colliders[i], *colliders[j]);
    }
}
