/*
 * Plays a looping hand drag on the first level until the player steers, then saves a flag that
 * keeps it from coming back. OnEnable decides whether the hint is due and restarts the cycle;
 * Update either ends it or advances the clock that Animate turns into position, scale and alpha.
 */
#include "screens/FirstPlayHint.h"

#include <algorithm>
#include <cmath>

#include "data/DatabaseManager.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "frame/Events/EventManager.h"

using Keel::Database::DatabaseManager;

bool FirstPlayHint::IsDue(int levelIndex) { return levelIndex == 0 && !DatabaseManager::GetBool(kDoneKey, false); }

void FirstPlayHint::OnEnable() {
    // Read once, before Animate first moves the hand. Read again on a later enable, a position in
    // mid-drag could become the new start and the hand would creep upwards.
    if (_hand && !_startKnown) {
        _handStart = _hand->anchoredPosition();
        _startKnown = true;
    }
    _clock = 0;
    SetShown(IsDue(Keel::Events::EventManager::DoFireGetCurrentLevelEvent()));
}

void FirstPlayHint::OnDisable() { SetShown(false); }

bool FirstPlayHint::PlayerIsDriving() {
    return std::abs(engine::Input::GetAxis("Vertical")) > kMoveThreshold ||
           std::abs(engine::Input::GetAxis("Horizontal")) > kMoveThreshold;
}

void FirstPlayHint::Update() {
    if (!_showing) return;
    if (PlayerIsDriving()) {
        DatabaseManager::SetBool(kDoneKey, true);
        SetShown(false);
        return;
    }
    _clock += engine::Time::unscaledDeltaTime();
    // The remainder keeps t in 0..1: at 2.0 s the second cycle is 0.4 s old and t is 0.25.
    Animate(std::fmod(_clock, kCycle) / kCycle);
}

// A fifth of the cycle pressing in, half sliding up with an ease, the rest resting at the top, then lifting off.
void FirstPlayHint::Animate(float t) {
    // At t = 0.45 slide and eased are both 0.5, so the hand is 85 of the default 170 units up.
    const float slide = std::clamp((t - 0.2f) / 0.5f, 0.0f, 1.0f);
    const float eased = slide * slide * (3 - 2 * slide);
    const float press = t < 0.2f ? 1.15f - 0.15f * (t / 0.2f) : 1.0f;
    const float fade = t < 0.08f ? t / 0.08f : t > 0.9f ? std::max(0.0f, 1 - (t - 0.9f) / 0.1f) : 1.0f;
    if (_hand) {
        _hand->SetAnchoredPosition({_handStart.x, _handStart.y + _dragDistance * eased});
        _hand->transform().SetLocalScale({press, press, 1});
    }
    if (_handGroup) _handGroup->alpha = fade;
}

void FirstPlayHint::SetShown(bool shown) {
    _showing = shown;
    if (_content) _content->SetActive(shown);
    // Resets the hand at once to its start, at scale 1.15 and alpha 0, so no pose from an earlier
    // run shows.
    if (shown) Animate(0);
}

REFLECT_COMPONENT(FirstPlayHint, "FirstPlayHint") {
    type.Field("_content", &FirstPlayHint::_content)
        .Field("_hand", &FirstPlayHint::_hand)
        .Field("_handGroup", &FirstPlayHint::_handGroup)
        .Field("_dragDistance", &FirstPlayHint::_dragDistance);
}
