#pragma once
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class RectTransform;
}

// The main menu's settings fold-out: a panel that drops down under the settings button (which turns a
// quarter turn while it is open) holding the haptics and sound toggles. Closed when made.
class SettingsView {
public:
    SettingsView(engine::RectTransform& container, engine::RectTransform& buttonTransform);

    void SetState(bool state);
    void Show();
    // Slides the panel away and deactivates it when the slide ends.
    void Hide();
    void Toggle();

    // The panel is active (open or opening, or still closing).
    bool _isShowing() const;

private:
    engine::Ref<engine::RectTransform> _container;
    engine::Ref<engine::RectTransform> _buttonTransform;
    engine::SequenceHandle _slideSeq;
    engine::TweenHandle _turn;
};
