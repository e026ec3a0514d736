#pragma once
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/physics/Collision.h"
#include "frame/Events/MulticastEvent.h"

// Passes its object's collision calls on as events, so that a component elsewhere (the vehicle's blade
// handler) can hear the contacts of this one collider.
class CollisionObject : public engine::Behaviour {
public:
    using CollisionEvent = Keel::Events::MulticastEvent<engine::Collision>;

    CollisionEvent& _OnCollisionEnter() { return *_enter; }
    CollisionEvent& _OnCollisionExit() { return *_exit; }
    CollisionEvent& _OnCollisionStay() { return *_stay; }

    void OnCollisionEnter(const engine::Collision& collision) override { _enter->Invoke(collision); }
    void OnCollisionExit(const engine::Collision& collision) override { _exit->Invoke(collision); }
    void OnCollisionStay(const engine::Collision& collision) override { _stay->Invoke(collision); }

private:
    engine::NotCopied<CollisionEvent> _enter, _exit, _stay;
};
