#pragma once
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/AxisSource.h"
#include "engine/input/RawInput.h"

namespace engine {

// Input that tests and the autoplay bot play: key presses, axis values, named buttons and pointer taps and
// drags at screen positions. What is asked now shows from the next frame's input on; taps and drags spread
// over the frames they need (a tap is down in one frame and up in the next).
class ScriptedInput : public AxisSource {
public:
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void TapKey(KeyCode key);

    void SetAxis(std::string_view name, float value);
    void ClearAxis(std::string_view name);
    float Axis(std::string_view name) const override;

    void PressButton(std::string_view name);
    void ReleaseButton(std::string_view name);
    void TapButton(std::string_view name);

    // Pointers of scripts have ids from 100 on unless given.
    void PointerDown(Vector2 position, int pointerId = 100);
    void PointerMove(Vector2 position, int pointerId = 100);
    void PointerUp(Vector2 position, int pointerId = 100);
    void Tap(Vector2 position, int pointerId = 100);
    // Down at `from`, moves over `frames` frames to `to`, then up.
    void Drag(Vector2 from, Vector2 to, int frames, int pointerId = 100);

    // Frames still scheduled.
    bool busy() const { return !schedule_.empty(); }
    void Clear();

    // Hands the events due this frame to the raw input queue (the input system calls it).
    void Advance();

private:
    std::vector<RawInputEvent>& At(std::size_t frame);
    std::deque<std::vector<RawInputEvent>> schedule_;
    std::map<std::string, float, std::less<>> axes_;
};

}  // namespace engine
