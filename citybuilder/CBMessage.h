#pragma once
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/tween/TweenHandle.h"

// A passing message of the card screen ("not enough bricks", "no advert"): each time its object is switched on
// it pops up, stays a moment, fades and switches itself off again. Switching it off and on restarts it.
class CBMessage : public engine::Behaviour {
public:
    float popTime = 0.25f;
    float showTime = 1.4f;
    float fadeTime = 0.3f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::NotCopied<engine::SequenceHandle> _sequence;
};
