#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

// The first level's hint: a hand that drags the joystick, shown until the player first moves the vehicle. Once
// they have, the save remembers it and the hint never shows again. It sits on the gameplay display, whose
// showing enables it at each level's start.
class FirstPlayHint : public engine::Behaviour {
public:
    static constexpr std::string_view kDoneKey = "FirstPlayHintDone";
    // A stick pushed this far (either axis) is the player driving.
    static constexpr float kMoveThreshold = 0.2f;
    // One drag: press, slide up, lift, in seconds.
    static constexpr float kCycle = 1.6f;

    // What shows while the hint is due (the hand and its caption); the hand that drags, and its fading group.
    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::RectTransform> _hand;
    engine::Ref<engine::CanvasGroup> _handGroup;
    // How far the hand drags (reference units, up the screen).
    float _dragDistance = 170;

    bool showing() const { return _showing; }
    // The hint is for a first level of a player who has never moved.
    static bool IsDue(int levelIndex);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Animate(float t);
    void SetShown(bool shown);
    static bool PlayerIsDriving();

    bool _showing = false;
    float _clock = 0;
    engine::Vector2 _handStart{};
    bool _startKnown = false;
};
