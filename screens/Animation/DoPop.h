#pragma once
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "screens/Animation/_tween.h"

// A pop: the element scales to `_targetScale` while, a little later and slower, it moves to `_targetPos`
// (keeping the flagged axes). Both are one sequence, built paused and played at once when autoplaying.
class DoPop : public _tween {
public:
    engine::Vector3 _targetScale{1, 1, 1};
    engine::Vector3 _initialScale{1, 1, 1};
    engine::Vector3 _tweenTargetScale{1, 1, 1};
    engine::Vector3 _targetPos{};
    engine::Vector3 _initialPos{};
    engine::Vector3 _targetTweenPos{};
    float _posTweenDelay = 1;
    float _posTweenDuration = 2;
    bool _isFrom = false;
    bool _X = false;
    bool _Y = false;
    bool _Z = false;

    void Play() override;
    void Restart() override;
    // Kills the pop (and pauses what is left).
    void Stop() override;

    engine::SequenceHandle sequence() const { return *_seq; }

protected:
    void Init() override;
    bool RunsCommonStart() const override { return false; }

private:
    engine::TweenHandle Part(engine::TweenHandle tween, float delay) const;
    engine::NotCopied<engine::SequenceHandle> _seq;
};
