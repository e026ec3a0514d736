/*
 * Tweens the _startOffset field itself through a getter and a setter, so OnTweenUpdate finds the
 * current offset there.
 */
#include "screens/Animation/_DoOffset.h"

#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ActionRegistry.h"

void _DoOffset::Init() {
    *_myTween = engine::Tween::To([this] { return _startOffset; }, [this](engine::Vector3 v) { _startOffset = v; },
                                  _target, _tweenParameters._duration)
                    .SetTarget(*this);
}

// Calls add up, since each starts from the position the last one left: offsets of 1, 2 and 3 move
// the element by 6.
void _DoOffset::OnTweenUpdate() { transform().SetPosition(transform().position() + _startOffset); }

REFLECT_COMPONENT(_DoOffset, "_DoOffset") {
    type.Base<_tween>().Field("_startOffset", &_DoOffset::_startOffset).Field("_target", &_DoOffset::_target);
}
REFLECT_ACTIONS(_DoOffset, "_DoOffset") { actions.Method("OnTweenUpdate", &_DoOffset::OnTweenUpdate); }
