/*
 * Forwards a click on the Button beside it to the focused number field; without a Button or a
 * focused field, nothing is sent.
 */
#include "engine/ui/NumberPadKey.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/NumberField.h"

namespace engine {

REFLECT_COMPONENT(NumberPadKey, "NumberPadKey") { type.Field("key", &NumberPadKey::key); }

void NumberPadKey::Awake() {
    if (auto* button = GetComponent<Button>()) button->onClick.AddListener([this] { Press(); });
}

void NumberPadKey::Press() {
    if (NumberField* field = NumberField::Focused()) field->PressKey(key);
}

}  // namespace engine
