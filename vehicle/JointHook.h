#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Routine.h"
#include "engine/fracture/WreckRigid.h"
#include "frame/Shared/IBreakable.h"

namespace engine {
class Collider;
class GameObject;
class Joint;
class Rigidbody;
}  // namespace engine
class TriggerObject;

// A hanging attachment (a sign, an awning, a lamp): at start it hangs its body from the nearest collider on
// `_Mask` within 2 m, and lets go when the player touches its trigger, when its joint breaks, or when something
// breaks it (OnBreak: its building coming down, a blast). Letting go puts it back under the parent it had before
// it hooked on, so that it falls on its own instead of going wherever its building goes.
class JointHook : public engine::Behaviour, public IBreakable {
public:
    JointHook() = default;
    JointHook(const JointHook& other);
    ~JointHook() override;

    engine::Ref<engine::Joint> _Joint;
    engine::Ref<engine::Rigidbody> _Rb;
    std::vector<engine::Ref<engine::GameObject>> ObjectsToDisable;
    std::vector<engine::Ref<engine::GameObject>> ObjectsToEnable;
    float _Radius = 1;  // kept for content; the hook looks 2 m around
    engine::Ref<TriggerObject> _Trigger;
    engine::LayerMask _Mask;
    bool _Broken = false;  // kept for content

    void OnBreak() override;
    void OnJointBreak(float breakForce) override;
    void OnTriggerEnter(engine::Collider& other) override;
    // Whether it still hangs from what it found at start.
    bool isHooked() const { return _hooked; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr float kHookRadius = 2;
    engine::Routine Hook();
    engine::Collider* FindHolder() const;
    void LetGo();
    void _OnTriggerEnter(engine::Collider* other);
    void Unsubscribe();
    // The body it hangs from breaking takes the hook down with it: it falls instead of vanishing with the body.
    void OnDemolition(engine::WreckRigid& broken);
    engine::NotCopied<engine::Event<engine::WreckRigid&>::Id> _demolitionHandler;
    bool _subscribed = false;
    bool _hooked = false;
    bool _released = false;  // once let go it never hooks on again
    engine::Ref<engine::GameObject> _restParent;
};
