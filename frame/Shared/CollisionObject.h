#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Collision.h"
#include "frame/Shared/RelayEvent.h"

// Passes the collisions of its object on to whoever listens.
class CollisionObject : public engine::Behaviour {
public:
    // A handler takes the collision record.
    using EventHandler = RelayEvent<engine::Collision>;

    EventHandler _OnCollisionEnter;
    EventHandler _OnCollisionExit;
    EventHandler _OnCollisionStay;

protected:
    void OnCollisionEnter(const engine::Collision& collision) override { _OnCollisionEnter.Invoke(collision); }
    void OnCollisionExit(const engine::Collision& collision) override { _OnCollisionExit.Invoke(collision); }
    void OnCollisionStay(const engine::Collision& collision) override { _OnCollisionStay.Invoke(collision); }
};
