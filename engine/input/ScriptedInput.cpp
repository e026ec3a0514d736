/*
 * Plays back input by frame: requests are stored as raw events in a schedule whose front is the
 * next frame to play, and Advance moves that front into the raw queue. Axis values bypass the
 * schedule and hold until changed or cleared. Scripted events then go through the same handling as
 * device events.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {
namespace {
RawInputEvent KeyEvent(RawInputEvent::Kind kind, KeyCode key) {
    RawInputEvent e;
    e.kind = kind;
    e.key = key;
    return e;
}
RawInputEvent ButtonEvent(RawInputEvent::Kind kind, std::string_view name) {
    RawInputEvent e;
    e.kind = kind;
    e.button = std::string(name);
    return e;
}
RawInputEvent PointerEvent(RawInputEvent::Kind kind, Vector2 position, int id) {
    RawInputEvent e;
    e.kind = kind;
    e.position = position;
    e.pointerId = id;
    return e;
}
}  // namespace

// Frame 0 is the one the next Advance hands over. The schedule grows with empty frames up to the
// one asked for, so events can be placed ahead of time.
std::vector<RawInputEvent>& ScriptedInput::At(std::size_t frame) {
    while (schedule_.size() <= frame) schedule_.emplace_back();
    return schedule_[frame];
}

void ScriptedInput::PressKey(KeyCode key) { At(0).push_back(KeyEvent(RawInputEvent::Kind::KeyDown, key)); }
void ScriptedInput::ReleaseKey(KeyCode key) { At(0).push_back(KeyEvent(RawInputEvent::Kind::KeyUp, key)); }
// The release waits a frame, so the key reads as held for one frame in between.
void ScriptedInput::TapKey(KeyCode key) {
    At(0).push_back(KeyEvent(RawInputEvent::Kind::KeyDown, key));
    At(1).push_back(KeyEvent(RawInputEvent::Kind::KeyUp, key));
}

// Clamped on the way in, so scripted pointer axes stay within -1..1 too, unlike real pointer
// motion.
void ScriptedInput::SetAxis(std::string_view name, float value) {
    auto it = axes_.find(name);
    if (it == axes_.end()) axes_.emplace(std::string(name), std::clamp(value, -1.0f, 1.0f));
    else it->second = std::clamp(value, -1.0f, 1.0f);
}
void ScriptedInput::ClearAxis(std::string_view name) {
    auto it = axes_.find(name);
    if (it != axes_.end()) axes_.erase(it);
}
float ScriptedInput::Axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void ScriptedInput::PressButton(std::string_view name) { At(0).push_back(ButtonEvent(RawInputEvent::Kind::ButtonDown, name)); }
void ScriptedInput::ReleaseButton(std::string_view name) { At(0).push_back(ButtonEvent(RawInputEvent::Kind::ButtonUp, name)); }
void ScriptedInput::TapButton(std::string_view name) {
    At(0).push_back(ButtonEvent(RawInputEvent::Kind::ButtonDown, name));
    At(1).push_back(ButtonEvent(RawInputEvent::Kind::ButtonUp, name));
}

void ScriptedInput::PointerDown(Vector2 position, int id) {
    At(0).push_back(PointerEvent(RawInputEvent::Kind::PointerDown, position, id));
}
void ScriptedInput::PointerMove(Vector2 position, int id) {
    At(0).push_back(PointerEvent(RawInputEvent::Kind::PointerMove, position, id));
}
void ScriptedInput::PointerUp(Vector2 position, int id) {
    At(0).push_back(PointerEvent(RawInputEvent::Kind::PointerUp, position, id));
}
void ScriptedInput::Tap(Vector2 position, int id) {
    At(0).push_back(PointerEvent(RawInputEvent::Kind::PointerDown, position, id));
    At(1).push_back(PointerEvent(RawInputEvent::Kind::PointerUp, position, id));
}
// With 4 frames from x = 0 to 100, the pointer goes down at 0 in frame 0, moves to 25, 50, 75 and
// 100 in frames 1 to 4, and lifts in frame 5.
void ScriptedInput::Drag(Vector2 from, Vector2 to, int frames, int id) {
    // At least one move, which also keeps the division below from dividing by zero.
    frames = std::max(1, frames);
    At(0).push_back(PointerEvent(RawInputEvent::Kind::PointerDown, from, id));
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        At(static_cast<std::size_t>(i)).push_back(PointerEvent(RawInputEvent::Kind::PointerMove, Vector2::Lerp(from, to, t), id));
    }
    At(static_cast<std::size_t>(frames) + 1).push_back(PointerEvent(RawInputEvent::Kind::PointerUp, to, id));
}

// Events already handed over are not undone: a key pressed earlier stays held until a release
// arrives.
void ScriptedInput::Clear() {
    schedule_.clear();
    axes_.clear();
}

void ScriptedInput::Advance() {
    if (schedule_.empty()) return;
    for (RawInputEvent& e : schedule_.front()) RawInput::Push(std::move(e));
    // Empty frames are popped as well, one per call; that is what keeps the gaps between scheduled
    // events.
    schedule_.pop_front();
}

}  // namespace engine
