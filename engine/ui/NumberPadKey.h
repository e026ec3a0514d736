#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

// A key of an on-screen number keypad: beside a Button, a click presses `key` in the number field being
// edited ("0" to "9", ".", "-", "back", "done"). A keypad is any panel of these; a number field shows it while
// it is being edited.
class NumberPadKey final : public Behaviour {
public:
    std::string key;

    void Press();

protected:
    void Awake() override;
};

}  // namespace engine
