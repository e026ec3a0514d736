#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class _tween;

// Plays a list of the designer's tweens one after another, `_DelayBetweenTweens` apart (the first one delay
// after the start).
class TweenSequencer : public engine::Behaviour {
public:
    std::vector<engine::Ref<_tween>> _Tweens;
    float _DelayBetweenTweens = 0.5f;
    bool _Autoplay = true;

    void Play();
    // Fills _Tweens with every tween component on this object and below it, its own first.
    void GetTweens();

protected:
    void Start() override;

private:
    engine::Routine PlaySequence();
};
