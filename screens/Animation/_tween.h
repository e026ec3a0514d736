#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/ActionList.h"

// Base of the designer's tween components: placed on a screen element, each kind builds one tween of the
// element (colour, move, scale, offset, pop) from its settings when it starts and plays it by itself.
class _tween : public engine::Behaviour {
public:
    struct tweenParameter {
        std::string _id;
        // The tween dies with this object (the component's own transform when left empty).
        engine::Ref<engine::Transform> _host;
        bool _autoplay = true;
        engine::Ease _easeType = engine::Ease::Unset;
        float _duration = 1;
        float _delay = 0;
        int _loopCycles = -1;  // -1: endless
        engine::LoopType _loopType = engine::LoopType::Yoyo;
        engine::ActionList _OnTweenStarted;
        engine::ActionList _OnTweenCompleted;
        engine::ActionList _OnTweenCycleCompleted;
        engine::ActionList _OnTweenUpdate;
    };

    tweenParameter _tweenParameters;

    virtual void Play();
    virtual void Pause();
    // From the start again, delay included.
    virtual void Restart();
    virtual void Stop();
    // Writes the message to the debug log (a call designers wire to the events while they try things).
    void test(const std::string& message);

    engine::TweenHandle myTween() const { return *_myTween; }

protected:
    void Awake() override;
    void Start() override;
    // Builds the tween of its kind into _myTween.
    virtual void Init() = 0;
    // Whether the kind runs the common start (parameters, events, autoplay) after building.
    virtual bool RunsCommonStart() const { return true; }

    // Identifier, tie to the host, easing, delay and loops.
    void ApplyParameters(engine::TweenHandle& tween) const;
    void CommonStart();

    engine::NotCopied<engine::TweenHandle> _myTween;
};
