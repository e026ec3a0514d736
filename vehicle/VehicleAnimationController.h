#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"

// The idling engine shakes the body: a quick, endless bob up and down.
class VehicleAnimationController : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _mainBody;

    void PlayIdleAnimation();
    const engine::SequenceHandle& idleSequence() const { return *_idleSeq; }

protected:
    void Awake() override;
    void Start() override { PlayIdleAnimation(); }

private:
    engine::NotCopied<engine::SequenceHandle> _idleSeq;
    engine::Vector3 _originalMainBodyPosition;
};
