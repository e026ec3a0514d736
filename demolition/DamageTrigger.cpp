/*
 * Brings a structure down once, when a collider with a listed tag enters a separate trigger
 * object. Start subscribes to that trigger and may set the structure rocking; the contact leads
 * through Damage to CollapseRoutine, which waits briefly, frees and tips the body, swaps objects
 * and starts the fracture collapse. The component then switches its own object off, while the fall
 * and its delayed damage run on as tweens that hold their own references. The triggered flag
 * guards the whole chain against a second run.
 */
#include "demolition/DamageTrigger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/fracture/WreckRigid.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "frame/Events/Handler.h"
#include "frame/Shared/TriggerObject.h"

using engine::FieldRange;

using Keel::Events::Handler;

// The members are listed by hand, so a new setting has to be added here too, or copies will fall
// back to its default.
DamageTrigger::DamageTrigger(const DamageTrigger& other)
    : Behaviour(other),
      m_rigidbody(other.m_rigidbody),
      m_wreckRigid(other.m_wreckRigid),
      m_triggerObject(other.m_triggerObject),
      m_maxDamage(other.m_maxDamage),
      m_damageRadius(other.m_damageRadius),
      m_damagePoint(other.m_damagePoint),
      m_tags(other.m_tags),
      m_objectsToEnable(other.m_objectsToEnable),
      m_objectsToDisable(other.m_objectsToDisable),
      m_collapse(other.m_collapse),
      m_push(other.m_push),
      m_pushStrength(other.m_pushStrength),
      m_triggerOnce(other.m_triggerOnce),
      m_torqueCurve(other.m_torqueCurve),
      m_fallDuration(other.m_fallDuration),
      m_animateIdle(other.m_animateIdle),
      m_idleRef(other.m_idleRef),
      m_animationAxis(other.m_animationAxis) {}  // a copy has no rocking tween and no registration of its own

DamageTrigger::~DamageTrigger() {
    if (_registered) {
        // The trigger is a separate object and may have been destroyed first; then there is
        // nothing left to unsubscribe from.
        if (TriggerObject* trigger = m_triggerObject.get()) {
            trigger->_OnTriggerEnter -= Handler(this, &DamageTrigger::_OnTriggerEnter);
        }
    }
}

void DamageTrigger::Start() {
    // The flag keeps a repeated Start from subscribing twice, and tells the destructor whether
    // there is a subscription to remove.
    if (!_registered) {
        m_triggerObject->_OnTriggerEnter += Handler(this, &DamageTrigger::_OnTriggerEnter);
        _registered = true;
    }
    engine::Transform* idle = m_idleRef.get();
    if (m_animateIdle && idle) {
        // Rocks between the starting rotation and that of the idle reference, 10 s each way,
        // without end.
        m_idleAnimation = engine::Tween::DoLocalRotate(m_wreckRigid->transform(), idle->localEulerAngles(), 10)
                              .SetLoops(-1, engine::LoopType::Yoyo)
                              .SetEase(engine::Ease::InOutSine);
    }
}

void DamageTrigger::_OnTriggerEnter(engine::Collider* other) {
    if (!other || *_triggered) return;
    const std::string& tag = other->gameObject().tag;
    // The tag must match an entry exactly; with an empty list no contact sets off the collapse.
    if (std::find(m_tags.begin(), m_tags.end(), tag) == m_tags.end()) return;
    Damage();
}

void DamageTrigger::Damage() {
    if (*_triggered) return;  // one collapse per structure
    *_triggered = true;
    StartRoutine(CollapseRoutine());
}

engine::Routine DamageTrigger::CollapseRoutine() {
    if (m_triggerOnce) m_triggerObject->gameObject().SetActive(false);
    co_await engine::WaitForSeconds(0.1);
    // The body is freed before the objects are swapped and the fracture begins. Switching this
    // object off has to stay last, after all the steps that belong to the routine.
    Fall();
    SwitchObjects();
    if (engine::WreckRigid* wreck = m_wreckRigid.get(); wreck && m_collapse) wreck->StartCollapse();
    gameObject().SetActive(false);  // the fall and the delayed damage go on without it
}

void DamageTrigger::Fall() {
    engine::Rigidbody* body = m_rigidbody.get();
    if (!body) return;  // destroyed during the wait before the fall
    // Drag, kinematic state and constraints could each hold the body back. They are cleared before
    // the push is considered, so without a push or a pose the structure still drops under physics
    // alone.
    body->SetDrag(0);
    body->SetKinematic(false);
    body->SetConstraints(engine::RigidbodyConstraints::None);
    engine::Transform* pose = m_damagePoint.get();
    if (!m_push || !pose) return;  // the pose, like the body, may have gone during the wait
    // The rocking must end before the fall, or two tweens could turn the same structure at once.
    if (m_animateIdle && m_idleAnimation.IsActive()) m_idleAnimation.Kill(true);
    // References and values are copied into locals so that the callbacks below never touch this
    // component, which may be gone when they run.
    engine::Ref<engine::WreckRigid> wreck = m_wreckRigid;
    engine::Ref<engine::Transform> point = m_damagePoint;
    const float damage = m_maxDamage;
    const float radius = m_damageRadius;
    // The damage lands at 80 % of the fall: with a duration of 2 s, after 1.6 s.
    const float hitDelay = m_fallDuration / 1.25f;
    engine::Tween::DoRotateQuaternion(body->transform(), pose->rotation(), m_fallDuration)
        .SetEase(m_torqueCurve)
        .OnStart([wreck, point, damage, radius, hitDelay] {
            // Scheduled from OnStart so that the delay counts from the moment the fall really
            // begins. Body and pose are looked up again when it ends, as either may have been
            // destroyed by then; a radius of 0 means no damage.
            engine::Tween::DelayedCall(hitDelay, [wreck, point, damage, radius] {
                engine::WreckRigid* target = wreck.get();
                engine::Transform* at = point.get();
                if (radius > 0 && target && at) target->ApplyDamage(damage, at->position(), radius);
            });
        });
}

void DamageTrigger::SwitchObjects() {
    // Disabling comes first, so an object named in both lists ends up enabled. Empty entries are
    // skipped.
    for (const auto& object : m_objectsToDisable) {
        if (object) object->SetActive(false);
    }
    for (const auto& object : m_objectsToEnable) {
        if (object) object->SetActive(true);
    }
}

REFLECT_ENUM(DamageTrigger::Axis, "DamageTrigger.Axis") {
    type.Enumerator("all", DamageTrigger::Axis::all)
        .Enumerator("x", DamageTrigger::Axis::x)
        .Enumerator("y", DamageTrigger::Axis::y)
        .Enumerator("z", DamageTrigger::Axis::z);
}

// Start uses the trigger object without a test and so relies on it being required. The fall
// duration must be above zero because it sets both the length of the tween and the moment of the
// damage.
REFLECT_COMPONENT(DamageTrigger, "DamageTrigger") {
    type.Field("m_rigidbody", &DamageTrigger::m_rigidbody).Required()
        .Field("m_wreckRigid", &DamageTrigger::m_wreckRigid).Required()
        .Field("m_triggerObject", &DamageTrigger::m_triggerObject).Required()
        .Field("m_maxDamage", &DamageTrigger::m_maxDamage, FieldRange::NotNegative())
        .Field("m_damageRadius", &DamageTrigger::m_damageRadius, FieldRange::NotNegative())
        .Field("m_damagePoint", &DamageTrigger::m_damagePoint).Required()
        .Field("m_tags", &DamageTrigger::m_tags)
        .Field("m_objectsToEnable", &DamageTrigger::m_objectsToEnable)
        .Field("m_objectsToDisable", &DamageTrigger::m_objectsToDisable)
        .Field("m_collapse", &DamageTrigger::m_collapse)
        .Field("m_push", &DamageTrigger::m_push)
        .Field("m_pushStrength", &DamageTrigger::m_pushStrength, FieldRange::NotNegative())
        .Field("m_triggerOnce", &DamageTrigger::m_triggerOnce)
        .Field("m_torqueCurve", &DamageTrigger::m_torqueCurve)
        .Field("m_fallDuration", &DamageTrigger::m_fallDuration, FieldRange::Positive())
        .Field("m_animateIdle", &DamageTrigger::m_animateIdle)
        .Field("m_idleRef", &DamageTrigger::m_idleRef)
        .Field("m_animationAxis", &DamageTrigger::m_animationAxis);
}
