#pragma once
#include "engine/core/Component.h"
#include "frame/Shared/RelayEvent.h"

namespace engine {
class Collider;
}

// Passes the trigger contacts of its object on to whoever listens (a damage trigger, a hazard), so that the
// listener may sit elsewhere in the hierarchy.
//
//   trigger._OnTriggerEnter += Handler(this, &DamageTrigger::_OnTriggerEnter);
class TriggerObject : public engine::Behaviour {
public:
    // A handler takes the other collider.
    using EventHandler = RelayEvent<engine::Collider*>;

    EventHandler _OnTriggerEnter;
    EventHandler _OnTriggerExit;
    EventHandler _OnTriggerStay;  // part of the relay; stays are not passed on

protected:
    void OnTriggerEnter(engine::Collider& other) override { _OnTriggerEnter.Invoke(&other); }
    void OnTriggerExit(engine::Collider& other) override { _OnTriggerExit.Invoke(&other); }
};
