/*
 * Holds the process-wide queue of input events and the latest mouse and stick values, which
 * writers overwrite and readers can read repeatedly.
 */
#include "engine/input/RawInput.h"

namespace engine {
namespace {
struct State {
    std::vector<RawInputEvent> queue;
    Vector2 mouse;
    Vector2 stick;
};
State& state() {
    static State instance;
    return instance;
}
}  // namespace

void RawInput::Push(RawInputEvent event) { state().queue.push_back(std::move(event)); }
std::vector<RawInputEvent> RawInput::Take() {
    std::vector<RawInputEvent> taken;
    // Swapping empties the queue in the same step, so an event is handed out once.
    taken.swap(state().queue);
    return taken;
}
void RawInput::SetMousePosition(Vector2 pixels) { state().mouse = pixels; }
Vector2 RawInput::mousePosition() { return state().mouse; }
void RawInput::SetGamepadStick(Vector2 value) { state().stick = value; }
Vector2 RawInput::gamepadStick() { return state().stick; }
void RawInput::Clear() { state() = State{}; }

}  // namespace engine
