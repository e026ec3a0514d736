#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class DevView;

// A developer aid: opens the developer panel in a scene of its own, by the five taps a tester gives its show
// button, and starts an edit on one line so that the keypad shows (screenshots). As in the game, the panel is
// there only with --dev.
class DevViewPreview : public engine::Behaviour {
public:
    engine::Ref<DevView> _devView;
    // The line whose field is being edited (from 0), or -1 for none.
    int _editLine = 0;

protected:
    void Start() override;
};
