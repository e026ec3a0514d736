#pragma once
#include <limits>
#include <string>
#include <vector>

#include "demolition/IDamageable.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
class WreckRigid;
}  // namespace engine
class TriggerObject;

// A scripted collapse: a structure (a water tower, a chimney) rocks gently until the vehicle comes near, then
// tips over along a curve, takes a burst of damage late in the fall and breaks up. Sits on an object of its
// own: that object is switched off once the collapse is under way.
class DamageTrigger : public engine::Behaviour, public IDamageable {
public:
    enum class Axis : int { all = 0, x = 1, y = 2, z = 3 };

    engine::Ref<engine::Rigidbody> m_rigidbody;
    engine::Ref<engine::WreckRigid> m_wreckRigid;
    engine::Ref<TriggerObject> m_triggerObject;
    float m_maxDamage = std::numeric_limits<float>::max();
    float m_damageRadius = 5;
    engine::Ref<engine::Transform> m_damagePoint;
    std::vector<std::string> m_tags{"Player"};
    std::vector<engine::Ref<engine::GameObject>> m_objectsToEnable;
    std::vector<engine::Ref<engine::GameObject>> m_objectsToDisable;
    bool m_collapse = true;
    bool m_push = true;
    float m_pushStrength = 1;  // kept with the structure; the fall does not depend on it
    bool m_triggerOnce = true;
    engine::AnimationCurve m_torqueCurve;
    float m_fallDuration = 2;
    bool m_animateIdle = true;
    engine::Ref<engine::Transform> m_idleRef;
    engine::TweenHandle m_idleAnimation;
    Axis m_animationAxis = Axis::all;  // kept with the structure; the rocking and the fall do not depend on it

    DamageTrigger() = default;
    DamageTrigger(const DamageTrigger& other);
    ~DamageTrigger() override;

    // Collapses now, whoever is near.
    void Damage() override;
    // The trigger volume reports something entering.
    void _OnTriggerEnter(engine::Collider* other);
    bool triggered() const { return *_triggered; }

protected:
    void Start() override;

private:
    engine::Routine CollapseRoutine();
    void Fall();
    void SwitchObjects();
    bool _registered = false;
    engine::NotCopied<bool> _triggered;
};
