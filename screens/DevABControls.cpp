/*
 * Keeps a text field and the remote configuration's A/B group in step. Awake hooks the end of
 * editing, OnValueChange parses the text and stores the group, and both success and refusal end in
 * UpdateValue, which writes the group back into the field. OnDestroy takes the listener off again,
 * because its lambda holds this object's address.
 */
#include "screens/DevABControls.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/NumberField.h"
#include "services/MaxAbTestConfigsManager.h"
#include "services/RemoteConfigs.h"

void DevABControls::Awake() {
    if (engine::NumberField* input = _inputField.get()) {
        *_listener = input->AddEndEditListener([this](const std::string& text) { OnValueChange(text); });
    }
    UpdateValue();
    SetState(true);
}

void DevABControls::OnEnable() { UpdateValue(); }

void DevABControls::OnDestroy() {
    if (engine::NumberField* input = _inputField.get(); input && *_listener) input->RemoveEndEditListener(*_listener);
}

void DevABControls::UpdateValue() {
    if (engine::NumberField* input = _inputField.get()) input->SetText(std::to_string(MaxAbTestConfigsManager::AbControls()));
}

void DevABControls::SetState(bool state) { gameObject().SetActive(state); }

void DevABControls::Refuse() {
    engine::Log::Info("Invalid value");
    UpdateValue();
}

void DevABControls::OnValueChange(const std::string& value) {
    int group = 0;
    const char* end = value.data() + value.size();
    // Parsing stops at the first character that does not fit, so stop has to reach the end: "12"
    // passes while "12a", " 3" and "+3" are refused. A number too large for an int comes back as
    // an error.
    const auto [stop, error] = std::from_chars(value.data(), end, group);
    RemoteConfigs* remote = MaxAbTestConfigsManager::RemoteConfigs.get();
    if (value.empty() || error != std::errc() || stop != end || !remote) {
        Refuse();
        return;
    }
    remote->ab_controls = group;
    UpdateValue();
}

REFLECT_COMPONENT(DevABControls, "DevABControls") { type.Field("_inputField", &DevABControls::_inputField); }
