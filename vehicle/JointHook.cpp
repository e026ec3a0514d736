/*
 * Hangs an object from a nearby collider and drops it when the player touches it or the body it
 * hangs from is demolished. Start looks up the parts, subscribes to the trigger and starts a
 * routine that attaches the object at the frame's end. Every release goes through OnBreak, which
 * detaches the object, gives it back to physics and switches the listed objects. The _hooked and
 * _released flags keep attaching and releasing from crossing each other.
 */
#include "vehicle/JointHook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "frame/Events/Handler.h"
#include "frame/Shared/TriggerObject.h"

// A copy (a template instantiated) has no subscription of its own.
JointHook::JointHook(const JointHook& other)
    : engine::Behaviour(other),
      _Joint(other._Joint),
      _Rb(other._Rb),
      ObjectsToDisable(other.ObjectsToDisable),
      ObjectsToEnable(other.ObjectsToEnable),
      _Radius(other._Radius),
      _Trigger(other._Trigger),
      _Mask(other._Mask),
      _Broken(other._Broken) {}

// Covers destruction while still subscribed; after OnDisable has run, the flag makes this call do
// nothing.
JointHook::~JointHook() { Unsubscribe(); }

void JointHook::Start() {
    // References set in the content win; the object's own components only fill the gaps.
    if (!_Rb) _Rb = GetComponent<engine::Rigidbody>();
    if (!_Joint) _Joint = GetComponent<engine::Joint>();
    if (TriggerObject* trigger = _Trigger.get(); trigger && !_subscribed) {
        trigger->_OnTriggerEnter += Keel::Events::Handler(this, &JointHook::_OnTriggerEnter);
        _subscribed = true;
    }
    StartRoutine(Hook());
}

// Waits for the frame's end, so that whatever it may hang from has been placed.
engine::Routine JointHook::Hook() {
    co_await engine::WaitForEndOfFrame();
    if (_released) co_return;  // set off before the frame ended
    engine::Collider* holder = FindHolder();
    if (!holder) co_return;
    // Kinematic while it hangs, so that it follows its new parent instead of being moved by
    // forces.
    if (_Rb) _Rb->SetKinematic(true);
    engine::Transform* parent = transform().parent();
    // Held as a Ref because the old parent may be destroyed before the object is let go.
    _restParent = parent ? engine::Ref<engine::GameObject>(parent->gameObject()) : engine::Ref<engine::GameObject>();
    transform().SetParent(&holder->transform());
    _hooked = true;
}

// The first collider within reach that is not the hook's own: it cannot hang from itself.
engine::Collider* JointHook::FindHolder() const {
    for (engine::Collider* collider : engine::Physics::OverlapSphere(transform().position(), kHookRadius, _Mask.value)) {
        if (!collider->transform().IsChildOf(transform())) return collider;
    }
    return nullptr;
}

void JointHook::_OnTriggerEnter(engine::Collider* other) {
    if (other && other->gameObject().CompareTag("Player")) OnBreak();
}

void JointHook::OnTriggerEnter(engine::Collider& other) { _OnTriggerEnter(&other); }

void JointHook::OnBreak() {
    if (_Joint) _Joint->SetBreakForce(0);
    // Detached while still kinematic, so physics takes over only once it is out of the holder's
    // hierarchy.
    LetGo();
    if (_Rb) {
        _Rb->SetKinematic(false);
        _Rb->gameObject().layer = 0;  // "Default"
    }
    // Called directly so that the objects switch even without a joint. Should a real joint break
    // bring a second call, it sets the same states again.
    OnJointBreak(0);
}

// Off the body it hung from: left there, it would sink with a collapsing building or vanish with a body that
// hides its children when it shatters.
void JointHook::LetGo() {
    // Set even when nothing is hooked yet: a break before the frame's end must stop the waiting
    // routine from attaching the object afterwards.
    _released = true;
    if (!_hooked) return;
    _hooked = false;
    engine::GameObject* rest = _restParent.get();
    // With no earlier parent, or one since destroyed, the object goes to the top level.
    transform().SetParent(rest ? &rest->transform() : nullptr);
}

void JointHook::OnJointBreak(float breakForce) {
    (void)breakForce;
    for (const auto& object : ObjectsToEnable) {
        if (object) object->SetActive(true);
    }
    // Disabling comes second, so an object in both lists ends up off.
    for (const auto& object : ObjectsToDisable) {
        if (object) object->SetActive(false);
    }
}

void JointHook::OnEnable() {
    *_demolitionHandler = engine::WreckRigid::OnDemolition.Add([this](engine::WreckRigid& broken) { OnDemolition(broken); });
}

void JointHook::OnDisable() {
    engine::WreckRigid::OnDemolition.Remove(*_demolitionHandler);
    *_demolitionHandler = 0;
    Unsubscribe();
}

void JointHook::OnDemolition(engine::WreckRigid& broken) {
    // The event reports every demolished body, so only one that is this object's ancestor counts.
    // After release _hooked is false and later demolitions are ignored.
    if (!_hooked || !transform().IsChildOf(broken.transform())) return;
    OnBreak();
}

void JointHook::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    // The trigger may have been destroyed first, and then there is nothing to remove the handler
    // from.
    if (TriggerObject* trigger = _Trigger.get()) {
        trigger->_OnTriggerEnter -= Keel::Events::Handler(this, &JointHook::_OnTriggerEnter);
    }
}

REFLECT_COMPONENT(JointHook, "JointHook") {
    type.Field("_Joint", &JointHook::_Joint)
        .Field("_Rb", &JointHook::_Rb)
        .Field("ObjectsToDisable", &JointHook::ObjectsToDisable)
        .Field("ObjectsToEnable", &JointHook::ObjectsToEnable)
        .Field("_Radius", &JointHook::_Radius)
        .Field("_Trigger", &JointHook::_Trigger)
        .Property<int>("_Mask", [](const JointHook& hook) { return hook._Mask.value; },
                       [](JointHook& hook, int mask) { hook._Mask.value = mask; })
        .Field("_Broken", &JointHook::_Broken);
}
