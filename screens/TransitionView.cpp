/*
 * Plays the shutter as one sequence: both halves start out of sight, slide in together, wait, call
 * onClose and slide out together. Initialize must record the closed places before the first run,
 * because Animate moves the halves away from them. The tween times, the stay and the eases are
 * read from the view configuration at each run.
 */
#include "screens/TransitionView.h"

#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/ViewConfig.h"

using engine::RectTransform;
using engine::Tween;
using Keel::Configurations::Configs;

namespace {
constexpr float kOffScreen = 2000;  // anchored y of a half out of sight

float TweenTime() { return Configs::ViewConfigs->TransitionViewTweenTime; }
float StayTime() { return Configs::ViewConfigs->TransitionViewStayTime; }
engine::AnimationCurve InEase() { return Configs::ViewConfigs->TransitionViewInEase; }
engine::AnimationCurve OutEase() { return Configs::ViewConfigs->TransitionViewOutEase; }

void SetY(RectTransform& rect, float y) {
    engine::Vector2 position = rect.anchoredPosition();
    position.y = y;
    rect.SetAnchoredPosition(position);
}

engine::TweenHandle SlideY(RectTransform& rect, float y, const engine::AnimationCurve& ease) {
    // Axis 1 is y; the x position is left alone.
    return Tween::ToAxis(rect, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, 1, y, TweenTime())
        .SetEase(ease);
}
}  // namespace

void TransitionView::Initialize() {
    _upperPartOriginalPosition = _upperPart->anchoredPosition3D();
    _lowerPartOriginalPosition = _lowerPart->anchoredPosition3D();
}

void TransitionView::Show(Callback onClose, Callback onComplete) { Animate(std::move(onClose), std::move(onComplete)); }

void TransitionView::Animate(Callback onClose, Callback onComplete) {
    // The earlier run is killed before the halves are placed, or it could move them again.
    _sequence->Kill();
    RectTransform& upper = *_upperPart;
    RectTransform& lower = *_lowerPart;
    SetY(upper, kOffScreen);
    SetY(lower, -kOffScreen);
    const engine::AnimationCurve in = InEase();
    const engine::AnimationCurve out = OutEase();
    *_sequence = Tween::Sequence();
    // Join runs a slide alongside the one appended before it. With a tween time of 0.5 and a stay
    // of 0.3, onClose comes at 0.8, just before the halves part, and the run ends at 1.3.
    _sequence->Append(SlideY(upper, _upperPartOriginalPosition.y, in))
        .Join(SlideY(lower, _lowerPartOriginalPosition.y, in))
        .AppendInterval(StayTime())
        .AppendCallback([onClose = std::move(onClose)] {
            // Both callbacks are optional, and calling an empty std::function throws.
            if (onClose) onClose();
        })
        .Append(SlideY(upper, kOffScreen, out))
        .Join(SlideY(lower, -kOffScreen, out))
        .SetLink(*this);
    if (onComplete) _sequence->OnComplete(std::move(onComplete));
}

// Initialize and Animate dereference both halves unchecked and rely on their being marked
// required.
REFLECT_COMPONENT(TransitionView, "TransitionView") {
    type.Field("_upperPart", &TransitionView::_upperPart)
        .Required()
        .Field("_lowerPart", &TransitionView::_lowerPart)
        .Required();
}
